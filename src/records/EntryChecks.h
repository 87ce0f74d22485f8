#pragma once

#include <optional>
#include <QList>
#include <QString>

class DataSet;

// The checks of an entry that cannot be right, made when it is saved and the
// user has turned them on (Tools > Entry Checks). Each gives the question to
// ask before the row is written, or nothing when the entry looks right; the
// user may save anyway.
namespace EntryChecks {

// A vehicle's odometer reading lowered below the one it had when editing
// began: "The new reading is lower than the last one (10250). Save anyway?",
// the last reading as the vehicle page shows it. `oldReading` below 0 means
// none was recorded (a new vehicle, or an empty reading): nothing to ask.
std::optional<QString> readingQuestion(double oldReading, double newReading,
                                       const QString& oldReadingText);

// The middle value of a sorted copy; the mean of the two middle ones for an
// even count. Empty for no values.
std::optional<double> median(QList<double> values);

// A fuel entry's MPG/KPL less than half or more than twice the median of the
// vehicle's other entries that have one, when there are at least three:
// "The MPG/KPL of this entry (12.5) is far from the median of the other
// entries (30). Save anyway?", both as the fuel page shows them. Exactly half
// and exactly twice ask nothing.
inline constexpr int MinimumOtherEntries = 3;
std::optional<QString> economyQuestion(double economy, const QList<double>& others,
                                       const QString& economyText, const QString& medianText);

// The two checks on the rows being saved. The fuel row's MPG must have been
// computed already; its other entries are the rows its table holds besides
// the current one (a linked table holds the vehicle's rows).
std::optional<QString> readingQuestion(const DataSet& vehicle, double oldReading);
std::optional<QString> economyQuestion(const DataSet& fuel);

} // namespace EntryChecks
