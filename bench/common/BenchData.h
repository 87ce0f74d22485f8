#pragma once

#include <QString>

// The data directory the benchmarks run on: vehicles, each with the same
// number of tasks, repairs and fuel entries. No task is overdue on the day
// the data is made: each vehicle's reading is below its tasks' due readings
// and every task was last done within the last 50 days, every 3 months.
namespace BenchData {

struct Shape {
    int vehicles = 1000;
    int tasks = 50;
    int repairs = 20;
    int fuel = 200;
};

// Creates the five tables in the empty `directory` (as odolog-newdata does)
// and fills them; `today` is the day number the tasks are not overdue on.
void fill(const QString& directory, const Shape& shape, double today);

// A temporary directory with the default shape, made on first use (on the
// clock's today) and removed when the program ends.
QString sharedDirectory();
const Shape& sharedShape();

} // namespace BenchData
