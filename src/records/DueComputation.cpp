#include "records/DueComputation.h"

#include "storage/DataSet.h"

#include <algorithm>
#include <cmath>

namespace {

// A number or date field is empty exactly when it holds no value (its text is
// then empty too), so the value is not formatted just to be tested.
std::optional<double> numberOf(const DataSet& set, const char* fieldName) {
    const Field* f = set.field(QString::fromLatin1(fieldName));
    if (f->isNull())
        return std::nullopt;
    return f->asNumber();
}

void store(DataSet& set, const char* fieldName, const std::optional<double>& value) {
    Field* f = set.field(QString::fromLatin1(fieldName));
    if (value)
        f->setNumber(*value);
    else
        f->clear();
}

QString overdueMessage(const QString& year, const QString& make, const QString& model,
                       const QString& taskName, const char* basis) {
    return year + u' ' + make + u' ' + model + QStringLiteral(": ") + taskName +
           QStringLiteral(" is OVERDUE based on ") + QString::fromLatin1(basis) + u'.';
}

// Readings carry 15 significant digits: a sum or difference is kept to the
// decimals the larger operand leaves, so 33000 - 32999.9 is 0.1 and not
// 0.0999999999985448.
double atReadingPrecision(double result, double a, double b) {
    const double larger = std::max(std::fabs(a), std::fabs(b));
    if (larger < 1 || !std::isfinite(result))
        return result;
    const int decimals = 15 - (int(std::floor(std::log10(larger))) + 1);
    if (decimals <= 0 || decimals > 15)
        return result;
    const double scale = std::pow(10.0, decimals);
    return std::round(result * scale) / scale;
}

} // namespace

TaskIntervals TaskIntervals::ofCurrentRow(const DataSet& task) {
    TaskIntervals t;
    t.everyMileage = numberOf(task, "TaskCompletedEveryMileage");
    t.lastMileage = numberOf(task, "LastCompletedMileage");
    t.everyMonths = numberOf(task, "TaskCompletedEveryTime");
    t.lastCompleted = numberOf(task, "LastCompletedDate");
    return t;
}

namespace DueComputation {

TaskDue compute(const TaskIntervals& task, double currentMileage, double now) {
    TaskDue due;
    if (task.lastCompleted && task.everyMonths) {
        // the due date holds a day only: a fraction of a day in the sum is dropped
        due.dueDate = std::floor(*task.lastCompleted + *task.everyMonths * DaysPerMonth);
        // to the nearest whole day, an exact half to the even neighbour
        due.daysToGo = std::nearbyint(*due.dueDate - now);
    }
    if (task.lastMileage && task.everyMileage) {
        due.dueMiles = atReadingPrecision(*task.lastMileage + *task.everyMileage, *task.lastMileage,
                                          *task.everyMileage);
        due.milesToGo = distanceToGo(*due.dueMiles, currentMileage);
    }
    return due;
}

double distanceToGo(double dueMiles, double currentMileage) {
    return atReadingPrecision(dueMiles - currentMileage, dueMiles, currentMileage);
}

bool overdueByDistance(const TaskIntervals& task, double currentMileage) {
    return task.lastMileage && task.everyMileage &&
           currentMileage >= *task.lastMileage + *task.everyMileage;
}

bool overdueByTime(const TaskIntervals& task, double now) {
    return task.lastCompleted && task.everyMonths &&
           now >= *task.lastCompleted + *task.everyMonths * DaysPerMonth;
}

QString distanceMessage(const QString& year, const QString& make, const QString& model,
                        const QString& taskName) {
    return overdueMessage(year, make, model, taskName, "DISTANCE");
}

QString timeMessage(const QString& year, const QString& make, const QString& model,
                    const QString& taskName) {
    return overdueMessage(year, make, model, taskName, "TIME");
}

bool isDueAlarm(double toGo) {
    return !(toGo > 0);
}

void fillCalculatedFields(DataSet& task, double currentMileage, double now) {
    const TaskDue due = compute(TaskIntervals::ofCurrentRow(task), currentMileage, now);
    store(task, "DUEMILES", due.dueMiles);
    store(task, "MilesToGo", due.milesToGo);
    store(task, "DUEDATE", due.dueDate);
    store(task, "DaysToGo", due.daysToGo);
}

} // namespace DueComputation
