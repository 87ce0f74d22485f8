#include "app/pages/AutoManagerPage.h"
#include "app/pages/PerformancePage.h"
#include "app/pages/RepairManagerPage.h"
#include "app/pages/TaskManagerPage.h"
#include "app/pages/ToDoListPage.h"
#include "dbaware/DbEdit.h"
#include "dbaware/DbGrid.h"
#include "dbaware/DbMemo.h"
#include "dbaware/DbText.h"
#include "platform/Clock.h"
#include "platform/DateText.h"
#include "platform/NumberText.h"
#include "records/OdologData.h"
#include "storage/Field.h"
#include "support/Pinned.h"
#include "support/ScriptedMessages.h"
#include "support/TempDataDir.h"
#include "widgets/DateEditButton.h"
#include "widgets/DtEdDB97.h"

#include <memory>
#include <QApplication>
#include <QClipboard>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QTabWidget>
#include <QtTest>

using namespace Qt::StringLiterals;

namespace {

// 3 June 2024, 10:00 in the morning: a task due tomorrow has 1 day to go.
const QDateTime Morning(QDate(2024, 6, 3), QTime(10, 0));

double day(const QDate& date) {
    return Clock::fromDate(date);
}

// The five pages over one data directory, in tabs of the size the main window
// gives them (its 604 x 435 client area less the 55-pixel header).
struct Pages {
    PinnedLocale locale;
    std::unique_ptr<PinnedClock> clock;
    TempDataDir dir;
    std::unique_ptr<OdologData> data;
    QTabWidget window;
    AutoManagerPage* autos = nullptr;
    TaskManagerPage* tasks = nullptr;
    RepairManagerPage* repairs = nullptr;
    ToDoListPage* toDo = nullptr;
    PerformancePage* fuel = nullptr;

    explicit Pages(const QDateTime& now = Morning)
        : clock(std::make_unique<PinnedClock>(now)) {}

    void addVehicle(double reading) {
        dir.sql(u"INSERT INTO auto_12 (AutoMake, AutoModel, AutoYear, CurrentMilage) "
                "VALUES ('Honda', 'Civic', 1995, %1)"_s.arg(reading));
    }
    // A task of vehicle 1; empty texts leave the fields empty.
    void addTask(const QString& name, const QString& every, const QString& last,
                 const QString& months = {}, const QString& lastDate = {},
                 const QString& details = {}) {
        auto value = [](const QString& v) { return v.isEmpty() ? u"NULL"_s : v; };
        dir.sql(u"INSERT INTO task_12 (TaskName, AutoID, TaskCompletedEveryMileage, "
                "LastCompletedMileage, TaskCompletedEveryTime, LastCompletedDate, TaskDetails) "
                "VALUES ('%1', 1, %2, %3, %4, %5, %6)"_s.arg(
                    name, value(every), value(last), value(months), value(lastDate),
                    details.isEmpty() ? u"NULL"_s : u"'%1'"_s.arg(details)));
    }

    void open() {
        data = std::make_unique<OdologData>(std::make_unique<Database>(dir.path()));
        window.setFont(QFont(u"Arial"_s, 8));
        autos = new AutoManagerPage(*data);
        tasks = new TaskManagerPage(*data);
        repairs = new RepairManagerPage(*data);
        toDo = new ToDoListPage(*data);
        fuel = new PerformancePage(*data);
        window.addTab(autos, u"Auto Manager"_s);
        window.addTab(tasks, u"Task Manager"_s);
        window.addTab(repairs, u"Repair Manager"_s);
        window.addTab(toDo, u"Tasks To Do List"_s);
        window.addTab(fuel, u"Auto Performance Manager"_s);
        window.resize(604, 380);
        window.show();
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));
    }

    QWidget* page(const QString& name) const {
        const QHash<QString, QWidget*> pages = {{u"auto"_s, autos},
                                                {u"task"_s, tasks},
                                                {u"repair"_s, repairs},
                                                {u"todo"_s, toDo},
                                                {u"fuel"_s, fuel}};
        return pages.value(name);
    }
    void showPage(const QString& name) {
        window.setCurrentWidget(page(name));
        QApplication::processEvents();
    }
    QWidget* control(const QString& pageName, const QString& objectName) const {
        return page(pageName)->findChild<QWidget*>(objectName);
    }

    QString taskRows() {
        Statement st(dir.db().handle(),
                     u"SELECT TaskName, TaskCompletedEveryMileage, LastCompletedMileage, "
                     "TaskCompletedEveryTime, LastCompletedDate, TaskDetails FROM task_12 "
                     "ORDER BY Taskid"_s);
        QStringList rows;
        while (st.step()) {
            QStringList row;
            for (int i = 0; i < 6; ++i)
                row << st.value(i).toString();
            rows << row.join(u'|');
        }
        return rows.join(u'\n');
    }

    // Gives the vehicle a new reading and saves it, as the vehicle page does.
    void setReading(double reading) {
        data->tblAuto.edit();
        data->tblAuto.field(u"CurrentMilage"_s)->setNumber(reading);
        data->tblAuto.post();
    }
    // Changes fields of the current task and saves it; an empty text empties the field.
    void setTask(const QList<std::pair<QString, QString>>& fields) {
        data->tblTask.edit();
        for (const auto& [name, value] : fields)
            data->tblTask.field(name)->setText(value);
        data->tblTask.post();
    }
};

bool isRed(const QWidget* box) {
    return box->palette().color(QPalette::Text) == QColor(255, 0, 0);
}

bool isBlack(const QWidget* box) {
    return box->palette().color(QPalette::Text) == QColor(0, 0, 0);
}

bool isPageControl(QWidget* w) {
    return qobject_cast<DbGrid*>(w) || qobject_cast<DbEdit*>(w) || qobject_cast<DbText*>(w) ||
           qobject_cast<DbMemo*>(w) || qobject_cast<TDateEdit97*>(w) ||
           qobject_cast<DateEditButton*>(w);
}

// The page's controls in the order of the focus chain, starting at `first`;
// a control the Tab key passes over is marked with a leading "-".
QStringList focusChain(QWidget* page, QWidget* first) {
    QStringList names;
    QWidget* w = first;
    do {
        if (page->isAncestorOf(w) && isPageControl(w)) {
            const bool stop = (w->focusPolicy() & Qt::TabFocus) && w->isEnabled();
            names << (stop ? QString() : u"-"_s) + w->accessibleName();
        }
        w = w->nextInFocusChain();
    } while (w != first);
    return names;
}

} // namespace

