#include "platform/Clock.h"
#include "records/DueProjection.h"
#include "support/Pinned.h"
#include "support/TempDataDir.h"

#include <QtTest>

using namespace Qt::StringLiterals;
using DueProjection::FuelEntry;
using DueProjection::Rate;

namespace {

// Christmas Eve 2026; the entries are given as days before it.
// a function: the clock's constants are not set up while statics are
double today() {
    return Clock::fromDate(QDate(2026, 12, 24));
}

using Entries = QList<FuelEntry>;

FuelEntry daysAgo(double days, double distance) {
    return {today() - days, distance};
}

std::optional<double> none() {
    return std::nullopt;
}

} // namespace

Q_DECLARE_METATYPE(Rate::Basis)

class TestDueProjection : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void pace_data();
    void pace();
    void projectedDay_data();
    void projectedDay();
    void explanation_data();
    void explanation();
    void readsTheVehiclesStoredEntries();
};

void TestDueProjection::pace_data() {
    QTest::addColumn<Entries>("entries");
    QTest::addColumn<Rate::Basis>("basis");
    QTest::addColumn<int>("counted");
    QTest::addColumn<double>("distance");
    QTest::addColumn<double>("days");
    QTest::addColumn<double>("perDay");

    using B = Rate::Basis;
    QTest::newRow("no entries") << Entries{} << B::TooFewEntries << 0 << 0.0 << 0.0 << 0.0;
    QTest::newRow("one entry") << Entries{daysAgo(10, 400)} << B::TooFewEntries << 1 << 400.0 << 0.0
                               << 0.0;
    Entries steady;
    for (int ago = 80; ago >= 0; ago -= 10)
        steady << daysAgo(ago, 450);
    QTest::newRow("steady driving") << steady << B::Recent << 9 << 4050.0 << 90.0 << 45.0;
    // today and the 89 days before it: 90 days ago is outside
    QTest::newRow("the 90 days' ends")
        << Entries{daysAgo(90, 1000), daysAgo(89, 500), daysAgo(0, 400)} << B::Recent << 2 << 900.0
        << 90.0 << 10.0;
    QTest::newRow("one entry in 90 days: since the first")
        << Entries{daysAgo(200, 1000), daysAgo(10, 500)} << B::SinceFirstEntry << 2 << 1500.0
        << 200.0 << 7.5;
    QTest::newRow("standing still: nothing in 90 days")
        << Entries{daysAgo(300, 1500), daysAgo(200, 1500)} << B::SinceFirstEntry << 2 << 3000.0
        << 300.0 << 10.0;
    QTest::newRow("driven 0: no pace")
        << Entries{daysAgo(5, 0), daysAgo(0, 0)} << B::Recent << 2 << 0.0 << 90.0 << 0.0;
    QTest::newRow("an entry after today is not counted")
        << Entries{daysAgo(-5, 1000), daysAgo(10, 500)} << B::TooFewEntries << 1 << 500.0 << 0.0
        << 0.0;
    QTest::newRow("first entry today")
        << Entries{daysAgo(0, 300), daysAgo(0, 600)} << B::Recent << 2 << 900.0 << 90.0 << 10.0;
}

void TestDueProjection::pace() {
    QFETCH(Entries, entries);
    QFETCH(Rate::Basis, basis);
    QFETCH(int, counted);
    QFETCH(double, distance);
    QFETCH(double, days);
    QFETCH(double, perDay);
    const Rate rate = DueProjection::rate(entries, today());
    QCOMPARE(rate.basis, basis);
    QCOMPARE(rate.entries, counted);
    QCOMPARE(rate.distance, distance);
    QCOMPARE(rate.days, days);
    QCOMPARE(rate.perDay(), perDay);
    QCOMPARE(rate.usable(), perDay > 0);
}

void TestDueProjection::projectedDay_data() {
    QTest::addColumn<Entries>("entries");
    QTest::addColumn<std::optional<double>>("milesToGo");
    QTest::addColumn<std::optional<double>>("days"); // after today; empty: none

    // 45 a day
    Entries steady;
    for (int ago = 80; ago >= 0; ago -= 10)
        steady << daysAgo(ago, 450);
    QTest::newRow("whole days") << steady << std::optional(450.0) << std::optional(10.0);
    QTest::newRow("rounded up") << steady << std::optional(451.0) << std::optional(11.0);
    QTest::newRow("a little left is a day") << steady << std::optional(0.1) << std::optional(1.0);
    QTest::newRow("due now") << steady << std::optional(0.0) << none();
    QTest::newRow("passed") << steady << std::optional(-100.0) << none();
    QTest::newRow("not by distance") << steady << none() << none();
    QTest::newRow("too little data") << Entries{daysAgo(3, 300)} << std::optional(450.0) << none();
    QTest::newRow("standing still")
        << Entries{daysAgo(5, 0), daysAgo(0, 0)} << std::optional(450.0) << none();
    // 301.2 three times in 90 days: 100.4 to go is 10 days; the quotient's
    // rounding (10.000000000000002) adds no day
    QTest::newRow("no day for rounding noise")
        << Entries{daysAgo(60, 301.2), daysAgo(30, 301.2), daysAgo(0, 301.2)}
        << std::optional(100.4) << std::optional(10.0);
    QTest::newRow("since the first entry")
        << Entries{daysAgo(200, 1000), daysAgo(10, 500)} << std::optional(100.0)
        << std::optional(14.0); // 100 / 7.5 = 13.3
    QTest::newRow("beyond any calendar")
        << Entries{daysAgo(100000, 1), daysAgo(50000, 0)} << std::optional(1e6) << none();
}

