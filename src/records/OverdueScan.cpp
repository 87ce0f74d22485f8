#include "records/OverdueScan.h"

#include "platform/NumberText.h"
#include "records/DueComputation.h"
#include "storage/Database.h"

#include <optional>

namespace {

// Vehicles without tasks give no row; the order is the tables' own.
const QString ScanSql =
    QStringLiteral("SELECT a.AutoYear, a.AutoMake, a.AutoModel, a.CurrentMilage, t.TaskName, "
                   "t.TaskCompletedEveryMileage, t.LastCompletedMileage, t.TaskCompletedEveryTime, "
                   "t.LastCompletedDate "
                   "FROM auto_12 a JOIN task_12 t ON t.AutoID = a.AutoID "
                   "ORDER BY a.AutoID, t.Taskid");

enum Column {
    Year,
    Make,
    Model,
    Mileage,
    TaskName,
    EveryMileage,
    LastMileage,
    EveryTime,
    LastDate
};

} // namespace

namespace OverdueScan {

std::vector<Overdue> scan(Database& database, double now, const Soon* soon) {
    std::vector<Overdue> out;
    Statement row(database.handle(), ScanSql);
    while (row.step()) {
        TaskIntervals task;
        task.everyMileage = row.optionalDouble(EveryMileage);
        task.lastMileage = row.optionalDouble(LastMileage);
        task.everyMonths = row.optionalDouble(EveryTime);
        task.lastCompleted = row.optionalDouble(LastDate);
        const double reading = row.optionalDouble(Mileage).value_or(0);
        const bool byDistance = DueComputation::overdueByDistance(task, reading);
        const bool byTime = DueComputation::overdueByTime(task, now);
        TaskDue due;
        bool dueSoon = false;
        if (soon) {
            due = DueComputation::compute(task, reading, now);
            dueSoon = (due.daysToGo && *due.daysToGo <= soon->days) ||
                      (due.milesToGo && *due.milesToGo <= soon->distance);
        }
        if (!byDistance && !byTime && !dueSoon)
            continue;
        // the texts are read only for the tasks that are listed
        out.push_back({row.optionalDouble(Year), row.text(Make), row.text(Model),
                       row.text(TaskName), byDistance, byTime, due.milesToGo, due.daysToGo});
    }
    return out;
}

std::vector<Overdue> find(Database& database, double now) {
    return scan(database, now, nullptr);
}

std::vector<Overdue> findDue(Database& database, double now, const Soon& soon) {
    return scan(database, now, &soon);
}

QString reminderLine(const Overdue& task) {
    const QString year = task.year ? NumberText::general(*task.year) : QString();
    QString vehicle = QStringList{year, task.make, task.model}.join(u' ').simplified();
    QStringList howFar;
    if (task.milesToGo) {
        const double left = *task.milesToGo;
        howFar << (left > 0    ? QStringLiteral("%1 to go").arg(NumberText::general(left))
                   : left == 0 ? QStringLiteral("due at this reading")
                               : QStringLiteral("%1 past due").arg(NumberText::general(-left)));
    }
    if (task.daysToGo) {
        const double days = *task.daysToGo;
        howFar << (days == 1   ? QStringLiteral("1 day to go")
                   : days > 0  ? QStringLiteral("%1 days to go").arg(NumberText::general(days))
                   : days == 0 ? QStringLiteral("due today")
                   : days == -1
                       ? QStringLiteral("1 day overdue")
                       : QStringLiteral("%1 days overdue").arg(NumberText::general(-days)));
    }
    if (howFar.isEmpty()) {
        if (task.byDistance)
            howFar << QStringLiteral("overdue by distance");
        if (task.byTime)
            howFar << QStringLiteral("overdue by time");
    }
    return vehicle + QStringLiteral(": ") + task.taskName + QStringLiteral(": ") +
           howFar.join(QStringLiteral(", "));
}

QStringList messagesOf(const std::vector<Overdue>& overdue) {
    QStringList out;
    for (const Overdue& task : overdue) {
        // the year as its field shows it: a number in general format
        const QString year = task.year ? NumberText::general(*task.year) : QString();
        if (task.byDistance)
            out << DueComputation::distanceMessage(year, task.make, task.model, task.taskName);
        if (task.byTime)
            out << DueComputation::timeMessage(year, task.make, task.model, task.taskName);
    }
    return out;
}

InBackground::InBackground(QString directory, double now)
    : m_result(std::async(std::launch::async, [directory = std::move(directory), now] {
        Database own(directory);
        return find(own, now);
    })) {}

InBackground::~InBackground() {
    if (m_result.valid())
        m_result.wait();
}

QStringList InBackground::messages() {
    return messagesOf(m_result.get());
}

} // namespace OverdueScan