class TestPages : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void gridColumns_data();
    void gridColumns();
    void gridOptions_data();
    void gridOptions();
    void pickLists_data();
    void pickLists();
    void moneyShowsAsCurrency();
    void captionsAndHints_data();
    void captionsAndHints();
    void dateEditsShareOneSetUp();
    void groupBoxes_data();
    void groupBoxes();
    void fixedHeights_data();
    void fixedHeights();
    void fillingTheRest_data();
    void fillingTheRest();
    void tabOrder_data();
    void tabOrder();
    void tabKeyFollowsTheOrder();
    void toDoTypingChangesNothing_data();
    void toDoTypingChangesNothing();
    void toDoGridSharesTaskCursor();
    void projectedColumn();
    void projectedColumnFollowsFuelTasksAndVehicle();
    void distanceCue_data();
    void distanceCue();
    void daysCue_data();
    void daysCue();
    void cueFollowsShownTextOnly();
};

void TestPages::gridColumns_data() {
    QTest::addColumn<QString>("page");
    QTest::addColumn<QString>("grid");
    QTest::addColumn<QStringList>("fields");
    QTest::addColumn<QStringList>("titles");
    QTest::addColumn<QList<int>>("widths"); // 0: the field's default width
    QTest::addColumn<QList<int>>("ellipsis");

    QTest::newRow("vehicles") << u"auto"_s << u"DBGrid2"_s
                              << QStringList{u"AutoMake"_s, u"AutoModel"_s, u"AutoYear"_s,
                                             u"CurrentMilage"_s}
                              << QStringList{u"Make"_s, u"Model"_s, u"Year"_s,
                                             u"Current Odometer"_s}
                              << QList<int>{0, 0, 0, 0} << QList<int>{};
    QTest::newRow("tasks") << u"task"_s << u"DBGrid1"_s << QStringList{u"TaskName"_s}
                           << QStringList{u"Task Name"_s} << QList<int>{514} << QList<int>{0};
    QTest::newRow("repairs") << u"repair"_s << u"DBGrid3"_s
                             << QStringList{u"RepairDate"_s, u"RepairMileage"_s, u"RepairCosts"_s}
                             << QStringList{u"Repair Date"_s, u"Mileage/KM's at time of Repair"_s,
                                            u"Cost of Repair"_s}
                             << QList<int>{102, 146, 94} << QList<int>{0};
    QTest::newRow("to do") << u"todo"_s << u"dbgToDoList"_s
                           << QStringList{u"TaskName"_s, u"DUEDATE"_s, u"DUEMILES"_s,
                                          u"Projected"_s}
                           << QStringList{u"Task Name"_s, u"Due On..."_s,
                                          u"Due when Odometer reads..."_s, u"Projected"_s}
                           << QList<int>{0, 0, 0, 80} << QList<int>{};
    QTest::newRow("fuel") << u"fuel"_s << u"dbgMPG"_s
                          << QStringList{u"MPGDate"_s, u"MilesTraveled"_s, u"GallonsUsed"_s,
                                         u"CostOfGas"_s, u"OctaneLevel"_s}
                          << QStringList{u"Date"_s, u"Distance (Miles/KM)"_s,
                                         u"Amt. Fuel Used (Gal./Liters)"_s, u"Total Cost Of Fuel"_s,
                                         u"Octane Level"_s}
                          << QList<int>{52, 0, 0, 0, 0} << QList<int>{0};
}

void TestPages::gridColumns() {
    QFETCH(QString, page);
    QFETCH(QString, grid);
    QFETCH(QStringList, fields);
    QFETCH(QStringList, titles);
    QFETCH(QList<int>, widths);
    QFETCH(QList<int>, ellipsis);
    Pages p;
    p.addVehicle(10250);
    p.open();
    auto* g = qobject_cast<DbGrid*>(p.control(page, grid));
    QVERIFY(g);
    const DbGridColumns& columns = g->columns();
    QCOMPARE(columns.size(), fields.size());
    QCOMPARE(g->model()->columnCount(), int(fields.size()));
    for (int c = 0; c < int(fields.size()); ++c) {
        QCOMPARE(columns[c].fieldName, fields[c]);
        QCOMPARE(g->model()->headerData(c, Qt::Horizontal).toString(), titles[c]);
        QCOMPARE(columns[c].width, widths[c]);
        if (widths[c] > 0)
            QCOMPARE(g->columnWidth(c), widths[c]);
        else
            QVERIFY(g->columnWidth(c) > 0);
        const auto expected =
            ellipsis.contains(c) ? DbGridColumn::Ellipsis : DbGridColumn::NoButton;
        QCOMPARE(columns[c].button, expected);
    }
    QVERIFY(!g->accessibleName().isEmpty());
    // the titles are drawn in the grid's own font, never bold
    QCOMPARE(g->horizontalHeader()->font(), g->font());
    QVERIFY(!g->horizontalHeader()->highlightSections());
}

void TestPages::gridOptions_data() {
    QTest::addColumn<QString>("page");
    QTest::addColumn<QString>("grid");
    QTest::addColumn<int>("options");
    QTest::addColumn<bool>("readOnly");
    QTest::addColumn<bool>("skippedByTab");

    const int shown = int(DbGrid::defaultOptions | DbGrid::AlwaysShowSelection);
    QTest::newRow("vehicles") << u"auto"_s << u"DBGrid2"_s << shown << false << false;
    QTest::newRow("tasks") << u"task"_s << u"DBGrid1"_s << shown << false << false;
    QTest::newRow("repairs") << u"repair"_s << u"DBGrid3"_s << shown << false << false;
    QTest::newRow("fuel") << u"fuel"_s << u"dbgMPG"_s << int(DbGrid::defaultOptions) << false
                          << false;
    QTest::newRow("to do") << u"todo"_s << u"dbgToDoList"_s
                           << int(DbGrid::Titles | DbGrid::Indicator | DbGrid::ColumnResize |
                                  DbGrid::ColLines | DbGrid::RowLines | DbGrid::RowSelect |
                                  DbGrid::AlwaysShowSelection)
                           << true << true;
}

