// Opening the data store and making another vehicle current, beside the raw
// SQLite queries that read the same rows. 1,000 vehicles, each with 50 tasks,
// 20 repairs and 200 fuel entries.
#include "storage/Database.h"
#include "storage/DataSource.h"
#include "storage/Table.h"

#include <benchmark/benchmark.h>
#include <cmath>
#include <memory>
#include <QDir>
#include <QTemporaryDir>
#include <sqlite3.h>

namespace {

constexpr int kVehicles = 1000;

QString dataDir() {
    static QTemporaryDir dir;
    static bool filled = false;
    if (!filled) {
        Database::createTables(dir.path());
        Database db(dir.path());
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
        for (int v = 1; v <= kVehicles; ++v) {
            vehicle.bind(1, 50000.0 + v);
            vehicle.step();
            vehicle.reset();
            for (int i = 0; i < 50; ++i) {
                task.bind(1, double(v));
                task.bind(2, 40000.0 + i * 100);
                task.bind(3, 45000.0 + i);
                task.step();
                task.reset();
            }
            for (int i = 0; i < 20; ++i) {
                repair.bind(1, 40000.0 + i * 30);
                repair.bind(2, double(v));
                repair.step();
                repair.reset();
            }
            for (int i = 0; i < 200; ++i) {
                fuel.bind(1, double(v));
                fuel.bind(2, 45000.0 + i * 3);
                fuel.step();
                fuel.reset();
            }
        }
        t.commit();
        filled = true;
    }
    return dir.path();
}

// The main window's four tables with a due computation like the task page's.
struct Store {
    explicit Store(const QString& dir)
        : db(dir)
        , tblAuto(db, Schema::autoTable(), QStringLiteral("tblAuto"))
        , ds_tblAuto(&tblAuto)
        , tblTask(db, Schema::taskTable(), QStringLiteral("tblTask"))
        , tblRepair(db, Schema::repairTable(), QStringLiteral("tblRepair"))
        , tblMPG(db, Schema::mpgTable(), QStringLiteral("tblMPG")) {
        tblTask.setMasterSource(&ds_tblAuto, QStringLiteral("AutoID"), QStringLiteral("AutoID"));
        tblRepair.setMasterSource(&ds_tblAuto, QStringLiteral("AutoID"), QStringLiteral("AutoID"));
        tblMPG.setMasterSource(&ds_tblAuto, QStringLiteral("AutoID"), QStringLiteral("Autoid"));
        Field* mileage = tblAuto.field(QStringLiteral("CurrentMilage"));
        tblTask.hooks.onCalcFields = [mileage](DataSet& ds) {
            const double due = ds.field(QStringLiteral("LastCompletedMileage"))->asNumber() +
                               ds.field(QStringLiteral("TaskCompletedEveryMileage"))->asNumber();
            ds.field(QStringLiteral("DUEMILES"))->setNumber(due);
            ds.field(QStringLiteral("MilesToGo"))->setNumber(due - mileage->asNumber());
            const double date = ds.field(QStringLiteral("LastCompletedDate"))->asDate() +
                                ds.field(QStringLiteral("TaskCompletedEveryTime"))->asNumber() * 30;
            ds.field(QStringLiteral("DUEDATE"))->setDate(date);
            ds.field(QStringLiteral("DaysToGo"))->setNumber(std::nearbyint(date - 46000.5));
        };
        for (Table* t : {&tblAuto, &tblTask, &tblRepair, &tblMPG})
            t->open();
    }
    Database db;
    Table tblAuto;
    DataSource ds_tblAuto;
    Table tblTask;
    Table tblRepair;
    Table tblMPG;
};

// Reads every column of the rows into a sink, as the raw baseline.
int64_t readAll(sqlite3_stmt* st) {
    int64_t n = 0;
    while (sqlite3_step(st) == SQLITE_ROW) {
        for (int c = 0; c < sqlite3_column_count(st); ++c) {
            if (sqlite3_column_type(st, c) == SQLITE_TEXT)
                n += sqlite3_column_bytes(st, c);
            else
                n += int64_t(sqlite3_column_double(st, c));
        }
    }
    sqlite3_reset(st);
    return n;
}

struct Raw {
    sqlite3* db = nullptr;
    sqlite3_stmt* task = nullptr;
    sqlite3_stmt* repair = nullptr;
    sqlite3_stmt* fuel = nullptr;
    explicit Raw(const QString& dir) {
        sqlite3_open(QDir(dir).filePath(QStringLiteral("auto_12.DB")).toUtf8().constData(), &db);
        for (const char* name : {"task_12", "repair_12", "mpg_12"}) {
            const QByteArray sql =
                "ATTACH '" +
                QDir(dir).filePath(QString::fromLatin1(name) + QStringLiteral(".DB")).toUtf8() +
                "' AS " + name;
            sqlite3_exec(db, sql.constData(), nullptr, nullptr, nullptr);
        }
        sqlite3_prepare_v2(db, "SELECT rowid, * FROM task_12 WHERE AutoID = ? ORDER BY Taskid", -1,
                           &task, nullptr);
        sqlite3_prepare_v2(db, "SELECT rowid, * FROM repair_12 WHERE AutoID = ? ORDER BY RepairID",
                           -1, &repair, nullptr);
        sqlite3_prepare_v2(db, "SELECT rowid, * FROM mpg_12 WHERE Autoid = ? ORDER BY rowid", -1,
                           &fuel, nullptr);
    }
    ~Raw() {
        sqlite3_finalize(task);
        sqlite3_finalize(repair);
        sqlite3_finalize(fuel);
        sqlite3_close(db);
    }
    int64_t vehicle(int id) {
        int64_t n = 0;
        for (sqlite3_stmt* st : {task, repair, fuel}) {
            sqlite3_bind_double(st, 1, id);
            n += readAll(st);
        }
        return n;
    }
};

void BM_OpenDataStore(benchmark::State& state) {
    const QString dir = dataDir();
    for (auto _ : state) {
        Store store(dir);
        benchmark::DoNotOptimize(store.tblMPG.recordCount());
    }
}

void BM_OpenRaw(benchmark::State& state) {
    const QString dir = dataDir();
    for (auto _ : state) {
        Raw raw(dir);
        sqlite3_stmt* autos = nullptr;
        sqlite3_prepare_v2(raw.db, "SELECT rowid, * FROM auto_12 ORDER BY AutoID", -1, &autos,
                           nullptr);
        int64_t n = readAll(autos);
        sqlite3_finalize(autos);
        n += raw.vehicle(1);
        benchmark::DoNotOptimize(n);
    }
}

void BM_ChangeVehicle(benchmark::State& state) {
    Store store(dataDir());
    int i = 0;
    for (auto _ : state) {
        i = (i + 37) % kVehicles;
        store.tblAuto.moveTo(i);
        benchmark::DoNotOptimize(store.tblTask.recordCount() + store.tblMPG.recordCount());
    }
}

void BM_ChangeVehicleRaw(benchmark::State& state) {
    Raw raw(dataDir());
    int i = 0;
    for (auto _ : state) {
        i = (i + 37) % kVehicles;
        benchmark::DoNotOptimize(raw.vehicle(i + 1));
    }
}

} // namespace

BENCHMARK(BM_OpenDataStore)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly();
BENCHMARK(BM_OpenRaw)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly();
BENCHMARK(BM_ChangeVehicle)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly();
BENCHMARK(BM_ChangeVehicleRaw)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly();
BENCHMARK_MAIN();
