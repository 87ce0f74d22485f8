// The tasks report dialog: its controls and what each handler does and does not
// reset, the task query's SQL and parameters for each choice, and the reports
// those choices produce, seen through the recording the preview is given.
#include "reports/engine/TQRLabel.h"
#include "storage/Field.h"
#include "storage/Query.h"
#include "TasksFixture.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QToolButton>

namespace {

const QString ShowAll = QStringLiteral("Show All Tasks");

const QStringList SelectLines{
    QStringLiteral("select taskname, autoid, taskid, taskdetails, "),
    QStringLiteral("taskcompletedeverymileage, taskcompletedeverytime, "),
    QStringLiteral("lastcompletedmileage, lastcompleteddate, (LastCompletedDate + "
                   "(TaskCompletedEveryTime * 30)) DueDate, ((LastCompletedMileage + "
                   "TaskCompletedEveryMileage)) DueMiles "),
};
const QStringList AllTasksSql =
    SelectLines + QStringList{QStringLiteral("from task_12 where autoid = :autoid")};
const QStringList TimeSql =
    SelectLines +
    QStringList{
        QStringLiteral("from task_12 where autoid = :autoid "),
        QStringLiteral(
            "and ((LastCompletedDate + (TaskCompletedEveryTime * 30)) - :now) <= :ToDoTime "),
        QStringLiteral("and taskcompletedeverytime > 0"),
    };
const QStringList DistanceSql =
    SelectLines +
    QStringList{
        QStringLiteral("from task_12 where autoid = :autoid "),
        QStringLiteral("and ((LastCompletedMileage + TaskCompletedEveryMileage) - "
                       ":currentmileage) <= :ToDoMiles "),
        QStringLiteral("and lastcompletedmileage > 0 and taskcompletedeverymileage > 0"),
    };

const QStringList TimeList{
    QStringLiteral("Show All Tasks"),  QStringLiteral("Due in 1 week"),
    QStringLiteral("Due in 2 weeks"),  QStringLiteral("Due in 1 month"),
    QStringLiteral("Due in 2 months"), QStringLiteral("Due in 3 months"),
    QStringLiteral("Due in 6 months"), QStringLiteral("Due in 1 year"),
};
const QStringList DistanceList{
    QStringLiteral("Show All Tasks"),        QStringLiteral("Due in 100 miles/km"),
    QStringLiteral("Due in 200 miles/km"),   QStringLiteral("Due in 300 miles/km"),
    QStringLiteral("Due in 1000 miles/km"),  QStringLiteral("Due in 2000 miles/km"),
    QStringLiteral("Due in 3000 miles/km"),  QStringLiteral("Due in 5000 miles/km"),
    QStringLiteral("Due in 7500 miles/km"),  QStringLiteral("Due in 10000 miles/km"),
    QStringLiteral("Due in 20000 miles/km"), QStringLiteral("Due in 30000 miles/km"),
    QStringLiteral("Due in 50000 miles/km"),
};

QStringList listOf(const QComboBox* box) {
    QStringList items;
    for (int i = 0; i < box->count(); ++i)
        items << box->itemText(i);
    return items;
}

// Drops the list down as a click on the arrow does, and closes it again.
void dropDown(QComboBox* box) {
    box->showPopup();
    box->hidePopup();
}

// Picks an entry from the dropped-down list with a click.
void pickFromList(QComboBox* box, const QString& entry) {
    box->showPopup();
    QAbstractItemView* view = box->view();
    const int row = box->findText(entry, Qt::MatchExactly);
    QVERIFY2(row >= 0, qPrintable(entry));
    const QRect cell = view->visualRect(view->model()->index(row, 0));
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, cell.center());
    QTRY_VERIFY(!view->isVisible());
}

// Types over the box's text, as a user who selects it and types.
void typeIntoBox(QComboBox* box, const QString& text) {
    box->lineEdit()->setFocus();
    box->lineEdit()->selectAll();
    QTest::keyClicks(box->lineEdit(), text);
}

} // namespace