void TestPages::gridOptions() {
    QFETCH(QString, page);
    QFETCH(QString, grid);
    QFETCH(int, options);
    QFETCH(bool, readOnly);
    QFETCH(bool, skippedByTab);
    Pages p;
    p.open();
    auto* g = qobject_cast<DbGrid*>(p.control(page, grid));
    QVERIFY(g);
    QCOMPARE(int(g->options()), options);
    QCOMPARE(g->isReadOnly(), readOnly);
    QCOMPARE(g->isSkippedByTab(), skippedByTab);
    QCOMPARE(g->options().testFlag(DbGrid::Editing), !readOnly);
}

void TestPages::pickLists_data() {
    QTest::addColumn<QString>("page");
    QTest::addColumn<QString>("grid");
    QTest::addColumn<QStringList>("lists"); // one per column, entries joined by '|'

    const QStringList makes = {
        u"Acura"_s,          u"Alfa Romeo"_s, u"AM General"_s,  u"Aston Martin"_s,
        u"Audi"_s,           u"Bentley"_s,    u"BMW"_s,         u"Buick"_s,
        u"Cadillac"_s,       u"Chevrolet"_s,  u"Chrysler"_s,    u"Daihatsu"_s,
        u"Dodge"_s,          u"Eagle"_s,      u"Ferrari"_s,     u"Ford"_s,
        u"General Motors"_s, u"Geo"_s,        u"GMC"_s,         u"Honda"_s,
        u"Hyundai"_s,        u"Infiniti"_s,   u"Isuzu"_s,       u"Jaguar"_s,
        u"Jeep"_s,           u"Kia"_s,        u"Lamborghini"_s, u"Land Rover"_s,
        u"Lexus"_s,          u"Lincoln"_s,    u"Lotus"_s,       u"Mazda"_s,
        u"Mercedes-Benz"_s,  u"Mercury"_s,    u"Merkur"_s,      u"Mitsubishi"_s,
        u"Nissan"_s,         u"Oldsmobile"_s, u"Peugeot"_s,     u"Plymouth"_s,
        u"Pontiac"_s,        u"Porsche"_s,    u"Rolls-Royce"_s, u"Saab"_s,
        u"Saturn"_s,         u"Sterling"_s,   u"Subaru"_s,      u"Suzuki"_s,
        u"Toyota"_s,         u"Volkswagen"_s, u"Volvo"_s,       u"Yugo"_s,
    };
    QCOMPARE(makes.size(), 52);
    QTest::newRow("makes") << u"auto"_s << u"DBGrid2"_s
                           << QStringList{makes.join(u'|'), {}, {}, {}};
    QTest::newRow("octane") << u"fuel"_s << u"dbgMPG"_s
                            << QStringList{{}, {}, {}, {}, u"87|88|89|90|91|92|93|94"_s};
    QTest::newRow("tasks") << u"task"_s << u"DBGrid1"_s << QStringList{QString()};
    QTest::newRow("repairs") << u"repair"_s << u"DBGrid3"_s << QStringList{{}, {}, {}};
}

void TestPages::pickLists() {
    QFETCH(QString, page);
    QFETCH(QString, grid);
    QFETCH(QStringList, lists);
    Pages p;
    p.open();
    auto* g = qobject_cast<DbGrid*>(p.control(page, grid));
    QVERIFY(g);
    QCOMPARE(g->columns().size(), lists.size());
    for (int c = 0; c < int(lists.size()); ++c)
        QCOMPARE(g->columns()[c].pickList.join(u'|'), lists[c]);
    if (grid == u"DBGrid2"_s)
        QCOMPARE(AutoManagerPage::makes(), g->columns()[0].pickList);
}

void TestPages::moneyShowsAsCurrency() {
    Pages p;
    p.addVehicle(10250);
    p.dir.sql(u"INSERT INTO repair_12 (RepairDate, AutoID, RepairMileage, RepairCosts) "
              "VALUES (%1, 1, 67500, 845.2)"_s.arg(day(QDate(2024, 7, 7))));
    p.dir.sql(u"INSERT INTO mpg_12 (Autoid, MPGDate, MilesTraveled, GallonsUsed, CostOfGas, "
              "OctaneLevel, MPG, CostPerMile, CostPerGallon) "
              "VALUES (1, %1, 310, 9.5, 12.35, 87, 32.631578947, 0.039838709, 1.3)"_s.arg(
                  day(QDate(2024, 6, 1))));
    p.open();
    const QAbstractItemModel* repairs = p.repairs->DBGrid3->model();
    QCOMPARE(repairs->index(0, 0).data().toString(), u"7/7/24"_s);
    QCOMPARE(repairs->index(0, 2).data().toString(), u"$845.20"_s);
    const QAbstractItemModel* fuel = p.fuel->dbgMPG->model();
    QCOMPARE(fuel->index(0, 3).data().toString(), u"$12.35"_s);
    QCOMPARE(fuel->index(0, 4).data().toString(), u"87"_s);
    QCOMPARE(p.fuel->dedMPG->text(), u"32.63"_s);
    QCOMPARE(p.fuel->dedCostPerMile->text(), u"$0.04"_s);
    QCOMPARE(p.fuel->dedCostPerGallon->text(), u"$1.30"_s);
}

