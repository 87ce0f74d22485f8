#include "records/OverdueScan.h"

#include "platform/NumberText.h"
#include "records/DueComputation.h"
#include "storage/Database.h"
#include "storage/Schema.h"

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

// The texts the vehicle's fields show: numbers in general format. Read only
// for the tasks that are overdue.
QString textAt(const Statement& row, int column, FieldType type) {
    const QVariant v = row.value(column);
    if (v.isNull())
        return {};
    if (type == FieldType::Number)
        return NumberText::general(v.toDouble());
    return v.toString();
}

} // namespace

namespace OverdueScan {

QStringList messages(Database& database, double now) {
    QStringList out;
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
        const QString year = textAt(row, Year, FieldType::Number);
        const QString make = textAt(row, Make, FieldType::Text);
        const QString model = textAt(row, Model, FieldType::Text);
        const QString name = textAt(row, TaskName, FieldType::Text);
        if (byDistance)
            out << DueComputation::distanceMessage(year, make, model, name);
        if (byTime)
            out << DueComputation::timeMessage(year, make, model, name);
    }
    return out;
}

} // namespace OverdueScan
