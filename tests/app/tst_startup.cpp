#include "app/splash.h"
#include "app/StartupSequence.h"
#include "AppFixture.h"
#include "dialogs/aboutodolog.h"
#include "dialogs/autoquickpick.h"
#include "dialogs/backup.h"
#include "dialogs/calpick.h"
#include "dialogs/mastertask.h"
#include "platform/OdologError.h"
#include "platform/WebPages.h"
#include "reports/engine/RecordingTarget.h"
#include "reports/mpgreportparams.h"
#include "reports/qrMPGAll.h"
#include "reports/qrMPGCurrent.h"
#include "reports/qrRepairAll.h"
#include "reports/qrRepaircurrent.h"
#include "reports/qrtaskall.h"
#include "reports/qrtaskcurrent.h"
#include "reports/repairreportsparams.h"
#include "reports/reportparams.h"
#include "storage/Database.h"
#include "support/ScriptedMessages.h"
#include "widgets/framework/DockableToolBar.h"
#include "widgets/framework/Gauge.h"

#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>
#include <QtTest>

namespace {

// Every box shown goes into the same log as the start-up's own steps.
class LoggingMessages : public ScriptedMessages {
public:
    explicit LoggingMessages(QStringList& log)
        : m_log(log) {}
    bool ask(MessageKind kind, const QString& title, const QString& text) override {
        m_log << QStringLiteral("message ") + text;
        return ScriptedMessages::ask(kind, title, text);
    }

private:
    QStringList& m_log;
};

QList<int> gaugeSteps(const QStringList& log) {
    QList<int> steps;
    for (const QString& line : log) {
        if (line.startsWith(u"gauge "))
            steps << line.mid(6).toInt();
    }
    return steps;
}

const QString NoPrinterNote =
    QStringLiteral("NOTE: No default printer located.  You will NOT be able to run Reports.");

} // namespace

