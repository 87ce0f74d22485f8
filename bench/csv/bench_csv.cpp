// Importing 100,000 fuel entries from CSV into an empty data directory and
// exporting the tables again, through the same code as the Tools menu's
// dialogs, beside SQLite alone inserting and selecting the same rows (one
// prepared statement, one transaction) on a data directory opened the same
// way.
#include "records/CsvTables.h"
#include "storage/Database.h"
#include "storage/Schema.h"

#include <benchmark/benchmark.h>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <sqlite3.h>
#include <vector>

namespace {

constexpr int kVehicles = 10;
constexpr int kFuel = 100000;
constexpr int kFuelColumns = 9;

struct Vehicle {
    QByteArray make;
    QByteArray model;
    double year;
    double mileage;
};

// The rows, made once: economy and costs computed, so that they use all their digits.
struct Rows {
    std::vector<Vehicle> vehicles;
    std::vector<double> fuel; // kFuelColumns per entry
};

const Rows& rows() {
    static const Rows r = [] {
        Rows out;
        for (int v = 1; v <= kVehicles; ++v)
            out.vehicles.push_back({"Make " + QByteArray::number(v),
                                    "Model, \"" + QByteArray::number(v) + '"', 1990.0 + v,
                                    10000.0 * v + 0.5});
        unsigned seed = 2026;
        auto next = [&seed] {
            seed = seed * 1103515245u + 12345u;
            return double((seed >> 16) & 0x7fff) / 32767.0;
        };
        out.fuel.reserve(size_t(kFuel) * kFuelColumns);
        for (int i = 0; i < kFuel; ++i) {
            const double miles = std::round(200 + next() * 300);
            const double gallons = std::round(miles / (20 + next() * 15) * 1000) / 1000;
            const double cost = std::round(gallons * (1.1 + next()) * 100) / 100;
            const double values[kFuelColumns] = {double(1 + i % kVehicles),
                                                 36000.0 + i / kVehicles,
                                                 miles,
                                                 gallons,
                                                 cost,
                                                 next() < 0.8 ? 87.0 : 91.0,
                                                 cost / gallons,
                                                 cost / miles,
                                                 miles / gallons};
            out.fuel.insert(out.fuel.end(), values, values + kFuelColumns);
        }
        return out;
    }();
    return r;
}

void check(sqlite3* db, int rc) {
    if (rc != SQLITE_OK && rc != SQLITE_DONE && rc != SQLITE_ROW) {
        fprintf(stderr, "sqlite: %s\n", sqlite3_errmsg(db));
        std::abort();
    }
}

// SQLite alone: the same vehicles and entries inserted with one prepared
// statement each in one transaction, then every column of every row selected.
int64_t sqliteAlone(Database& store) {
    sqlite3* db = store.handle();
    const Rows& r = rows();
    check(db, sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr));
    sqlite3_stmt* vehicle = nullptr;
    check(db, sqlite3_prepare_v2(db,
                                 "INSERT INTO auto_12 (AutoID, AutoMake, AutoModel, AutoYear, "
                                 "CurrentMilage) VALUES (?,?,?,?,?)",
                                 -1, &vehicle, nullptr));
    for (size_t v = 0; v < r.vehicles.size(); ++v) {
        sqlite3_bind_int64(vehicle, 1, qint64(v + 1));
        sqlite3_bind_text(vehicle, 2, r.vehicles[v].make.constData(),
                          int(r.vehicles[v].make.size()), SQLITE_STATIC);
        sqlite3_bind_text(vehicle, 3, r.vehicles[v].model.constData(),
                          int(r.vehicles[v].model.size()), SQLITE_STATIC);
        sqlite3_bind_double(vehicle, 4, r.vehicles[v].year);
        sqlite3_bind_double(vehicle, 5, r.vehicles[v].mileage);
        check(db, sqlite3_step(vehicle));
        sqlite3_reset(vehicle);
    }
    sqlite3_finalize(vehicle);
    sqlite3_stmt* insert = nullptr;
    check(db, sqlite3_prepare_v2(db,
                                 "INSERT INTO mpg_12 (Autoid, MPGDate, MilesTraveled, "
                                 "GallonsUsed, CostOfGas, OctaneLevel, CostPerGallon, "
                                 "CostPerMile, MPG) VALUES (?,?,?,?,?,?,?,?,?)",
                                 -1, &insert, nullptr));
    const double* values = r.fuel.data();
    for (int i = 0; i < kFuel; ++i, values += kFuelColumns) {
        for (int c = 0; c < kFuelColumns; ++c)
            sqlite3_bind_double(insert, c + 1, values[c]);
        check(db, sqlite3_step(insert));
        sqlite3_reset(insert);
    }
    sqlite3_finalize(insert);
    check(db, sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr));

    int64_t sum = 0;
    sqlite3_stmt* select = nullptr;
    check(db, sqlite3_prepare_v2(db, "SELECT * FROM mpg_12 ORDER BY rowid", -1, &select, nullptr));
    while (sqlite3_step(select) == SQLITE_ROW) {
        for (int c = 0; c < kFuelColumns; ++c)
            sum += int64_t(sqlite3_column_double(select, c));
    }
    sqlite3_finalize(select);
    check(db,
          sqlite3_prepare_v2(db, "SELECT * FROM auto_12 ORDER BY AutoID", -1, &select, nullptr));
    while (sqlite3_step(select) == SQLITE_ROW)
        sum += sqlite3_column_bytes(select, 1) + sqlite3_column_bytes(select, 2);
    sqlite3_finalize(select);
    return sum;
}

