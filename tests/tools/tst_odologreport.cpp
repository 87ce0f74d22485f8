#include "platform/Clock.h"
#include "reports/engine/qrp/QrpFile.h"
#include "storage/Database.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

using namespace Qt::StringLiterals;

namespace {

struct Run {
    bool finished = false;
    bool crashed = false;
    int exitCode = -1;
    QString out;
    QString err;
};

// Runs the tool without a display, as a script on a server would.
Run odologReport(const QStringList& args, const QString& workingDirectory = {},
                 QProcessEnvironment env = QProcessEnvironment::systemEnvironment()) {
    env.remove(u"DISPLAY"_s);
    env.remove(u"WAYLAND_DISPLAY"_s);
    env.remove(u"QT_QPA_PLATFORM"_s);
    QProcess p;
    p.setProcessEnvironment(env);
    if (!workingDirectory.isEmpty())
        p.setWorkingDirectory(workingDirectory);
    p.start(QStringLiteral(ODOLOG_REPORT_PATH), args);
    Run r;
    r.finished = p.waitForFinished(120000);
    r.crashed = p.exitStatus() == QProcess::CrashExit;
    r.exitCode = p.exitCode();
    r.out = QString::fromUtf8(p.readAllStandardOutput());
    r.err = QString::fromUtf8(p.readAllStandardError());
    return r;
}

QString readText(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll());
}

// The page count pdfinfo gives, or -1.
int pdfPages(const QString& path) {
    QProcess p;
    p.start(u"pdfinfo"_s, {path});
    if (!p.waitForFinished(60000) || p.exitCode() != 0)
        return -1;
    const QRegularExpression pages(u"^Pages:\\s+(\\d+)"_s, QRegularExpression::MultilineOption);
    const QRegularExpressionMatch m = pages.match(QString::fromUtf8(p.readAllStandardOutput()));
    return m.hasMatch() ? m.captured(1).toInt() : -1;
}

} // namespace

// Two vehicles. The Civic (AutoID 1, 50000 on the clock, the first shown) has
// an oil change due in 1000 miles, a timing belt due in 20000 and an
// inspection due by time; the Escort (AutoID 2, 20000 on the clock) has brake
// fluid due in 10000 and wiper blades due in 3000. Both
// have repairs in 2024 and one later, and the Civic has 150 fuel entries, more
// than a page holds.
class TestOdologReport : public QObject {
    Q_OBJECT

    QTemporaryDir m_temp;
    QString m_data;
    QString m_empty;