class TestReportParams : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void controls();
    void formShowNamesTheVehicle_data();
    void formShowNamesTheVehicle();
    void formShowResetsOnlyTheText();
    void sqlAndParameters_data();
    void sqlAndParameters();
    void showAllTasksWhateverTheThresholds_data();
    void showAllTasksWhateverTheThresholds();
    void dueInOneYearIsThreeHundredSixtyDays();
    void unitSwitchKeepsTheDayThreshold();
    void typedTextAfterStart();
    void listRefilledOnlyOnDropDown();
    void typedTextSetsNoThreshold();
    void taskWithoutIntervalNeverInAFilteredReport_data();
    void taskWithoutIntervalNeverInAFilteredReport();
    void vehicleAddedSinceLastRunIsListed();
    void distanceFilterUsesEachVehiclesReading();
    void oneVehicleReportFollowsTheCurrentVehicle();
    void busyCursorUntilThePreviewThenClosed();
    void unreadableTableLeavesTheDialogOpen();
};

void TestReportParams::controls() {
    TasksFixture f;
    f.addVehicle(QStringLiteral("Ford"), QStringLiteral("Taurus"), QStringLiteral("1995"),
                 QStringLiteral("41250"));
    f.open();
    TfrmReportParams& d = *f.dialog;
    QCOMPARE(d.windowTitle(), QStringLiteral("Run the Tasks Report"));
    QCOMPARE(d.size(), QSize(387, 191));
    QCOMPARE(d.font().family(), QStringLiteral("Arial"));
    QCOMPARE(d.font().pointSize(), 8);
    QVERIFY(!(d.windowFlags() & Qt::WindowMaximizeButtonHint));

    QCOMPARE(d.radbtnTime->text(), QStringLiteral("Time"));
    QCOMPARE(d.radbtnMiles->text(), QStringLiteral("Miles/KM's"));
    QCOMPARE(d.radbtnCurrentRec->text(), QStringLiteral("Report on Current Automobile"));
    QCOMPARE(d.radbtnAllRecs->text(), QStringLiteral("Report on All Automobiles"));
    QCOMPARE(d.spdbtnRunReport->text(), QStringLiteral("Run Master Task List Report"));
    QVERIFY(d.spdbtnRunReport->font().bold());
    QVERIFY(!d.spdbtnRunReport->icon().isNull());
    QVERIFY(d.lblCurrentAuto->font().bold());
    QVERIFY(d.radbtnTime->isChecked());
    QVERIFY(!d.radbtnMiles->isChecked());
    QVERIFY(d.radbtnCurrentRec->isChecked());
    QVERIFY(!d.radbtnAllRecs->isChecked());
    QCOMPARE(d.cmbboxToDoChoices->currentText(), ShowAll);
    QVERIFY(d.cmbboxToDoChoices->isEditable());
    QCOMPARE(listOf(d.cmbboxToDoChoices), TimeList);
    QCOMPARE(d.dayThreshold, 0);
    QCOMPARE(d.distanceThreshold, 0);

    // the unit and the scope are chosen in two separate groups
    QCOMPARE(d.radbtnTime->parentWidget(), d.radbtnMiles->parentWidget());
    QCOMPARE(d.radbtnCurrentRec->parentWidget(), d.radbtnAllRecs->parentWidget());
    QVERIFY(d.radbtnTime->parentWidget() != d.radbtnCurrentRec->parentWidget());
    QCOMPARE(d.grpbxUnit->size(), QSize(385, 64));
    QCOMPARE(d.grpbxScope->size(), QSize(385, 64));
    QVERIFY(d.grpbxScope->y() >= d.grpbxUnit->geometry().bottom());
    QCOMPARE(d.radbtnTime->geometry(), QRect(8, 16, 49, 17));
    QCOMPARE(d.radbtnMiles->geometry(), QRect(8, 40, 73, 17));
    QCOMPARE(d.cmbboxToDoChoices->pos(), QPoint(95, 22));
    QCOMPARE(d.cmbboxToDoChoices->width(), 226);
    QCOMPARE(d.radbtnCurrentRec->geometry(), QRect(8, 16, 169, 17));
    QCOMPARE(d.radbtnAllRecs->geometry(), QRect(8, 40, 369, 17));
    QCOMPARE(d.lblCurrentAuto->pos(), QPoint(184, 17));
    QCOMPARE(d.spdbtnRunReport->geometry(), QRect(84, 140, 219, 40));

    for (QWidget* w : std::initializer_list<QWidget*>{
             d.radbtnTime, d.radbtnMiles, d.cmbboxToDoChoices, d.radbtnCurrentRec, d.radbtnAllRecs,
             d.spdbtnRunReport, d.grpbxUnit, d.grpbxScope})
        QVERIFY2(!w->accessibleName().isEmpty(), qPrintable(w->objectName()));
    QVERIFY2(f.messages.clean(), qPrintable(f.messages.report()));
}