void TestDueProjection::projectedDay() {
    QFETCH(Entries, entries);
    QFETCH(std::optional<double>, milesToGo);
    QFETCH(std::optional<double>, days);
    const Rate rate = DueProjection::rate(entries, today());
    const std::optional<double> day = DueProjection::projectedDay(milesToGo, rate, today());
    QCOMPARE(day.has_value(), days.has_value());
    if (days)
        QCOMPARE(*day, today() + *days);
}

void TestDueProjection::explanation_data() {
    QTest::addColumn<Entries>("entries");
    QTest::addColumn<std::optional<double>>("milesToGo");
    QTest::addColumn<QString>("text");

    Entries steady;
    for (int ago = 80; ago >= 0; ago -= 10)
        steady << daysAgo(ago, 450);
    QTest::newRow("last 90 days")
        << steady << std::optional(451.0)
        << u"At 45 Miles/KM a day (4050 Miles/KM in the last 90 days): 451 Miles/KM to go in "
           "11 days."_s;
    QTest::newRow("one day") << steady << std::optional(45.0)
                             << u"At 45 Miles/KM a day (4050 Miles/KM in the last 90 days): 45 "
                                "Miles/KM to go in 1 day."_s;
    QTest::newRow("since the first entry")
        << Entries{daysAgo(200, 1000), daysAgo(10, 500)} << std::optional(100.0)
        << u"At 7.5 Miles/KM a day (1500 Miles/KM in the 200 days since the first fuel entry): "
           "100 Miles/KM to go in 14 days."_s;
    QTest::newRow("slow pace") << Entries{daysAgo(1000, 10), daysAgo(500, 2)} << std::optional(5.0)
                               << u"At 0.012 Miles/KM a day (12 Miles/KM in the 1000 days since "
                                  "the first fuel entry): 5 Miles/KM to go in 417 days."_s;
    QTest::newRow("not by distance") << steady << none() << u"Not due by distance."_s;
    QTest::newRow("already due") << steady << std::optional(0.0) << u"Already due by distance."_s;
    QTest::newRow("too few entries") << Entries{daysAgo(3, 300)} << std::optional(100.0)
                                     << u"Fewer than two fuel entries: no projection."_s;
    QTest::newRow("standing still") << Entries{daysAgo(5, 0), daysAgo(0, 0)} << std::optional(100.0)
                                    << u"No distance driven in the fuel entries: no projection."_s;
}

void TestDueProjection::explanation() {
    QFETCH(Entries, entries);
    QFETCH(std::optional<double>, milesToGo);
    QFETCH(QString, text);
    PinnedLocale locale;
    QCOMPARE(DueProjection::explanation(milesToGo, DueProjection::rate(entries, today()), today()),
             text);
}

// Only the vehicle's own entries, an entry without a date left out and one
// without a distance counted as 0.
void TestDueProjection::readsTheVehiclesStoredEntries() {
    TempDataDir dir;
    dir.sql(u"INSERT INTO mpg_12 (Autoid, MPGDate, MilesTraveled) VALUES "
            "(1, %1, 300), (2, %2, 999), (1, NULL, 777), (1, %3, NULL), (1, %4, 450)"_s
                .arg(today() - 20)
                .arg(today() - 15)
                .arg(today() - 10)
                .arg(today()));
    const QList<FuelEntry> entries = DueProjection::fuelEntries(dir.db(), 1);
    QCOMPARE(entries.size(), 3);
    QCOMPARE(entries[0].date, today() - 20);
    QCOMPARE(entries[0].distance, 300.0);
    QCOMPARE(entries[1].distance, 0.0);
    QCOMPARE(entries[2].date, today());
    const Rate rate = DueProjection::rateOf(dir.db(), 1, today());
    QCOMPARE(rate.distance, 750.0);
    QCOMPARE(rate.entries, 3);
    QVERIFY(DueProjection::fuelEntries(dir.db(), QVariant()).isEmpty());
    QVERIFY(DueProjection::fuelEntries(dir.db(), 3).isEmpty());
}

QTEST_GUILESS_MAIN(TestDueProjection)
#include "tst_dueprojection.moc"
