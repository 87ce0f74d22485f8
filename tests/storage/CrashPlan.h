#pragma once

#include <QList>
#include <QString>
#include <QVariant>

// The rows the crash writer posts, shared with the test that checks them. Row n of the
// plan is the same whoever computes it, so any row found in the files after a kill can be
// told complete or not, and the number n it carries says which row it is.
namespace CrashPlan {

enum class Kind { Vehicle, Task, Fuel };

// Rows 1, 11, 21, ... are vehicles; the four rows after a vehicle are its tasks, the five
// after those its fuel entries.
inline Kind kindOf(qint64 n) {
    const qint64 r = (n - 1) % 10;
    return r == 0 ? Kind::Vehicle : r <= 4 ? Kind::Task : Kind::Fuel;
}

// The row number of the vehicle that row n belongs to (n itself for a vehicle).
inline qint64 vehicleOf(qint64 n) {
    return n - (n - 1) % 10;
}

inline const char* kindName(Kind kind) {
    switch (kind) {
    case Kind::Vehicle:
        return "vehicle";
    case Kind::Task:
        return "task";
    case Kind::Fuel:
        return "fuel";
    }
    return "";
}

inline QString tableOf(Kind kind) {
    switch (kind) {
    case Kind::Vehicle:
        return QStringLiteral("auto_12");
    case Kind::Task:
        return QStringLiteral("task_12");
    case Kind::Fuel:
        return QStringLiteral("mpg_12");
    }
    return {};
}

// The field that links a dependent row to its vehicle.
inline QString linkFieldOf(Kind kind) {
    return kind == Kind::Task ? QStringLiteral("AutoID") : QStringLiteral("Autoid");
}

// A memo long enough to spill over a page now and then, so that a post writes several.
inline QString memo(qint64 n, int length) {
    QString text = QStringLiteral("#%1 ").arg(n);
    while (text.size() < length)
        text += QStringLiteral("odometer %1; ").arg(text.size());
    return text;
}

struct Value {
    QString field;
    QVariant value;       // as the file holds it: text, REAL, INTEGER
    bool derived = false; // computed by the program's rules when the row is posted
};

// The stored fields of row n that the writer fills, and those the program derives, with
// the values the files must then hold. A dependent row's link to its vehicle is not here:
// it is the vehicle's key, which the store assigns.
inline QList<Value> valuesOf(qint64 n) {
    const double m = double(n);
    switch (kindOf(n)) {
    case Kind::Vehicle:
        return {
            {QStringLiteral("AutoMake"), QStringLiteral("Make %1").arg(n % 13)},
            {QStringLiteral("AutoModel"), QStringLiteral("Model %1").arg(n)},
            {QStringLiteral("AutoYear"), 1990.0 + double(n % 30)},
            {QStringLiteral("CurrentMilage"), 1000.0 + m * 12.5},
            {QStringLiteral("CurrentDate"), 40000.0 + m},
            {QStringLiteral("VIN"), QStringLiteral("#%1").arg(n)},
            {QStringLiteral("LicesnePlate"), QStringLiteral("P-%1").arg(n)},
            {QStringLiteral("WarrantyInfo"), QStringLiteral("Warranty %1").arg(n)},
            {QStringLiteral("AutoDetails"), memo(n, int(n * 379 % 6000))},
            {QStringLiteral("StateInsCompleted"), 41000.0 + m},
            {QStringLiteral("StateInsDue"), 41365.0 + m},
        };
    case Kind::Task:
        return {
            {QStringLiteral("TaskName"), QStringLiteral("Task %1").arg(n % 7)},
            {QStringLiteral("TaskDetails"), memo(n, int(n * 211 % 5000))},
            {QStringLiteral("TaskCompletedEveryMileage"), 3000.0 + double(n % 5) * 1000},
            {QStringLiteral("LastCompletedMileage"), m * 10},
            {QStringLiteral("TaskCompletedEveryTime"), double(n % 12)},
            {QStringLiteral("LastCompletedDate"), 42000.0 + m},
            {QStringLiteral("Active"), qlonglong(n % 2)},
        };
    case Kind::Fuel: {
        const double miles = 200.5 + double(n % 50);
        const double gallons = 9.25 + double(n % 7);
        const double cost = 30.25 + double(n % 20);
        return {
            {QStringLiteral("MPGDate"), 43000.0 + m},
            {QStringLiteral("MilesTraveled"), miles},
            {QStringLiteral("GallonsUsed"), gallons},
            {QStringLiteral("CostOfGas"), cost},
            {QStringLiteral("OctaneLevel"), m},
            {QStringLiteral("MPG"), miles / gallons, true},
            {QStringLiteral("CostPerMile"), cost / miles, true},
            {QStringLiteral("CostPerGallon"), cost / gallons, true},
        };
    }
    }
    return {};
}

// The row number a stored row carries in its marker field (VIN, the start of the task's
// details, the octane level); 0 when it carries none.
inline qint64 markerOf(Kind kind, const QVariant& marker) {
    if (kind == Kind::Fuel)
        return marker.typeId() == QMetaType::Double ? qint64(marker.toDouble()) : 0;
    const QString text = marker.toString();
    if (!text.startsWith(u'#'))
        return 0;
    return text.mid(1).section(u' ', 0, 0).toLongLong();
}

inline QString markerFieldOf(Kind kind) {
    switch (kind) {
    case Kind::Vehicle:
        return QStringLiteral("VIN");
    case Kind::Task:
        return QStringLiteral("TaskDetails");
    case Kind::Fuel:
        return QStringLiteral("OctaneLevel");
    }
    return {};
}

inline QString keyFieldOf(Kind kind) {
    switch (kind) {
    case Kind::Vehicle:
        return QStringLiteral("AutoID");
    case Kind::Task:
        return QStringLiteral("Taskid");
    case Kind::Fuel:
        return QStringLiteral("rowid");
    }
    return {};
}

// The vehicles the deletion trials start with: the first is kept, each of the others has
// `Dependents` tasks, repairs and fuel entries, and the writer deletes them last first.
constexpr int DeletedVehicles = 5;
constexpr int Dependents = 100;

} // namespace CrashPlan