void TestReportParams::formShowNamesTheVehicle_data() {
    QTest::addColumn<QString>("make");
    QTest::addColumn<QString>("model");
    QTest::addColumn<QString>("year");
    QTest::addColumn<QString>("shown");
    QTest::newRow("all three") << QStringLiteral("Ford") << QStringLiteral("Taurus")
                               << QStringLiteral("1995") << QStringLiteral("(1995 Ford Taurus)");
    QTest::newRow("all empty") << QString() << QString() << QString() << QStringLiteral("(  )");
    QTest::newRow("no model") << QStringLiteral("Kia") << QString() << QStringLiteral("2001")
                              << QStringLiteral("(2001 Kia )");
}

void TestReportParams::formShowNamesTheVehicle() {
    QFETCH(QString, make);
    QFETCH(QString, model);
    QFETCH(QString, year);
    QFETCH(QString, shown);
    TasksFixture f;
    f.addVehicle(make, model, year, QStringLiteral("100"));
    f.open();
    QVERIFY(f.show());
    QCOMPARE(f.dialog->lblCurrentAuto->text(), shown);
    QVERIFY2(f.messages.clean(), qPrintable(f.messages.report()));
}

void TestReportParams::formShowResetsOnlyTheText() {
    TasksFixture f;
    f.addVehicle(QStringLiteral("Ford"), QStringLiteral("Taurus"), QStringLiteral("1995"),
                 QStringLiteral("41250"));
    f.addVehicle(QStringLiteral("Honda"), QStringLiteral("Civic"), QStringLiteral("1998"),
                 QStringLiteral("98500"));
    f.open();
    TfrmReportParams& d = *f.dialog;
    QVERIFY(f.show());
    pickFromList(d.cmbboxToDoChoices, QStringLiteral("Due in 3 months"));
    QCOMPARE(d.dayThreshold, 90);
    TasksFixture::click(d.radbtnMiles);
    pickFromList(d.cmbboxToDoChoices, QStringLiteral("Due in 2000 miles/km"));
    QCOMPARE(d.distanceThreshold, 2000);
    TasksFixture::click(d.radbtnAllRecs);
    d.close();

    f.data->tblAuto.next(); // another vehicle is current when the dialog opens again
    QVERIFY(f.show());
    QCOMPARE(d.lblCurrentAuto->text(), QStringLiteral("(1998 Honda Civic)"));
    QCOMPARE(d.cmbboxToDoChoices->currentText(), ShowAll);
    QVERIFY(d.radbtnMiles->isChecked());
    QVERIFY(d.radbtnAllRecs->isChecked());
    QCOMPARE(listOf(d.cmbboxToDoChoices), DistanceList);
    QCOMPARE(d.dayThreshold, 90);
    QCOMPARE(d.distanceThreshold, 2000);
    QVERIFY2(f.messages.clean(), qPrintable(f.messages.report()));
}

void TestReportParams::sqlAndParameters_data() {
    QTest::addColumn<bool>("time");
    QTest::addColumn<QString>("entry");
    QTest::addColumn<bool>("allVehicles");
    QTest::addColumn<QStringList>("sql");
    QTest::addColumn<QString>("title");
    QTest::newRow("all tasks, one vehicle")
        << true << ShowAll << false << AllTasksSql << QStringLiteral("For All Tasks");
    QTest::newRow("time, one vehicle") << true << QStringLiteral("Due in 2 weeks") << false
                                       << TimeSql << QStringLiteral("For Tasks Due in 2 weeks");
    QTest::newRow("distance, one vehicle")
        << false << QStringLiteral("Due in 7500 miles/km") << false << DistanceSql
        << QStringLiteral("For Tasks Due in 7500 miles/km");
    QTest::newRow("all tasks, all vehicles")
        << false << ShowAll << true << AllTasksSql << QStringLiteral("For All Tasks");
    QTest::newRow("time, all vehicles") << true << QStringLiteral("Due in 1 month") << true
                                        << TimeSql << QStringLiteral("For Tasks Due in 1 month");
    QTest::newRow("distance, all vehicles")
        << false << QStringLiteral("Due in 300 miles/km") << true << DistanceSql
        << QStringLiteral("For Tasks Due in 300 miles/km");
}

