#include "app/PageControl.h"
#include "app/pages/AutoManagerPage.h"
#include "app/pages/PerformancePage.h"
#include "app/pages/TaskManagerPage.h"
#include "AppFixture.h"
#include "dbaware/DbGrid.h"
#include "dbaware/DbText.h"
#include "dialogs/autoquickpick.h"
#include "dialogs/calpick.h"
#include "dialogs/mastertask.h"
#include "platform/BusyCursor.h"
#include "support/ScriptedMessages.h"
#include "widgets/DtCal97.h"
#include "widgets/framework/DropDownButton.h"

#include <QTabBar>
#include <QTimer>
#include <QToolButton>
#include <QtTest>

using namespace Qt::StringLiterals;

namespace {

const QDateTime Morning(QDate(2026, 12, 24), QTime(9, 0));

// How the user switches pages.
enum class Switch { Click, ArrowKey, CtrlTab };

void switchPage(TfrmOdolog& w, int index, Switch how) {
    QTabBar* tabs = w.pgectlMain->tabBar();
    switch (how) {
    case Switch::Click:
        QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(index).center());
        break;
    case Switch::ArrowKey:
        QVERIFY(index == w.pgectlMain->currentIndex() + 1);
        tabs->setFocus();
        QTest::keyClick(tabs, Qt::Key_Right);
        break;
    case Switch::CtrlTab:
        QVERIFY(index == w.pgectlMain->currentIndex() + 1);
        QVERIFY(QApplication::focusWidget());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, Qt::ControlModifier);
        break;
    }
}

QStringList hints(const TfrmOdolog& w) {
    return {w.tolbtnNew->toolTip(), w.tolbtnSave->toolTip(), w.tolbtnDelete->toolTip()};
}

QString buttons(const TfrmOdolog& w) {
    QStringList on;
    for (const auto& [button, name] : {std::pair{w.tolbtnNew, "new"},
                                       {w.tolbtnSave, "save"},
                                       {w.tolbtnCancel, "cancel"},
                                       {w.tolbtnDelete, "delete"}}) {
        if (button->isEnabled())
            on << QString::fromLatin1(name);
    }
    return on.join(u' ');
}

void fillVehicle(DataSet& t, const QString& make) {
    t.field(u"AutoMake"_s)->setText(make);
    t.field(u"AutoModel"_s)->setText(u"240"_s);
    t.field(u"AutoYear"_s)->setText(u"1990"_s);
    t.field(u"CurrentMilage"_s)->setText(u"150000"_s);
}

} // namespace

Q_DECLARE_METATYPE(Switch)