    QString out(const QString& name) const { return m_temp.filePath(name); }

private Q_SLOTS:
    void initTestCase() {
        QVERIFY(m_temp.isValid());
        m_data = m_temp.filePath(u"data"_s);
        m_empty = m_temp.filePath(u"empty"_s);
        QVERIFY(QDir().mkpath(m_data));
        QVERIFY(QDir().mkpath(m_empty));
        Database::createTables(m_empty);
        Database::createTables(m_data);
        Database db(m_data);
        const double today = Clock::fromDate(QDate::currentDate());
        db.exec(u"INSERT INTO auto_12 (AutoMake, AutoModel, AutoYear, CurrentMilage) "
                "VALUES ('Honda', 'Civic', 1998, 50000)"_s);
        db.exec(u"INSERT INTO auto_12 (AutoMake, AutoModel, AutoYear, CurrentMilage) "
                "VALUES ('Ford', 'Escort', 2001, 20000)"_s);
        const auto task = [&db](int autoId, const QString& name, const QString& everyMiles,
                                const QString& lastMiles, const QString& everyMonths,
                                const QString& lastDate) {
            db.exec(u"INSERT INTO task_12 (TaskName, AutoID, TaskCompletedEveryMileage, "
                    "LastCompletedMileage, TaskCompletedEveryTime, LastCompletedDate) "
                    "VALUES ('%1', %2, %3, %4, %5, %6)"_s.arg(name)
                        .arg(autoId)
                        .arg(everyMiles, lastMiles, everyMonths, lastDate));
        };
        task(1, u"Oil change"_s, u"3000"_s, u"48000"_s, u"0"_s, u"NULL"_s);
        task(1, u"Timing belt"_s, u"60000"_s, u"10000"_s, u"0"_s, u"NULL"_s);
        task(1, u"Inspection"_s, u"0"_s, u"0"_s, u"12"_s, QString::number(today - 300));
        task(2, u"Brake fluid"_s, u"24000"_s, u"6000"_s, u"0"_s, u"NULL"_s);
        task(2, u"Wiper blades"_s, u"4000"_s, u"19000"_s, u"0"_s, u"NULL"_s);
        const auto repair = [&db](int autoId, QDate date, const QString& details) {
            db.exec(u"INSERT INTO repair_12 (RepairDate, AutoID, RepairMileage, RepairDetails, "
                    "RepairCosts) VALUES (%1, %2, 40000, '%3', 250)"_s
                        .arg(Clock::fromDate(date), 0, 'g', 17)
                        .arg(autoId)
                        .arg(details));
        };
        repair(1, QDate(2024, 1, 10), u"New clutch"_s);
        repair(1, QDate(2024, 12, 31), u"Water pump"_s);
        repair(1, QDate(2025, 3, 3), u"Exhaust"_s);
        repair(2, QDate(2024, 5, 5), u"Alternator"_s);
        for (int i = 0; i < 150; ++i) {
            db.exec(u"INSERT INTO mpg_12 (Autoid, MPGDate, MilesTraveled, GallonsUsed, "
                    "CostOfGas, OctaneLevel, CostPerGallon, CostPerMile, MPG) "
                    "VALUES (1, %1, 300, 10, 30, 87, 3, 0.1, 30)"_s.arg(
                        Clock::fromDate(QDate(2023, 1, 1).addDays(5 * i)), 0, 'g', 17));
        }
        db.exec(u"INSERT INTO mpg_12 (Autoid, MPGDate, MilesTraveled, GallonsUsed, CostOfGas, "
                "OctaneLevel, CostPerGallon, CostPerMile, MPG) "
                "VALUES (2, 45000, 250, 10, 30, 89, 3, 0.12, 25)"_s);
    }

    void usageErrors_data() {
        QTest::addColumn<QStringList>("args");
        const QString text = out(u"never.txt"_s);
        QTest::newRow("unknown option")
            << QStringList{u"--report"_s, u"tasks"_s, u"--color"_s, u"--text"_s, text};
        QTest::newRow("no report") << QStringList{u"--text"_s, text};
        QTest::newRow("unknown report") << QStringList{u"--report"_s, u"oil"_s, u"--text"_s, text};
        QTest::newRow("no output") << QStringList{u"--report"_s, u"tasks"_s};
        QTest::newRow("two outputs") << QStringList{u"--report"_s, u"tasks"_s, u"--text"_s,
                                                    text,          u"--pdf"_s, out(u"n.pdf"_s)};
        QTest::newRow("unit with repairs")
            << QStringList{u"--report"_s, u"repairs"_s, u"--unit"_s, u"time"_s, u"--text"_s, text};
        QTest::newRow("due with fuel")
            << QStringList{u"--report"_s, u"fuel"_s, u"--due"_s, u"soon"_s, u"--text"_s, text};
        QTest::newRow("dates with tasks")
            << QStringList{u"--report"_s, u"tasks"_s,      u"--from"_s, u"2024-01-01"_s,
                           u"--to"_s,     u"2024-12-31"_s, u"--text"_s, text};
        QTest::newRow("from without to") << QStringList{u"--report"_s,   u"repairs"_s, u"--from"_s,
                                                        u"2024-01-01"_s, u"--text"_s,  text};
        QTest::newRow("to without from") << QStringList{u"--report"_s,   u"repairs"_s, u"--to"_s,
                                                        u"2024-01-01"_s, u"--text"_s,  text};
        QTest::newRow("not a date")
            << QStringList{u"--report"_s, u"fuel"_s,       u"--from"_s, u"2024-13-01"_s,
                           u"--to"_s,     u"2024-12-31"_s, u"--text"_s, text};
        QTest::newRow("both scopes")
            << QStringList{u"--report"_s, u"tasks"_s, u"--all-vehicles"_s, u"--vehicle"_s, u"1"_s,
                           u"--text"_s,   text};
        QTest::newRow("unknown unit")
            << QStringList{u"--report"_s, u"tasks"_s, u"--unit"_s, u"weeks"_s, u"--text"_s, text};
        QTest::newRow("AutoID no vehicle has")
            << QStringList{u"--data"_s,    m_data,  u"--report"_s, u"tasks"_s,
                           u"--vehicle"_s, u"99"_s, u"--text"_s,   text};
        QTest::newRow("AutoID not a number")
            << QStringList{u"--data"_s,    m_data,     u"--report"_s, u"tasks"_s,
                           u"--vehicle"_s, u"Civic"_s, u"--text"_s,   text};
    }

