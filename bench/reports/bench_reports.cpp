// The all-vehicles fuel report over the data store's own queries: a vehicle
// query and the vehicle's fuel entries linked to it, read by the report engine
// through DataSetRows, against stepping the same two statements with SQLite
// alone on the same connection.
#include "engine/FuelLayout.h"
#include "platform/Locale.h"
#include "reports/DataSetRows.h"
#include "reports/engine/TQRReport.h"
#include "storage/Database.h"
#include "storage/DataSource.h"
#include "storage/Query.h"

#include <benchmark/benchmark.h>
#include <chrono>
#include <map>
#include <memory>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <sqlite3.h>

namespace {

constexpr int entriesPerVehicle = 100;
// The resident memory is sampled at every 8th page end: reading it at every page
// cost the run 4% at 4,000 pages, which is the benchmark's and not the report's.
constexpr int memorySamplePages = 8;

const QStringList vehicleSql = {
    QStringLiteral("select a.automake,"), QStringLiteral("a.automodel,"),
    QStringLiteral("a.autoyear,"),        QStringLiteral("a.currentmilage,"),
    QStringLiteral("a.autoid"),           QStringLiteral("from auto_12 a")};
const QString fuelSql = QStringLiteral("select * from mpg_12 where autoid = :autoid");

// A data directory made as odolog-newdata makes one, with `vehicles` vehicles
// of entriesPerVehicle fuel entries each, written through the data store. The
// entries' figures vary as real ones do (computed economy and costs use all
// their digits).
QString dataDirectory(int vehicles) {
    static std::map<int, std::unique_ptr<QTemporaryDir>> made;
    auto& dir = made[vehicles];
    if (dir)
        return dir->path();
    dir = std::make_unique<QTemporaryDir>();
    Database::createTables(dir->path());
    Database db(dir->path());
    Transaction t(db);
    Statement vehicle(db.handle(),
                      QStringLiteral("INSERT INTO auto_12 (AutoMake, AutoModel, AutoYear, "
                                     "CurrentMilage, CurrentDate) VALUES (?, ?, 1995, ?, 36000)"));
    Statement fuel(db.handle(),
                   QStringLiteral("INSERT INTO mpg_12 (Autoid, MPGDate, MilesTraveled, "
                                  "GallonsUsed, CostOfGas, OctaneLevel, CostPerGallon, "
                                  "CostPerMile, MPG) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"));
    for (int v = 1; v <= vehicles; ++v) {
        vehicle.bind(1, QStringLiteral("Ford"));
        vehicle.bind(2, QStringLiteral("Escort Wagon"));
        vehicle.bind(3, 120000.0 + v);
        vehicle.step();
        vehicle.reset();
        for (int j = 0; j < entriesPerVehicle; ++j) {
            const double miles = 250 + (v * 7 + j * 13) % 200;
            const double gallons = 9.5 + (j % 7) * 0.37;
            const double cost = gallons * 1.259;
            fuel.bind(1, double(v));
            fuel.bind(2, 35000.0 + j * 7);
            fuel.bind(3, miles);
            fuel.bind(4, gallons);
            fuel.bind(5, cost);
            fuel.bind(6, 87.0 + j % 3 * 2);
            fuel.bind(7, 1.259);
            fuel.bind(8, cost / miles);
            fuel.bind(9, miles / gallons);
            fuel.step();
            fuel.reset();
        }
    }
    t.commit();
    return dir->path();
}

// The report's queries as its window keeps them: the vehicle query, its data
// source, and the fuel query reading the current vehicle's entries through it.
struct Queries {
    Database db;
    Query autos{db, QStringLiteral("qryMPGAllAutos")};
    DataSource autosSource{&autos};
    Query fuel{db, QStringLiteral("qryMPGAll")};
    DataSetRows autoRows{autos};
    DataSetRows fuelRows{fuel};

    explicit Queries(const QString& directory)
        : db(directory) {
        autos.setSql(vehicleSql);
        fuel.setSql({fuelSql});
        fuel.setDataSource(&autosSource);
        autos.open();
        fuel.open();
    }
};

// SQLite alone on the data store's own connection: the vehicle statement, and
// for every vehicle the fuel statement with its key, reading every column of
// every row (texts as the UTF-8 bytes SQLite holds, numbers as numbers).
class RawStatements {
public:
    explicit RawStatements(sqlite3* db) {
        const QByteArray vehicles = vehicleSql.join(u'\n').toUtf8();
        const QByteArray entries = fuelSql.toUtf8();
        sqlite3_prepare_v2(db, vehicles.constData(), -1, &m_vehicles, nullptr);
        sqlite3_prepare_v2(db, entries.constData(), -1, &m_entries, nullptr);
    }
    ~RawStatements() {
        sqlite3_finalize(m_vehicles);
        sqlite3_finalize(m_entries);
    }
    RawStatements(const RawStatements&) = delete;
    RawStatements& operator=(const RawStatements&) = delete;

