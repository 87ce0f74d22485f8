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

std::optional<double> numberAt(const Statement& row, int column) {
    if (row.isNull(column))
        return std::nullopt;
    return row.doubleValue(column);
}

QString textAt(const Statement& row, int column) {
    const QVariant v = row.value(column);
    return v.isNull() ? QString() : v.toString();
}

} // namespace

namespace OverdueScan {

std::vector<Overdue> find(Database& database, double now) {
    std::vector<Overdue> out;
    Statement row(database.handle(), ScanSql);
    while (row.step()) {
        TaskIntervals task;
        task.everyMileage = numberAt(row, EveryMileage);
        task.lastMileage = numberAt(row, LastMileage);
        task.everyMonths = numberAt(row, EveryTime);
        task.lastCompleted = numberAt(row, LastDate);
        const double reading = numberAt(row, Mileage).value_or(0);
        const bool byDistance = DueComputation::overdueByDistance(task, reading);
        const bool byTime = DueComputation::overdueByTime(task, now);
        if (!byDistance && !byTime)
            continue;
        // the texts are read only for the tasks that are overdue
        out.push_back({numberAt(row, Year), textAt(row, Make), textAt(row, Model),
                       textAt(row, TaskName), byDistance, byTime});
    }
    return out;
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
