#include "platform/Clock.h"
#include "platform/OdologError.h"
#include "records/DueCalendar.h"
#include "support/Pinned.h"
#include "support/TempDataDir.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

using namespace Qt::StringLiterals;

namespace {

const QDateTime Morning(QDate(2026, 12, 24), QTime(9, 0));
// a function: the clock's constants are not set up while statics are
double today() {
    return Clock::fromDate(Morning.date());
}
// The export's moment, given in UTC so that the file does not depend on the zone.
const QDateTime Stamp(QDate(2026, 12, 24), QTime(8, 30, 15), Qt::UTC);

double day(int y, int m, int d) {
    return Clock::fromDate(QDate(y, m, d));
}

// Vehicle 1 is driven 45 a day (450 every ten days); vehicle 2 has one fuel
// entry only, so it has no projection; vehicle 3 has no tasks.
void fill(TempDataDir& dir) {
    dir.sql(u"INSERT INTO auto_12 (AutoID, AutoMake, AutoModel, AutoYear, CurrentMilage) VALUES "
            "(1, 'Honda', 'Civic', 1995, 32500), "
            "(2, 'Škoda', 'Octavia Combi Élégance', 2019, 81000), "
            "(3, 'Ford', 'Escort', 1989, 120000)"_s);
    for (int ago = 80; ago >= 0; ago -= 10)
        dir.sql(u"INSERT INTO mpg_12 (Autoid, MPGDate, MilesTraveled) VALUES (1, %1, 450)"_s.arg(
            today() - ago));
    dir.sql(u"INSERT INTO mpg_12 (Autoid, MPGDate, MilesTraveled) VALUES (2, %1, 600)"_s.arg(
        today() - 3));
    auto task = [&](int id, int vehicle, const QString& name, const QString& every,
                    const QString& last, const QString& months, const QString& lastDate) {
        dir.sql(u"INSERT INTO task_12 (Taskid, AutoID, TaskName, TaskCompletedEveryMileage, "
                "LastCompletedMileage, TaskCompletedEveryTime, LastCompletedDate) VALUES "
                "(%1, %2, '%3', %4, %5, %6, %7)"_s.arg(id)
                    .arg(vehicle)
                    .arg(name, every, last, months, lastDate));
    };
    const QString null = u"NULL"_s;
    // 500 to go at 45 a day: 12 days; and 90 days after 1 October
    task(7, 1, u"Oil Change"_s, u"3000"_s, u"30000"_s, u"3"_s, QString::number(day(2026, 10, 1)));
    // time only, a name that needs escaping
    task(8, 1, u"Wipers, front; rear\\back"_s, null, null, u"6"_s,
         QString::number(day(2026, 7, 1)));
    // passed by distance: no projected day
    task(9, 1, u"Brakes"_s, u"1000"_s, u"31000"_s, null, null);
    // 27500 to go: 612 days
    task(10, 1, u"Timing Belt"_s, u"60000"_s, u"0"_s, null, null);
    task(11, 2, u"Replace the cabin air filter and check the seal"_s, u"15000"_s, u"75000"_s,
         u"12"_s, QString::number(day(2026, 2, 14)));
}

QStringList uidsOf(const QList<DueCalendar::Event>& events) {
    QStringList out;
    for (const auto& e : events)
        out << e.uid;
    return out;
}

} // namespace

class TestDueCalendar : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init() {
        m_locale = std::make_unique<PinnedLocale>();
        m_clock = std::make_unique<PinnedClock>(Morning);
    }
    void cleanup() {
        m_clock.reset();
        m_locale.reset();
    }
    void escaped_data();
    void escaped();
    void folded_data();
    void folded();
    void eventsOfAllVehicles();
    void eventsOfOneVehicle();
    void matchesTheGoldenFile();
    void savesAndRefuses();

private:
    std::unique_ptr<PinnedLocale> m_locale;
    std::unique_ptr<PinnedClock> m_clock;
};

void TestDueCalendar::escaped_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("escaped");
    QTest::newRow("plain, colon stays") << u"Oil: 5W-30"_s << u"Oil: 5W-30"_s;
    QTest::newRow("backslash") << u"a\\b"_s << u"a\\\\b"_s;
    QTest::newRow("semicolon and comma") << u"a;b,c"_s << u"a\\;b\\,c"_s;
    QTest::newRow("line breaks") << u"one\ntwo\r\nthree\rfour"_s << u"one\\ntwo\\nthree\\nfour"_s;
}

void TestDueCalendar::escaped() {
    QFETCH(QString, text);
    QFETCH(QString, escaped);
    QCOMPARE(DueCalendar::escaped(text), escaped);
}