    void usageErrors() {
        QFETCH(QStringList, args);
        const Run r = odologReport(args);
        QVERIFY(r.finished);
        QVERIFY2(!r.crashed, qPrintable(r.err));
        QCOMPARE(r.exitCode, 2);
        QVERIFY2(r.err.contains(u"usage: odolog-report"_s), qPrintable(r.err));
        QVERIFY(!QFile::exists(out(u"never.txt"_s)));
    }

    void help() {
        const Run r = odologReport({u"--help"_s});
        QCOMPARE(r.exitCode, 0);
        QVERIFY(r.out.startsWith(u"usage: odolog-report"_s));
        QVERIFY(r.out.contains(u"--due TEXT"_s));
        QVERIFY(r.err.isEmpty());
    }

    void emptyVehicleTable_data() {
        QTest::addColumn<QString>("report");
        QTest::addColumn<QString>("refusal");
        QTest::newRow("tasks") << u"tasks"_s << u"There are NO Automobiles to report on."_s;
        QTest::newRow("repairs") << u"repairs"_s << u"There are NO Repairs to report on."_s;
        QTest::newRow("fuel") << u"fuel"_s << u"There are NO MPG/KPL Entries to report on."_s;
    }

    void emptyVehicleTable() {
        QFETCH(QString, report);
        QFETCH(QString, refusal);
        const QString path = out(u"empty.txt"_s);
        const Run r =
            odologReport({u"--data"_s, m_empty, u"--report"_s, report, u"--text"_s, path});
        QCOMPARE(r.exitCode, 1);
        QVERIFY2(r.err.contains(refusal), qPrintable(r.err));
        QVERIFY(!QFile::exists(path));
    }

    // Without --data the directory the alias names, else the current one.
    void defaultDataDirectory() {
        const QString config = m_temp.filePath(u"config"_s);
        QVERIFY(QDir().mkpath(config + u"/odolog"_s));
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(u"XDG_CONFIG_HOME"_s, config);
        const QString path = out(u"default.txt"_s);
        Run r = odologReport({u"--report"_s, u"tasks"_s, u"--text"_s, path}, m_data, env);
        QVERIFY2(r.exitCode == 0, qPrintable(r.err));
        QVERIFY(readText(path).contains(u"Oil change"_s));

        // an alias naming the empty directory wins over the current directory
        QFile aliases(config + u"/odolog/aliases.conf"_s);
        QVERIFY(aliases.open(QIODevice::WriteOnly));
        aliases.write(QFile::encodeName(u"odolog_12="_s + m_empty + u"\n"_s));
        aliases.close();
        r = odologReport({u"--report"_s, u"tasks"_s, u"--text"_s, path}, m_data, env);
        QCOMPARE(r.exitCode, 1);
        QVERIFY2(r.err.contains(u"There are NO Automobiles to report on."_s), qPrintable(r.err));
    }

    void unreadableDataDirectory() {
        const QString path = out(u"nodata.txt"_s);
        const Run r = odologReport({u"--data"_s, m_temp.filePath(u"missing"_s), u"--report"_s,
                                    u"tasks"_s, u"--text"_s, path});
        QCOMPARE(r.exitCode, 1);
        QVERIFY(!r.err.isEmpty());
        QVERIFY(!QFile::exists(path));
    }