void TestPages::captionsAndHints_data() {
    QTest::addColumn<QString>("page");
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("caption"); // the accessible name and, when captioned, the label
    QTest::addColumn<bool>("captioned");
    QTest::addColumn<int>("width"); // 0: not fixed
    QTest::addColumn<QString>("hint");
    QTest::addColumn<bool>("tooltip");
    QTest::addColumn<QString>("after");

    auto row = [](const char* name, const char* page, const char* control, const char16_t* caption,
                  bool captioned, int width, const char16_t* hint, bool tooltip,
                  const char16_t* after = u"") {
        QTest::newRow(name) << QString::fromLatin1(page) << QString::fromLatin1(control)
                            << QString::fromUtf16(caption) << captioned << width
                            << QString::fromUtf16(hint) << tooltip << QString::fromUtf16(after);
    };
    row("ownership", "auto", "dedCurrentDate", u"Date of Ownership", true, 121,
        u"Please enter the Date of Ownership for the Automobile", false);
    row("inspected", "auto", "dedStateInsCompleted", u"Inspection Completed on", true, 121,
        u"Please enter the Automobile's Last Inspection Date", false);
    row("inspection due", "auto", "dedStateInsDue", u"Inspection Due on", true, 121,
        u"Please enter the Automobile's Next Inspection Due Date", false);
    row("plate", "auto", "dedLicesnePlate", u"License Plate/Tag #", true, 121,
        u"Please enter the Automobile's License/Tag #", true);
    row("vin", "auto", "dedVIN", u"Vehicle ID # (VIN)", true, 201,
        u"Please enter the Automobile's VIN", true);
    row("auto details", "auto", "dbmAutoDetails", u"Automobile Details", true, 0,
        u"Please enter any Automobile Details", true);
    row("every mileage", "task", "dedTaskCompletedEveryMileage", u"Task Completed Every", true, 73,
        u"Please enter the # of Miles/KM's before this Task needs to be completed normally", true,
        u"(Miles/KM)");
    row("last mileage", "task", "dedLastCompletedMileage", u"Task Last Completed at", true, 73,
        u"Please enter the Odometer reading when this Task was last completed", true,
        u"(Miles/KM)");
    row("every months", "task", "dedTaskCompletedEveryTime", u"Task Completed Every", true, 49,
        u"Please enter the # of Months before this Task needs to be completed normally", true,
        u"(Months)");
    row("last date", "task", "dedLastCompletedDate", u"Task Last Completed on", true, 121,
        u"Please enter the Date this Task was last completed", false);
    row("task details", "task", "dbmTaskDetails", u"Task Details", true, 0,
        u"Please enter any Task Details", true);
    row("repair details", "repair", "dbmRepairDetails", u"Repair Details", true, 0,
        u"Please enter any Repair Details", false);
    row("to do every mileage", "todo", "dedTaskCompletedEveryMileage", u"Task Completed Every",
        true, 73, u"", false, u"(Miles/KM)");
    row("to do last mileage", "todo", "dedLastCompletedMileage", u"Task Last Completed at", true,
        73, u"", false, u"(Miles/KM)");
    row("to do every months", "todo", "dedTaskCompletedEveryTime", u"Task Completed Every", true,
        49, u"", false, u"(Months)");
    row("to do last date", "todo", "dedLastCompletedDate", u"Last Completed Date", true, 73, u"",
        false);
    row("distance to go", "todo", "dedMilesToGo", u"Distance to go: (Miles/KM)", true, 73, u"",
        false);
    row("days to go", "todo", "dedDaysToGo", u"Days to go:", true, 73, u"", false);
    row("to do details", "todo", "dbmTaskDetails", u"Task Details", false, 0, u"", false);
    row("mpg", "fuel", "dedMPG", u"Miles/KM per Gallon/Liter", true, 81, u"", false);
    row("cost per mile", "fuel", "dedCostPerMile", u"Cost per Mile/KM", true, 81, u"", false);
    row("cost per gallon", "fuel", "dedCostPerGallon", u"Cost per Gallon/Liter", true, 81, u"",
        false);
}

void TestPages::captionsAndHints() {
    QFETCH(QString, page);
    QFETCH(QString, control);
    QFETCH(QString, caption);
    QFETCH(bool, captioned);
    QFETCH(int, width);
    QFETCH(QString, hint);
    QFETCH(bool, tooltip);
    QFETCH(QString, after);
    Pages p;
    p.addVehicle(10250);
    p.open();
    p.showPage(page);
    QWidget* w = p.control(page, control);
    QVERIFY(w);
    QCOMPARE(w->accessibleName(), caption);
    QLabel* label = nullptr;
    const QList<QLabel*> labels = p.page(page)->findChildren<QLabel*>();
    for (QLabel* l : labels) {
        if (l->buddy() == w)
            label = l;
    }
    QCOMPARE(label != nullptr, captioned);
    if (label) {
        QCOMPARE(label->text(), caption);
        // the caption is above or left of its box, and not cut off
        QVERIFY(label->geometry().bottom() <= w->geometry().top() ||
                label->geometry().right() <= w->geometry().left());
        QVERIFY(label->width() >= label->sizeHint().width());
    }
    if (width > 0) {
        QCOMPARE(w->minimumWidth(), width);
        QCOMPARE(w->maximumWidth(), width);
        QCOMPARE(w->width(), width);
    }
    QCOMPARE(w->statusTip(), hint);
    QCOMPARE(w->accessibleDescription(), hint);
    QCOMPARE(w->toolTip(), tooltip ? hint : QString());
    if (!after.isEmpty()) {
        const QList<QLabel*> inGroup = w->parentWidget()->findChildren<QLabel*>();
        bool found = false;
        for (const QLabel* l : inGroup) {
            const QRect r = l->geometry();
            found = found || (l->text() == after && r.left() > w->geometry().right() &&
                              r.top() < w->geometry().bottom() && r.bottom() > w->geometry().top());
        }
        QVERIFY2(found, qPrintable(after));
    }
}

void TestPages::dateEditsShareOneSetUp() {
    Pages p;
    p.open();
    const QList<TDbDateEdit97*> edits = {p.autos->dedCurrentDate, p.autos->dedStateInsCompleted,
                                         p.autos->dedStateInsDue, p.tasks->dedLastCompletedDate};
    const TDateOptions options = TDateOptions(TDateOption::doButtonTabStop) |
                                 TDateOption::doCanClear | TDateOption::doCanPopup |
                                 TDateOption::doIsMasked;
    const QStringList days = {u"Mo"_s, u"Tu"_s, u"We"_s, u"Th"_s, u"Fr"_s, u"Sa"_s, u"Su"_s};
    const QStringList months = {u"January"_s,   u"February"_s, u"March"_s,    u"April"_s,
                                u"May"_s,       u"June"_s,     u"July"_s,     u"August"_s,
                                u"September"_s, u"October"_s,  u"November"_s, u"December"_s};
    const QStringList fields = {u"CurrentDate"_s, u"StateInsCompleted"_s, u"StateInsDue"_s,
                                u"LastCompletedDate"_s};
    for (int i = 0; i < int(edits.size()); ++i) {
        TDbDateEdit97* e = edits[i];
        QCOMPARE(e->dataField(), fields[i]);
        QCOMPARE(e->options(), options);
        QCOMPARE(e->size(), QSize(121, 22));
        QCOMPARE(e->colorCalendar()->colorValid(), QColor(Qt::blue));
        for (int d = 1; d <= 7; ++d)
            QCOMPARE(e->dayNames()->name(d), days[d - 1]);
        for (int m = 1; m <= 12; ++m)
            QCOMPARE(e->monthNames()->name(m), months[m - 1]);
        QVERIFY(e->clearButton());
        QVERIFY(e->popupButton()->isEnabled());
    }
    QCOMPARE(p.autos->dedCurrentDate->dataSource(), &p.data->ds_tblAuto);
    QCOMPARE(p.tasks->dedLastCompletedDate->dataSource(), &p.data->ds_tblTask);
}

