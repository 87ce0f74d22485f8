#pragma once

#include <optional>
#include <QString>

class DataSet;

// What a task row says about its intervals; a value is absent when its field
// has no text. An interval of 0 is present: the task falls due at its last
// completion.
struct TaskIntervals {
    std::optional<double> everyMileage;  // TaskCompletedEveryMileage
    std::optional<double> lastMileage;   // LastCompletedMileage
    std::optional<double> everyMonths;   // TaskCompletedEveryTime
    std::optional<double> lastCompleted; // LastCompletedDate, a day number

    // Reads the four fields of the current row of a task table.
    static TaskIntervals ofCurrentRow(const DataSet& task);
};

// When a task falls due and how much is left; each side is empty when one of
// its two inputs is missing.
struct TaskDue {
    std::optional<double> dueMiles;  // DUEMILES
    std::optional<double> milesToGo; // MilesToGo
    std::optional<double> dueDate;   // DUEDATE, a whole day
    std::optional<double> daysToGo;  // DaysToGo, a whole number
};

namespace DueComputation {
// A month counts as 30 days in every due computation.
inline constexpr double DaysPerMonth = 30;

// `now` is today's day number with the time of day as its fraction.
TaskDue compute(const TaskIntervals& task, double currentMileage, double now);

// The distance left until a due reading (negative: past it), kept to the
// readings' precision, so that 33000 - 32999.9 is 0.1.
double distanceToGo(double dueMiles, double currentMileage);

// The start-up scan's two checks: the reading has reached the due reading;
// now (with its time of day) has reached the last completion plus the
// interval (the sum keeps its fraction of a day).
bool overdueByDistance(const TaskIntervals& task, double currentMileage);
bool overdueByTime(const TaskIntervals& task, double now);

// "1995 Honda Civic: Oil Change is OVERDUE based on DISTANCE." and its TIME twin.
QString distanceMessage(const QString& year, const QString& make, const QString& model,
                        const QString& taskName);
QString timeMessage(const QString& year, const QString& make, const QString& model,
                    const QString& taskName);

// The "to go" boxes turn red when nothing is left (an empty value counts as 0).
bool isDueAlarm(double toGo);

// Fills DUEMILES, MilesToGo, DUEDATE and DaysToGo of the task row being
// calculated (the task table's calculated-fields hook).
void fillCalculatedFields(DataSet& task, double currentMileage, double now);
} // namespace DueComputation
