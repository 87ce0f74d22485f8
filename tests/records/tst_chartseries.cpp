#include "platform/Clock.h"
#include "records/ChartSeries.h"
#include "support/TempDataDir.h"

#include <QtTest>

using namespace Qt::StringLiterals;

namespace {

// A stored value of a fixture row: empty is NULL, a date is written as
// yyyy-MM-dd (with an optional time fraction: "2024-12-31+0.9").
QString sqlValue(const QString& text) {
    if (text.isEmpty())
        return u"NULL"_s;
    if (text.count(u'-') == 2) {
        const QStringList parts = text.split(u'+');
        const double day = Clock::fromDate(QDate::fromString(parts.at(0), Qt::ISODate)) +
                           (parts.size() > 1 ? parts.at(1).toDouble() : 0.0);
        return QString::number(day, 'g', 17);
    }
    return text;
}

QString values(const QString& row) {
    QStringList out;
    for (const QString& v : row.split(u'|'))
        out << sqlValue(v);
    return out.join(u", "_s);
}

QString number(double v) {
    return QString::number(v, 'g', 10);
}

QString dateText(double day) {
    return Clock::toDate(day).toString(Qt::ISODate);
}

// "2026-01-15 25/25; 2026-02-01 20/23.52941176": date, value / average ("-" when none).
QString text(const std::vector<ChartSeries::Point>& points) {
    QStringList out;
    for (const ChartSeries::Point& p : points) {
        out << dateText(p.date) + u' ' + number(p.value) + u'/' +
                   (p.average ? number(*p.average) : u"-"_s);
    }
    return out.join(u"; "_s);
}

QString text(const std::vector<ChartSeries::YearTotal>& years) {
    QStringList out;
    for (const ChartSeries::YearTotal& y : years)
        out << QString::number(y.year) + u' ' + number(y.cost);
    return out.join(u"; "_s);
}

} // namespace