    void outputError() {
        const QString path = m_temp.filePath(u"no/such/dir/tasks.txt"_s);
        const Run r =
            odologReport({u"--data"_s, m_data, u"--report"_s, u"tasks"_s, u"--text"_s, path});
        QVERIFY2(!r.crashed, qPrintable(r.err));
        QCOMPARE(r.exitCode, 1);
        QVERIFY(!r.err.isEmpty());
    }

    void tasksToText_data() {
        QTest::addColumn<QStringList>("choices");
        QTest::addColumn<QStringList>("listed");
        QTest::addColumn<QStringList>("absent");
        QTest::newRow("first vehicle, all tasks")
            << QStringList{}
            << QStringList{u"For All Tasks"_s, u"Honda"_s, u"Oil change"_s, u"Timing belt"_s,
                           u"Inspection"_s}
            << QStringList{u"Brake fluid"_s, u"Escort"_s};
        QTest::newRow("one vehicle by AutoID")
            << QStringList{u"--vehicle"_s, u"2"_s}
            << QStringList{u"For All Tasks"_s, u"Ford"_s, u"Brake fluid"_s}
            << QStringList{u"Oil change"_s, u"Honda"_s};
        QTest::newRow("all vehicles") << QStringList{u"--all-vehicles"_s}
                                      << QStringList{u"Honda"_s, u"Ford"_s, u"Oil change"_s,
                                                     u"Timing belt"_s, u"Brake fluid"_s}
                                      << QStringList{};
        QTest::newRow("within a distance")
            << QStringList{u"--unit"_s, u"distance"_s, u"--due"_s, u"Due in 2000 miles/km"_s}
            << QStringList{u"For Tasks Due in 2000 miles/km"_s, u"Oil change"_s}
            << QStringList{u"Timing belt"_s, u"Inspection"_s};
        // each vehicle is measured against its own reading: the Escort's wiper
        // blades are due in 3000 of its miles and its brake fluid in 10000 (long
        // past by the Civic's reading), the Civic's oil change in 1000
        QTest::newRow("within a distance, all vehicles")
            << QStringList{u"--all-vehicles"_s, u"--unit"_s, u"distance"_s, u"--due"_s,
                           u"Due in 5000 miles/km"_s}
            << QStringList{u"Oil change"_s, u"Wiper blades"_s}
            << QStringList{u"Timing belt"_s, u"Brake fluid"_s};
        QTest::newRow("within a time")
            << QStringList{u"--due"_s, u"Due in 3 months"_s}
            << QStringList{u"For Tasks Due in 3 months"_s, u"Inspection"_s}
            << QStringList{u"Oil change"_s};
        // a typed text sets no threshold: nothing due by today
        QTest::newRow("typed text")
            << QStringList{u"--due"_s, u"soon"_s} << QStringList{u"For Tasks soon"_s}
            << QStringList{u"Inspection"_s, u"Oil change"_s};
        // an entry of the other unit's list is a typed text for this one
        QTest::newRow("distance text with time")
            << QStringList{u"--due"_s, u"Due in 7500 miles/km"_s}
            << QStringList{u"For Tasks Due in 7500 miles/km"_s}
            << QStringList{u"Inspection"_s, u"Oil change"_s};
    }

    void tasksToText() {
        QFETCH(QStringList, choices);
        QFETCH(QStringList, listed);
        QFETCH(QStringList, absent);
        const QString path = out(u"tasks.txt"_s);
        QFile::remove(path);
        const Run r = odologReport(
            QStringList{u"--data"_s, m_data, u"--report"_s, u"tasks"_s, u"--text"_s, path} +
            choices);
        QVERIFY2(!r.crashed, qPrintable(r.err));
        QVERIFY2(r.exitCode == 0, qPrintable(r.err));
        QVERIFY(r.out.isEmpty());
        QVERIFY(r.err.isEmpty());
        const QString text = readText(path);
        for (const QString& t : listed)
            QVERIFY2(text.contains(t), qPrintable(t + u" not in:\n"_s + text));
        for (const QString& t : absent)
            QVERIFY2(!text.contains(t), qPrintable(t + u" in:\n"_s + text));
    }