void TestPages::groupBoxes_data() {
    QTest::addColumn<QString>("page");
    QTest::addColumn<QStringList>("titles");
    QTest::addColumn<QList<int>>("widths");
    QTest::addColumn<QStringList>("contents"); // per group box, its boxes joined by ','

    QTest::newRow("tasks") << u"task"_s
                           << QStringList{u"Task Due by Distance Details"_s,
                                          u"Task Due by Time Details"_s}
                           << QList<int>{192, 192}
                           << QStringList{u"dedTaskCompletedEveryMileage,dedLastCompletedMileage"_s,
                                          u"dedTaskCompletedEveryTime,dedLastCompletedDate"_s};
    QTest::newRow("to do") << u"todo"_s
                           << QStringList{u"Task Due by Distance Details"_s,
                                          u"Task Due by Time Details"_s,
                                          u"Remaining Distance/Time Amounts"_s}
                           << QList<int>{168, 160, 240}
                           << QStringList{u"dedTaskCompletedEveryMileage,dedLastCompletedMileage"_s,
                                          u"dedTaskCompletedEveryTime,dedLastCompletedDate"_s,
                                          u"dedMilesToGo,dedDaysToGo"_s};
    QTest::newRow("fuel") << u"fuel"_s << QStringList{u"Auto Performance Calculations"_s}
                          << QList<int>{0}
                          << QStringList{u"dedMPG,dedCostPerMile,dedCostPerGallon"_s};
}

void TestPages::groupBoxes() {
    QFETCH(QString, page);
    QFETCH(QStringList, titles);
    QFETCH(QList<int>, widths);
    QFETCH(QStringList, contents);
    Pages p;
    p.open();
    p.showPage(page);
    const QList<QGroupBox*> groups = p.page(page)->findChildren<QGroupBox*>();
    QCOMPARE(groups.size(), titles.size());
    int right = -1;
    for (int g = 0; g < int(titles.size()); ++g) {
        QGroupBox* group = groups[g];
        QCOMPARE(group->title(), titles[g]);
        if (widths[g] > 0)
            QCOMPARE(group->width(), widths[g]);
        // side by side, in order
        QVERIFY(group->x() > right);
        right = group->geometry().right();
        int bottom = -1;
        for (const QString& name : contents[g].split(u',')) {
            QWidget* box = p.control(page, name);
            QVERIFY2(box, qPrintable(name));
            QVERIFY(group->isAncestorOf(box));
            // one under the other, inside the group box
            QVERIFY(box->y() > bottom);
            bottom = box->geometry().bottom();
            QVERIFY(group->rect().contains(box->mapTo(group, box->rect().bottomRight())));
        }
    }
}

void TestPages::fixedHeights_data() {
    QTest::addColumn<QString>("page");
    QTest::addColumn<QString>("control");
    QTest::addColumn<int>("height");

    QTest::newRow("vehicle grid") << u"auto"_s << u"DBGrid2"_s << 97;
    QTest::newRow("vehicle details") << u"auto"_s << u"pnlAutoDetails"_s << 112;
    QTest::newRow("task grid") << u"task"_s << u"DBGrid1"_s << 97;
    QTest::newRow("task group boxes") << u"task"_s << u"pnlTaskGroups"_s << 112;
    QTest::newRow("repair grid") << u"repair"_s << u"DBGrid3"_s << 209;
    QTest::newRow("to-do grid") << u"todo"_s << u"dbgToDoList"_s << 137;
    QTest::newRow("fuel grid") << u"fuel"_s << u"dbgMPG"_s << 199;
    QTest::newRow("fuel results") << u"fuel"_s << u"grpAutoPerformanceCalculations"_s << 105;
}

void TestPages::fixedHeights() {
    QFETCH(QString, page);
    QFETCH(QString, control);
    QFETCH(int, height);
    Pages p;
    p.open();
    p.showPage(page);
    QWidget* w = p.control(page, control);
    QVERIFY(w);
    QCOMPARE(w->minimumHeight(), height);
    QCOMPARE(w->maximumHeight(), height);
    QCOMPARE(w->height(), height);
    // across the whole page
    QCOMPARE(w->width(), p.page(page)->width());
}

void TestPages::fillingTheRest_data() {
    QTest::addColumn<QString>("page");
    QTest::addColumn<QString>("control");

    QTest::newRow("vehicle details") << u"auto"_s << u"dbmAutoDetails"_s;
    QTest::newRow("task details") << u"task"_s << u"dbmTaskDetails"_s;
    QTest::newRow("repair details") << u"repair"_s << u"dbmRepairDetails"_s;
    QTest::newRow("to-do details") << u"todo"_s << u"dbmTaskDetails"_s;
    QTest::newRow("fuel results at the bottom") << u"fuel"_s << u"grpAutoPerformanceCalculations"_s;
}

void TestPages::fillingTheRest() {
    QFETCH(QString, page);
    QFETCH(QString, control);
    Pages p;
    p.open();
    p.showPage(page);
    QWidget* w = p.control(page, control);
    QVERIFY(w);
    QCOMPARE(w->geometry().bottom(), p.page(page)->height() - 1);
    QCOMPARE(w->width(), p.page(page)->width());
    // a taller page gives the filling control the extra height
    const int before = w->height();
    const int top = w->y();
    p.window.resize(604, 480);
    QApplication::processEvents();
    QCOMPARE(w->geometry().bottom(), p.page(page)->height() - 1);
    if (qobject_cast<DbMemo*>(w)) {
        QCOMPARE(w->height(), before + 100);
        QCOMPARE(w->y(), top);
    } else {
        QCOMPARE(w->height(), before);
    }
}

