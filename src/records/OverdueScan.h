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
    // As the to-do list shows them; filled by findDue() only.
    std::optional<double> milesToGo;
    std::optional<double> daysToGo;
};

// How close to due a task is when a reminder lists it.
struct Soon {
    double days = 14;
    double distance = 500;
};

// The overdue tasks, vehicle by vehicle in the vehicle table's order and task
// by task in the task table's order. `now` is today with its time of day. The
// vehicles and tasks are read in one pass over the store; nothing here uses
// the locale, so it may run on a thread of its own with its own connection.
std::vector<Overdue> find(Database& database, double now);

// The same, and also the tasks whose days or distance to go (where present)
// are at most `soon`'s.
std::vector<Overdue> findDue(Database& database, double now, const Soon& soon);

// "1995 Honda Civic: Oil Change: 330 past due, 16 days to go": a reminder's line.
QString reminderLine(const Overdue& task);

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