void TestReportParams::sqlAndParameters() {
    QFETCH(bool, time);
    QFETCH(QString, entry);
    QFETCH(bool, allVehicles);
    QFETCH(QStringList, sql);
    QFETCH(QString, title);
    TasksFixture f;
    f.addVehicle(QStringLiteral("Ford"), QStringLiteral("Taurus"), QStringLiteral("1995"),
                 QStringLiteral("41250.5"));
    f.open();
    TfrmReportParams& d = *f.dialog;
    QVERIFY(f.show());
    if (!time)
        TasksFixture::click(d.radbtnMiles);
    if (allVehicles)
        TasksFixture::click(d.radbtnAllRecs);
    if (entry != ShowAll)
        pickFromList(d.cmbboxToDoChoices, entry);
    f.run();
    QVERIFY2(f.messages.clean(), qPrintable(f.messages.report()));
    QCOMPARE(f.previews, 1);

    Query& query = allVehicles ? f.all->qryTaskAll : f.current->qryTaskCurrent;
    TQRReport& report = allVehicles ? f.all->qrTaskAll : f.current->qrTaskCurrent;
    TQRLabel* subtitle = allVehicles ? f.all->qrlblReportType : f.current->qrlblReportType;
    QCOMPARE(query.sql(), sql);
    QVERIFY(query.isActive());
    QCOMPARE(f.previewed, &report);
    QCOMPARE(subtitle->caption(), title);
    QVERIFY(f.allTexts().contains(QStringLiteral("1: ") + title));

    if (sql == TimeSql) {
        QCOMPARE(query.param(QStringLiteral("now")).toDouble(), TasksFixture::today());
        QCOMPARE(query.param(QStringLiteral("ToDoTime")).toDouble(), double(d.dayThreshold));
        QVERIFY(d.dayThreshold > 0);
    }
    if (sql == DistanceSql) {
        QCOMPARE(query.param(QStringLiteral("ToDoMiles")).toDouble(), double(d.distanceThreshold));
        QVERIFY(d.distanceThreshold > 0);
        // one vehicle: the current vehicle's reading; all vehicles: each vehicle's own
        QCOMPARE(query.hasParam(QStringLiteral("currentmileage")), !allVehicles);
        if (!allVehicles)
            QCOMPARE(query.param(QStringLiteral("currentmileage")).toDouble(), 41250.5);
    }
    // the key always comes from the vehicle the query is linked to
    QVERIFY(!query.hasParam(QStringLiteral("autoid")));
    QVERIFY(!d.isVisible());
}

void TestReportParams::showAllTasksWhateverTheThresholds_data() {
    QTest::addColumn<bool>("time");
    QTest::newRow("time") << true;
    QTest::newRow("distance") << false;
}

void TestReportParams::showAllTasksWhateverTheThresholds() {
    QFETCH(bool, time);
    TasksFixture f;
    f.addVehicle(QStringLiteral("Ford"), QStringLiteral("Taurus"), QStringLiteral("1995"),
                 QStringLiteral("41250"));
    f.addTask(1, QStringLiteral("Far off"), 5000, 41000, 12, -10);
    f.addTask(1, QStringLiteral("No intervals"), {}, {}, {}, {});
    f.addTask(1, QStringLiteral("Overdue"), 3000, 30000, 3, -200);
    f.open();
    TfrmReportParams& d = *f.dialog;
    QVERIFY(f.show());
    pickFromList(d.cmbboxToDoChoices, QStringLiteral("Due in 1 week"));
    TasksFixture::click(d.radbtnMiles);
    pickFromList(d.cmbboxToDoChoices, QStringLiteral("Due in 100 miles/km"));
    if (time)
        TasksFixture::click(d.radbtnTime);
    // the entry chosen last, "Show All Tasks", leaves the thresholds as they are
    pickFromList(d.cmbboxToDoChoices, ShowAll);
    QCOMPARE(d.dayThreshold, 7);
    QCOMPARE(d.distanceThreshold, 100);
    f.run();
    QVERIFY2(f.messages.clean(), qPrintable(f.messages.report()));
    QCOMPARE(f.current->qryTaskCurrent.sql(), AllTasksSql);
    QCOMPARE(f.current->qrlblReportType->caption(), QStringLiteral("For All Tasks"));
    QCOMPARE(f.column(TaskNameLeft),
             (QStringList{QStringLiteral("1: Far off"), QStringLiteral("1: No intervals"),
                          QStringLiteral("1: Overdue")}));
}

