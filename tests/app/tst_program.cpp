// The installed program as a user's shell or desktop starts it: options, exit
// codes, the one-copy rule and a clean quit on SIGTERM.
#include <csignal>
#include <QDir>
#include <QFile>
#include <QPrinterInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

using namespace Qt::StringLiterals;

namespace {

const QString Program = QStringLiteral(ODOLOG_PATH);
const QString NewData = QStringLiteral(ODOLOG_NEWDATA_PATH);
const QString ReportTool = QStringLiteral(ODOLOG_REPORT_PATH);
constexpr int StartMs = 30000;

struct Outcome {
    int exitCode = -1;
    QString out;
    QString err;
};

} // namespace

class TestProgram : public QObject {
    Q_OBJECT
    QTemporaryDir m_home;

    QProcessEnvironment environment(bool display = true) const {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(u"HOME"_s, m_home.path());
        env.insert(u"XDG_CONFIG_HOME"_s, m_home.filePath(u"config"_s));
        env.insert(u"XDG_DATA_HOME"_s, m_home.filePath(u"data"_s));
        env.insert(u"XDG_RUNTIME_DIR"_s, m_home.filePath(u"run"_s));
        env.remove(u"DBUS_SESSION_BUS_ADDRESS"_s);
        if (!display) {
            for (const QString& name : {u"DISPLAY"_s, u"WAYLAND_DISPLAY"_s, u"QT_QPA_PLATFORM"_s})
                env.remove(name);
        }
        return env;
    }

    Outcome run(const QString& program, const QStringList& arguments, bool display = true) const {
        QProcess process;
        process.setProcessEnvironment(environment(display));
        process.setWorkingDirectory(m_home.path());
        process.start(program, arguments);
        Outcome outcome;
        if (!process.waitForFinished(StartMs)) {
            process.kill();
            process.waitForFinished();
            return outcome;
        }
        outcome.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
        outcome.out = QString::fromLocal8Bit(process.readAllStandardOutput());
        outcome.err = QString::fromLocal8Bit(process.readAllStandardError());
        return outcome;
    }

    QString dataDirectory(const QString& name, bool sample) const {
        const QString dir = m_home.filePath(name);
        QStringList args{dir, u"--no-alias"_s};
        if (sample)
            args << u"--sample"_s;
        if (!QFileInfo::exists(dir))
            [&] { QCOMPARE(run(NewData, args).exitCode, 0); }();
        return dir;
    }

    // Started and past its start-up: it holds the data directory's lock and
    // has had time to show its window.
    std::unique_ptr<QProcess> start(const QStringList& arguments) const {
        auto process = std::make_unique<QProcess>();
        process->setProcessEnvironment(environment());
        process->setWorkingDirectory(m_home.path());
        process->start(Program, arguments);
        process->waitForStarted();
        QTest::qWait(2500);
        return process;
    }

    static int terminate(QProcess& process) {
        if (process.state() != QProcess::Running)
            return -2;
        ::kill(pid_t(process.processId()), SIGTERM);
        if (!process.waitForFinished(StartMs))
            return -3;
        return process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    }

    static void needPrinter() {
        // without one the program starts with the "no printer" notice, which waits for a click
        if (QPrinterInfo::availablePrinterNames().isEmpty())
            QSKIP("no printer installed here: the start-up notice would wait for a click");
    }

private Q_SLOTS:
    void initTestCase() {
        QDir().mkpath(m_home.filePath(u"run"_s));
        QFile::setPermissions(m_home.filePath(u"run"_s),
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }

    void withoutDisplay_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("output");
        QTest::newRow("--version") << QStringList{u"--version"_s} << 0 << u"Odolog 2.01\n"_s;
        QTest::newRow("-v") << QStringList{u"-v"_s} << 0 << u"Odolog 2.01\n"_s;
        QTest::newRow("--help") << QStringList{u"--help"_s} << 0 << u"Usage: odolog"_s;
        QTest::newRow("unknown") << QStringList{u"--frobnicate"_s} << 2
                                 << u"odolog: unknown option '--frobnicate'"_s;
        QTest::newRow("missing value") << QStringList{u"--data"_s} << 2 << u"needs a value"_s;
        QTest::newRow("days alone") << QStringList{u"--days"_s, u"3"_s} << 2 << u"--check-due"_s;
    }

    void withoutDisplay() {
        QFETCH(QStringList, arguments);
        QFETCH(int, exitCode);
        QFETCH(QString, output);
        const Outcome outcome = run(Program, arguments, false);
        QCOMPARE(outcome.exitCode, exitCode);
        const QString shown = exitCode == 0 ? outcome.out : outcome.err;
        QVERIFY2(exitCode == 0 && output.endsWith(u'\n') ? shown == output : shown.contains(output),
                 qPrintable(shown));
        if (exitCode == 2)
            QVERIFY(outcome.err.contains(u"Usage: odolog"_s));
    }