    void repairsInDateRange() {
        const QStringList range{u"--data"_s,         m_data,      u"--report"_s,   u"repairs"_s,
                                u"--all-vehicles"_s, u"--from"_s, u"2024-01-10"_s, u"--to"_s,
                                u"2024-12-31"_s};
        const QString text = out(u"repairs.txt"_s);
        Run r = odologReport(range + QStringList{u"--text"_s, text});
        QVERIFY2(r.exitCode == 0, qPrintable(r.err));
        const QString exported = readText(text);
        // both ends of the range are listed
        for (const QString& t : {u"New clutch"_s, u"Water pump"_s, u"Alternator"_s})
            QVERIFY2(exported.contains(t), qPrintable(t + u" not in:\n"_s + exported));
        QVERIFY(!exported.contains(u"Exhaust"_s));

        const QString qrp = out(u"repairs.qrp"_s);
        r = odologReport(range + QStringList{u"--qrp"_s, qrp});
        QVERIFY2(r.exitCode == 0, qPrintable(r.err));
        QrpFile file;
        QVERIFY2(file.open(qrp), qPrintable(file.error()));
        QVERIFY(file.pageCount() >= 1);
        for (int page = 1; page <= file.pageCount(); ++page)
            QVERIFY2(file.page(page).ok(), qPrintable(file.page(page).error));

        // printed, the same run gives as many pages as were saved
        const QString pdf = out(u"repairs.pdf"_s);
        r = odologReport(range + QStringList{u"--pdf"_s, pdf});
        QVERIFY2(r.exitCode == 0, qPrintable(r.err));
        if (QStandardPaths::findExecutable(u"pdfinfo"_s).isEmpty())
            QSKIP("pdfinfo is not installed");
        QCOMPARE(pdfPages(pdf), file.pageCount());
    }

    void fuelToPdf_data() {
        QTest::addColumn<QStringList>("choices");
        QTest::newRow("one vehicle") << QStringList{};
        QTest::newRow("all vehicles") << QStringList{u"--all-vehicles"_s};
        QTest::newRow("date range")
            << QStringList{u"--from"_s, u"2023-01-01"_s, u"--to"_s, u"2023-06-30"_s};
    }

    // The fuel report printed to a PDF has the pages of its saved report file,
    // and a file already there is replaced.
    void fuelToPdf() {
        QFETCH(QStringList, choices);
        if (QStandardPaths::findExecutable(u"pdfinfo"_s).isEmpty())
            QSKIP("pdfinfo is not installed");
        const QStringList run =
            QStringList{u"--data"_s, m_data, u"--report"_s, u"fuel"_s} + choices;
        const QString qrp = out(u"fuel.qrp"_s);
        Run r = odologReport(run + QStringList{u"--qrp"_s, qrp});
        QVERIFY2(r.exitCode == 0, qPrintable(r.err));
        QrpFile file;
        QVERIFY2(file.open(qrp), qPrintable(file.error()));

        const QString pdf = out(u"fuel.pdf"_s);
        {
            QFile old(pdf);
            QVERIFY(old.open(QIODevice::WriteOnly));
            old.write("not a report");
        }
        r = odologReport(run + QStringList{u"--pdf"_s, pdf});
        QVERIFY2(r.exitCode == 0, qPrintable(r.err));
        QVERIFY(r.err.isEmpty());
        QCOMPARE(pdfPages(pdf), file.pageCount());
    }

    // 150 entries of one vehicle do not fit a page
    void fuelSpansPages() {
        const QString qrp = out(u"fuel-all.qrp"_s);
        const Run r =
            odologReport({u"--data"_s, m_data, u"--report"_s, u"fuel"_s, u"--qrp"_s, qrp});
        QVERIFY2(r.exitCode == 0, qPrintable(r.err));
        QrpFile file;
        QVERIFY2(file.open(qrp), qPrintable(file.error()));
        QVERIFY(file.pageCount() > 1);
    }
};

QTEST_GUILESS_MAIN(TestOdologReport)
#include "tst_odologreport.moc"