void TestReportParams::dueInOneYearIsThreeHundredSixtyDays() {
    TasksFixture f;
    f.addVehicle(QStringLiteral("Ford"), QStringLiteral("Taurus"), QStringLiteral("1995"),
                 QStringLiteral("41250"));
    // twelve months from a day 1 to 2 days ago: due in 358 to 361 days
    f.addTask(1, QStringLiteral("Due in 358 days"), {}, {}, 12, -2);
    f.addTask(1, QStringLiteral("Due in 360 days"), {}, {}, 12, 0);
    f.addTask(1, QStringLiteral("Due in 361 days"), {}, {}, 12, 1);
    f.addTask(1, QStringLiteral("Overdue"), {}, {}, 1, -100);
    f.addTask(1, QStringLiteral("Never done"), {}, {}, 6, {});
    f.open();
    TfrmReportParams& d = *f.dialog;
    QVERIFY(f.show());
    pickFromList(d.cmbboxToDoChoices, QStringLiteral("Due in 1 year"));
    QCOMPARE(d.dayThreshold, 360);
    f.run();
    QVERIFY2(f.messages.clean(), qPrintable(f.messages.report()));
    QCOMPARE(f.current->qrlblReportType->caption(), QStringLiteral("For Tasks Due in 1 year"));
    QCOMPARE(f.column(TaskNameLeft),
             (QStringList{QStringLiteral("1: Due in 358 days"),
                          QStringLiteral("1: Due in 360 days"), QStringLiteral("1: Overdue")}));
    // the days column at 9:00: the due day less today with its time of day
    QCOMPARE(f.column(DaysLeft), (QStringList{QStringLiteral("1: 358"), QStringLiteral("1: 360"),
                                              QStringLiteral("1: -70")}));
}

void TestReportParams::unitSwitchKeepsTheDayThreshold() {
    TasksFixture f;
    f.addVehicle(QStringLiteral("Ford"), QStringLiteral("Taurus"), QStringLiteral("1995"),
                 QStringLiteral("41250"));
    f.open();
    TfrmReportParams& d = *f.dialog;
    QVERIFY(f.show());
    pickFromList(d.cmbboxToDoChoices, QStringLiteral("Due in 2 weeks"));
    QCOMPARE(d.cmbboxToDoChoices->currentText(), QStringLiteral("Due in 2 weeks"));
    QCOMPARE(d.dayThreshold, 14);
    TasksFixture::click(d.radbtnMiles);
    QVERIFY(d.radbtnMiles->isChecked());
    QCOMPARE(d.cmbboxToDoChoices->currentText(), ShowAll);
    QVERIFY(d.cmbboxToDoChoices->hasFocus());
    QCOMPARE(d.dayThreshold, 14);
    QCOMPARE(d.distanceThreshold, 0);
    // and back: the same
    TasksFixture::click(d.radbtnTime);
    QCOMPARE(d.cmbboxToDoChoices->currentText(), ShowAll);
    QCOMPARE(d.dayThreshold, 14);
    QVERIFY2(f.messages.clean(), qPrintable(f.messages.report()));
}

void TestReportParams::typedTextAfterStart() {
    TasksFixture f;
    f.addVehicle(QStringLiteral("Ford"), QStringLiteral("Taurus"), QStringLiteral("1995"),
                 QStringLiteral("41250"));
    f.addTask(1, QStringLiteral("Due tomorrow"), {}, {}, 1, -29);
    f.addTask(1, QStringLiteral("Due today"), {}, {}, 1, -30);
    f.addTask(1, QStringLiteral("Overdue"), {}, {}, 1, -31);
    f.open();
    TfrmReportParams& d = *f.dialog;
    QVERIFY(f.show());
    typeIntoBox(d.cmbboxToDoChoices, QStringLiteral("soon"));
    QCOMPARE(d.cmbboxToDoChoices->currentText(), QStringLiteral("soon"));
    QCOMPARE(listOf(d.cmbboxToDoChoices), TimeList); // nothing typed joins the list
    f.run();
    QVERIFY2(f.messages.clean(), qPrintable(f.messages.report()));
    QCOMPARE(f.current->qrlblReportType->caption(), QStringLiteral("For Tasks soon"));
    QCOMPARE(d.dayThreshold, 0);
    QCOMPARE(f.current->qryTaskCurrent.sql(), TimeSql);
    QCOMPARE(f.current->qryTaskCurrent.param(QStringLiteral("ToDoTime")).toDouble(), 0.0);
    QCOMPARE(f.column(TaskNameLeft),
             (QStringList{QStringLiteral("1: Due today"), QStringLiteral("1: Overdue")}));
}

