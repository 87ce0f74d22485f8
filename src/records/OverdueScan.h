#pragma once

#include <QStringList>

class Database;

namespace OverdueScan {
// The messages of the start-up scan, vehicle by vehicle in the vehicle
// table's order and task by task in the task table's order; a task overdue
// both ways gives its distance message first. `now` is today with its time
// of day. The vehicles and tasks are read in one pass over the store.
QStringList messages(Database& database, double now);
} // namespace OverdueScan