void TestPages::tabOrder_data() {
    QTest::addColumn<QString>("page");
    QTest::addColumn<QString>("first");
    QTest::addColumn<QStringList>("order"); // "-": passed over by Tab

    QTest::newRow("vehicles")
        << u"auto"_s << u"DBGrid2"_s
        << QStringList{
               u"Automobiles"_s,       u"Date of Ownership"_s,       u"Clear date"_s,
               u"Open calendar"_s,     u"Inspection Completed on"_s, u"Clear date"_s,
               u"Open calendar"_s,     u"Inspection Due on"_s,       u"Clear date"_s,
               u"Open calendar"_s,     u"License Plate/Tag #"_s,     u"Vehicle ID # (VIN)"_s,
               u"Automobile Details"_s};
    QTest::newRow("tasks") << u"task"_s << u"DBGrid1"_s
                           << QStringList{u"Tasks"_s,
                                          u"Task Completed Every"_s,
                                          u"Task Last Completed at"_s,
                                          u"Task Completed Every"_s,
                                          u"Task Last Completed on"_s,
                                          u"Clear date"_s,
                                          u"Open calendar"_s,
                                          u"Task Details"_s};
    QTest::newRow("repairs") << u"repair"_s << u"DBGrid3"_s
                             << QStringList{u"Repairs"_s, u"Repair Details"_s};
    QTest::newRow("to do") << u"todo"_s << u"dbgToDoList"_s
                           << QStringList{u"-Tasks To Do List"_s,
                                          u"-Task Completed Every"_s,
                                          u"-Task Last Completed at"_s,
                                          u"-Task Completed Every"_s,
                                          u"-Last Completed Date"_s,
                                          u"-Distance to go: (Miles/KM)"_s,
                                          u"-Days to go:"_s,
                                          u"Task Details"_s};
    QTest::newRow("fuel") << u"fuel"_s << u"dbgMPG"_s
                          << QStringList{u"MPG/KPL Entries"_s, u"Miles/KM per Gallon/Liter"_s,
                                         u"Cost per Mile/KM"_s, u"Cost per Gallon/Liter"_s};
}

void TestPages::tabOrder() {
    QFETCH(QString, page);
    QFETCH(QString, first);
    QFETCH(QStringList, order);
    Pages p;
    p.open();
    QCOMPARE(focusChain(p.page(page), p.control(page, first)), order);
}

// Tab pressed on the task page walks its boxes, the date edit's buttons and on
// into the memo.
void TestPages::tabKeyFollowsTheOrder() {
    ScriptedMessages messages;
    Pages p;
    p.addVehicle(10250);
    p.addTask(u"Oil Change"_s, u"3000"_s, u"30000"_s);
    p.open();
    p.showPage(u"task"_s);
    p.tasks->dedTaskCompletedEveryMileage->setFocus(Qt::TabFocusReason);
    QStringList visited;
    for (int i = 0; i < 6; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        visited << QApplication::focusWidget()->accessibleName();
    }
    QCOMPARE(visited, (QStringList{u"Task Last Completed at"_s, u"Task Completed Every"_s,
                                   u"Task Last Completed on"_s, u"Clear date"_s, u"Open calendar"_s,
                                   u"Task Details"_s}));
    QCOMPARE(QApplication::focusWidget(), p.tasks->dbmTaskDetails);
    QVERIFY2(messages.clean(), qPrintable(messages.report()));
}

void TestPages::toDoTypingChangesNothing_data() {
    QTest::addColumn<QString>("control");

    for (const char* name :
         {"dbgToDoList", "dedTaskCompletedEveryMileage", "dedLastCompletedMileage",
          "dedTaskCompletedEveryTime", "dedLastCompletedDate", "dedMilesToGo", "dedDaysToGo",
          "dbmTaskDetails"})
        QTest::newRow(name) << QString::fromLatin1(name);
}

void TestPages::toDoTypingChangesNothing() {
    QFETCH(QString, control);
    ScriptedMessages messages;
    Pages p;
    p.addVehicle(32000);
    p.addTask(u"Oil Change"_s, u"3000"_s, u"30000"_s, u"3"_s,
              QString::number(day(QDate(2024, 5, 1))), u"5W-30"_s);
    p.addTask(u"Tire Rotation"_s, u"6000"_s, u"28000"_s, {}, {}, u"front to back"_s);
    p.open();
    p.showPage(u"todo"_s);
    const QString stored = p.taskRows();
    QWidget* w = p.control(u"todo"_s, control);
    QVERIFY(w);
    p.data->tblTask.last();
    const QString shown = w->property("text").toString() + w->property("plainText").toString();
    QApplication::clipboard()->setText(u"99"_s);
    w->setFocus(Qt::MouseFocusReason);
    QVERIFY(w->hasFocus());

    QTest::keyClicks(w, u"12a x"_s);
    for (Qt::Key key : {Qt::Key_Backspace, Qt::Key_Delete, Qt::Key_Return, Qt::Key_Insert,
                        Qt::Key_F2, Qt::Key_Down, Qt::Key_Space})
        QTest::keyClick(QApplication::focusWidget(), key);
    QTest::keyClicks(QApplication::focusWidget(), u"7"_s);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Delete, Qt::ControlModifier);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_V, Qt::ControlModifier);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_X, Qt::ControlModifier);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QApplication::processEvents();

    QCOMPARE(p.data->tblTask.state(), DataSetState::Browse);
    QCOMPARE(p.data->tblTask.rowCount(), 2);
    QCOMPARE(p.data->tblTask.currentRow(), 1);
    QCOMPARE(w->property("text").toString() + w->property("plainText").toString(), shown);
    QCOMPARE(p.toDo->dbgToDoList->cellEditor(), nullptr);
    QCOMPARE(p.taskRows(), stored);
    QVERIFY2(messages.clean(), qPrintable(messages.report()));
}