void TestReportParams::listRefilledOnlyOnDropDown() {
    TasksFixture f;
    f.addVehicle(QStringLiteral("Ford"), QStringLiteral("Taurus"), QStringLiteral("1995"),
                 QStringLiteral("41250"));
    f.open();
    TfrmReportParams& d = *f.dialog;
    QVERIFY(f.show());
    TasksFixture::click(d.radbtnMiles);
    QCOMPARE(listOf(d.cmbboxToDoChoices), TimeList); // not yet dropped down
    dropDown(d.cmbboxToDoChoices);
    QCOMPARE(listOf(d.cmbboxToDoChoices), DistanceList);
    QCOMPARE(d.cmbboxToDoChoices->currentText(), ShowAll); // the text stays

    // back to "Time": the closed box still holds the distance entries, and the
    // arrow key picks them by position for the unit now checked
    TasksFixture::click(d.radbtnTime);
    QCOMPARE(listOf(d.cmbboxToDoChoices), DistanceList);
    QTest::keyClick(d.cmbboxToDoChoices, Qt::Key_Down);
    QCOMPARE(d.cmbboxToDoChoices->currentText(), QStringLiteral("Due in 100 miles/km"));
    QCOMPARE(d.dayThreshold, 7);
    QCOMPARE(d.distanceThreshold, 0);
    // position 8 lies past the time list: nothing changes
    for (int i = 0; i < 7; ++i)
        QTest::keyClick(d.cmbboxToDoChoices, Qt::Key_Down);
    QCOMPARE(d.cmbboxToDoChoices->currentText(), QStringLiteral("Due in 7500 miles/km"));
    QCOMPARE(d.dayThreshold, 360);
    QCOMPARE(d.distanceThreshold, 0);
    f.run();
    QVERIFY2(f.messages.clean(), qPrintable(f.messages.report()));
    QCOMPARE(f.current->qrlblReportType->caption(),
             QStringLiteral("For Tasks Due in 7500 miles/km"));
    QCOMPARE(f.current->qryTaskCurrent.sql(), TimeSql);
    QCOMPARE(f.current->qryTaskCurrent.param(QStringLiteral("ToDoTime")).toDouble(), 360.0);

    // dropping down under "Time" brings the time entries back, the text kept
    QVERIFY(f.show());
    typeIntoBox(d.cmbboxToDoChoices, QStringLiteral("Due in 2 weeks"));
    dropDown(d.cmbboxToDoChoices);
    QCOMPARE(listOf(d.cmbboxToDoChoices), TimeList);
    QCOMPARE(d.cmbboxToDoChoices->currentText(), QStringLiteral("Due in 2 weeks"));
}

void TestReportParams::typedTextSetsNoThreshold() {
    TasksFixture f;
    f.addVehicle(QStringLiteral("Ford"), QStringLiteral("Taurus"), QStringLiteral("1995"),
                 QStringLiteral("41250"));
    f.open();
    TfrmReportParams& d = *f.dialog;
    QVERIFY(f.show());
    pickFromList(d.cmbboxToDoChoices, QStringLiteral("Due in 1 month"));
    QCOMPARE(d.dayThreshold, 30);
    // an entry's text typed by hand is no entry chosen
    typeIntoBox(d.cmbboxToDoChoices, QStringLiteral("Due in 1 year"));
    QCOMPARE(d.dayThreshold, 30);
    f.run();
    QCOMPARE(f.current->qrlblReportType->caption(), QStringLiteral("For Tasks Due in 1 year"));
    QCOMPARE(f.current->qryTaskCurrent.param(QStringLiteral("ToDoTime")).toDouble(), 30.0);
    QVERIFY2(f.messages.clean(), qPrintable(f.messages.report()));
}

void TestReportParams::taskWithoutIntervalNeverInAFilteredReport_data() {
    QTest::addColumn<bool>("time");
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QStringList>("listed");
    QTest::newRow("time") << true << QStringLiteral("Due in 1 year")
                          << QStringList{QStringLiteral("1: Both intervals")};
    QTest::newRow("distance") << false << QStringLiteral("Due in 50000 miles/km")
                              << QStringList{QStringLiteral("1: Both intervals"),
                                             QStringLiteral("1: No months")};
}

