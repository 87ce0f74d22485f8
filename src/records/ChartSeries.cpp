#include "records/ChartSeries.h"

#include "platform/Clock.h"
#include "storage/Database.h"

#include <cmath>
#include <map>
#include <QDate>

namespace ChartSeries {
namespace {

// Entries of one day keep the order they were entered in (the row id).
const QString FuelSql =
    QStringLiteral("SELECT MPGDate, MilesTraveled, GallonsUsed, CostOfGas, MPG, CostPerMile "
                   "FROM mpg_12 WHERE Autoid = :autoid AND MPGDate IS NOT NULL "
                   "ORDER BY MPGDate, rowid");
enum FuelColumn { Date, Distance, Fuel, Cost, Economy, CostPerDistance };

const QString RepairSql = QStringLiteral("SELECT RepairDate, RepairCosts FROM repair_12 "
                                         "WHERE AutoID = :autoid ORDER BY RepairDate, RepairID");

// A stored number; empty, text or a value that is not finite counts as empty.
std::optional<double> numberAt(const Statement& row, int column) {
    const QVariant v = row.numberValue(column);
    if (v.typeId() != QMetaType::Double)
        return std::nullopt;
    const double d = v.toDouble();
    if (!std::isfinite(d))
        return std::nullopt;
    return d;
}

// One series: the result read by `result`, the running average as the sum of
// `numerator` over the sum of `denominator` of the entries shown so far.
template <typename Result, typename Numerator, typename Denominator>
std::vector<Point> series(const std::vector<FuelEntry>& entries, Result result, Numerator numerator,
                          Denominator denominator) {
    std::vector<Point> out;
    double above = 0;
    double below = 0;
    for (const FuelEntry& entry : entries) {
        const std::optional<double> value = result(entry);
        if (!entry.date || !value)
            continue;
        const std::optional<double> top = numerator(entry);
        const std::optional<double> bottom = denominator(entry);
        if (top && bottom) {
            above += *top;
            below += *bottom;
        }
        Point point;
        point.date = *entry.date;
        point.value = *value;
        if (below != 0)
            point.average = above / below;
        out.push_back(point);
    }
    return out;
}

} // namespace

std::vector<Point> economy(const std::vector<FuelEntry>& entries) {
    return series(
        entries, [](const FuelEntry& e) { return e.economy; },
        [](const FuelEntry& e) { return e.distance; }, [](const FuelEntry& e) { return e.fuel; });
}

std::vector<Point> costPerDistance(const std::vector<FuelEntry>& entries) {
    return series(
        entries, [](const FuelEntry& e) { return e.costPerDistance; },
        [](const FuelEntry& e) { return e.cost; }, [](const FuelEntry& e) { return e.distance; });
}

std::vector<YearTotal> repairsPerYear(const std::vector<Repair>& repairs) {
    std::map<int, double> perYear;
    for (const Repair& repair : repairs) {
        if (!repair.date || !repair.cost)
            continue;
        const QDate day = Clock::toDate(*repair.date);
        if (!day.isValid())
            continue;
        perYear[day.year()] += *repair.cost;
    }
    std::vector<YearTotal> out;
    if (perYear.empty())
        return out;
    // the years between without repairs are shown as such, so that the bars
    // keep the pace of the calendar
    const int first = perYear.begin()->first;
    const int last = perYear.rbegin()->first;
    for (int year = first; year <= last; ++year) {
        const auto found = perYear.find(year);
        out.push_back({year, found == perYear.end() ? 0.0 : found->second});
    }
    return out;
}

std::vector<FuelEntry> readFuelEntries(Database& database, double autoId) {
    std::vector<FuelEntry> out;
    Statement row(database.handle(), FuelSql);
    row.bind(QStringLiteral("autoid"), autoId);
    while (row.step()) {
        out.push_back({numberAt(row, Date), numberAt(row, Distance), numberAt(row, Fuel),
                       numberAt(row, Cost), numberAt(row, Economy),
                       numberAt(row, CostPerDistance)});
    }
    return out;
}

std::vector<Repair> readRepairs(Database& database, double autoId) {
    std::vector<Repair> out;
    Statement row(database.handle(), RepairSql);
    row.bind(QStringLiteral("autoid"), autoId);
    while (row.step())
        out.push_back({numberAt(row, 0), numberAt(row, 1)});
    return out;
}

VehicleSeries read(Database& database, double autoId) {
    const std::vector<FuelEntry> fuel = readFuelEntries(database, autoId);
    VehicleSeries out;
    out.economy = economy(fuel);
    out.costPerDistance = costPerDistance(fuel);
    out.repairsPerYear = repairsPerYear(readRepairs(database, autoId));
    return out;
}

} // namespace ChartSeries