    double readAll() {
        double sum = 0;
        sqlite3_reset(m_vehicles);
        while (sqlite3_step(m_vehicles) == SQLITE_ROW) {
            for (int i = 0; i < 2; ++i) {
                const unsigned char* text = sqlite3_column_text(m_vehicles, i);
                sum += sqlite3_column_bytes(m_vehicles, i) + (text != nullptr ? text[0] : 0);
            }
            sum += sqlite3_column_double(m_vehicles, 2) + sqlite3_column_double(m_vehicles, 3);
            sqlite3_reset(m_entries);
            sqlite3_bind_int64(m_entries, 1, sqlite3_column_int64(m_vehicles, 4));
            const int columns = sqlite3_column_count(m_entries);
            while (sqlite3_step(m_entries) == SQLITE_ROW) {
                for (int i = 0; i < columns; ++i)
                    sum += sqlite3_column_double(m_entries, i);
            }
        }
        return sum;
    }

private:
    sqlite3_stmt* m_vehicles = nullptr;
    sqlite3_stmt* m_entries = nullptr;
};

double msSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
        .count();
}

void BM_SqliteAlone(benchmark::State& state) {
    const int vehicles = int(state.range(0));
    Database db(dataDirectory(vehicles));
    RawStatements raw(db.handle());
    for (auto _ : state)
        benchmark::DoNotOptimize(raw.readAll());
    state.counters["rows"] = double(vehicles) * (entriesPerVehicle + 1);
}

// The two queries walked as the run walks them, every value of every entry
// read as a number through DataSetRows: the data store's share of the run.
void BM_QueriesAlone(benchmark::State& state) {
    const int vehicles = int(state.range(0));
    Queries q(dataDirectory(vehicles));
    for (auto _ : state) {
        double sum = 0;
        for (q.autoRows.first(); !q.autoRows.atEnd(); q.autoRows.next()) {
            const int fields = q.fuelRows.fieldCount();
            for (q.fuelRows.first(); !q.fuelRows.atEnd(); q.fuelRows.next()) {
                for (int i = 0; i < fields; ++i)
                    sum += q.fuelRows.numberValue(i).value_or(0.0);
            }
        }
        benchmark::DoNotOptimize(sum);
    }
}

// The whole run into a target that keeps nothing. Every iteration also steps
// the two statements with SQLite alone (outside the measured time), so that the
// ratio compares passes made side by side; `rssGrowthMB` is the peak growth of
// the resident memory during the run over the memory before it.
void BM_ReportRun(benchmark::State& state) {
    const int vehicles = int(state.range(0));
    Queries q(dataDirectory(vehicles));
    RawStatements raw(q.db.handle());
    TQRReport report(QStringLiteral("qrMPGAll"));
    FuelLayout::build(report, q.autoRows, q.fuelRows);
    long pages = 0;
    long texts = 0;
    long growthKb = 0;
    double runMs = 0;
    double sqliteMs = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const auto rawStart = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(raw.readAll());
        sqliteMs += msSince(rawStart);
        const long before = FuelLayout::currentRssKb();
        state.ResumeTiming();
        const auto runStart = std::chrono::steady_clock::now();
        FuelLayout::CountingTarget target(memorySamplePages);
        if (report.run(target) != TQRReport::RunResult::Completed)
            state.SkipWithError("the run did not complete");
        runMs += msSince(runStart);
        pages = target.pages;
        texts = target.texts;
        growthKb = std::max(growthKb, target.peakKb - before);
    }
    const double n = double(state.iterations());
    state.counters["pages"] = double(pages);
    state.counters["texts"] = double(texts);
    state.counters["rssGrowthMB"] = double(growthKb) / 1024.0;
    state.counters["sqliteMs"] = sqliteMs / n;
    state.counters["runMs"] = runMs / n;
    state.counters["ratio"] = runMs / sqliteMs;
}

} // namespace

BENCHMARK(BM_SqliteAlone)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_QueriesAlone)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReportRun)->Arg(100)->Arg(1000)->Arg(5000)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    Locale::pin(Locale::enUS()); // the figures do not depend on the machine's settings
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