class TestStartup : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init() {
        m_dir = std::make_unique<TempDataDir>();
        addVehicleRow(*m_dir, QStringLiteral("Honda"));
    }
    void cleanup() { m_dir.reset(); }

    void gaugeAndOrder_data() {
        QTest::addColumn<bool>("printer");
        QTest::addColumn<QList<int>>("gauge");
        QTest::newRow("printer") << true
                                 << QList<int>{10, 20, 30, 40, 50, 60, 70, 75, 80, 85, 90, 95, 100};
        QTest::newRow("no printer") << false << QList<int>{10, 20, 30, 40, 50, 100};
    }
    void gaugeAndOrder() {
        QFETCH(bool, printer);
        QFETCH(QList<int>, gauge);
        ClaimedPrinters printers(printer);
        QStringList log;
        LoggingMessages messages(log);
        if (!printer)
            messages.expect(MessageKind::Notice);
        StartupSequence startup;
        prepare(startup, log);
        QVERIFY(startup.run());
        QVERIFY2(messages.clean(), qPrintable(messages.report()));

        QCOMPARE(gaugeSteps(log), gauge);
        QCOMPARE(log.mid(0, 4).join(u','),
                 printer
                     ? QStringLiteral("create frmOdolog,create frmBackup,create frmSplash,"
                                      "gauge 10")
                     : QStringLiteral("message ") + NoPrinterNote +
                           QStringLiteral(",create frmOdolog,create frmBackup,create frmSplash"));
        // the scan runs with the gauge full, then the splash window goes
        QCOMPARE(log.mid(log.size() - 3).join(u','),
                 QStringLiteral("gauge 100,overdue scan,hide frmSplash"));
        // the report windows are never made without a printer
        QCOMPARE(log.contains(QStringLiteral("create frmQRMPGAll")), printer);

        TfrmOdolog* main = startup.mainWindow();
        QCOMPARE(main->HasPrinter, printer);
        QCOMPARE(main->reportsMenu()->menuAction()->isEnabled(), printer);
        QCOMPARE(main->menuItem(QStringLiteral("PrinterSetup1"))->isEnabled(), printer);
        QCOMPARE(main->StartDirectory, QDir::currentPath());
    }

    void creationTableKeepsItsOrder() {
        const QStringList expected{
            QStringLiteral("frmMasterTask"),      QStringLiteral("frmAutoPick"),
            QStringLiteral("frmCalPick"),         QStringLiteral("AboutBox"),
            QStringLiteral("frmReportParams"),    QStringLiteral("frmQRTaskCurrent"),
            QStringLiteral("frmQRTaskAll"),       QStringLiteral("frmRepairReportParams"),
            QStringLiteral("frmQRRepairCurrent"), QStringLiteral("frmQrRepairAll"),
            QStringLiteral("frmMPGReportParams"), QStringLiteral("frmQRMPGCurrent"),
            QStringLiteral("frmQRMPGAll")};
        QStringList names;
        for (const CreationStep& step : StartupSequence::creationTable())
            names << QString::fromLatin1(step.name);
        QCOMPARE(names, expected);
    }

    void splashDuringScan() {
        ClaimedPrinters printers(true);
        ScriptedMessages messages;
        QStringList log;
        StartupSequence startup;
        prepare(startup, log);
        bool checked = false;
        startup.overdueScan = [&](TfrmOdolog& main) {
            TfrmSplash* splash = startup.splash();
            QVERIFY(splash->isVisible());
            QCOMPARE(splash->Gauge1->progress(), 100);
            QVERIFY(!main.isVisible());
            checked = true;
        };
        QVERIFY(startup.run());
        QVERIFY(checked);
        QVERIFY(!startup.splash()->isVisible());

        TfrmSplash* splash = startup.splash();
        QCOMPARE(splash->windowTitle(), QStringLiteral("Odolog 2.01"));
        QCOMPARE(splash->size(), QSize(329, 187));
        QCOMPARE(splash->Gauge1->size(), QSize(249, 25));
        QStringList texts;
        for (QLabel* label : splash->texts)
            texts << label->text();
        QCOMPARE(texts, (QStringList{QStringLiteral("Quenmark"), QStringLiteral("presents"),
                                     QStringLiteral("Odolog"), QStringLiteral("version 2.01"),
                                     QStringLiteral("Loading...  Please wait")}));
        QVERIFY(splash->texts.at(0)->font().bold());
        QCOMPARE(splash->texts.at(0)->font().pointSize(), 9);
        QCOMPARE(splash->texts.at(2)->font().pointSize(), 20);
        QVERIFY2(messages.clean(), qPrintable(messages.report()));
    }

    void scanErrorIsShownAndStartUpGoesOn() {
        ClaimedPrinters printers(true);
        ScriptedMessages messages;
        messages.expect(MessageKind::Error);
        QStringList log;
        StartupSequence startup;
        prepare(startup, log);
        startup.overdueScan = [](TfrmOdolog&) {
            throw DatabaseError(QStringLiteral("Task table unreadable"));
        };
        QVERIFY(startup.run());
        QVERIFY2(messages.clean(), qPrintable(messages.report()));
        QCOMPARE(messages.texts(), QStringList{QStringLiteral("Task table unreadable")});
        QVERIFY(!startup.splash()->isVisible());
        QVERIFY(startup.mainWindow());
    }

    void mainWindowStartsOnAutoManager() {
        ClaimedPrinters printers(true);
        ScriptedMessages messages;
        QStringList log;
        StartupSequence startup;
        prepare(startup, log);
        QVERIFY(startup.run());
        TfrmOdolog* main = startup.mainWindow();
        main->show();
        QCOMPARE(main->currentPage(), TfrmOdolog::Page::AutoManager);
        QCOMPARE(main->windowTitle(), QStringLiteral("Odolog 2.01"));
        QVERIFY(main->menuItem(QStringLiteral("ShowOdologToolBar1"))->isChecked());
        QVERIFY(!main->Toolbar971->isHidden());
        QVERIFY(!main->Toolbar971->isFloating());
        // the tables opened in browse state: New and Delete on
        QVERIFY(main->tolbtnNew->isEnabled());
        QVERIFY(main->tolbtnDelete->isEnabled());
        QVERIFY(!main->tolbtnSave->isEnabled());
        QVERIFY(!main->tolbtnCancel->isEnabled());
        QCOMPARE(main->data().tblAuto.field(QStringLiteral("AutoMake"))->text(),
                 QStringLiteral("Honda"));
        QVERIFY(log.contains(QStringLiteral("create frmBackup")));
        QVERIFY(main->findWindow<TfrmSplash>());
        QVERIFY(main->findWindow<TfrmMasterTask>());
        QVERIFY(main->findWindow<TfrmAutoPick>());
        QVERIFY(main->findWindow<TfrmCalPick>());
        QVERIFY(main->findWindow<TAboutBox>());
        QVERIFY(main->findWindow<TfrmBackup>());
        QVERIFY(!main->window<TfrmBackup>().isVisible());
        QVERIFY(main->findWindow<TfrmReportParams>());
        QVERIFY(main->findWindow<TfrmQRTaskCurrent>());
        QVERIFY(main->findWindow<TfrmQRTaskAll>());
        QVERIFY2(messages.clean(), qPrintable(messages.report()));
    }

    // "Tasks Report (To Do List)" shows the dialog modally; its run reaches the
    // report windows made after it and previews the report of the vehicles.
    void tasksReportFromTheMenu() {
        addVehicleRow(*m_dir, QStringLiteral("Volvo"));
        ClaimedPrinters printers(true);
        PinnedLocale us;
        ScriptedMessages messages;
        QStringList log;
        StartupSequence startup;
        prepare(startup, log);
        QVERIFY(startup.run());
        TfrmOdolog* main = startup.mainWindow();
        main->show();
        QVERIFY(QTest::qWaitForWindowExposed(main));
        TfrmReportParams* dialog = main->findWindow<TfrmReportParams>();
        QVERIFY(dialog);
        RecordingTarget pages;
        TQRReport* previewed = nullptr;
        dialog->preview = [&](TQRReport& report) {
            previewed = &report;
            report.run(pages);
        };
        bool wasModal = false;
        QTimer::singleShot(0, dialog, [&] {
            wasModal = QApplication::activeModalWidget() == dialog;
            dialog->radbtnAllRecs->setChecked(true);
            dialog->spdbtnRunReport->click();
        });
        main->menuItem(QStringLiteral("TasksToDoList1"))->trigger();
        QVERIFY2(messages.clean(), qPrintable(messages.report()));
        QVERIFY(wasModal);
        QVERIFY(!dialog->isVisible());
        QCOMPARE(previewed, &main->window<TfrmQRTaskAll>().qrTaskAll);
        QCOMPARE(pages.pages().size(), 2);
        QVERIFY(pages.texts(1).contains(QStringLiteral("Honda")));
        QVERIFY(pages.texts(2).contains(QStringLiteral("Volvo")));
        QCOMPARE(dialog->lblCurrentAuto->text(), QStringLiteral("(1995 Honda Model)"));
    }

    // "Major Repair Log Report" shows its dialog modally; the one-vehicle run
    // previews the repairs of the vehicle current in the main window.
    void repairReportFromTheMenu() {
        addVehicleRow(*m_dir, QStringLiteral("Volvo"));
        m_dir->sql(QStringLiteral("insert into repair_12 (RepairDate, AutoID, RepairMileage, "
                                  "RepairDetails, RepairCosts) values (35840, 1, 9000, "
                                  "'Clutch', 410.5), (35841, 2, 9100, 'Volvo brakes', 99)"));
        ClaimedPrinters printers(true);
        PinnedLocale us;
        ScriptedMessages messages;
        QStringList log;
        StartupSequence startup;
        prepare(startup, log);
        QVERIFY(startup.run());
        TfrmOdolog* main = startup.mainWindow();
        QVERIFY(main->findWindow<TfrmQRRepairCurrent>());
        QVERIFY(main->findWindow<TfrmQrRepairAll>());
        main->show();
        QVERIFY(QTest::qWaitForWindowExposed(main));
        auto* dialog = main->findWindow<TfrmRepairReportParams>();
        QVERIFY(dialog);
        RecordingTarget pages;
        TQRReport* previewed = nullptr;
        dialog->preview = [&](TQRReport& report) {
            previewed = &report;
            report.run(pages);
        };
        bool wasModal = false;
        QTimer::singleShot(0, dialog, [&] {
            wasModal = QApplication::activeModalWidget() == dialog;
            dialog->spdbtnRunReport->click();
        });
        main->menuItem(QStringLiteral("MajorRepairLogReport1"))->trigger();
        QVERIFY2(messages.clean(), qPrintable(messages.report()));
        QVERIFY(wasModal);
        QVERIFY(!dialog->isVisible());
        QCOMPARE(previewed, &main->window<TfrmQRRepairCurrent>().qrRepairCurrent);
        QCOMPARE(pages.pages().size(), 1);
        QVERIFY(pages.texts(1).contains(QStringLiteral("Clutch")));
        QVERIFY(!pages.texts(1).contains(QStringLiteral("Volvo brakes")));
        QCOMPARE(dialog->lblCurrentAuto->text(), QStringLiteral("(1995 Honda Model)"));
    }

    // "MPG/KPL Report" likewise shows its dialog modally and previews the report.
    void fuelReportFromTheMenu() {
        addVehicleRow(*m_dir, QStringLiteral("Volvo"));
        ClaimedPrinters printers(true);
        PinnedLocale us;
        ScriptedMessages messages;
        QStringList log;
        StartupSequence startup;
        prepare(startup, log);
        QVERIFY(startup.run());
        TfrmOdolog* main = startup.mainWindow();
        main->show();
        QVERIFY(QTest::qWaitForWindowExposed(main));
        TfrmMPGReportParams* dialog = main->findWindow<TfrmMPGReportParams>();
        QVERIFY(dialog);
        QVERIFY(main->findWindow<TfrmQRMPGCurrent>());
        RecordingTarget pages;
        TQRReport* previewed = nullptr;
        dialog->preview = [&](TQRReport& report) {
            previewed = &report;
            report.run(pages);
        };
        bool wasModal = false;
        QTimer::singleShot(0, dialog, [&] {
            wasModal = QApplication::activeModalWidget() == dialog;
            dialog->radbtnAllRecs->setChecked(true);
            dialog->spdbtnRunReport->click();
        });
        main->menuItem(QStringLiteral("MPGKMLReport1"))->trigger();
        QVERIFY2(messages.clean(), qPrintable(messages.report()));
        QVERIFY(wasModal);
        QVERIFY(!dialog->isVisible());
        QCOMPARE(previewed, &main->window<TfrmQRMPGAll>().qrMPGAll);
        QCOMPARE(pages.pages().size(), 2);
        QVERIFY(pages.texts(1).contains(QStringLiteral("Honda")));
        QVERIFY(pages.texts(2).contains(QStringLiteral("Volvo")));
        QCOMPARE(dialog->lblCurrentAuto->text(), QStringLiteral("(1995 Honda Model)"));
    }

    void backupFromTheMenu() {
        ClaimedPrinters printers(true);
        ScriptedMessages messages;
        QStringList log;
        StartupSequence startup;
        prepare(startup, log);
        QVERIFY(startup.run());
        TfrmOdolog* main = startup.mainWindow();
        auto& backup = main->window<TfrmBackup>();
        // the directory whose files are open, not the one the program started in
        QVERIFY(QDir::currentPath() != m_dir->path());
        QCOMPARE(backup.dataDirectory(), m_dir->path());

        QTemporaryDir destination;
        bool shown = false;
        bool startsDisabled = false;
        QTimer::singleShot(0, &backup, [&] {
            shown = backup.isVisible() && backup.isModal();
            startsDisabled = !backup.spdbtnBackup->isEnabled();
            backup.setDirectory(destination.path());
            backup.spdbtnBackup->click();
        });
        messages.expect(MessageKind::Confirm).expect(MessageKind::Notice);
        main->menuItem(QStringLiteral("BackupOdologDataFiles1"))->trigger();
        QVERIFY(shown);
        QVERIFY(startsDisabled);
        QVERIFY(!backup.isVisible());
        QVERIFY2(messages.clean(), qPrintable(messages.report()));
        QVERIFY(messages.texts().constLast().startsWith(u"Backup completed."));
        // the copies open as a data directory
        Database copy(destination.path());
        Statement make(copy.handle(), QStringLiteral("SELECT AutoMake FROM auto_12"));
        QVERIFY(make.step());
        QCOMPARE(make.value(0).toString(), QStringLiteral("Honda"));
        QVERIFY(main->menuItem(QStringLiteral("BackupOdologDataFiles1"))->isEnabled());
    }

    void backupEntryGoesOffWithoutDataFiles() {
        ClaimedPrinters printers(true);
        ScriptedMessages messages;
        QStringList log;
        StartupSequence startup;
        prepare(startup, log);
        QVERIFY(startup.run());
        TfrmOdolog* main = startup.mainWindow();
        auto& backup = main->window<TfrmBackup>();
        // the open files taken away from the data directory
        for (const QString& name : QDir(m_dir->path()).entryList(QDir::Files))
            QVERIFY(QFile::remove(m_dir->path() + u'/' + name));
        QTemporaryDir destination;
        QTimer::singleShot(0, &backup, [&] {
            backup.setDirectory(destination.path());
            backup.spdbtnBackup->click();
        });
        messages.expect(MessageKind::Notice);
        QAction* entry = main->menuItem(QStringLiteral("BackupOdologDataFiles1"));
        entry->trigger();
        QVERIFY2(messages.clean(), qPrintable(messages.report()));
        QVERIFY(messages.texts().constFirst().endsWith(
            QStringLiteral("Please read our F.A.Q. at ") + WebPages::faqPage().toString()));
        QVERIFY(!backup.isVisible());
        QVERIFY(!entry->isEnabled());
        QVERIFY(QDir(destination.path()).isEmpty());
    }

    void dataDirectoryThatCannotBeOpened() {
        QTemporaryDir config;
        const QByteArray oldConfig = qgetenv("XDG_CONFIG_HOME");
        qputenv("XDG_CONFIG_HOME", config.path().toUtf8());
        const QString missing = config.path() + QStringLiteral("/gone");
        Database::defineAlias(Database::defaultAlias(), missing);

        ClaimedPrinters printers(true);
        ScriptedMessages messages;
        messages.expect(MessageKind::Error);
        StartupSequence startup; // reaches the data through the alias
        const bool started = startup.run();
        qputenv("XDG_CONFIG_HOME", oldConfig);

        QVERIFY(!started);
        QVERIFY2(messages.clean(), qPrintable(messages.report()));
        QCOMPARE(
            messages.texts(),
            QStringList{QStringLiteral("The data directory '%1' does not exist.").arg(missing)});
        QVERIFY(!startup.mainWindow());
        QVERIFY(QApplication::topLevelWidgets().isEmpty());
    }

    void missingTableEndsStartUp() {
        QFile::remove(m_dir->path() + QStringLiteral("/mpg_12.DB"));
        ClaimedPrinters printers(false);
        ScriptedMessages messages;
        messages.expect(MessageKind::Error);
        QStringList log;
        StartupSequence startup;
        prepare(startup, log);
        QVERIFY(!startup.run());
        QVERIFY2(messages.clean(), qPrintable(messages.report()));
        QVERIFY(messages.texts().constFirst().contains(QStringLiteral("mpg_12.DB")));
        QVERIFY(log.isEmpty());
        QVERIFY(QApplication::topLevelWidgets().isEmpty());
    }

private:
    void prepare(StartupSequence& startup, QStringList& log) {
        const QString path = m_dir->path();
        startup.openDatabase = [path] { return std::make_unique<Database>(path); };
        startup.trace = [&log](const QString& step) { log << step; };
    }

    std::unique_ptr<TempDataDir> m_dir;
};

QTEST_MAIN(TestStartup)
#include "tst_startup.moc"
