#include "reports/TaskDueFigures.h"

#include "platform/NumberText.h"
#include "records/DueComputation.h"
#include "storage/DataSet.h"

#include <cmath>

namespace {

// Whether a field holds a value is decided by its text, as everywhere in the program.
bool hasText(const DataSet& tasks, const QString& name) {
    return !tasks.field(name)->text().isEmpty();
}

} // namespace

namespace TaskDueFigures {

QString daysUntilDue(const DataSet& tasks, double now) {
    if (!hasText(tasks, QStringLiteral("LastCompletedDate")) ||
        !hasText(tasks, QStringLiteral("TaskCompletedEveryTime")))
        return {};
    const double dueDate = tasks.field(QStringLiteral("DueDate"))->asDate();
    // the default rounding mode takes an exact half to the even neighbour
    return QString::number(qint64(std::nearbyint(dueDate - now)));
}

QString distanceUntilDue(const DataSet& tasks, double currentMileage) {
    if (!hasText(tasks, QStringLiteral("LastCompletedMileage")) ||
        !hasText(tasks, QStringLiteral("TaskCompletedEveryMileage")))
        return {};
    const double dueMiles = tasks.field(QStringLiteral("DueMiles"))->asNumber();
    return NumberText::general(DueComputation::distanceToGo(dueMiles, currentMileage));
}

} // namespace TaskDueFigures
