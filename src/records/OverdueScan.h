#pragma once

#include <future>
#include <optional>
#include <QString>
#include <QStringList>
#include <vector>

class Database;

namespace OverdueScan {
// One overdue task, as read from the store.
struct Overdue {
    std::optional<double> year;
    QString make;
    QString model;
    QString taskName;
    bool byDistance = false;
    bool byTime = false;
};

// The overdue tasks, vehicle by vehicle in the vehicle table's order and task
// by task in the task table's order. `now` is today with its time of day. The
// vehicles and tasks are read in one pass over the store; nothing here uses
// the locale, so it may run on a thread of its own with its own connection.
std::vector<Overdue> find(Database& database, double now);

// Their messages, a task overdue both ways giving its distance message first.
QStringList messagesOf(const std::vector<Overdue>& overdue);

inline QStringList messages(Database& database, double now) {
    return messagesOf(find(database, now));
}

// The scan's reading, started on a connection of its own in a worker thread
// (while the windows are built); messages() waits for it and raises its error.
class InBackground {
public:
    InBackground(QString directory, double now);
    ~InBackground();
    InBackground(const InBackground&) = delete;
    InBackground& operator=(const InBackground&) = delete;

    QStringList messages();

private:
    std::future<std::vector<Overdue>> m_result;
};
} // namespace OverdueScan