const CsvLocale& benchLocale() {
    static const CsvLocale l = [] {
        CsvLocale c;
        c.decimalSeparator = ',';
        c.dateFormat = CsvLocale::DateFormat::DayMonthYearDot;
        return c;
    }();
    return l;
}

// The files to import, written once by the export from a store SQLite alone filled.
const QString& csvDirectory() {
    static QTemporaryDir files;
    static const bool made = [] {
        QTemporaryDir dir;
        Database::createTables(dir.path());
        Database store(dir.path());
        sqliteAlone(store);
        CsvTables::exportTo(store, files.path(), benchLocale());
        return true;
    }();
    Q_UNUSED(made);
    static const QString path = files.path();
    return path;
}

struct Fresh {
    Fresh() {
        Database::createTables(dir.path());
        store = std::make_unique<Database>(dir.path());
    }
    QTemporaryDir dir;
    std::unique_ptr<Database> store;
};

void BM_SqliteAlone(benchmark::State& state) {
    std::unique_ptr<Fresh> fresh;
    for (auto _ : state) {
        state.PauseTiming();
        fresh = std::make_unique<Fresh>(); // the last one goes outside the measured time
        state.ResumeTiming();
        benchmark::DoNotOptimize(sqliteAlone(*fresh->store));
    }
    state.counters["rows"] = kFuel;
}

// The import (reading and checking the files, then writing the rows) and the
// export of all five tables, timed by phase; each iteration also runs SQLite
// alone on another fresh directory outside the measured time, and `ratio`
// divides the two.
void BM_CsvImportExport(benchmark::State& state) {
    const QString source = csvDirectory();
    double readNs = 0, writeNs = 0, exportNs = 0, rawNs = 0;
    std::unique_ptr<Fresh> fresh;
    std::unique_ptr<QTemporaryDir> out;
    for (auto _ : state) {
        state.PauseTiming();
        fresh.reset();
        out.reset();
        {
            Fresh raw;
            QElapsedTimer t;
            t.start();
            benchmark::DoNotOptimize(sqliteAlone(*raw.store));
            rawNs += double(t.nsecsElapsed());
        }
        fresh = std::make_unique<Fresh>();
        out = std::make_unique<QTemporaryDir>();
        state.ResumeTiming();

        QElapsedTimer t;
        t.start();
        CsvImport import(benchLocale());
        import.readDirectory(source);
        if (!import.isOk())
            std::abort();
        const qint64 read = t.nsecsElapsed();
        const CsvImport::Result result = import.apply(*fresh->store);
        const qint64 written = t.nsecsElapsed();
        const CsvTables::ExportCounts counts =
            CsvTables::exportTo(*fresh->store, out->path(), benchLocale());
        const qint64 exported = t.nsecsElapsed();
        if (result.rows[3] != kFuel || counts.rows[3] != kFuel)
            std::abort();
        readNs += double(read);
        writeNs += double(written - read);
        exportNs += double(exported - written);
    }
    const double n = double(state.iterations());
    state.counters["readMs"] = readNs / n / 1e6;
    state.counters["writeMs"] = writeNs / n / 1e6;
    state.counters["exportMs"] = exportNs / n / 1e6;
    state.counters["rawMs"] = rawNs / n / 1e6;
    state.counters["ratio"] = (readNs + writeNs + exportNs) / rawNs;
}

} // namespace

BENCHMARK(BM_SqliteAlone)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CsvImportExport)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