void TestReportParams::taskWithoutIntervalNeverInAFilteredReport() {
    QFETCH(bool, time);
    QFETCH(QString, entry);
    QFETCH(QStringList, listed);
    TasksFixture f;
    f.addVehicle(QStringLiteral("Ford"), QStringLiteral("Taurus"), QStringLiteral("1995"),
                 QStringLiteral("41250"));
    // every one of them long overdue by the measure it has
    f.addTask(1, QStringLiteral("Both intervals"), 3000, 30000, 3, -400);
    f.addTask(1, QStringLiteral("Zero months"), 3000, 0, 0, -400);
    f.addTask(1, QStringLiteral("No months"), 3000, 30000, {}, -400);
    f.addTask(1, QStringLiteral("No mileage done"), 3000, {}, 3, {});
    f.addTask(1, QStringLiteral("Zero distance"), 0, 30000, {}, {});
    f.open();
    TfrmReportParams& d = *f.dialog;
    QVERIFY(f.show());
    if (!time)
        TasksFixture::click(d.radbtnMiles);
    pickFromList(d.cmbboxToDoChoices, entry);
    f.run();
    QVERIFY2(f.messages.clean(), qPrintable(f.messages.report()));
    QCOMPARE(f.column(TaskNameLeft), listed);
}

void TestReportParams::vehicleAddedSinceLastRunIsListed() {
    TasksFixture f;
    f.addVehicle(QStringLiteral("Ford"), QStringLiteral("Taurus"), QStringLiteral("1995"),
                 QStringLiteral("41250"));
    f.addVehicle(QStringLiteral("Honda"), QStringLiteral("Civic"), QStringLiteral("1998"),
                 QStringLiteral("98500"));
    f.open();
    TfrmReportParams& d = *f.dialog;
    QVERIFY(f.show());
    TasksFixture::click(d.radbtnAllRecs);
    f.run();
    QCOMPARE(f.pages.pages().size(), 2);
    QCOMPARE(f.column(MarginPx + 128), QStringList{QStringLiteral("2: 2")});

    // entered on the main window meanwhile
    Table& autos = f.data->tblAuto;
    autos.append();
    autos.field(QStringLiteral("AutoMake"))->setText(QStringLiteral("Kia"));
    autos.field(QStringLiteral("AutoModel"))->setText(QStringLiteral("Rio"));
    autos.field(QStringLiteral("AutoYear"))->setText(QStringLiteral("2001"));
    autos.field(QStringLiteral("CurrentMilage"))->setText(QStringLiteral("5"));
    autos.post();

    QVERIFY(f.show());
    f.run();
    QVERIFY2(f.messages.clean(), qPrintable(f.messages.report()));
    QCOMPARE(f.previews, 2);
    QCOMPARE(f.pages.pages().size(), 3);
    QVERIFY(f.find(3, QStringLiteral("Kia")));
    QVERIFY(f.find(3, QStringLiteral("Rio")));
    // after "Total Automobiles:" (no vehicle has tasks, so nothing else stands there)
    QCOMPARE(f.column(MarginPx + 128), QStringList{QStringLiteral("3: 3")});
}

void TestReportParams::distanceFilterUsesEachVehiclesReading() {
    TasksFixture f;
    f.addVehicle(QStringLiteral("Ford"), QStringLiteral("Taurus"), QStringLiteral("1995"),
                 QStringLiteral("10000"));
    f.addVehicle(QStringLiteral("Honda"), QStringLiteral("Civic"), QStringLiteral("1998"),
                 QStringLiteral("50000"));
    f.addVehicle(QStringLiteral("Kia"), QStringLiteral("Rio"), QStringLiteral("2001"), QString());
    f.addTask(1, QStringLiteral("Ford soon"), 1000, 9800, {}, {});    // 800 to go
    f.addTask(1, QStringLiteral("Ford later"), 3000, 9800, {}, {});   // 2800 to go
    f.addTask(2, QStringLiteral("Honda soon"), 1000, 49500, {}, {});  // 500 to go
    f.addTask(2, QStringLiteral("Honda later"), 5000, 47000, {}, {}); // 2000 to go
    f.addTask(3, QStringLiteral("Kia soon"), 400, 500, {}, {});       // 900 from an empty reading
    f.open();
    TfrmReportParams& d = *f.dialog;
    QVERIFY(f.show()); // the Ford is current in the main window
    TasksFixture::click(d.radbtnMiles);
    TasksFixture::click(d.radbtnAllRecs);
    pickFromList(d.cmbboxToDoChoices, QStringLiteral("Due in 1000 miles/km"));
    f.run();
    QVERIFY2(f.messages.clean(), qPrintable(f.messages.report()));
    QCOMPARE(f.column(TaskNameLeft),
             (QStringList{QStringLiteral("1: Ford soon"), QStringLiteral("2: Honda soon"),
                          QStringLiteral("3: Kia soon")}));
    // the column shows what the filter compared
    QCOMPARE(f.column(DistanceLeft),
             (QStringList{QStringLiteral("1: 800"), QStringLiteral("2: 500"),
                          QStringLiteral("3: 900")}));
}

