// The all-vehicles fuel layout over 1,000 vehicles x 100 entries read from
// SQLite, against the time to read the same rows from SQLite alone.
#include "reports/engine/FieldText.h"
#include "reports/engine/RecordingTarget.h"
#include "reports/engine/ReportFont.h"
#include "reports/engine/TQRChildBand.h"
#include "reports/engine/TQRDBText.h"
#include "reports/engine/TQRExpr.h"
#include "reports/engine/TQRLabel.h"
#include "reports/engine/TQRReport.h"
#include "reports/engine/TQRShape.h"
#include "reports/engine/TQRSubDetail.h"
#include "reports/engine/TQRSysData.h"

#include <benchmark/benchmark.h>
#include <charconv>
#include <fcntl.h>
#include <QGuiApplication>
#include <sqlite3.h>
#include <unistd.h>
#include <vector>

namespace {

constexpr int subRows = 100;

// The resident memory, read at every page end: the file stays open and is read
// again from its start, so that the sampling costs the run little.
long currentRssKb() {
    static const int statm = open("/proc/self/statm", O_RDONLY | O_CLOEXEC);
    static const long pageKb = sysconf(_SC_PAGESIZE) / 1024;
    char buffer[128];
    const ssize_t n = pread(statm, buffer, sizeof buffer - 1, 0);
    if (n <= 0)
        return 0;
    const char* p = std::find(buffer, buffer + n, ' '); // size, then resident
    long resident = 0;
    std::from_chars(p + 1, buffer + n, resident);
    return resident * pageKb;
}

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

// Keeps nothing but counts, and samples the resident memory at each page end.
class CountingTarget : public PageTarget {
public:
    double dpi() const override { return 96.0; }
    void beginPage(const PageFormat&) override {}
    void endPage() override {
        ++pages;
        peakKb = std::max(peakKb, currentRssKb());
    }
    void drawText(const TextRun&) override { ++texts; }
    void drawLine(const QPointF&, const QPointF&, const QPen&) override {}
    void drawRect(const QRectF&, const QPen&, const QBrush&) override {}
    void drawEllipse(const QRectF&, const QPen&, const QBrush&) override {}
    long pages = 0;
    long texts = 0;
    long peakKb = 0;
};

// The all-vehicles fuel report, as its window will build it.
void buildLayout(TQRReport& qr, Queries& q) {
    qr.setDataSet(&q.autos);
    qr.addQuery(QStringLiteral("qryMPGAllAutos"), &q.autos);
    qr.addQuery(QStringLiteral("qryMPGAll"), &q.mpg);
    qr.page().orientation = Orientation::Landscape;
    qr.setPrintIfEmpty(true);
    qr.setFont(ReportFont::arial(8));
    using RF = ReportFont::Style;
    auto& header = qr.addBand(QStringLiteral("qrPageHeader"), BandType::PageHeader, 121);
    header.add<TQRLabel>(QStringLiteral("QRLabel19"), QStringLiteral("Odolog "))
        .setBounds(0, 8, 194, 28)
        .setFont(ReportFont::arial(18))
        .setSizing(Sizing::Centred);
    header.add<TQRLabel>(QStringLiteral("QRLabel1"), QStringLiteral("MPG/KPL Report"))
        .setBounds(0, 40, 149, 23)
        .setFont(ReportFont::arial(14))
        .setSizing(Sizing::Centred);
    header.add<TQRLabel>(QStringLiteral("QRLabel15"), QStringLiteral("Report Date:"))
        .setBounds(819, 16, 68, 15)
        .setFont(ReportFont::arial(8, RF::Bold));
    header.add<TQRSysData>(QStringLiteral("QRSysData1"), SysDataKind::DateTime)
        .setBounds(891, 16, 56, 15);
    header.add<TQRLabel>(QStringLiteral("QRLabel16"), QStringLiteral("Page:"))
        .setBounds(856, 32, 31, 15)
        .setFont(ReportFont::arial(8, RF::Bold));
    header.add<TQRSysData>(QStringLiteral("QRSysData2"), SysDataKind::PageNumber)
        .setBounds(891, 32, 39, 15);

    auto& detail = qr.addBand(QStringLiteral("qrDetail"), BandType::Detail, 136);
    detail.setForceNewPage(true);
    const char16_t* vehicle[] = {u"automake", u"automodel", u"autoyear", u"currentmilage"};
    for (int i = 0; i < 4; ++i) {
        detail.add<TQRLabel>(QStringLiteral("QRLabel%1").arg(i + 3), QStringLiteral("Field:"))
            .setBounds(60, 8 + 16 * i, 50, 15);
        detail
            .add<TQRDBText>(QStringLiteral("QRDBText%1").arg(i + 1), &q.autos,
                            QString::fromUtf16(vehicle[i]))
            .setBounds(120, 8 + 16 * i, 60, 17)
            .setFont(ReportFont::arial(8, RF::Bold));
    }
    detail.add<TQRShape>(QStringLiteral("QRShape1"), ShapeKind::HorizontalLine)
        .setBounds(254, 88, 301, 9);
    for (int i = 0; i < 8; ++i)
        detail.add<TQRLabel>(QStringLiteral("QRLabel%1").arg(i + 10), QStringLiteral("Heading"))
            .setBounds(8 + 110 * i, 113, 72, 15)
            .setFont(ReportFont::arial(8, RF::Bold | RF::Underline));

    auto& sub = qr.addSubDetail(QStringLiteral("QRSubDetail1"), 20);
    sub.setDataSet(&q.mpg);
    const struct {
        const char16_t* field;
        int left;
        int width;
        const char16_t* mask;
    } columns[] = {{u"MPGDate", 8, 97, u""},       {u"MilesTraveled", 120, 57, u""},
                   {u"GallonsUsed", 240, 57, u""}, {u"CostOfGas", 344, 57, u""},
                   {u"OctaneLevel", 424, 57, u""}, {u"MPG", 544, 57, u"#,###,##0.00"},
                   {u"CostPerMile", 664, 57, u""}, {u"CostPerGallon", 776, 57, u""}};
    int n = 5;
    for (const auto& c : columns)
        sub.add<TQRDBText>(QStringLiteral("QRDBText%1").arg(n++), &q.mpg,
                           QString::fromUtf16(c.field))
            .setMask(QString::fromUtf16(c.mask))
            .setBounds(c.left, 3, c.width, 15)
            .setSizing(Sizing::Fixed);

    auto& footer = qr.addChildBand(QStringLiteral("ChildBand1"), 73);
    sub.setFooterBand(&footer);
    const struct {
        const char16_t* expression;
        const char16_t* mask;
        int left;
        int top;
    } sums[] = {{u"AVERAGE(qryMPGAll.MPG)", u"#,###,###.00", 545, 16},
                {u"AVERAGE(qryMPGAll.CostPerMile)", u"$#,###,##0.00", 665, 16},
                {u"AVERAGE(qryMPGAll.CostPerGallon)", u"$#,###,##0.00", 777, 16},
                {u"SUM(qryMPGAll.CostOfGas)", u"$#,###,##0.00", 345, 48}};
    n = 1;
    for (const auto& s : sums)
        footer.add<TQRExpr>(QStringLiteral("QRExpr%1").arg(n++), QString::fromUtf16(s.expression))
            .setMask(QString::fromUtf16(s.mask))
            .setMaster(&sub)
            .setResetAfterPrint(true)
            .setBounds(s.left, s.top, 70, 17)
            .setFont(ReportFont::arial(8, RF::Bold));
    auto& summary = qr.addBand(QStringLiteral("qrSummary"), BandType::Summary, 40);
    summary.add<TQRLabel>(QStringLiteral("QRLabel30"), QStringLiteral("Total Fuel Cost:"))
        .setBounds(250, 16, 86, 17);
    summary.add<TQRExpr>(QStringLiteral("QRExpr5"), QStringLiteral("SUM(qryMPGAll.CostOfGas)"))
        .setMask(QStringLiteral("$#,###,###,###.00"))
        .setMaster(&sub)
        .setBounds(345, 16, 80, 17);
}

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
        buildLayout(qr, q);
        long pages = 0;
        long growthKb = 0;
        for (auto _ : state) {
            const long before = currentRssKb();
            Target target;
            qr.run(target);
            if constexpr (std::is_same_v<Target, CountingTarget>) {
                pages = target.pages;
                growthKb = std::max(growthKb, target.peakKb - before);
            } else {
                pages = target.pages().size();
                growthKb = std::max(growthKb, currentRssKb() - before);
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
    runReport<CountingTarget>(state);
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