void TestPages::toDoGridSharesTaskCursor() {
    Pages p;
    p.addVehicle(32000);
    p.addTask(u"Oil Change"_s, u"3000"_s, u"30000"_s, {}, {}, u"5W-30"_s);
    p.addTask(u"Tire Rotation"_s, u"6000"_s, u"28000"_s, {}, {}, u"front to back"_s);
    p.addTask(u"Timing Belt"_s, u"60000"_s, u"1000"_s, {}, {}, u"belt and pump"_s);
    p.open();
    p.showPage(u"todo"_s);
    DbGrid* grid = p.toDo->dbgToDoList;
    QCOMPARE(grid->model()->rowCount(), 3);
    const QRect cell = grid->visualRect(grid->model()->index(2, 0));
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
    QCOMPARE(p.data->tblTask.currentRow(), 2);
    QCOMPARE(p.data->tblTask.field(u"TaskName"_s)->text(), u"Timing Belt"_s);
    // the whole row is selected, and the boxes and the memo show that task
    QVERIFY(grid->selectionModel()->isRowSelected(2, {}));
    QCOMPARE(p.toDo->dedTaskCompletedEveryMileage->text(), u"60000"_s);
    QCOMPARE(p.toDo->dedMilesToGo->text(), u"29000"_s);
    QCOMPARE(p.toDo->dbmTaskDetails->toPlainText(), u"belt and pump"_s);
    // the task page shows the same task
    QCOMPARE(p.tasks->DBGrid1->currentIndex().row(), 2);
    QCOMPARE(p.tasks->dedTaskCompletedEveryMileage->text(), u"60000"_s);
    QCOMPARE(p.tasks->dbmTaskDetails->toPlainText(), u"belt and pump"_s);
    // and a task made current elsewhere is selected here
    p.data->tblTask.moveTo(1);
    QCOMPARE(grid->currentIndex().row(), 1);
    QCOMPARE(p.toDo->dbmTaskDetails->toPlainText(), u"front to back"_s);
}

// The vehicle is driven 45 a day (450 every ten days up to today); the
// projected column shows when its tasks due by distance fall due.
namespace {
void addSteadyFuel(Pages& p, int vehicle = 1) {
    for (int ago = 80; ago >= 0; ago -= 10)
        p.dir.sql(u"INSERT INTO mpg_12 (Autoid, MPGDate, MilesTraveled) VALUES (%1, %2, 450)"_s
                      .arg(vehicle)
                      .arg(day(Morning.date()) - ago));
}

QString cell(DbGrid* grid, int row, int role = Qt::DisplayRole) {
    return grid->model()->data(grid->model()->index(row, 3), role).toString();
}

QString dateIn(int days) {
    return DateText::dateToText(day(Morning.date()) + days);
}
} // namespace

void TestPages::projectedColumn() {
    Pages p;
    p.addVehicle(32000);
    p.addTask(u"Oil Change"_s, u"3000"_s, u"30000"_s);  // 1000 to go: 22.2 days
    p.addTask(u"Wipers"_s, {}, {}, u"6"_s, u"45000"_s); // by time only
    p.addTask(u"Brakes"_s, u"1000"_s, u"30000"_s);      // passed
    p.addTask(u"Filter"_s, u"450"_s, u"31550"_s);       // 0 to go: due now
    addSteadyFuel(p);
    p.open();
    p.showPage(u"todo"_s);
    DbGrid* grid = p.toDo->dbgToDoList;
    QCOMPARE(grid->model()->headerData(3, Qt::Horizontal).toString(), u"Projected"_s);
    QCOMPARE(cell(grid, 0), dateIn(23));
    QCOMPARE(cell(grid, 0, Qt::ToolTipRole),
             u"At 45 Miles/KM a day (4050 Miles/KM in the last 90 days): 1000 Miles/KM to go in "
             "23 days."_s);
    QCOMPARE(cell(grid, 1), QString());
    QCOMPARE(cell(grid, 1, Qt::ToolTipRole), u"Not due by distance."_s);
    QCOMPARE(cell(grid, 2), QString());
    QCOMPARE(cell(grid, 2, Qt::ToolTipRole), u"Already due by distance."_s);
    QCOMPARE(cell(grid, 3), QString());
    QCOMPARE(cell(grid, 3, Qt::ToolTipRole), u"Already due by distance."_s);
    // read-only, and drawn as the grid shows the other columns
    QVERIFY(!(grid->model()->flags(grid->model()->index(0, 3)) & Qt::ItemIsEditable));
    QVERIFY(grid->columnWidth(3) > 0);
    QVERIFY(grid->visualRect(grid->model()->index(0, 3)).isValid());
}

void TestPages::projectedColumnFollowsFuelTasksAndVehicle() {
    Pages p;
    p.addVehicle(32000);
    p.addVehicle(5000);
    p.addTask(u"Oil Change"_s, u"3000"_s, u"30000"_s); // 1000 to go
    p.dir.sql(u"INSERT INTO task_12 (TaskName, AutoID, TaskCompletedEveryMileage, "
              "LastCompletedMileage) VALUES ('Oil Change', 2, 3000, 4000)"_s);
    addSteadyFuel(p);
    p.open();
    p.showPage(u"todo"_s);
    DbGrid* grid = p.toDo->dbgToDoList;
    QCOMPARE(cell(grid, 0), dateIn(23));
    // drawing the rows again reads nothing (the column is in view, so it is drawn)
    QVERIFY(grid->viewport()->rect().intersects(grid->visualRect(grid->model()->index(0, 3))));
    const int readings = p.toDo->paceReadings();
    for (int i = 0; i < 3; ++i) {
        grid->viewport()->repaint();
        QCOMPARE(cell(grid, 0), dateIn(23));
    }
    QCOMPARE(p.toDo->paceReadings(), readings);

    // a fuel entry saved today: 4950 in 90 days is 55 a day, 1000 to go in 18.2 days
    p.data->tblMPG.append();
    p.data->tblMPG.field(u"MPGDate"_s)->setDate(day(Morning.date()));
    p.data->tblMPG.field(u"MilesTraveled"_s)->setText(u"900"_s);
    p.data->tblMPG.post();
    QCOMPARE(cell(grid, 0), dateIn(19));
    QCOMPARE(p.toDo->paceReadings(), readings + 1);

    // the task changes: 2000 to go in 36.4 days
    p.setTask({{u"LastCompletedMileage"_s, u"31000"_s}});
    QCOMPARE(cell(grid, 0), dateIn(37));

    // the other vehicle has no fuel entries
    p.data->tblAuto.next();
    QCOMPARE(p.data->tblTask.field(u"MilesToGo"_s)->text(), u"2000"_s);
    QCOMPARE(cell(grid, 0), QString());
    QCOMPARE(cell(grid, 0, Qt::ToolTipRole), u"Fewer than two fuel entries: no projection."_s);
    // and the first one's pace is read again on the way back
    p.data->tblAuto.prior();
    QCOMPARE(cell(grid, 0), dateIn(37));

    // deleting its fuel entries one by one leaves it without a projection
    while (!p.data->tblMPG.isEmpty())
        p.data->tblMPG.remove();
    QCOMPARE(cell(grid, 0), QString());
}

