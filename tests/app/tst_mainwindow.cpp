#include "app/HelpViewer.h"
#include "app/PageControl.h"
#include "AppFixture.h"
#include "dbaware/DbText.h"
#include "platform/Autostart.h"
#include "platform/OdologError.h"
#include "support/ScriptedMessages.h"
#include "widgets/framework/DockableToolBar.h"
#include "widgets/framework/DropDownButton.h"

#include <QActionGroup>
#include <QContextMenuEvent>
#include <QFileInfo>
#include <QMenu>
#include <QMenuBar>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTextBrowser>
#include <QToolBar>
#include <QToolButton>
#include <QtTest>

class TestMainWindow : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init() {
        m_dir = std::make_unique<TempDataDir>();
        m_printers = std::make_unique<ClaimedPrinters>(true);
    }
    void cleanup() {
        m_window.reset();
        m_printers.reset();
        m_dir.reset();
    }

    void layout() {
        TfrmOdolog& w = window();
        QCOMPARE(w.windowTitle(), QStringLiteral("Odolog 2.01"));
        QCOMPARE(w.font().family(), QStringLiteral("Arial"));
        QCOMPARE(w.font().pointSize(), 8);
        QVERIFY(!w.windowIcon().isNull());
        QCOMPARE(w.pnlHeader->height(), 55);
        QCOMPARE(w.ExplorerButton1->toolTip(),
                 QStringLiteral("Use Auto QuickPick to quickly change Automobiles"));
        QVERIFY(w.ExplorerButton1->hasDropDownMark());
        QVERIFY(!w.ExplorerButton1->icon().isNull());
        const QList<int> widths{121, 153, 42, 97, 97};
        const QStringList names{QStringLiteral("Make"), QStringLiteral("Model"),
                                QStringLiteral("Year"), QStringLiteral("Current Odometer"),
                                QStringLiteral("Date of Ownership")};
        QCOMPARE(w.headerBoxes.size(), 5);
        for (int i = 0; i < 5; ++i) {
            DbText* box = w.headerBoxes.at(i);
            QCOMPARE(box->width(), widths.at(i));
            QCOMPARE(box->accessibleName(), names.at(i));
            QVERIFY(box->isBold());
            QVERIFY(box->isSkippedByTab());
            QVERIFY(box->isReadOnly());
        }
        QStringList captions;
        for (int i = 0; i < w.pgectlMain->count(); ++i)
            captions << w.pgectlMain->tabText(i);
        QCOMPARE(captions,
                 (QStringList{QStringLiteral("Auto Manager"), QStringLiteral("Task Manager"),
                              QStringLiteral("Repair Manager"), QStringLiteral("Tasks To Do List"),
                              QStringLiteral("Auto Performance Manager")}));
        QCOMPARE(w.pgectlMain->widget(4)->objectName(), QStringLiteral("TabSheet5"));
        QCOMPARE(w.tolbtnNew->toolTip(), QStringLiteral("New Automobile"));
        QCOMPARE(w.tolbtnSave->toolTip(), QStringLiteral("Save Automobile"));
        QCOMPARE(w.tolbtnCancel->toolTip(), QStringLiteral("Cancel Operation"));
        QCOMPARE(w.tolbtnDelete->toolTip(), QStringLiteral("Delete Automobile"));
        QCOMPARE(w.tolbtnExit->toolTip(), QStringLiteral("Exit Odolog"));
        QCOMPARE(w.Toolbar971->windowTitle(), QStringLiteral("Odolog ToolBar"));
        QCOMPARE(w.Toolbar971->toolTip(),
                 QStringLiteral("Drag to desired location, right-click for options"));
        QVERIFY(!(w.Toolbar971->features() & QDockWidget::DockWidgetClosable));
        QVERIFY(w.Toolbar971->isHome());
    }

    void headerShowsCurrentVehicle() {
        addVehicleRow(*m_dir, QStringLiteral("Honda"));
        addVehicleRow(*m_dir, QStringLiteral("Volvo"));
        TfrmOdolog& w = window();
        QCOMPARE(w.headerBoxes.at(0)->text(), QStringLiteral("Honda"));
        QCOMPARE(w.headerBoxes.at(3)->text(), QStringLiteral("10250"));
        w.data().tblAuto.next();
        QCOMPARE(w.headerBoxes.at(0)->text(), QStringLiteral("Volvo"));
    }

    void menus() {
        TfrmOdolog& w = window();
        QStringList titles;
        for (QAction* a : w.menuBar()->actions())
            titles << a->text();
        QCOMPARE(titles, (QStringList{QStringLiteral("File"), QStringLiteral("Preferences"),
                                      QStringLiteral("Reporting Menu"), QStringLiteral("Tools"),
                                      QStringLiteral("Help")}));
        QCOMPARE(entries(w.reportsMenu()),
                 (QStringList{QStringLiteral("Tasks Report (To Do List)"),
                              QStringLiteral("Major Repair Log Report"),
                              QStringLiteral("MPG/KPL Report"), QStringLiteral("-"),
                              QStringLiteral("View Saved Reports")}));
        QCOMPARE(entries(w.menuBar()->actions().at(0)->menu()),
                 (QStringList{QStringLiteral("Backup Odolog DataFiles"), QStringLiteral("-"),
                              QStringLiteral("E&xit")}));
        QCOMPARE(entries(w.popmnuToolBar),
                 (QStringList{QStringLiteral("Hide ToolBar"),
                              QStringLiteral("Return ToolBar to default location (Double-click "
                                             "the ToolBar)")}));
        QAction* show = w.menuItem(QStringLiteral("ShowOdologToolBar1"));
        QVERIFY(show->isCheckable() && show->isChecked());
        QVERIFY(show->actionGroup() && show->actionGroup()->isExclusive()); // radio mark
        QVERIFY(!w.menuItem(QStringLiteral("QuenmarkHomePage1"))->isEnabled());
        QVERIFY(w.menuItem(QStringLiteral("PrinterSetup1"))->isEnabled());
    }

    void exitQuestion_data() {
        QTest::addColumn<bool>("yes");
        QTest::newRow("yes closes") << true;
        QTest::newRow("no leaves everything") << false;
    }
    void exitQuestion() {
        QFETCH(bool, yes);
        addVehicleRow(*m_dir, QStringLiteral("Honda"));
        TfrmOdolog& w = window();
        w.show();
        QSignalSpy closed(&w, &TfrmOdolog::closed);
        ScriptedMessages messages;
        messages.expect(MessageKind::Confirm, yes);
        if (!yes) {
            w.data().tblAuto.edit();
            w.data().tblAuto.field(QStringLiteral("AutoModel"))->setText(QStringLiteral("Accord"));
        }
        w.tolbtnExit->click();
        QVERIFY2(messages.clean(), qPrintable(messages.report()));
        QCOMPARE(messages.shown().constFirst().title, QStringLiteral("Confirm"));
        QCOMPARE(messages.texts(),
                 QStringList{QStringLiteral("Are you sure you want to exit Odolog?")});
        QCOMPARE(w.isVisible(), !yes);
        QCOMPARE(closed.count(), yes ? 1 : 0);
        if (!yes) {
            QCOMPARE(w.data().tblAuto.state(), DataSetState::Edit);
            QCOMPARE(w.data().tblAuto.field(QStringLiteral("AutoModel"))->text(),
                     QStringLiteral("Accord"));
        }
    }

    void toolbarToggle() {
        TfrmOdolog& w = window();
        w.show();
        QAction* show = w.menuItem(QStringLiteral("ShowOdologToolBar1"));
        QAction* hide = w.menuItem(QStringLiteral("HideOdologToolBar1"));
        hide->trigger();
        QVERIFY(w.Toolbar971->isHidden());
        QVERIFY(!show->isChecked());
        show->trigger();
        QVERIFY(!w.Toolbar971->isHidden());
        QVERIFY(show->isChecked());
        show->trigger();
        QVERIFY(w.Toolbar971->isHidden());
        QVERIFY(!show->isChecked());
        show->trigger();
        QVERIFY(w.Toolbar971->isVisible());
        QVERIFY(show->isChecked());
    }

    void toolbarReturnsToDock() {
        TfrmOdolog& w = window();
        w.show();
        w.Toolbar971->setFloating(true);
        QVERIFY(w.Toolbar971->isFloating());
        w.menuItem(QStringLiteral("ReturnToolBartodefaultlocation1"))->trigger();
        QVERIFY(w.Toolbar971->isHome());
        // a double-click on the drag area floats it, another docks it again
        QTest::mouseDClick(w.Toolbar971->dragArea(), Qt::LeftButton);
        QVERIFY(w.Toolbar971->isFloating());
        QTest::mouseDClick(w.Toolbar971->dragArea(), Qt::LeftButton);
        QVERIFY(w.Toolbar971->isHome());
        QVERIFY(!w.Toolbar971->isHidden());
    }

    void rightClickOpensToolbarMenu() {
        TfrmOdolog& w = window();
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QWidget* target = w.Toolbar971->toolBar();
        QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(2, 2),
                                target->mapToGlobal(QPoint(2, 2)));
        QApplication::sendEvent(target, &event);
        QVERIFY(w.popmnuToolBar->isVisible());
        w.popmnuToolBar->hide();
    }

    void reportRefusals_data() {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("refusal");
        QTest::newRow("tasks") << QStringLiteral("TasksToDoList1")
                               << QStringLiteral("There are NO Automobiles to report on.");
        QTest::newRow("repairs") << QStringLiteral("MajorRepairLogReport1")
                                 << QStringLiteral("There are NO Repairs to report on.");
        QTest::newRow("fuel") << QStringLiteral("MPGKMLReport1")
                              << QStringLiteral("There are NO MPG/KPL Entries to report on.");
    }
    void reportRefusals() {
        QFETCH(QString, item);
        QFETCH(QString, refusal);
        TfrmOdolog& w = window();
        ScriptedMessages messages;
        messages.expect(MessageKind::Notice);
        w.menuItem(item)->trigger();
        QVERIFY2(messages.clean(), qPrintable(messages.report()));
        QCOMPARE(messages.texts(), QStringList{refusal});
        QCOMPARE(messages.shown().constFirst().title, QStringLiteral("Odolog 2.01"));
    }
    void viewSavedReports() {
        TfrmOdolog& w = window();
        QStringList viewed;
        w.savedReportViewer = [&](const QString& file) { viewed << file; };
        ScriptedMessages messages;
        const QString chosen = m_dir->path() + QStringLiteral("/march.qrp");
        messages.expectFile(MessageKind::OpenFile, QString())
            .expectFile(MessageKind::OpenFile, chosen)
            .expectFile(MessageKind::OpenFile, QString());
        QAction* entry = w.menuItem(QStringLiteral("ViewSavedReports1"));
        entry->trigger();
        QVERIFY(viewed.isEmpty());
        entry->trigger();
        QCOMPARE(viewed, QStringList{chosen});
        entry->trigger(); // cancelled after a report was viewed
        QCOMPARE(viewed, QStringList{chosen});
        QVERIFY2(messages.clean(), qPrintable(messages.report()));

        const QList<FileDialogRequest>& requests = messages.fileRequests();
        QCOMPARE(requests.size(), 3);
        QCOMPARE(requests.at(0).filter, QStringLiteral("Odolog Reports|*.qrp"));
        QCOMPARE(requests.at(0).defaultExtension, QStringLiteral("qrp"));
        QCOMPARE(requests.at(0).directory, QDir::currentPath());
        QCOMPARE(requests.at(0).fileName, QString());
        QCOMPARE(requests.at(1).fileName, QString());
        QCOMPARE(requests.at(2).fileName, chosen); // the name chosen last time
    }

    void viewSavedReportsOpensTheViewer() {
        TfrmOdolog& w = window();
        ScriptedMessages messages;
        const QString missing = m_dir->path() + QStringLiteral("/gone.qrp");
        messages.expectFile(MessageKind::OpenFile, missing).expect(MessageKind::Error);
        w.menuItem(QStringLiteral("ViewSavedReports1"))->trigger();
        QVERIFY2(messages.clean(), qPrintable(messages.report()));
        // the viewer reports the file it cannot read, and shows no preview
        QVERIFY2(messages.shown().last().text.contains(QStringLiteral("No such file")),
                 qPrintable(messages.shown().last().text));
        // (a preview would have run its own loop and never returned here)
    }

    void errorInHandlerKeepsRecord() {
        addVehicleRow(*m_dir, QStringLiteral("Honda"));
        TfrmOdolog& w = window();
        w.show();
        w.data().tblAuto.edit();
        w.data().tblAuto.field(QStringLiteral("AutoModel"))->setText(QStringLiteral("Accord"));
        w.savedReportViewer = [](const QString&) {
            throw EngineError(QStringLiteral("The file is not a report file."));
        };
        ScriptedMessages messages;
        messages.expectFile(MessageKind::OpenFile, QStringLiteral("bad.qrp"))
            .expect(MessageKind::Error);
        w.menuItem(QStringLiteral("ViewSavedReports1"))->trigger();
        QVERIFY2(messages.clean(), qPrintable(messages.report()));
        QCOMPARE(messages.texts(), (QStringList{QStringLiteral("Odolog Reports|*.qrp"),
                                                QStringLiteral("The file is not a report file.")}));
        QVERIFY(w.isVisible());
        QCOMPARE(w.data().tblAuto.state(), DataSetState::Edit);
        QCOMPARE(w.data().tblAuto.field(QStringLiteral("AutoModel"))->text(),
                 QStringLiteral("Accord"));
    }

    void printerSetup() {
        TfrmOdolog& w = window();
        ScriptedMessages messages;
        messages.expectPrint(MessageKind::PrinterSetup, false);
        w.menuItem(QStringLiteral("PrinterSetup1"))->trigger();
        QVERIFY2(messages.clean(), qPrintable(messages.report()));
    }

    void helpShowsContents() {
        HelpViewer help;
        Help* previous = Help::setInstance(&help);
        TfrmOdolog& w = window();
        w.menuItem(QStringLiteral("Odolog201HelpManual1"))->trigger();
        Help::setInstance(previous);
        QCOMPARE(help.lastHelpFile(), QStringLiteral("Odolog.hlp"));
        QVERIFY(help.window()->isVisible());
        QCOMPARE(help.browser()->source(), HelpViewer::contentsPage());
        QVERIFY(help.browser()->toPlainText().contains(QStringLiteral("Auto Manager")));
    }

    void webPages() {
        TfrmOdolog& w = window();
        RecordingBrowser browser;
        for (const char* item :
             {"OdologHomePage1", "OdologFAQWebPage1", "OdologSuggestionsBugsCommentsFormWebPage1"})
            w.menuItem(QString::fromLatin1(item))->trigger();
        QCOMPARE(browser.opened.size(), 3);
        for (const QUrl& url : browser.opened)
            QVERIFY2(url.isLocalFile() && QFileInfo(url.toLocalFile()).isFile(),
                     qPrintable(url.toString()));
        QCOMPARE(QSet<QUrl>(browser.opened.begin(), browser.opened.end()).size(), 3);
    }

    // The mark follows the entry on disk, which runs this program.
    void remindAtLogin() {
        QTemporaryDir config;
        const QByteArray saved = qgetenv("XDG_CONFIG_HOME");
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(config.path()));
        TfrmOdolog& w = window();
        QAction* item = w.menuItem(QStringLiteral("RemindMeAtLogin1"));
        QVERIFY(item->isCheckable());
        item->setChecked(false);
        item->trigger();
        QVERIFY(item->isChecked());
        QFile entry(Autostart::entryPath());
        QVERIFY(entry.open(QIODevice::ReadOnly));
        // no alias names the directory open here, so the entry names it
        const QString execLine =
            Autostart::execLine(QCoreApplication::applicationFilePath(),
                                {QStringLiteral("--check-due"), QStringLiteral("--notify"),
                                 QStringLiteral("--data"), w.data().database().directory()});
        QVERIFY(QString::fromUtf8(entry.readAll())
                    .contains(QStringLiteral("\nExec=") + execLine + u'\n'));
        entry.close();
        item->trigger();
        QVERIFY(!item->isChecked());
        Database::defineAlias(Database::defaultAlias(), w.data().database().directory());
        item->trigger();
        QVERIFY(entry.open(QIODevice::ReadOnly));
        QVERIFY(QString::fromUtf8(entry.readAll())
                    .contains(QCoreApplication::applicationFilePath() +
                              QStringLiteral(" --check-due --notify\n")));
        item->trigger();
        QVERIFY(!item->isChecked());
        QVERIFY(!Autostart::isInstalled());
        qputenv("XDG_CONFIG_HOME", saved);
    }

    void stateRule_data() {
        QTest::addColumn<QString>("table");
        QTest::addColumn<bool>("append");
        for (const char* t : {"tblAuto", "tblTask", "tblRepair", "tblMPG"}) {
            QTest::addRow("%s insert", t) << QString::fromLatin1(t) << true;
            QTest::addRow("%s edit", t) << QString::fromLatin1(t) << false;
        }
    }
    void stateRule() {
        QFETCH(QString, table);
        QFETCH(bool, append);
        addVehicleRow(*m_dir, QStringLiteral("Honda"));
        m_dir->sql(QStringLiteral("insert into task_12 (TaskName, AutoID) values ('Oil', 1)"));
        m_dir->sql(QStringLiteral("insert into repair_12 (RepairDate, AutoID) values (36000, 1)"));
        m_dir->sql(QStringLiteral("insert into mpg_12 (Autoid, MPGDate) values (1, 36000)"));
        TfrmOdolog& w = window();
        Table* t = w.findChild<Table*>(table);
        if (!t)
            t = tableByName(w, table);
        QVERIFY(t);
        QVERIFY(buttons(w) == QStringLiteral("new delete"));
        append ? t->append() : t->edit();
        QCOMPARE(buttons(w), QStringLiteral("save cancel"));
        QVERIFY(w.tolbtnExit->isEnabled());
        t->cancel();
        QCOMPARE(buttons(w), QStringLiteral("new delete"));
    }
    void latestStateChangeDecides() {
        addVehicleRow(*m_dir, QStringLiteral("Honda"));
        TfrmOdolog& w = window();
        w.data().tblAuto.edit();
        QCOMPARE(buttons(w), QStringLiteral("save cancel"));
        // another table returning to browse decides, though the vehicle is still being edited
        w.data().tblRepair.append();
        w.data().tblRepair.cancel();
        QCOMPARE(buttons(w), QStringLiteral("new delete"));
        QCOMPARE(w.data().tblAuto.state(), DataSetState::Edit);
    }

    void pageHints_data() {
        QTest::addColumn<int>("page");
        QTest::addColumn<QStringList>("hints");
        QTest::newRow("tasks") << 1
                               << QStringList{QStringLiteral("New Task"),
                                              QStringLiteral("Save Task"),
                                              QStringLiteral("Delete Task")};
        QTest::newRow("to do") << 3 << QStringList{QString(), QString(), QString()};
        QTest::newRow("fuel") << 4
                              << QStringList{QStringLiteral("New Calculatuion"),
                                             QStringLiteral("Save Calculation"),
                                             QStringLiteral("Delete Calculation")};
    }
    void pageHints() {
        QFETCH(int, page);
        QFETCH(QStringList, hints);
        addVehicleRow(*m_dir, QStringLiteral("Honda"));
        TfrmOdolog& w = window();
        w.pgectlMain->requestPage(page);
        QCOMPARE((QStringList{w.tolbtnNew->toolTip(), w.tolbtnSave->toolTip(),
                              w.tolbtnDelete->toolTip()}),
                 hints);
        QCOMPARE(w.tolbtnCancel->toolTip(), QStringLiteral("Cancel Operation"));
        // a switch the program makes keeps the hints
        w.showPageQuietly(TfrmOdolog::Page::AutoManager);
        QCOMPARE(w.tolbtnNew->toolTip(), hints.at(0));
    }

    void closeWithPendingRecord_data() {
        QTest::addColumn<bool>("save");
        QTest::newRow("yes posts") << true;
        QTest::newRow("no cancels") << false;
    }
    void closeWithPendingRecord() {
        QFETCH(bool, save);
        addVehicleRow(*m_dir, QStringLiteral("Honda"));
        TfrmOdolog& w = window();
        w.show();
        w.data().tblAuto.append();
        w.data().tblAuto.field(QStringLiteral("AutoMake"))->setText(QStringLiteral("Volvo"));
        w.data().tblAuto.field(QStringLiteral("AutoModel"))->setText(QStringLiteral("240"));
        w.data().tblAuto.field(QStringLiteral("AutoYear"))->setText(QStringLiteral("1990"));
        w.data().tblAuto.field(QStringLiteral("CurrentMilage"))->setText(QStringLiteral("150000"));
        ScriptedMessages messages;
        messages.expect(MessageKind::Confirm, save);
        QVERIFY(w.close());
        QVERIFY2(messages.clean(), qPrintable(messages.report()));
        QCOMPARE(messages.texts(), QStringList{QStringLiteral(
                                       "Do you want to save your changes to this Auto record?")});
        QCOMPARE(m_dir->scalar(QStringLiteral("select count(*) from auto_12")).toInt(),
                 save ? 2 : 1);
        QCOMPARE(w.data().tblAuto.state(), DataSetState::Browse);
    }
    void closeWithFailingPostStaysOpen() {
        addVehicleRow(*m_dir, QStringLiteral("Honda"));
        TfrmOdolog& w = window();
        w.show();
        w.showPageQuietly(TfrmOdolog::Page::TaskManager);
        w.data().tblTask.append();
        w.data()
            .tblTask.field(QStringLiteral("TaskDetails"))
            ->setText(QStringLiteral("no name yet"));
        ScriptedMessages messages;
        messages.expect(MessageKind::Confirm, true).expect(MessageKind::Error);
        QVERIFY(!w.close());
        QVERIFY2(messages.clean(), qPrintable(messages.report()));
        QCOMPARE(
            messages.texts(),
            (QStringList{QStringLiteral("Do you want to save your changes to this Task record?"),
                         QStringLiteral("Field 'TaskName' must have a value")}));
        QVERIFY(w.isVisible());
        QCOMPARE(w.data().tblTask.state(), DataSetState::Insert);
        QCOMPARE(w.data().tblTask.field(QStringLiteral("TaskDetails"))->text(),
                 QStringLiteral("no name yet"));
        QCOMPARE(m_dir->scalar(QStringLiteral("select count(*) from task_12")).toInt(), 0);
    }
    void closeWithNothingPendingAsksNothing() {
        TfrmOdolog& w = window();
        w.show();
        ScriptedMessages messages;
        QVERIFY(w.close());
        QVERIFY2(messages.clean(), qPrintable(messages.report()));
        QVERIFY(messages.shown().isEmpty());
    }

