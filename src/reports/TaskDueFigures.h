#pragma once

#include <QString>

class DataSet;

// The two figures every row of the tasks reports prints, read from the task
// query's current row.
namespace TaskDueFigures {

// "Days until DUE": DueDate less `now` (today with its time of day), to the
// nearest whole day, an exact half going to the even neighbour; empty when the
// task has no last completion date or no interval in months.
QString daysUntilDue(const DataSet& tasks, double now);

// "Distance until DUE": DueMiles less the vehicle's reading, in general number
// format; empty when the task has no last completion reading or no distance
// interval.
QString distanceUntilDue(const DataSet& tasks, double currentMileage);

} // namespace TaskDueFigures
