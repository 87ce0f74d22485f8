#pragma once

#include <optional>
#include <vector>

class Database;

// What the charts of one vehicle show, read from the store without a window.
//
// The fuel charts show each entry's stored result (distance per unit of fuel,
// cost per distance) at its date, in date order (entries of one day in the
// order they were entered). An entry whose result is empty, or that has no
// date, is left out. Beside each point stands the running average up to and
// including it, taken over the whole distance and fuel so far, not as a mean of
// the entries' results: total distance / total fuel, total cost / total
// distance. So a short top-up weighs as little as the distance it covers. An
// entry counts towards the average when both of its inputs are present; the
// average is empty until there is something to divide by.
//
// The repair chart shows the repair costs summed per calendar year of the
// repair date, every year from the first to the last included, a year without
// repairs as 0. Repairs without a date or without a cost are left out.
namespace ChartSeries {

// One fuel entry as stored; an empty field is nullopt.
struct FuelEntry {
    std::optional<double> date; // day number
    std::optional<double> distance;
    std::optional<double> fuel;
    std::optional<double> cost;
    std::optional<double> economy;         // the stored distance per unit of fuel
    std::optional<double> costPerDistance; // the stored cost per distance
};

struct Repair {
    std::optional<double> date; // day number
    std::optional<double> cost;
};

struct Point {
    double date = 0; // day number
    double value = 0;
    std::optional<double> average;
};

struct YearTotal {
    int year = 0;
    double cost = 0;
};

struct VehicleSeries {
    std::vector<Point> economy;
    std::vector<Point> costPerDistance;
    std::vector<YearTotal> repairsPerYear;
};

// The series of entries given in date order.
std::vector<Point> economy(const std::vector<FuelEntry>& entries);
std::vector<Point> costPerDistance(const std::vector<FuelEntry>& entries);
// Repairs in any order.
std::vector<YearTotal> repairsPerYear(const std::vector<Repair>& repairs);

// The vehicle's fuel entries in date order, and its repairs, from the store.
std::vector<FuelEntry> readFuelEntries(Database& database, double autoId);
std::vector<Repair> readRepairs(Database& database, double autoId);

// All three series of the vehicle with that AutoID.
VehicleSeries read(Database& database, double autoId);

} // namespace ChartSeries