class TestRecordKeeping : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init() {
        m_dir = std::make_unique<TempDataDir>();
        m_printers = std::make_unique<ClaimedPrinters>(true);
        m_clock = std::make_unique<PinnedClock>(Morning);
    }
    void cleanup() {
        m_window.reset();
        m_clock.reset();
        m_printers.reset();
        m_dir.reset();
    }

    void newAndSaveOnTheVehiclePage() {
        TfrmOdolog& w = window();
        QCOMPARE(buttons(w), u"new delete"_s);
        w.tolbtnNew->click();
        QCOMPARE(w.data().tblAuto.state(), DataSetState::Insert);
        QVERIFY(w.TabSheet1->DBGrid2->hasFocus());
        QCOMPARE(buttons(w), u"save cancel"_s);
        fillVehicle(w.data().tblAuto, u"Volvo"_s);
        w.tolbtnSave->click();
        QCOMPARE(w.data().tblAuto.state(), DataSetState::Browse);
        QCOMPARE(buttons(w), u"new delete"_s);
        QCOMPARE(m_dir->scalar(u"select AutoMake from auto_12"_s).toString(), u"Volvo"_s);
    }

    void failedSaveKeepsTheRowAndFocusesTheField() {
        TfrmOdolog& w = window();
        w.tolbtnNew->click();
        w.data().tblAuto.field(u"AutoMake"_s)->setText(u"Volvo"_s);
        ScriptedMessages messages;
        messages.expect(MessageKind::Error);
        w.tolbtnSave->click();
        QCOMPARE(messages.texts(), QStringList{u"Field 'Auto Model' must have a value"_s});
        QCOMPARE(w.data().tblAuto.state(), DataSetState::Insert);
        QCOMPARE(w.data().tblAuto.field(u"AutoMake"_s)->text(), u"Volvo"_s);
        QCOMPARE(buttons(w), u"save cancel"_s);
        QCOMPARE(BusyCursor::depth(), 0);
        QVERIFY(w.TabSheet1->DBGrid2->hasFocus());
        QCOMPARE(w.TabSheet1->DBGrid2->selectedField()->fieldName(), u"AutoModel"_s);
        QVERIFY2(messages.clean(), qPrintable(messages.report()));
    }

    void leavingAsksAboutTheRecord_data() {
        QTest::addColumn<Switch>("how");
        QTest::newRow("click") << Switch::Click;
        QTest::newRow("arrow key") << Switch::ArrowKey;
        QTest::newRow("ctrl+tab") << Switch::CtrlTab;
    }
    void leavingAsksAboutTheRecord() {
        QFETCH(Switch, how);
        addVehicleRow(*m_dir, u"Honda"_s);
        TfrmOdolog& w = window();
        switchPage(w, 1, Switch::Click);
        w.tolbtnNew->click();
        w.data().tblTask.field(u"TaskName"_s)->setText(u"Oil Change"_s);
        ScriptedMessages messages;
        messages.expect(MessageKind::Confirm, false);
        switchPage(w, 2, how);
        QCOMPARE(messages.texts(),
                 QStringList{u"Do you want to save your changes to this Task record?"_s});
        QCOMPARE(w.currentPage(), TfrmOdolog::Page::RepairManager);
        QCOMPARE(w.data().tblTask.state(), DataSetState::Browse);
        QCOMPARE(w.data().tblTask.recordCount(), 0);
        QCOMPARE(hints(w), (QStringList{u"New Repair"_s, u"Save Repair"_s, u"Delete Repair"_s}));
        QVERIFY2(messages.clean(), qPrintable(messages.report()));
    }

    void failedSaveOnLeavingKeepsTheUserOnThePage_data() { leavingAsksAboutTheRecord_data(); }
    void failedSaveOnLeavingKeepsTheUserOnThePage() {
        QFETCH(Switch, how);
        addVehicleRow(*m_dir, u"Honda"_s);
        TfrmOdolog& w = window();
        switchPage(w, 1, Switch::Click);
        w.tolbtnNew->click();
        w.data().tblTask.field(u"TaskDetails"_s)->setText(u"no name yet"_s);
        ScriptedMessages messages;
        messages.expect(MessageKind::Confirm, true).expect(MessageKind::Error);
        switchPage(w, 2, how);
        QCOMPARE(messages.texts(),
                 (QStringList{u"Do you want to save your changes to this Task record?"_s,
                              u"Field 'TaskName' must have a value"_s}));
        QCOMPARE(w.currentPage(), TfrmOdolog::Page::TaskManager);
        QCOMPARE(w.data().tblTask.state(), DataSetState::Insert);
        QCOMPARE(w.data().tblTask.field(u"TaskDetails"_s)->text(), u"no name yet"_s);
        QCOMPARE(hints(w), (QStringList{u"New Task"_s, u"Save Task"_s, u"Delete Task"_s}));
        QVERIFY(w.TabSheet2->DBGrid1->hasFocus());
        QVERIFY2(messages.clean(), qPrintable(messages.report()));
    }

    void savingOnLeavingPostsAndNamesTheMasterTask() {
        addVehicleRow(*m_dir, u"Honda"_s);
        TfrmOdolog& w = window();
        switchPage(w, 1, Switch::Click);
        w.tolbtnNew->click();
        w.data().tblTask.field(u"TaskName"_s)->setText(u"Oil Change"_s);
        ScriptedMessages messages;
        messages.expect(MessageKind::Confirm, true);
        switchPage(w, 3, Switch::Click);
        QCOMPARE(w.currentPage(), TfrmOdolog::Page::ToDoList);
        QCOMPARE(m_dir->scalar(u"select count(*) from task_12"_s).toInt(), 1);
        QCOMPARE(m_dir->scalar(u"select MasterTaskName from MasterTask_12"_s).toString(),
                 u"Oil Change"_s);
        QVERIFY2(messages.clean(), qPrintable(messages.report()));
    }

    void noVehicleNoOtherPage() {
        TfrmOdolog& w = window();
        ScriptedMessages messages;
        messages.expect(MessageKind::Notice);
        switchPage(w, 2, Switch::Click);
        QCOMPARE(messages.texts(),
                 QStringList{u"There MUST be at least ONE Automobile in the database before you "
                             u"can enter Task, Repair, or Performance data."_s});
        QCOMPARE(messages.shown().at(0).title, u"Odolog 2.01"_s);
        QCOMPARE(w.currentPage(), TfrmOdolog::Page::AutoManager);
        QCOMPARE(hints(w),
                 (QStringList{u"New Automobile"_s, u"Save Automobile"_s, u"Delete Automobile"_s}));
        QVERIFY2(messages.clean(), qPrintable(messages.report()));
    }

    void toDoListHasNoRecordButtons() {
        addVehicleRow(*m_dir, u"Honda"_s);
        m_dir->sql(u"insert into task_12 (TaskName, AutoID) values ('Oil', 1)"_s);
        TfrmOdolog& w = window();
        switchPage(w, 3, Switch::Click);
        QCOMPARE(hints(w), (QStringList{QString(), QString(), QString()}));
        QCOMPARE(w.tolbtnCancel->toolTip(), u"Cancel Operation"_s);
        ScriptedMessages messages;
        for (QToolButton* b : {w.tolbtnNew, w.tolbtnSave, w.tolbtnCancel, w.tolbtnDelete})
            QMetaObject::invokeMethod(b, "clicked", Q_ARG(bool, false));
        QVERIFY(messages.shown().isEmpty());
        QCOMPARE(w.data().tblTask.state(), DataSetState::Browse);
        QCOMPARE(m_dir->scalar(u"select count(*) from task_12"_s).toInt(), 1);
    }

    void deletion_data() {
        QTest::addColumn<int>("page");
        QTest::addColumn<QString>("question");
        QTest::addColumn<QString>("nothingToDelete");
        QTest::addColumn<QString>("countSql");
        QTest::newRow("task") << 1 << u"Are you sure you want to delete this Task record?"_s
                              << u"There are NO Task records to delete."_s
                              << u"select count(*) from task_12"_s;
        QTest::newRow("repair") << 2 << u"Are you sure you want to delete this Repair record?"_s
                                << u"There are NO Repair records to delete."_s
                                << u"select count(*) from repair_12"_s;
        QTest::newRow("fuel") << 4 << u"Are you sure you want to delete this MPG/KPL record?"_s
                              << u"There are NO MPG/KPL records to delete."_s
                              << u"select count(*) from mpg_12"_s;
    }
    void deletion() {
        QFETCH(int, page);
        QFETCH(QString, question);
        QFETCH(QString, nothingToDelete);
        QFETCH(QString, countSql);
        addVehicleRow(*m_dir, u"Honda"_s);
        addVehicleRow(*m_dir, u"Ford"_s);
        m_dir->sql(u"insert into task_12 (TaskName, AutoID) values ('Oil', 1)"_s);
        m_dir->sql(u"insert into repair_12 (RepairDate, AutoID) values (46000, 1)"_s);
        m_dir->sql(u"insert into mpg_12 (Autoid, MilesTraveled) values (1, 300)"_s);
        TfrmOdolog& w = window();
        switchPage(w, page, Switch::Click);
        ScriptedMessages messages;
        messages.expect(MessageKind::Confirm, false).expect(MessageKind::Confirm, true);
        w.tolbtnDelete->click();
        QCOMPARE(m_dir->scalar(countSql).toInt(), 1);
        w.tolbtnDelete->click();
        QCOMPARE(m_dir->scalar(countSql).toInt(), 0);
        QCOMPARE(messages.texts(), (QStringList{question, question}));
        // the other vehicle has none
        w.data().tblAuto.next();
        messages.clear();
        messages.expect(MessageKind::Confirm, true).expect(MessageKind::Notice);
        w.tolbtnDelete->click();
        QCOMPARE(messages.texts(), (QStringList{question, nothingToDelete}));
        QVERIFY2(messages.clean(), qPrintable(messages.report()));
    }

    void vehicleDeletionTakesItsRecords_data() {
        QTest::addColumn<bool>("gridKey");
        QTest::newRow("toolbar") << false;
        QTest::newRow("grid's own ctrl+delete") << true;
    }
    void vehicleDeletionTakesItsRecords() {
        QFETCH(bool, gridKey);
        addVehicleRow(*m_dir, u"Honda"_s);
        addVehicleRow(*m_dir, u"Ford"_s);
        for (int vehicle : {1, 2}) {
            for (int i = 0; i < 3; ++i)
                m_dir->sql(
                    u"insert into task_12 (TaskName, AutoID) values ('T', %1)"_s.arg(vehicle));
            for (int i = 0; i < 2; ++i)
                m_dir->sql(u"insert into repair_12 (RepairDate, AutoID) values (46000, %1)"_s.arg(
                    vehicle));
            for (int i = 0; i < 5; ++i)
                m_dir->sql(
                    u"insert into mpg_12 (Autoid, MilesTraveled) values (%1, 9)"_s.arg(vehicle));
        }
        TfrmOdolog& w = window();
        ScriptedMessages messages;
        messages.expect(MessageKind::Confirm, true);
        if (gridKey) {
            w.TabSheet1->DBGrid2->setFocus();
            QTest::keyClick(w.TabSheet1->DBGrid2, Qt::Key_Delete, Qt::ControlModifier);
        } else {
            w.tolbtnDelete->click();
        }
        QCOMPARE(messages.texts(),
                 QStringList{u"Are you sure you want to delete this Auto record?"_s});
        const QString left = u"select (select count(*) from auto_12 where AutoID = %1) || ' ' || "
                             u"(select count(*) from task_12 where AutoID = %1) || ' ' || "
                             u"(select count(*) from repair_12 where AutoID = %1) || ' ' || "
                             u"(select count(*) from mpg_12 where Autoid = %1)"_s;
        QCOMPARE(m_dir->scalar(left.arg(1)).toString(), u"0 0 0 0"_s);
        QCOMPARE(m_dir->scalar(left.arg(2)).toString(), u"1 3 2 5"_s);
        QCOMPARE(w.data().tblAuto.field(u"AutoMake"_s)->text(), u"Ford"_s);
        QCOMPARE(w.data().tblTask.recordCount(), 3);
        QVERIFY2(messages.clean(), qPrintable(messages.report()));
    }

    void theNextVehicleFollowsADeletedOne() {
        for (const char16_t* make : {u"Honda", u"Ford", u"Toyota"})
            addVehicleRow(*m_dir, QString::fromUtf16(make));
        TfrmOdolog& w = window();
        w.data().tblAuto.moveTo(1);
        ScriptedMessages messages;
        messages.expect(MessageKind::Confirm, true).expect(MessageKind::Confirm, true);
        w.tolbtnDelete->click();
        QCOMPARE(w.data().tblAuto.field(u"AutoMake"_s)->text(), u"Toyota"_s);
        QCOMPARE(w.TabSheet1->DBGrid2->currentIndex().row(), 1);
        w.tolbtnDelete->click(); // the last one: the one before it follows
        QCOMPARE(w.data().tblAuto.field(u"AutoMake"_s)->text(), u"Honda"_s);
        QVERIFY2(messages.clean(), qPrintable(messages.report()));
    }

    void raisedOdometerOffersAFuelEntry() {
        addVehicleRow(*m_dir, u"Honda"_s); // reads 10250
        TfrmOdolog& w = window();
        Table& vehicle = w.data().tblAuto;
        vehicle.edit();
        vehicle.field(u"CurrentMilage"_s)->setText(u"10600"_s);
        ScriptedMessages messages;
        messages.expect(MessageKind::Information, true);
        w.tolbtnSave->click();
        QCOMPARE(messages.texts(), QStringList{u"Would you like to create an MPG/KML record to "
                                               u"reflect the odometer change? (350 Miles/KM's)"_s});
        QCOMPARE(messages.shown().at(0).title, u"Information"_s);
        QCOMPARE(w.currentPage(), TfrmOdolog::Page::Performance);
        Table& fuel = w.data().tblMPG;
        QCOMPARE(fuel.state(), DataSetState::Insert);
        QCOMPARE(fuel.field(u"MPGDate"_s)->asDate(), Clock::today());
        QCOMPARE(fuel.field(u"MilesTraveled"_s)->text(), u"350"_s);
        QCOMPARE(fuel.field(u"Autoid"_s)->asNumber(), 1.0);
        QCOMPARE(w.TabSheet5->dbgMPG->selectedField()->fieldName(), u"GallonsUsed"_s);
        QVERIFY(w.TabSheet5->dbgMPG->hasFocus());
        QCOMPARE(hints(w),
                 (QStringList{u"New Automobile"_s, u"Save Automobile"_s, u"Delete Automobile"_s}));
        // the user types the fuel and its cost and saves
        for (const QString& keys : {u"10"_s, u"\t"_s, u"35"_s}) {
            for (QChar c : keys)
                QTest::keyClick(QApplication::focusWidget(), c.toLatin1());
        }
        w.tolbtnSave->click();
        QCOMPARE(fuel.state(), DataSetState::Browse);
        QCOMPARE(
            m_dir->scalar(u"select GallonsUsed || ' ' || CostOfGas || ' ' || MPG from mpg_12"_s)
                .toString(),
            u"10.0 35.0 35.0"_s);
        QCOMPARE(w.TabSheet5->dedMPG->text(), u"35"_s);
        QCOMPARE(w.TabSheet5->dedCostPerMile->text(), u"$0.10"_s);
        QCOMPARE(w.TabSheet5->dedCostPerGallon->text(), u"$3.50"_s);
        QVERIFY2(messages.clean(), qPrintable(messages.report()));
    }

    void noOfferWithoutARaise() {
        addVehicleRow(*m_dir, u"Honda"_s);
        m_dir->sql(u"update auto_12 set CurrentMilage = 10250.3"_s);
        TfrmOdolog& w = window();
        Table& vehicle = w.data().tblAuto;
        ScriptedMessages messages;
        vehicle.edit();
        vehicle.field(u"AutoModel"_s)->setText(u"Accord"_s);
        w.tolbtnSave->click();
        vehicle.edit();
        vehicle.field(u"CurrentMilage"_s)->setText(u"9000"_s);
        w.tolbtnSave->click();
        w.tolbtnNew->click();
        fillVehicle(vehicle, u"Volvo"_s);
        w.tolbtnSave->click();
        QVERIFY(messages.shown().isEmpty());
        QCOMPARE(w.currentPage(), TfrmOdolog::Page::AutoManager);
    }

    void overdueScanAtStartUp() {
        addVehicleRow(*m_dir, u"Honda"_s);
        addVehicleRow(*m_dir, u"Ford"_s);
        m_dir->sql(u"insert into task_12 (TaskName, AutoID, TaskCompletedEveryMileage, "
                   u"LastCompletedMileage, TaskCompletedEveryTime, LastCompletedDate) values "
                   u"('Belt', 2, 100, 10000, 0, %1), ('Oil', 1, 1000, 1000, null, null)"_s.arg(
                       Clock::today()));
        TfrmOdolog& w = window();
        w.data().tblAuto.last();
        ScriptedMessages messages;
        messages.expect(MessageKind::Notice)
            .expect(MessageKind::Notice)
            .expect(MessageKind::Notice);
        w.startupOverdueScan();
        QCOMPARE(messages.texts(),
                 (QStringList{u"1995 Honda Model: Oil is OVERDUE based on DISTANCE."_s,
                              u"1995 Ford Model: Belt is OVERDUE based on DISTANCE."_s,
                              u"1995 Ford Model: Belt is OVERDUE based on TIME."_s}));
        QCOMPARE(messages.shown().at(0).title, u"Odolog 2.01"_s);
        QCOMPARE(w.data().tblAuto.field(u"AutoMake"_s)->text(), u"Honda"_s);
        QCOMPARE(w.data().tblTask.field(u"TaskName"_s)->text(), u"Oil"_s);
        QVERIFY2(messages.clean(), qPrintable(messages.report()));
    }

    void taskNameFromTheMasterList_data() {
        QTest::addColumn<bool>("existingTask");
        QTest::addColumn<bool>("ok");
        QTest::newRow("no task yet, OK") << false << true;
        QTest::newRow("existing task, OK") << true << true;
        QTest::newRow("existing task, Cancel") << true << false;
    }
    void taskNameFromTheMasterList() {
        QFETCH(bool, existingTask);
        QFETCH(bool, ok);
        addVehicleRow(*m_dir, u"Honda"_s);
        m_dir->sql(u"insert into MasterTask_12 values ('Brakes')"_s);
        if (existingTask)
            m_dir->sql(u"insert into task_12 (TaskName, AutoID) values ('Oil', 1)"_s);
        TfrmOdolog& w = window();
        w.adoptWindow(std::make_unique<TfrmMasterTask>(w.data()));
        switchPage(w, 1, Switch::Click);
        auto& dialog = w.window<TfrmMasterTask>();
        bool shown = false;
        QTimer::singleShot(0, &dialog, [&] {
            shown = dialog.isVisible();
            (ok ? dialog.spdbtnOK : dialog.spdbtnCancelClose)->click();
        });
        Q_EMIT w.TabSheet2->DBGrid1->editButtonClick(0);
        QVERIFY(shown);
        QVERIFY(!dialog.isVisible());
        Table& task = w.data().tblTask;
        QCOMPARE(task.state(), existingTask ? DataSetState::Edit : DataSetState::Insert);
        QCOMPARE(task.field(u"TaskName"_s)->text(),
                 ok ? u"Brakes"_s : (existingTask ? u"Oil"_s : QString()));
        QCOMPARE(m_dir->scalar(u"select count(*) from task_12"_s).toInt(), existingTask ? 1 : 0);
    }

    void datesFromTheCalendarPick_data() {
        QTest::addColumn<int>("page");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("startsAs"); // the date of the row started for the pick
        QTest::newRow("repair") << 2 << u"RepairDate"_s << QString();
        QTest::newRow("fuel") << 4 << u"MPGDate"_s << u"12/24/26"_s;
    }
    void datesFromTheCalendarPick() {
        QFETCH(int, page);
        QFETCH(QString, field);
        QFETCH(QString, startsAs);
        addVehicleRow(*m_dir, u"Honda"_s);
        TfrmOdolog& w = window();
        w.adoptWindow(std::make_unique<TfrmCalPick>(w.data()));
        switchPage(w, page, Switch::Click);
        auto& pick = w.window<TfrmCalPick>();
        Table& table = page == 2 ? w.data().tblRepair : w.data().tblMPG;
        QString before;
        QTimer::singleShot(0, &pick, [&] {
            before = table.field(field)->text();
            QCOMPARE(pick.RepairMode, page == 2);
            QCOMPARE(pick.MPGMode, page == 4);
            pick.CalPick->setDate(
                Clock::fromDateTime(QDateTime(QDate(2026, 11, 3), QTime(15, 30))));
            Q_EMIT pick.CalPick->dateClick();
        });
        Q_EMIT w.pageGrid(TfrmOdolog::Page(page))->editButtonClick(0);
        QCOMPARE(before, startsAs);
        QVERIFY(!pick.isVisible());
        QCOMPARE(table.state(), DataSetState::Insert);
        QCOMPARE(table.field(field)->asDate(), Clock::fromDate(QDate(2026, 11, 3)));
    }

    void quickPickCancelKeepsTheOtherVehicle() {
        addVehicleRow(*m_dir, u"Honda"_s);
        addVehicleRow(*m_dir, u"Ford"_s);
        m_dir->sql(u"insert into task_12 (TaskName, AutoID) values ('Ford task', 2)"_s);
        TfrmOdolog& w = window();
        w.adoptWindow(std::make_unique<TfrmAutoPick>(w.data()));
        auto& pick = w.window<TfrmAutoPick>();
        QTimer::singleShot(0, &pick, [&] {
            pick.DBGrid1->setFocus();
            QTest::keyClick(pick.DBGrid1, Qt::Key_Down);
            pick.SpeedButton2->click();
        });
        w.ExplorerButton1->click();
        QVERIFY(!pick.isVisible());
        QCOMPARE(w.data().tblAuto.field(u"AutoMake"_s)->text(), u"Ford"_s);
        QCOMPARE(w.headerBoxes.at(0)->text(), u"Ford"_s);
        QCOMPARE(w.data().tblTask.field(u"TaskName"_s)->text(), u"Ford task"_s);
    }

private:
    TfrmOdolog& window() {
        m_window = std::make_unique<TfrmOdolog>(std::make_unique<Database>(m_dir->path()));
        m_window->show();
        m_window->activateWindow();
        if (!QTest::qWaitForWindowActive(m_window.get()))
            qWarning("window not active");
        return *m_window;
    }

    PinnedLocale m_locale;
    std::unique_ptr<TempDataDir> m_dir;
    std::unique_ptr<ClaimedPrinters> m_printers;
    std::unique_ptr<PinnedClock> m_clock;
    std::unique_ptr<TfrmOdolog> m_window;
};

QTEST_MAIN(TestRecordKeeping)
#include "tst_recordkeeping.moc"
