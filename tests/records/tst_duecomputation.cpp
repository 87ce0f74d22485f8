#include "platform/Clock.h"
#include "records/DueComputation.h"
#include "records/OdometerOffer.h"
#include "support/Pinned.h"

#include <QtTest>

namespace {

double day(int y, int m, int d) {
    return Clock::fromDate(QDate(y, m, d));
}

double at(int y, int m, int d, int hour, int minute) {
    return Clock::fromDateTime(QDateTime(QDate(y, m, d), QTime(hour, minute)));
}

using Opt = std::optional<double>;

} // namespace

Q_DECLARE_METATYPE(std::optional<double>)

class TestDueComputation : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void timeSide_data() {
        QTest::addColumn<Opt>("lastCompleted");
        QTest::addColumn<Opt>("everyMonths");
        QTest::addColumn<double>("now");
        QTest::addColumn<Opt>("dueDate");
        QTest::addColumn<Opt>("daysToGo");
        const double mar1 = day(2026, 3, 1);
        QTest::newRow("3 months from 1 March is 30 May")
            << Opt(mar1) << Opt(3) << at(2026, 3, 1, 9, 0) << Opt(day(2026, 5, 30)) << Opt(90);
        QTest::newRow("a quarter month drops the half day")
            << Opt(mar1) << Opt(0.25) << at(2026, 3, 1, 9, 0) << Opt(mar1 + 7) << Opt(7);
        QTest::newRow("one and a half months")
            << Opt(mar1) << Opt(1.5) << at(2026, 3, 1, 9, 0) << Opt(mar1 + 45) << Opt(45);
        QTest::newRow("due tomorrow, before noon")
            << Opt(mar1) << Opt(0) << at(2026, 2, 28, 11, 59) << Opt(mar1) << Opt(1);
        QTest::newRow("due tomorrow, after noon")
            << Opt(mar1) << Opt(0) << at(2026, 2, 28, 12, 1) << Opt(mar1) << Opt(0);
        QTest::newRow("due today, before noon")
            << Opt(mar1) << Opt(0) << at(2026, 3, 1, 11, 59) << Opt(mar1) << Opt(0);
        QTest::newRow("due today, after noon")
            << Opt(mar1) << Opt(0) << at(2026, 3, 1, 12, 1) << Opt(mar1) << Opt(-1);
        QTest::newRow("half a day to go goes to the even 0")
            << Opt(mar1) << Opt(0) << at(2026, 2, 28, 12, 0) << Opt(mar1) << Opt(0);
        QTest::newRow("one and a half days to go goes to the even 2")
            << Opt(mar1) << Opt(0) << at(2026, 2, 27, 12, 0) << Opt(mar1) << Opt(2);
        QTest::newRow("passed long ago") << Opt(mar1) << Opt(1) << at(2026, 12, 24, 8, 0)
                                         << Opt(mar1 + 30) << Opt(mar1 + 30 - day(2026, 12, 24));
        QTest::newRow("no last completion")
            << Opt() << Opt(6) << at(2026, 3, 1, 9, 0) << Opt() << Opt();
        QTest::newRow("no interval")
            << Opt(mar1) << Opt() << at(2026, 3, 1, 9, 0) << Opt() << Opt();
    }
    void timeSide() {
        QFETCH(Opt, lastCompleted);
        QFETCH(Opt, everyMonths);
        QFETCH(double, now);
        QFETCH(Opt, dueDate);
        QFETCH(Opt, daysToGo);
        TaskIntervals task;
        task.lastCompleted = lastCompleted;
        task.everyMonths = everyMonths;
        const TaskDue due = DueComputation::compute(task, 0, now);
        QCOMPARE(due.dueDate, dueDate);
        QCOMPARE(due.daysToGo, daysToGo);
        QVERIFY(!due.dueMiles && !due.milesToGo);
    }

    void distanceSide_data() {
        QTest::addColumn<double>("reading");
        QTest::addColumn<double>("milesToGo");
        QTest::addColumn<bool>("alarm");
        QTest::addColumn<bool>("overdue");
        QTest::newRow("500 below") << 32500.0 << 500.0 << false << false;
        QTest::newRow("exactly at the due reading") << 33000.0 << 0.0 << true << true;
        QTest::newRow("0.1 below, without the binary remainder")
            << 32999.9 << 0.1 << false << false;
        QTest::newRow("passed") << 33400.0 << -400.0 << true << true;
    }
    void distanceSide() {
        QFETCH(double, reading);
        QFETCH(double, milesToGo);
        QFETCH(bool, alarm);
        QFETCH(bool, overdue);
        TaskIntervals task;
        task.lastMileage = 30000;
        task.everyMileage = 3000;
        const TaskDue due = DueComputation::compute(task, reading, 0);
        QCOMPARE(due.dueMiles, Opt(33000));
        QCOMPARE(due.milesToGo, Opt(milesToGo));
        QCOMPARE(DueComputation::isDueAlarm(*due.milesToGo), alarm);
        QCOMPARE(DueComputation::overdueByDistance(task, reading), overdue);
        QVERIFY(!due.dueDate && !due.daysToGo);
    }

    void intervalOfZeroCounts() {
        TaskIntervals task;
        task.lastMileage = 30000;
        task.everyMileage = 0;
        task.lastCompleted = day(2026, 12, 24);
        task.everyMonths = 0;
        const TaskDue due = DueComputation::compute(task, 30000, at(2026, 12, 24, 8, 0));
        QCOMPARE(due.dueMiles, Opt(30000));
        QCOMPARE(due.dueDate, Opt(day(2026, 12, 24)));
        QVERIFY(DueComputation::overdueByDistance(task, 30000));
        QVERIFY(DueComputation::overdueByTime(task, at(2026, 12, 24, 0, 0)));
    }

    // The scan's time check keeps the fraction of a day the display drops.
    void timeCheckKeepsTheFraction() {
        TaskIntervals task;
        task.lastCompleted = day(2026, 3, 1);
        task.everyMonths = 0.25; // 7.5 days: due 8 March at noon
        QVERIFY(!DueComputation::overdueByTime(task, at(2026, 3, 8, 11, 59)));
        QVERIFY(DueComputation::overdueByTime(task, at(2026, 3, 8, 12, 0)));
        task.everyMonths.reset();
        QVERIFY(!DueComputation::overdueByTime(task, at(2030, 1, 1, 0, 0)));
    }

    void emptyCountsAsNothingLeft() { QVERIFY(DueComputation::isDueAlarm(0)); }

    void messages() {
        const QString year = QStringLiteral("1995"), make = QStringLiteral("Honda"),
                      model = QStringLiteral("Civic"), task = QStringLiteral("Oil Change");
        QCOMPARE(DueComputation::distanceMessage(year, make, model, task),
                 QStringLiteral("1995 Honda Civic: Oil Change is OVERDUE based on DISTANCE."));
        QCOMPARE(DueComputation::timeMessage(year, make, model, task),
                 QStringLiteral("1995 Honda Civic: Oil Change is OVERDUE based on TIME."));
    }

    void odometerDifference_data() {
        QTest::addColumn<double>("oldMileage");
        QTest::addColumn<double>("current");
        QTest::addColumn<Opt>("difference");
        QTest::newRow("raised") << 10250.0 << 10600.0 << Opt(350);
        QTest::newRow("unchanged with decimals") << 10250.3 << 10250.3 << Opt();
        QTest::newRow("lowered") << 10250.0 << 10000.0 << Opt();
        QTest::newRow("nothing recorded") << -1.0 << 10600.0 << Opt();
        QTest::newRow("from 0") << 0.0 << 12.5 << Opt(12.5);
    }
    void odometerDifference() {
        QFETCH(double, oldMileage);
        QFETCH(double, current);
        QFETCH(Opt, difference);
        QCOMPARE(OdometerOffer::difference(oldMileage, current), difference);
    }

    void odometerQuestion() {
        PinnedLocale locale;
        QCOMPARE(OdometerOffer::question(350),
                 QStringLiteral("Would you like to create an MPG/KML record to reflect the "
                                "odometer change? (350 Miles/KM's)"));
        QCOMPARE(OdometerOffer::question(0.5),
                 QStringLiteral("Would you like to create an MPG/KML record to reflect the "
                                "odometer change? (0.5 Miles/KM's)"));
    }
};

QTEST_GUILESS_MAIN(TestDueComputation)
#include "tst_duecomputation.moc"
