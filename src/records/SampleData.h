#pragma once

#include <QString>

class Database;

// A small, realistic data set: three vehicles with tasks (some due soon, some
// not, one overdue by distance, one by time), repairs and two years of fuel
// entries, dated relative to `today` (a day number).
namespace SampleData {
void fill(Database& db, double today);
}
