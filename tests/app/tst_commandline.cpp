#include "app/CommandLine.h"

#include <QtTest>

using namespace Qt::Literals::StringLiterals;

Q_DECLARE_METATYPE(CommandLine::Action)

class TestCommandLine : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void actions_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<CommandLine::Action>("action");
        QTest::addColumn<QString>("data");
        QTest::addColumn<QString>("file");
        using A = CommandLine::Action;
        const auto row = [](const char* name, QStringList args, A action, QString data = {},
                            QString file = {}) {
            QTest::newRow(name) << args << action << data << file;
        };
        row("nothing", {}, A::Run);
        row("version", {u"--version"_s}, A::ShowVersion);
        row("short version", {u"-v"_s}, A::ShowVersion);
        row("help", {u"--help"_s}, A::ShowHelp);
        row("help wins over a bad option", {u"--bogus"_s, u"-h"_s}, A::ShowHelp);
        row("data", {u"--data"_s, u"/srv/cars"_s}, A::Run, u"/srv/cars"_s);
        row("data with =", {u"--data=rel/dir"_s}, A::Run, u"rel/dir"_s);
        row("data without value", {u"--data"_s}, A::UsageError);
        row("data with empty =", {u"--data="_s, u"x"_s}, A::UsageError);
        row("report", {u"week.qrp"_s}, A::ViewReport, {}, u"week.qrp"_s);
        row("report after --", {u"--"_s, u"-odd.qrp"_s}, A::ViewReport, {}, u"-odd.qrp"_s);
        row("two reports", {u"a.qrp"_s, u"b.qrp"_s}, A::UsageError);
        row("report with data", {u"--data"_s, u"d"_s, u"a.qrp"_s}, A::UsageError);
        row("unknown", {u"--colour"_s}, A::UsageError);
        row("unknown short", {u"-x"_s}, A::UsageError);
        row("Qt platform", {u"-platform"_s, u"offscreen"_s}, A::Run);
        row("Qt platform, two dashes", {u"--platform"_s, u"xcb"_s, u"--data"_s, u"d"_s}, A::Run,
            u"d"_s);
        row("Qt style and flag", {u"-style"_s, u"Fusion"_s, u"-reverse"_s}, A::Run);
        row("check due", {u"--check-due"_s}, A::CheckDue);
        row("check due with data", {u"--data"_s, u"d"_s, u"--check-due"_s, u"--days"_s, u"3"_s},
            A::CheckDue, u"d"_s);
        row("days without check", {u"--days"_s, u"3"_s}, A::UsageError);
        row("notify without check", {u"--notify"_s}, A::UsageError);
        row("bad days", {u"--check-due"_s, u"--days"_s, u"soon"_s}, A::UsageError);
        row("negative distance", {u"--check-due"_s, u"--distance"_s, u"-5"_s}, A::UsageError);
        row("check due with a report", {u"--check-due"_s, u"a.qrp"_s}, A::UsageError);
    }

    void actions() {
        QFETCH(QStringList, arguments);
        QFETCH(CommandLine::Action, action);
        QFETCH(QString, data);
        QFETCH(QString, file);
        const CommandLine line = CommandLine::parse(arguments);
        QCOMPARE(line.action, action);
        QCOMPARE(line.error.isEmpty(), action != CommandLine::Action::UsageError);
        if (action != CommandLine::Action::UsageError) {
            QCOMPARE(line.dataDirectory, data);
            QCOMPARE(line.reportFile, file);
        }
    }

    void dueLimits() {
        const CommandLine defaults = CommandLine::parse({u"--check-due"_s});
        QCOMPARE(defaults.dueDays, 14);
        QCOMPARE(defaults.dueDistance, 500.0);
        QVERIFY(!defaults.notify);
        const CommandLine given = CommandLine::parse(
            {u"--check-due"_s, u"--days=0"_s, u"--distance"_s, u"120.5"_s, u"--notify"_s});
        QCOMPARE(given.action, CommandLine::Action::CheckDue);
        QCOMPARE(given.dueDays, 0);
        QCOMPARE(given.dueDistance, 120.5);
        QVERIFY(given.notify);
    }
};

QTEST_GUILESS_MAIN(TestCommandLine)
#include "tst_commandline.moc"