// The task falls due when the odometer reads 33000; the page opens with the
// reading at 32000 (1000 to go, black) and then the reading or the interval changes.
void TestPages::distanceCue_data() {
    QTest::addColumn<double>("reading");
    QTest::addColumn<QString>("every");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("red");

    QTest::newRow("500 to go") << 32500.0 << u"3000"_s << u"500"_s << false;
    QTest::newRow("due now") << 33000.0 << u"3000"_s << u"0"_s << true;
    QTest::newRow("0.1 to go") << 32999.9 << u"3000"_s << u"0.1"_s << false;
    QTest::newRow("a quarter to go") << 32999.75 << u"3000"_s << u"0.25"_s << false;
    QTest::newRow("passed") << 33100.0 << u"3000"_s << u"-100"_s << true;
    QTest::newRow("no interval") << 32000.0 << QString() << QString(u""_s) << true;
    QTest::newRow("interval 0") << 30000.0 << u"0"_s << u"0"_s << true;
}

void TestPages::distanceCue() {
    QFETCH(double, reading);
    QFETCH(QString, every);
    QFETCH(QString, text);
    QFETCH(bool, red);
    ScriptedMessages messages;
    Pages p;
    p.addVehicle(32000);
    p.addTask(u"Oil Change"_s, u"3000"_s, u"30000"_s);
    p.open();
    DbText* box = p.toDo->dedMilesToGo;
    QVERIFY(box->isBold());
    QCOMPARE(box->text(), u"1000"_s);
    QVERIFY(isBlack(box));

    if (every != u"3000"_s)
        p.setTask({{u"TaskCompletedEveryMileage"_s, every}});
    if (reading != 32000.0)
        p.setReading(reading);
    QCOMPARE(box->text(), text);
    QCOMPARE(isRed(box), red);
    QCOMPARE(isBlack(box), !red);
    QVERIFY2(messages.clean(), qPrintable(messages.report()));
}

// The page opens at 10:00 with the task due in 10 days (black); then its last
// completion, its interval or the time of day changes.
void TestPages::daysCue_data() {
    QTest::addColumn<QTime>("time");
    QTest::addColumn<QDate>("lastCompleted"); // null: emptied
    QTest::addColumn<QString>("months");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("red");

    const QDate today(2024, 6, 3);
    QTest::newRow("tomorrow, morning")
        << QTime(10, 0) << today.addDays(1 - 30) << u"1"_s << u"1"_s << false;
    QTest::newRow("tomorrow, afternoon")
        << QTime(12, 1) << today.addDays(1 - 30) << u"1"_s << u"0"_s << true;
    QTest::newRow("today, morning") << QTime(10, 0) << today << u"0"_s << u"0"_s << true;
    QTest::newRow("today, afternoon") << QTime(12, 1) << today << u"0"_s << u"-1"_s << true;
    QTest::newRow("in 90 days") << QTime(10, 0) << today << u"3"_s << u"90"_s << false;
    QTest::newRow("no last completion") << QTime(10, 0) << QDate() << u"6"_s << u""_s << true;
}

void TestPages::daysCue() {
    QFETCH(QTime, time);
    QFETCH(QDate, lastCompleted);
    QFETCH(QString, months);
    QFETCH(QString, text);
    QFETCH(bool, red);
    ScriptedMessages messages;
    Pages p(Morning);
    p.addVehicle(32000);
    p.addTask(u"Inspection"_s, {}, {}, u"1"_s,
              QString::number(day(Morning.date().addDays(10 - 30))));
    p.open();
    DbText* box = p.toDo->dedDaysToGo;
    QVERIFY(box->isBold());
    QCOMPARE(box->text(), u"10"_s);
    QVERIFY(isBlack(box));

    p.clock.reset();
    p.clock = std::make_unique<PinnedClock>(QDateTime(Morning.date(), time));
    p.setTask({{u"TaskCompletedEveryTime"_s, months},
               {u"LastCompletedDate"_s,
                lastCompleted.isNull() ? QString() : lastCompleted.toString(u"M/d/yy"_s)}});
    QCOMPARE(box->text(), text);
    QCOMPARE(isRed(box), red);
    QCOMPARE(isBlack(box), !red);
    QVERIFY2(messages.clean(), qPrintable(messages.report()));
}

// The colour is worked out only when the shown text changes: a box that has
// shown nothing since the page was made keeps its black, although an empty
// value counts as nothing left to go.
void TestPages::cueFollowsShownTextOnly() {
    Pages p;
    p.addVehicle(32000);
    p.addTask(u"Wipers"_s, {}, {});
    p.addTask(u"Oil Change"_s, u"3000"_s, u"29000"_s); // due now
    p.addTask(u"Brakes"_s, {}, {});
    p.addTask(u"Tire Rotation"_s, u"6000"_s, u"26500"_s); // 500 to go
    p.open();
    DbText* miles = p.toDo->dedMilesToGo;
    DbText* days = p.toDo->dedDaysToGo;
    QCOMPARE(miles->text(), QString());
    QVERIFY(isBlack(miles));
    QVERIFY(isBlack(days));

    p.data->tblTask.moveTo(1);
    QCOMPARE(miles->text(), u"0"_s);
    QVERIFY(isRed(miles));
    p.data->tblTask.moveTo(2);
    QCOMPARE(miles->text(), QString());
    QVERIFY(isRed(miles));
    p.data->tblTask.moveTo(3);
    QCOMPARE(miles->text(), u"500"_s);
    QVERIFY(isBlack(miles));
    p.data->tblTask.moveTo(0);
    QCOMPARE(miles->text(), QString());
    QVERIFY(isRed(miles));
    // the days box has shown nothing all along
    QCOMPARE(days->text(), QString());
    QVERIFY(isBlack(days));
}

QTEST_MAIN(TestPages)
#include "tst_pages.moc"
