#include "records/SampleData.h"

#include "storage/Database.h"

#include <cmath>
#include <QVariant>

namespace {

struct Vehicle {
    const char* make;
    const char* model;
    int year;
    double mileage;
    int ownedDaysAgo;
    const char* vin;
    const char* plate;
    const char* details;
    double milesPerDay;
    double mpg;
};

const Vehicle kVehicles[] = {
    {"Honda", "Civic", 1995, 98500, 3900, "1HGEG8659SL012345", "ABC-1234",
     "Blue hatchback, manual gearbox.", 38, 34},
    {"Ford", "Taurus", 1998, 41250, 1500, "1FAFP52U8WA123456", "FRD-9876",
     "Family car; dealer service plan.", 45, 24},
    {"Toyota", "Corolla", 2003, 12480, 400, "JTDBR32E830012345", "TYT-5522", "", 30, 31},
};

struct Task {
    int vehicle; // index into kVehicles
    const char* name;
    double everyMiles; // 0: no distance interval
    double lastMiles;
    double everyMonths; // 0: no time interval
    int lastDaysAgo;    // -1: never
    const char* details;
};

// Mileages relative to the vehicle's reading; the due column notes what the
// to-do list shows.
const Task kTasks[] = {
    {0, "Oil Change", 3000, 95000, 3, 40, "5W-30, filter 15400-PLM-A02"}, // overdue by distance
    {0, "Tire Rotation", 6000, 96000, 6, 60, ""},                         // not due
    {0, "Timing Belt", 60000, 60000, 48, 1500, "Replace water pump too"}, // overdue by time
    {0, "Air Filter", 15000, 84000, 12, 330, ""},                         // due soon (30 days)
    {1, "Oil Change", 3000, 39000, 3, 70, "Synthetic blend"},             // due soon (750 miles)
    {1, "Brake Inspection", 12000, 36000, 12, 200, ""},                   // not due
    {1, "Coolant Flush", 30000, 30000, 24, 500, ""},                      // not due
    {2, "Oil Change", 5000, 10000, 6, 80, ""},                            // due soon (by time)
    {2, "Wiper Blades", 0, 0, 12, 300, "Front 24in / 16in"},              // due in 60 days
    {2, "Registration Renewal", 0, 0, 12, 350, ""},                       // due in 10 days
};

struct Repair {
    int vehicle;
    int daysAgo;
    double milesBefore; // below the current reading
    double cost;
    const char* details;
};

const Repair kRepairs[] = {
    {0, 900, 31000, 845.20, "Clutch replaced"},
    {0, 210, 7800, 312.75, "Exhaust system, rear section and hangers"},
    {1, 700, 30500, 1290.00, "Transmission service and torque converter"},
    {1, 120, 5200, 189.99, "Battery and alternator belt"},
    {2, 90, 2600, 0.00, "Recall: airbag inflator (no charge)"},
};

void exec(Database& db, const QString& sql, const QList<QVariant>& values) {
    Statement st(db.handle(), sql);
    for (qsizetype i = 0; i < values.size(); ++i)
        st.bind(int(i) + 1, values.at(i));
    st.step();
}

QVariant textOrNull(const char* text) {
    return *text ? QVariant(QString::fromUtf8(text)) : QVariant();
}

void addFuel(Database& db, int autoId, const Vehicle& v, double today, unsigned& seed) {
    auto next = [&seed] {
        seed = seed * 1103515245u + 12345u;
        return double((seed >> 16) & 0x7fff) / 32767.0;
    };
    for (int daysAgo = 730; daysAgo > 0;) {
        const int gap = 9 + int(next() * 10);
        daysAgo -= gap;
        if (daysAgo <= 0)
            break;
        const double miles = std::round(v.milesPerDay * gap * (0.85 + next() * 0.3));
        const double mpg = v.mpg * (0.9 + next() * 0.2);
        const double gallons = std::round(miles / mpg * 1000) / 1000;
        const double pricePerGallon = 1.15 + 0.25 * (730 - daysAgo) / 730.0 + next() * 0.1;
        const double cost = std::round(gallons * pricePerGallon * 100) / 100;
        exec(db,
             QStringLiteral(
                 "INSERT INTO mpg_12 (Autoid, MPGDate, MilesTraveled, GallonsUsed, CostOfGas, "
                 "OctaneLevel, CostPerGallon, CostPerMile, MPG) VALUES (?,?,?,?,?,?,?,?,?)"),
             {double(autoId), today - daysAgo, miles, gallons, cost, next() < 0.8 ? 87.0 : 91.0,
              cost / gallons, cost / miles, miles / gallons});
    }
}

} // namespace

namespace SampleData {

void fill(Database& db, double today) {
    Transaction transaction(db);
    unsigned seed = 1995;
    QList<int> ids;
    for (const Vehicle& v : kVehicles) {
        exec(db,
             QStringLiteral("INSERT INTO auto_12 (AutoMake, AutoModel, AutoYear, CurrentMilage, "
                            "CurrentDate, VIN, "
                            "LicesnePlate, AutoDetails, StateInsCompleted, StateInsDue) VALUES "
                            "(?,?,?,?,?,?,?,?,?,?)"),
             {QString::fromUtf8(v.make), QString::fromUtf8(v.model), double(v.year), v.mileage,
              today - v.ownedDaysAgo, QString::fromUtf8(v.vin), QString::fromUtf8(v.plate),
              textOrNull(v.details), today - 200, today + 165});
        Statement id(db.handle(), QStringLiteral("SELECT last_insert_rowid()"));
        id.step();
        ids << id.value(0).toInt();
    }
    for (const Task& t : kTasks) {
        exec(db,
             QStringLiteral(
                 "INSERT INTO task_12 (TaskName, AutoID, TaskDetails, TaskCompletedEveryMileage, "
                 "LastCompletedMileage, TaskCompletedEveryTime, LastCompletedDate, Active) "
                 "VALUES (?,?,?,?,?,?,?,1)"),
             {QString::fromUtf8(t.name), double(ids[t.vehicle]), textOrNull(t.details),
              t.everyMiles > 0 ? QVariant(t.everyMiles) : QVariant(),
              t.everyMiles > 0 ? QVariant(t.lastMiles) : QVariant(),
              t.everyMonths > 0 ? QVariant(t.everyMonths) : QVariant(),
              t.lastDaysAgo >= 0 ? QVariant(today - t.lastDaysAgo) : QVariant()});
        exec(db, QStringLiteral("INSERT OR IGNORE INTO MasterTask_12 (MasterTaskName) VALUES (?)"),
             {QString::fromUtf8(t.name)});
    }
    for (const char* name : {"Spark Plugs", "Transmission Fluid", "State Inspection"})
        exec(db, QStringLiteral("INSERT OR IGNORE INTO MasterTask_12 (MasterTaskName) VALUES (?)"),
             {QString::fromUtf8(name)});
    for (const Repair& r : kRepairs) {
        const Vehicle& v = kVehicles[r.vehicle];
        exec(db,
             QStringLiteral("INSERT INTO repair_12 (RepairDate, AutoID, RepairMileage, "
                            "RepairDetails, RepairCosts) "
                            "VALUES (?,?,?,?,?)"),
             {today - r.daysAgo, double(ids[r.vehicle]), v.mileage - r.milesBefore,
              QString::fromUtf8(r.details), r.cost});
    }
    for (qsizetype i = 0; i < ids.size(); ++i)
        addFuel(db, ids[i], kVehicles[i], today, seed);
    transaction.commit();
}

} // namespace SampleData
