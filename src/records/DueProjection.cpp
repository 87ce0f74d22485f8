#include "records/DueProjection.h"

#include "platform/Clock.h"
#include "platform/NumberText.h"
#include "storage/Database.h"

#include <cmath>
#include <QDate>

namespace {

// The program's texts of the projection, in one place.
namespace Text {
const QString notByDistance = QStringLiteral("Not due by distance.");
const QString alreadyDue = QStringLiteral("Already due by distance.");
const QString tooFewEntries = QStringLiteral("Fewer than two fuel entries: no projection.");
const QString noDistance = QStringLiteral("No distance driven in the fuel entries: no projection.");
const QString tooFarAhead = QStringLiteral("Too far ahead to project.");
const QString recentBasis = QStringLiteral("%1 Miles/KM in the last %2 days");
const QString sinceFirstBasis =
    QStringLiteral("%1 Miles/KM in the %2 days since the first fuel entry");
const QString projected = QStringLiteral("At %1 Miles/KM a day (%2): %3 Miles/KM to go in %4.");
const QString oneDay = QStringLiteral("1 day");
const QString days = QStringLiteral("%1 days");
} // namespace Text

const QString FuelSql =
    QStringLiteral("SELECT MPGDate, MilesTraveled FROM mpg_12 WHERE Autoid = ? ORDER BY rowid");

// The last day a date field can hold (not a static value: the clock's own
// constants may not be set up yet when statics are).
double lastDay() {
    return Clock::fromDate(QDate(9999, 12, 31));
}

// A pace for reading: a tenth of a distance unit, or two figures below that.
QString paceText(double perDay) {
    if (perDay >= 0.1)
        return NumberText::general(std::round(perDay * 10) / 10);
    return NumberText::general(perDay, 2);
}

} // namespace

namespace DueProjection {

Rate rate(const QList<FuelEntry>& entries, double today) {
    Rate all;
    all.basis = Rate::Basis::SinceFirstEntry;
    Rate recent;
    recent.basis = Rate::Basis::Recent;
    recent.days = RecentDays;
    double first = today;
    const double windowStart = today - (RecentDays - 1);
    for (const FuelEntry& entry : entries) {
        const double day = std::floor(entry.date);
        if (day > today)
            continue;
        ++all.entries;
        all.distance += entry.distance;
        first = std::min(first, day);
        if (day >= windowStart) {
            ++recent.entries;
            recent.distance += entry.distance;
        }
    }
    if (all.entries < 2)
        return {Rate::Basis::TooFewEntries, all.distance, 0, all.entries};
    if (recent.entries >= 2)
        return recent;
    all.days = today - first;
    return all;
}

QList<FuelEntry> fuelEntries(Database& database, const QVariant& autoId) {
    QList<FuelEntry> out;
    if (!autoId.isValid() || autoId.isNull())
        return out;
    Statement row(database.handle(), FuelSql);
    row.bind(1, autoId);
    while (row.step()) {
        if (row.isNull(0))
            continue; // an entry without a date has no place in time
        out.append({row.doubleValue(0), row.isNull(1) ? 0.0 : row.doubleValue(1)});
    }
    return out;
}

std::optional<double> daysToGo(const std::optional<double>& milesToGo, const Rate& rate) {
    if (!milesToGo || !(*milesToGo > 0) || !rate.usable())
        return std::nullopt;
    // the distance to go times the days over the distance: one rounding less
    // than dividing by the pace
    double quotient = *milesToGo * rate.days / rate.distance;
    if (!std::isfinite(quotient))
        return std::nullopt;
    const double nearest = std::round(quotient);
    if (std::fabs(quotient - nearest) <= 1e-9 * std::max(1.0, nearest))
        quotient = nearest;
    return std::ceil(quotient);
}

std::optional<double> projectedDay(const std::optional<double>& milesToGo, const Rate& rate,
                                   double today) {
    const std::optional<double> days = daysToGo(milesToGo, rate);
    if (!days || today + *days > lastDay())
        return std::nullopt;
    return today + *days;
}

QString explanation(const std::optional<double>& milesToGo, const Rate& rate, double today) {
    if (!milesToGo)
        return Text::notByDistance;
    if (!(*milesToGo > 0))
        return Text::alreadyDue;
    if (rate.basis == Rate::Basis::TooFewEntries)
        return Text::tooFewEntries;
    if (!rate.usable())
        return Text::noDistance;
    const std::optional<double> days = daysToGo(milesToGo, rate);
    if (!days || !projectedDay(milesToGo, rate, today))
        return Text::tooFarAhead;
    const QString basis =
        (rate.basis == Rate::Basis::Recent ? Text::recentBasis : Text::sinceFirstBasis)
            .arg(NumberText::general(rate.distance), NumberText::general(rate.days));
    const QString inDays = *days == 1 ? Text::oneDay : Text::days.arg(NumberText::general(*days));
    return Text::projected.arg(paceText(rate.perDay()), basis, NumberText::general(*milesToGo),
                               inDays);
}

} // namespace DueProjection