private:
    TfrmOdolog& window() {
        m_window = std::make_unique<TfrmOdolog>(std::make_unique<Database>(m_dir->path()));
        return *m_window;
    }
    static Table* tableByName(TfrmOdolog& w, const QString& name) {
        for (Table* t :
             {&w.data().tblAuto, &w.data().tblTask, &w.data().tblRepair, &w.data().tblMPG}) {
            if (t->name() == name)
                return t;
        }
        return nullptr;
    }
    static QString buttons(const TfrmOdolog& w) {
        QStringList on;
        if (w.tolbtnNew->isEnabled())
            on << QStringLiteral("new");
        if (w.tolbtnSave->isEnabled())
            on << QStringLiteral("save");
        if (w.tolbtnCancel->isEnabled())
            on << QStringLiteral("cancel");
        if (w.tolbtnDelete->isEnabled())
            on << QStringLiteral("delete");
        return on.join(u' ');
    }
    static QStringList entries(const QMenu* menu) {
        QStringList out;
        for (QAction* a : menu->actions())
            out << (a->isSeparator() ? QStringLiteral("-") : a->text());
        return out;
    }

    PinnedLocale m_locale;
    std::unique_ptr<TempDataDir> m_dir;
    std::unique_ptr<ClaimedPrinters> m_printers;
    std::unique_ptr<TfrmOdolog> m_window;
};

QTEST_MAIN(TestMainWindow)
#include "tst_mainwindow.moc"
