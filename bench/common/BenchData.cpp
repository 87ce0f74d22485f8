#include "common/BenchData.h"

#include "platform/Clock.h"
#include "storage/Database.h"

#include <QTemporaryDir>

namespace BenchData {

void fill(const QString& directory, const Shape& shape, double today) {
    Database::createTables(directory);
    Database db(directory);
    Transaction t(db);
    Statement vehicle(
        db.handle(),
        QStringLiteral("INSERT INTO auto_12 (AutoMake, AutoModel, AutoYear, "
                       "CurrentMilage, CurrentDate) VALUES ('Make', 'Model', 1995, ?, 36000)"));
    Statement task(
        db.handle(),
        QStringLiteral(
            "INSERT INTO task_12 (TaskName, AutoID, TaskDetails, "
            "TaskCompletedEveryMileage, LastCompletedMileage, TaskCompletedEveryTime, "
            "LastCompletedDate) VALUES ('Task name', ?, 'Some details', 3000, ?, 3, ?)"));
    Statement repair(
        db.handle(),
        QStringLiteral("INSERT INTO repair_12 (RepairDate, AutoID, RepairMileage, "
                       "RepairDetails, RepairCosts) VALUES (?, ?, 50000, 'Clutch', 845.2)"));
    Statement fuel(
        db.handle(),
        QStringLiteral("INSERT INTO mpg_12 (Autoid, MPGDate, MilesTraveled, GallonsUsed, "
                       "CostOfGas, OctaneLevel, CostPerGallon, CostPerMile, MPG) "
                       "VALUES (?, ?, 350, 10.5, 13.2, 87, 1.257, 0.0377, 33.33)"));
    for (int v = 1; v <= shape.vehicles; ++v) {
        const double reading = 50000.0 + v;
        vehicle.bind(1, reading);
        vehicle.step();
        vehicle.reset();
        for (int i = 0; i < shape.tasks; ++i) {
            task.bind(1, double(v));
            // due at least 2,000 miles and 40 days ahead
            task.bind(2, reading - 1000 + (i % 10) * 10);
            task.bind(3, today - 1 - (i % 50));
            task.step();
            task.reset();
        }
        for (int i = 0; i < shape.repairs; ++i) {
            repair.bind(1, today - 2000 + i * 30);
            repair.bind(2, double(v));
            repair.step();
            repair.reset();
        }
        for (int i = 0; i < shape.fuel; ++i) {
            fuel.bind(1, double(v));
            fuel.bind(2, today - 1000 + i * 3);
            fuel.step();
            fuel.reset();
        }
    }
    t.commit();
}

QString sharedDirectory() {
    static QTemporaryDir dir;
    static const bool filled = [] {
        fill(dir.path(), sharedShape(), Clock::today());
        return true;
    }();
    Q_UNUSED(filled);
    return dir.path();
}

const Shape& sharedShape() {
    static const Shape shape;
    return shape;
}

} // namespace BenchData
