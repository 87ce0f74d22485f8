// Opening the data store and making another vehicle current, beside the raw
// SQLite queries that read the same rows. 1,000 vehicles, each with 50 tasks,
// 20 repairs and 200 fuel entries.
#include "common/BenchData.h"
#include "common/RawReads.h"
#include "storage/Database.h"
#include "storage/DataSource.h"
#include "storage/Table.h"

#include <benchmark/benchmark.h>
#include <cmath>
#include <memory>
#include <sqlite3.h>

namespace {

const int kVehicles = BenchData::sharedShape().vehicles;

QString dataDir() {
    return BenchData::sharedDirectory();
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
        RawReads raw(dir);
        sqlite3_stmt* autos = nullptr;
        sqlite3_prepare_v2(raw.handle(), "SELECT rowid, * FROM auto_12 ORDER BY AutoID", -1, &autos,
                           nullptr);
        int64_t n = RawReads::readAll(autos);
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
    RawReads raw(dataDir());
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