void TestDueCalendar::folded_data() {
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<QList<QByteArray>>("lines");
    const QByteArray a75(75, 'a');
    QTest::newRow("75 octets stay") << a75 << QList<QByteArray>{a75};
    QTest::newRow("76 octets") << a75 + 'b' << QList<QByteArray>{a75, " b"};
    QTest::newRow("continuations hold 74")
        << a75 + QByteArray(74, 'b') + 'c'
        << QList<QByteArray>{a75, ' ' + QByteArray(74, 'b'), " c"};
    // é is two octets, the 75th and 76th: it goes to the next line whole
    QTest::newRow("two-octet character") << QByteArray(74, 'a') + "\xc3\xa9x"
                                         << QList<QByteArray>{QByteArray(74, 'a'), " \xc3\xa9x"};
    QTest::newRow("three-octet character")
        << QByteArray(73, 'a') + "\xe2\x82\xac"
        << QList<QByteArray>{QByteArray(73, 'a'), " \xe2\x82\xac"};
    QTest::newRow("four-octet character ending at 75")
        << QByteArray(71, 'a') + "\xf0\x9f\x9a\x97" + 'z'
        << QList<QByteArray>{QByteArray(71, 'a') + "\xf0\x9f\x9a\x97", " z"};
}

void TestDueCalendar::folded() {
    QFETCH(QByteArray, line);
    QFETCH(QList<QByteArray>, lines);
    const QByteArray out = DueCalendar::folded(line);
    QCOMPARE(out.split('\n').size(), lines.size());
    QCOMPARE(out, lines.join("\r\n"));
    // unfolded, it is the line again
    QCOMPARE(QByteArray(out).replace("\r\n ", ""), line);
}

void TestDueCalendar::eventsOfAllVehicles() {
    TempDataDir dir;
    fill(dir);
    const QList<DueCalendar::Event> events = DueCalendar::events(dir.db(), QVariant(), today());
    QCOMPARE(uidsOf(events), (QStringList{u"task-7-time@odolog"_s, u"task-7-projected@odolog"_s,
                                          u"task-8-time@odolog"_s, u"task-10-projected@odolog"_s,
                                          u"task-11-time@odolog"_s}));
    QCOMPARE(events[0].day, day(2026, 12, 30));
    QCOMPARE(events[1].day, today() + 12);
    QCOMPARE(events[2].day, day(2026, 12, 28));
    QCOMPARE(events[3].day, today() + 612);
    QCOMPARE(events[4].day, day(2027, 2, 9)); // 360 days after 14 February
    QCOMPARE(events[0].summary, u"1995 Honda Civic: Oil Change (due by time)"_s);
    QCOMPARE(events[1].summary, u"1995 Honda Civic: Oil Change (projected by distance)"_s);
}

void TestDueCalendar::eventsOfOneVehicle() {
    TempDataDir dir;
    fill(dir);
    QCOMPARE(uidsOf(DueCalendar::events(dir.db(), 2, today())),
             QStringList{u"task-11-time@odolog"_s});
    QVERIFY(DueCalendar::events(dir.db(), 3, today()).isEmpty());
}

// The whole file against one written out and checked by hand: a folded long
// description, a folded summary with characters of two octets, escaped text.
void TestDueCalendar::matchesTheGoldenFile() {
    TempDataDir dir;
    fill(dir);
    const QByteArray written =
        DueCalendar::calendar(DueCalendar::events(dir.db(), QVariant(), today()), Stamp);
    QFile golden(QFINDTESTDATA("golden/due-dates.ics"));
    QVERIFY2(golden.open(QIODevice::ReadOnly), qPrintable(golden.fileName()));
    const QByteArray expected = golden.readAll();
    if (written != expected) {
        QFile out(QDir::temp().filePath(u"due-dates.written.ics"_s));
        if (out.open(QIODevice::WriteOnly))
            out.write(written);
        QFAIL(qPrintable(u"differs from the golden file; written to "_s + out.fileName()));
    }
    // every line ends in CRLF and holds at most 75 octets
    QVERIFY(written.endsWith("\r\n"));
    const QList<QByteArray> lines = written.chopped(1).split('\n');
    for (const QByteArray& line : lines) {
        QVERIFY2(line.endsWith('\r'), line.constData());
        QVERIFY2(line.size() - 1 <= 75, line.constData());
    }
    QVERIFY(written.contains("\r\n "));
}

void TestDueCalendar::savesAndRefuses() {
    QTemporaryDir place;
    const QString file = place.filePath(u"due.ics"_s);
    DueCalendar::save(file, "BEGIN:VCALENDAR\r\n");
    QFile back(file);
    QVERIFY(back.open(QIODevice::ReadOnly));
    QCOMPARE(back.readAll(), QByteArray("BEGIN:VCALENDAR\r\n"));
    const QString nowhere = place.filePath(u"missing/due.ics"_s);
    try {
        DueCalendar::save(nowhere, "x");
        QFAIL("saved into a directory that is not there");
    } catch (const OdologError& e) {
        QVERIFY2(e.message().startsWith(u"The calendar could not be written to "_s + nowhere),
                 qPrintable(e.message()));
    }
}

QTEST_GUILESS_MAIN(TestDueCalendar)
#include "tst_duecalendar.moc"