void TestReportParams::oneVehicleReportFollowsTheCurrentVehicle() {
    TasksFixture f;
    f.addVehicle(QStringLiteral("Ford"), QStringLiteral("Taurus"), QStringLiteral("1995"),
                 QStringLiteral("10000"));
    f.addVehicle(QStringLiteral("Honda"), QStringLiteral("Civic"), QStringLiteral("1998"),
                 QStringLiteral("50000"));
    f.addTask(1, QStringLiteral("Ford task"), 1000, 9800, {}, {});
    f.addTask(2, QStringLiteral("Honda task"), 1000, 49500, {}, {});
    f.open();
    TfrmReportParams& d = *f.dialog;
    f.data->tblAuto.last(); // the last vehicle: its cursor stands at the end
    QVERIFY(f.show());
    TasksFixture::click(d.radbtnMiles);
    pickFromList(d.cmbboxToDoChoices, QStringLiteral("Due in 1000 miles/km"));
    f.run();
    QVERIFY2(f.messages.clean(), qPrintable(f.messages.report()));
    QCOMPARE(f.column(TaskNameLeft), QStringList{QStringLiteral("1: Honda task")});
    QCOMPARE(f.column(DistanceLeft), QStringList{QStringLiteral("1: 500")});
    QCOMPARE(f.column(MarginPx + 120),
             (QStringList{QStringLiteral("1: Honda"), QStringLiteral("1: Civic"),
                          QStringLiteral("1: 1998"), QStringLiteral("1: 50000")}));
    QCOMPARE(f.current->qryTaskCurrent.param(QStringLiteral("currentmileage")).toDouble(), 50000.0);
    QVERIFY(f.data->tblAuto.eof()); // the report did not move the main window's vehicle
}

void TestReportParams::busyCursorUntilThePreviewThenClosed() {
    TasksFixture f;
    f.addVehicle(QStringLiteral("Ford"), QStringLiteral("Taurus"), QStringLiteral("1995"),
                 QStringLiteral("41250"));
    f.open();
    int busyWhileOpening = -1;
    f.current->qryTaskCurrent.hooks.afterOpen = [&](DataSet&) {
        busyWhileOpening = BusyCursor::depth();
    };
    QVERIFY(f.show());
    f.run();
    QVERIFY2(f.messages.clean(), qPrintable(f.messages.report()));
    QCOMPARE(busyWhileOpening, 1);
    QCOMPARE(f.busyDuringPreview, 0);
    QVERIFY(f.visibleDuringPreview); // closed only once the preview is over
    QVERIFY(!f.dialog->isVisible());
    QCOMPARE(f.dialog->result(), int(QDialog::Accepted));
    QCOMPARE(BusyCursor::depth(), 0);
}

void TestReportParams::unreadableTableLeavesTheDialogOpen() {
    TasksFixture f;
    f.addVehicle(QStringLiteral("Ford"), QStringLiteral("Taurus"), QStringLiteral("1995"),
                 QStringLiteral("41250"));
    f.open();
    f.sql(QStringLiteral("ALTER TABLE task_12 RENAME TO task_gone"));
    QVERIFY(f.show());
    f.messages.expect(MessageKind::Error);
    f.run();
    QVERIFY2(f.messages.clean(), qPrintable(f.messages.report()));
    QCOMPARE(f.messages.shown().size(), 1);
    QVERIFY2(f.messages.texts().constFirst().contains(QStringLiteral("task_12")),
             qPrintable(f.messages.texts().constFirst()));
    QCOMPARE(f.previews, 0);
    QVERIFY(f.dialog->isVisible());
    QCOMPARE(BusyCursor::depth(), 0);

    // another try once the table is back
    f.sql(QStringLiteral("ALTER TABLE task_gone RENAME TO task_12"));
    f.run();
    QVERIFY2(f.messages.clean(), qPrintable(f.messages.report()));
    QCOMPARE(f.previews, 1);
    QVERIFY(!f.dialog->isVisible());
}

QTEST_MAIN(TestReportParams)
#include "tst_reportparams.moc"
