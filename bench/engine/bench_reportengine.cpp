// The all-vehicles fuel layout over 1,000 vehicles x 100 entries read from
// SQLite, against the time to read the same rows from SQLite alone.
#include "engine/FuelLayout.h"
#include "reports/engine/FieldText.h"
#include "reports/engine/RecordingTarget.h"
#include "reports/engine/TQRReport.h"

#include <benchmark/benchmark.h>
#include <QGuiApplication>
#include <sqlite3.h>
#include <vector>

namespace {

constexpr int subRows = 100;

void exec(sqlite3* db, const char* sql) {
    char* error = nullptr;
    if (sqlite3_exec(db, sql, nullptr, nullptr, &error) != SQLITE_OK) {
        std::fprintf(stderr, "%s\n", error);
        std::abort();
    }
}

// An in-memory database with `autos` vehicles of subRows fuel entries each.
sqlite3* makeDatabase(int autos) {
    sqlite3* db = nullptr;
    // one connection used by one thread, opened as the data store opens its files
    sqlite3_open_v2(":memory:", &db,
                    SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
    exec(db, "create table auto_12 (autoid integer primary key, automake text, automodel text,"
             " autoyear real, currentmilage real)");
    exec(db, "create table mpg_12 (mpgid integer primary key, autoid integer, MPGDate real,"
             " MilesTraveled real, GallonsUsed real, CostOfGas real, OctaneLevel real, MPG real,"
             " CostPerMile real, CostPerGallon real)");
    exec(db, "create index mpg_auto on mpg_12 (autoid)");
    exec(db, "begin");
    sqlite3_stmt* a = nullptr;
    sqlite3_stmt* m = nullptr;
    sqlite3_prepare_v2(db, "insert into auto_12 values (?, ?, ?, ?, ?)", -1, &a, nullptr);
    sqlite3_prepare_v2(db, "insert into mpg_12 values (null, ?, ?, ?, ?, ?, ?, ?, ?, ?)", -1, &m,
                       nullptr);
    for (int i = 1; i <= autos; ++i) {
        sqlite3_bind_int(a, 1, i);
        sqlite3_bind_text(a, 2, "Ford", -1, SQLITE_STATIC);
        sqlite3_bind_text(a, 3, "Escort Wagon", -1, SQLITE_STATIC);
        sqlite3_bind_double(a, 4, 1995);
        sqlite3_bind_double(a, 5, 120000 + i);
        sqlite3_step(a);
        sqlite3_reset(a);
        for (int j = 0; j < subRows; ++j) {
            const double miles = 250 + (i * 7 + j * 13) % 200;
            const double gallons = 9.5 + (j % 7) * 0.37;
            const double cost = gallons * 1.259;
            sqlite3_bind_int(m, 1, i);
            sqlite3_bind_double(m, 2, 35000 + j * 7);
            sqlite3_bind_double(m, 3, miles);
            sqlite3_bind_double(m, 4, gallons);
            sqlite3_bind_double(m, 5, cost);
            sqlite3_bind_double(m, 6, 87 + j % 3 * 2);
            sqlite3_bind_double(m, 7, miles / gallons);
            sqlite3_bind_double(m, 8, cost / miles);
            sqlite3_bind_double(m, 9, 1.259);
            sqlite3_step(m);
            sqlite3_reset(m);
        }
    }
    sqlite3_finalize(a);
    sqlite3_finalize(m);
    exec(db, "commit");
    return db;
}

// A query as the storage's data sets keep one: opening it (first) runs the
// statement, with the master's current key as its parameter, and holds the rows
// in memory.
class SqliteRows : public ReportRows {
public:
    SqliteRows(sqlite3* db, const char* sql, std::vector<ReportFieldType> types)
        : m_types(std::move(types)) {
        sqlite3_prepare_v2(db, sql, -1, &m_statement, nullptr);
        for (int i = 0; i < sqlite3_column_count(m_statement); ++i)
            m_names << QString::fromUtf8(sqlite3_column_name(m_statement, i));
    }
    ~SqliteRows() override { sqlite3_finalize(m_statement); }
    void linkTo(const ReportRows* master, const QString& field) {
        m_master = master;
        m_masterField = master->fieldIndex(field);
    }

    void first() override {
        m_rows.clear();
        m_pos = 0;
        sqlite3_reset(m_statement);
        if (m_master != nullptr)
            sqlite3_bind_int64(m_statement, 1, m_master->value(m_masterField).toLongLong());
        const int n = int(m_names.size());
        while (sqlite3_step(m_statement) == SQLITE_ROW) {
            QVariantList row;
            row.reserve(n);
            for (int i = 0; i < n; ++i) {
                switch (sqlite3_column_type(m_statement, i)) {
                case SQLITE_INTEGER:
                    row.append(qint64(sqlite3_column_int64(m_statement, i)));
                    break;
                case SQLITE_FLOAT:
                    row.append(sqlite3_column_double(m_statement, i));
                    break;
                case SQLITE_TEXT:
                    row.append(QString::fromUtf8(
                        reinterpret_cast<const char*>(sqlite3_column_text(m_statement, i))));
                    break;
                default:
                    row.append(QVariant());
                }
            }
            m_rows.push_back(std::move(row));
        }
    }
    void next() override {
        if (!atEnd())
            ++m_pos;
    }
    bool atEnd() const override { return m_pos >= m_rows.size(); }
    int recordCount() const override { return int(m_rows.size()); }
    int fieldCount() const override { return int(m_names.size()); }
    QString fieldName(int index) const override { return m_names.value(index); }
    ReportFieldType fieldType(int index) const override { return m_types.at(size_t(index)); }
    QVariant value(int index) const override {
        return atEnd() ? QVariant() : m_rows[m_pos].value(index);
    }
    // read where the value is held, as the storage's fields can read theirs
    std::optional<double> numberValue(int index) const override {
        if (atEnd() || index < 0 || index >= m_rows[m_pos].size())
            return std::nullopt;
        return FieldText::numberOf(m_rows[m_pos].at(index));
    }

private:
    sqlite3_stmt* m_statement = nullptr;
    QStringList m_names;
    std::vector<ReportFieldType> m_types;
    std::vector<QVariantList> m_rows;
    size_t m_pos = 0;
    const ReportRows* m_master = nullptr;
    int m_masterField = -1;
};

struct Queries {
    SqliteRows autos;
    SqliteRows mpg;
    explicit Queries(sqlite3* db)
        : autos(db, "select automake, automodel, autoyear, currentmilage, autoid from auto_12",
                {ReportFieldType::Text, ReportFieldType::Text, ReportFieldType::Float,
                 ReportFieldType::Float, ReportFieldType::Integer})
        , mpg(db, "select * from mpg_12 where autoid = :autoid",
              {ReportFieldType::Integer, ReportFieldType::Integer, ReportFieldType::Date,
               ReportFieldType::Float, ReportFieldType::Float, ReportFieldType::Float,
               ReportFieldType::Float, ReportFieldType::Float, ReportFieldType::Float,
               ReportFieldType::Float}) {
        mpg.linkTo(&autos, QStringLiteral("autoid"));
    }
};

// Reads every row from SQLite alone: the vehicles, and each vehicle's entries
// with its key as parameter, every column of every row.
void BM_ReadRowsSqliteOnly(benchmark::State& state) {
    const int autos = int(state.range(0));
    sqlite3* db = makeDatabase(autos);
    sqlite3_stmt* a = nullptr;
    sqlite3_stmt* m = nullptr;
    sqlite3_prepare_v2(db,
                       "select automake, automodel, autoyear, currentmilage, autoid from auto_12",
                       -1, &a, nullptr);
    sqlite3_prepare_v2(db, "select * from mpg_12 where autoid = :autoid", -1, &m, nullptr);
    for (auto _ : state) {
        double sum = 0;
        sqlite3_reset(a);
        while (sqlite3_step(a) == SQLITE_ROW) {
            // the two texts as the run gets them (UTF-8 bytes), the numbers as numbers
            for (int i = 0; i < 2; ++i) {
                const unsigned char* text = sqlite3_column_text(a, i);
                sum += sqlite3_column_bytes(a, i) + (text != nullptr ? text[0] : 0);
            }
            sum += sqlite3_column_double(a, 2) + sqlite3_column_double(a, 3);
            sqlite3_reset(m);
            sqlite3_bind_int64(m, 1, sqlite3_column_int64(a, 4));
            while (sqlite3_step(m) == SQLITE_ROW) {
                for (int i = 0; i < 10; ++i)
                    sum += sqlite3_column_double(m, i);
            }
        }
        benchmark::DoNotOptimize(sum);
    }
    sqlite3_finalize(a);
    sqlite3_finalize(m);
    sqlite3_close(db);
    state.counters["rows"] = double(autos) * (subRows + 1);
}

// The same rows read through the data-set stand-in (held in memory as values),
// the way the run reads them.
void BM_ReadRowsAsDataSets(benchmark::State& state) {
    const int autos = int(state.range(0));
    sqlite3* db = makeDatabase(autos);
    {
        Queries q(db);
        for (auto _ : state) {
            double sum = 0;
            for (q.autos.first(); !q.autos.atEnd(); q.autos.next()) {
                for (q.mpg.first(); !q.mpg.atEnd(); q.mpg.next()) {
                    for (int i = 0; i < 10; ++i)
                        sum += q.mpg.value(i).toDouble();
                }
            }
            benchmark::DoNotOptimize(sum);
        }
    }
    sqlite3_close(db);
}

template <class Target> void runReport(benchmark::State& state) {
    const int autos = int(state.range(0));
    sqlite3* db = makeDatabase(autos);
    {
        Queries q(db);
        TQRReport qr(QStringLiteral("qrMPGAll"));
        FuelLayout::build(qr, q.autos, q.mpg);
        long pages = 0;
        long growthKb = 0;
        for (auto _ : state) {
            const long before = FuelLayout::currentRssKb();
            Target target;
            qr.run(target);
            if constexpr (std::is_same_v<Target, FuelLayout::CountingTarget>) {
                pages = target.pages;
                growthKb = std::max(growthKb, target.peakKb - before);
            } else {
                pages = target.pages().size();
                growthKb = std::max(growthKb, FuelLayout::currentRssKb() - before);
            }
        }
        state.counters["pages"] = double(pages);
        state.counters["pages/s"] =
            benchmark::Counter(double(pages), benchmark::Counter::kIsIterationInvariantRate);
        state.counters["rssGrowthMB"] = double(growthKb) / 1024.0;
    }
    sqlite3_close(db);
}

void BM_RunToCountingTarget(benchmark::State& state) {
    runReport<FuelLayout::CountingTarget>(state);
}
void BM_RunToRecordingTarget(benchmark::State& state) {
    runReport<RecordingTarget>(state);
}

} // namespace

BENCHMARK(BM_ReadRowsSqliteOnly)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadRowsAsDataSets)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RunToCountingTarget)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RunToRecordingTarget)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