class TestChartSeries : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init() {
        m_dir = std::make_unique<TempDataDir>();
        m_dir->sql(u"INSERT INTO auto_12 (AutoID, AutoMake, AutoModel, AutoYear, CurrentMilage) "
                   "VALUES (1, 'Honda', 'Civic', 2001, 50000), (2, 'Volvo', '240', 1990, 90000)"_s);
        // the other vehicle's rows, which no series of vehicle 1 may show
        m_dir->sql(u"INSERT INTO mpg_12 (Autoid, MPGDate, MilesTraveled, GallonsUsed, CostOfGas, "
                   "MPG, CostPerMile) VALUES (2, "_s +
                   values(u"2026-01-20|500|10|50|50|0.1"_s) + u')');
        m_dir->sql(u"INSERT INTO repair_12 (AutoID, RepairDate, RepairCosts) VALUES (2, "_s +
                   values(u"2027-06-01|999"_s) + u')');
    }
    void cleanup() { m_dir.reset(); }

    // Fuel rows of vehicle 1 in order of entry, as
    // "MPGDate|MilesTraveled|GallonsUsed|CostOfGas|MPG|CostPerMile".
    void fuelSeries_data() {
        QTest::addColumn<QStringList>("rows");
        QTest::addColumn<QString>("economy");
        QTest::addColumn<QString>("cost");

        QTest::newRow("no entries") << QStringList{} << QString() << QString();
        QTest::newRow("one entry") << QStringList{u"2026-01-10|300|10|30|30|0.1"_s}
                                   << u"2026-01-10 30/30"_s << u"2026-01-10 0.1/0.1"_s;
        // in date order whatever the order of entry; one day's entries in the
        // order entered; an entry without a result is left out of that chart
        // only; an entry without a date is left out of both; the average is
        // over distance and fuel, so a short top-up weighs little
        QTest::newRow("several, empty results skipped")
            << QStringList{u"2026-03-01|400|10|40|40|0.1"_s, u"2026-01-15|300|12|36|25|0.12"_s,
                           u"2026-02-01|100|5||20|"_s,       u"2026-02-10|||20||"_s,
                           u"|300|10|30|30|0.1"_s,           u"2026-03-01|50|2|5|25|0.1"_s}
            << u"2026-01-15 25/25; 2026-02-01 20/23.52941176; 2026-03-01 40/29.62962963; "
               "2026-03-01 25/29.31034483"_s
            << u"2026-01-15 0.12/0.12; 2026-03-01 0.1/0.1085714286; "
               "2026-03-01 0.1/0.108"_s;
        // a result kept from an earlier save after its input was emptied is
        // shown, but has nothing to add to the totals
        QTest::newRow("result without its inputs")
            << QStringList{u"2026-01-01||10||30|"_s, u"2026-01-08|200|8|24|25|0.12"_s,
                           u"2026-01-15|||30|40|0.2"_s}
            << u"2026-01-01 30/-; 2026-01-08 25/25; 2026-01-15 40/25"_s
            << u"2026-01-08 0.12/0.12; 2026-01-15 0.2/0.12"_s;
        // a distance of 0 gives an economy of 0 and counts its fuel
        QTest::newRow("zero distance")
            << QStringList{u"2026-05-01|0|4||0|"_s, u"2026-05-02|120|4|12|30|0.1"_s}
            << u"2026-05-01 0/0; 2026-05-02 30/15"_s << u"2026-05-02 0.1/0.1"_s;
    }
    void fuelSeries() {
        QFETCH(QStringList, rows);
        QFETCH(QString, economy);
        QFETCH(QString, cost);
        for (const QString& row : rows) {
            m_dir->sql(u"INSERT INTO mpg_12 (Autoid, MPGDate, MilesTraveled, GallonsUsed, "
                       "CostOfGas, MPG, CostPerMile) VALUES (1, "_s +
                       values(row) + u')');
        }
        const ChartSeries::VehicleSeries series = ChartSeries::read(m_dir->db(), 1);
        QCOMPARE(text(series.economy), economy);
        QCOMPARE(text(series.costPerDistance), cost);
    }

    // Repair rows of vehicle 1 as "RepairDate|RepairCosts".
    void repairsPerYear_data() {
        QTest::addColumn<QStringList>("rows");
        QTest::addColumn<QString>("years");

        QTest::newRow("no repairs") << QStringList{} << QString();
        QTest::newRow("one repair") << QStringList{u"2025-04-02|120.5"_s} << u"2025 120.5"_s;
        // summed per calendar year, the year between shown as 0; a repair
        // without a cost or a date does not stretch the range
        QTest::newRow("across years")
            << QStringList{u"2025-02-01|200"_s, u"2023-05-01|100"_s, u"2023-11-30|50.25"_s,
                           u"2026-03-01|"_s, u"|80"_s}
            << u"2023 150.25; 2024 0; 2025 200"_s;
        // the late evening of New Year's Eve still belongs to that year
        QTest::newRow("time of day")
            << QStringList{u"2024-12-31+0.9|10"_s, u"2025-01-01|20"_s} << u"2024 10; 2025 20"_s;
        QTest::newRow("only repairs without cost") << QStringList{u"2024-01-01|"_s} << QString();
    }
    void repairsPerYear() {
        QFETCH(QStringList, rows);
        QFETCH(QString, years);
        for (const QString& row : rows) {
            m_dir->sql(u"INSERT INTO repair_12 (AutoID, RepairDate, RepairCosts) VALUES (1, "_s +
                       values(row) + u')');
        }
        QCOMPARE(text(ChartSeries::read(m_dir->db(), 1).repairsPerYear), years);
    }

    // A vehicle's rows are its own: vehicle 2 sees only the rows made for it.
    void otherVehicle() {
        m_dir->sql(u"INSERT INTO mpg_12 (Autoid, MPGDate, MilesTraveled, GallonsUsed, CostOfGas, "
                   "MPG, CostPerMile) VALUES (1, "_s +
                   values(u"2026-01-10|300|10|30|30|0.1"_s) + u')');
        const ChartSeries::VehicleSeries series = ChartSeries::read(m_dir->db(), 2);
        QCOMPARE(text(series.economy), u"2026-01-20 50/50"_s);
        QCOMPARE(text(series.repairsPerYear), u"2027 999"_s);
        QVERIFY(ChartSeries::read(m_dir->db(), 3).economy.empty());
    }

private:
    std::unique_ptr<TempDataDir> m_dir;
};

QTEST_GUILESS_MAIN(TestChartSeries)
#include "tst_chartseries.moc"