    void checkDue() {
        const QString sample = dataDirectory(u"sample"_s, true);
        const Outcome listed = run(Program, {u"--data"_s, sample, u"--check-due"_s}, false);
        QCOMPARE(listed.exitCode, 1);
        QVERIFY2(listed.out.contains(u"1995 Honda Civic: Oil Change: "_s), qPrintable(listed.out));
        QVERIFY(listed.err.isEmpty());

        const Outcome narrower =
            run(Program, {u"--data"_s, sample, u"--check-due"_s, u"--days=0"_s, u"--distance=0"_s},
                false);
        QCOMPARE(narrower.exitCode, 1);
        QVERIFY(narrower.out.count(u'\n') < listed.out.count(u'\n'));

        const QString empty = dataDirectory(u"empty"_s, false);
        const Outcome nothing = run(Program, {u"--data"_s, empty, u"--check-due"_s}, false);
        QCOMPARE(nothing.exitCode, 0);
        QVERIFY(nothing.out.isEmpty());

        const Outcome unreadable =
            run(Program, {u"--data"_s, m_home.filePath(u"none"_s), u"--check-due"_s}, false);
        QCOMPARE(unreadable.exitCode, 3);
        QVERIFY(unreadable.err.contains(u"none"_s));
    }

    // No notification service here: the list is printed all the same and the
    // exit code does not change.
    void checkDueNotifyWithoutService() {
        const QString sample = dataDirectory(u"sample"_s, true);
        const Outcome outcome =
            run(Program, {u"--data"_s, sample, u"--check-due"_s, u"--notify"_s}, false);
        QCOMPARE(outcome.exitCode, 1);
        QVERIFY(outcome.out.contains(u"Oil Change"_s));
        QVERIFY2(outcome.err.contains(u"no notification could be sent"_s), qPrintable(outcome.err));
    }

    void savedReport() {
        const QString sample = dataDirectory(u"sample"_s, true);
        const QString report = m_home.filePath(u"tasks.qrp"_s);
        QCOMPARE(run(ReportTool, {u"--data"_s, sample, u"--report"_s, u"tasks"_s,
                                  u"--all-vehicles"_s, u"--qrp"_s, report})
                     .exitCode,
                 0);
        // relative to the directory it was started in, with no data directory at all
        const std::unique_ptr<QProcess> viewer = start({u"tasks.qrp"_s});
        QCOMPARE(viewer->state(), QProcess::Running);
        QCOMPARE(terminate(*viewer), 0);
    }

    void damagedSavedReport() {
        QFile damaged(m_home.filePath(u"damaged.qrp"_s));
        QVERIFY(damaged.open(QIODevice::WriteOnly));
        damaged.write("QRP but not really a report file");
        damaged.close();
        const std::unique_ptr<QProcess> viewer = start({u"damaged.qrp"_s});
        // the error box waits for its OK; the signal closes it
        QCOMPARE(terminate(*viewer), 1);
        QVERIFY(QString::fromLocal8Bit(viewer->readAllStandardError()).contains(u"odolog: "_s));
    }

    // The sample data's overdue tasks keep start-up waiting on its boxes (and,
    // without a printer, on the notice before them): the signal closes them
    // and ends the run.
    void signalWhileStartUpWaitsOnItsBoxes() {
        const QString sample = dataDirectory(u"sample"_s, true);
        const std::unique_ptr<QProcess> waiting = start({u"--data"_s, sample});
        QCOMPARE(waiting->state(), QProcess::Running);
        QCOMPARE(terminate(*waiting), 0);
    }

    void oneCopyPerDataDirectory() {
        needPrinter();
        const QString data = dataDirectory(u"empty"_s, false);
        const std::unique_ptr<QProcess> first = start({u"--data"_s, data});
        QCOMPARE(first->state(), QProcess::Running);
        // the same directory by another path: handed to the running copy
        const Outcome second = run(Program, {u"--data"_s, data + u"/../empty"_s});
        QCOMPARE(second.exitCode, 0);
        QCOMPARE(first->state(), QProcess::Running);
        QCOMPARE(terminate(*first), 0);
    }

    void staleLockAfterACrash() {
        needPrinter();
        const QString data = dataDirectory(u"empty"_s, false);
        const std::unique_ptr<QProcess> crashed = start({u"--data"_s, data});
        ::kill(pid_t(crashed->processId()), SIGKILL);
        crashed->waitForFinished();
        const std::unique_ptr<QProcess> next = start({u"--data"_s, data});
        QCOMPARE(next->state(), QProcess::Running);
        QCOMPARE(terminate(*next), 0);
    }
};

QTEST_GUILESS_MAIN(TestProgram)
#include "tst_program.moc"
