#pragma once

#include <optional>
#include <QList>
#include <QString>
#include <QVariant>

class Database;

// When a task that falls due by distance will be due, at the pace the vehicle
// has been driven according to its fuel entries. The due computation itself
// (DueComputation) is not changed by it: this only looks ahead.
//
// The pace: the distance of the fuel entries dated in the last 90 days (today
// and the 89 days before it) divided by 90. With fewer than two entries in
// those days, the distance of all entries divided by the days from the first
// entry's date to today; that happens only when an entry lies before the 90
// days, so those days are at least 90 (a first entry dated today means that
// every entry is dated today, and the 90 days count). Entries without a date
// or dated after today are not counted anywhere; an entry without a distance
// counts with 0. Fewer than two counted entries, or no distance in them (a
// vehicle standing still), give no pace and no projection.
namespace DueProjection {

inline constexpr int RecentDays = 90;

// One fuel entry: its MPGDate (a day number) and its MilesTraveled.
struct FuelEntry {
    double date = 0;
    double distance = 0;
};

struct Rate {
    enum class Basis {
        TooFewEntries,  // fewer than two counted entries
        Recent,         // the entries of the last 90 days
        SinceFirstEntry // all entries, since the first one's date
    };
    Basis basis = Basis::TooFewEntries;
    double distance = 0; // the distance counted
    double days = 0;     // over these days
    int entries = 0;     // of this many entries

    // There is a pace to project with: enough entries and a distance driven.
    bool usable() const { return basis != Basis::TooFewEntries && distance > 0 && days > 0; }
    // Distance per day; 0 when not usable.
    double perDay() const { return usable() ? distance / days : 0; }
};

// The pace of these entries as of `today` (a whole day number).
Rate rate(const QList<FuelEntry>& entries, double today);

// The stored fuel entries of the vehicle with that AutoID, in entry order.
QList<FuelEntry> fuelEntries(Database& database, const QVariant& autoId);

inline Rate rateOf(Database& database, const QVariant& autoId, double today) {
    return rate(fuelEntries(database, autoId), today);
}

// The days until the distance to go is driven: ceil(milesToGo / pace), a
// quotient within a billionth of a whole number counting as that number (so
// that the rounding of the readings adds no day). Empty when the distance to
// go is empty or not more than 0 (already due), or the pace is not usable.
std::optional<double> daysToGo(const std::optional<double>& milesToGo, const Rate& rate);

// today + daysToGo; empty as daysToGo is, and when the day would lie after
// 31 December 9999.
std::optional<double> projectedDay(const std::optional<double>& milesToGo, const Rate& rate,
                                   double today);

// How the projection came about, or why there is none, in a sentence (the
// to-do list's tooltip, the calendar's description), for example
// "At 42.5 Miles/KM a day (3825 Miles/KM in the last 90 days): 500 Miles/KM to
// go in 12 days."
QString explanation(const std::optional<double>& milesToGo, const Rate& rate, double today);

} // namespace DueProjection
