#include "dbaware/DbEdit.h"
#include "dbaware/DbFieldFocus.h"
#include "dbaware/DbGrid.h"
#include "dbaware/DbGridModel.h"
#include "platform/OdologError.h"
#include "storage/Table.h"
#include "support/Pinned.h"
#include "support/ScriptedMessages.h"
#include "support/TempDataDir.h"

#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QToolButton>
#include <QtTest>
#include <QVBoxLayout>

namespace {

const QStringList makes = {QStringLiteral("Acura"), QStringLiteral("Alfa Romeo"),
                           QStringLiteral("AM General")};

// A vehicle grid as on the vehicle page, with an edit box below it, over two vehicles.
struct Fixture {
    PinnedLocale locale;
    TempDataDir dir;
    Table tblAuto{dir.db(), Schema::autoTable(), QStringLiteral("tblAuto")};
    DataSource ds{&tblAuto};
    QWidget window;
    DbGrid* grid = new DbGrid(&window);
    DbEdit* vin = new DbEdit(&window);

    Fixture() {
        dir.sql(QStringLiteral("INSERT INTO auto_12 (AutoMake, AutoModel, AutoYear, CurrentMilage) "
                               "VALUES ('Honda','Civic',1995,10250), ('Ford','Taurus',1998,2)"));
        tblAuto.open();
        auto* layout = new QVBoxLayout(&window);
        layout->addWidget(grid);
        layout->addWidget(vin);
        grid->setAccessibleName(QStringLiteral("Automobiles"));
        grid->setColumns({
            {QStringLiteral("AutoMake"), QStringLiteral("Make"), 0, makes},
            {QStringLiteral("AutoModel"), QStringLiteral("Model"), 0, {}, DbGridColumn::Ellipsis},
            {QStringLiteral("AutoYear"), QStringLiteral("Year"), 34, {}},
            {QStringLiteral("CurrentMilage"), QStringLiteral("Current Odometer"), 0, {}},
        });
        grid->setDataSource(&ds);
        vin->setDataSource(&ds);
        vin->setFieldName(QStringLiteral("VIN"));
        window.resize(600, 300);
        window.show();
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        grid->setFocus(Qt::TabFocusReason);
        QVERIFY(grid->hasFocus());
    }
    int stored() { return dir.scalar(QStringLiteral("SELECT COUNT(*) FROM auto_12")).toInt(); }
    QString cell(int row, int column) {
        return grid->model()->index(row, column).data().toString();
    }
};

// Keys go where the focus is, as they do for a user (the grid, or its cell editor).
void press(Qt::Key key, Qt::KeyboardModifiers mods = Qt::NoModifier) {
    QTest::keyClick(QApplication::focusWidget(), key, mods);
}

void type(const QString& text) {
    for (QChar c : text)
        QTest::keyClick(QApplication::focusWidget(), c.toLatin1());
}

void clickCell(DbGrid* grid, int row, int column) {
    const QRect r = grid->visualRect(grid->model()->index(row, column));
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, r.center());
}

} // namespace

class TestGrid : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void showsRowsAndTitles();
    void followsDataSetBothWays();
    void insertKeyStartsRow();
    void downOnLastRowAppends();
    void untouchedNewRowIsDropped_data();
    void untouchedNewRowIsDropped();
    void changedRowIsPostedOnLeaving();
    void ctrlDeleteAsks_data();
    void ctrlDeleteAsks();
    void tabMovesBetweenCells();
    void typingStartsEditState();
    void everyTypedKeyReachesTheRow();
    void readOnlyGridRefusesEdits();
    void pickListOffersEntries();
    void ellipsisRaisesEditButtonClick();
    void badNumberKeepsRowAndText();
    void cellStyleHookSeesEveryCell();
    void anotherWindowKeepsNewRow();
    void requiredFieldKeepsCursorOnRow();
    void typingIntoEmptyGridStartsRow();
    void followsLinkedRowsAndShowsMemoOnOneLine();
    void keyHookSeesKeys();
    void toDoStyleGridIsSkippedByTab();
    void requiredFieldFindsItsControl();
    void titlesFollowTheGridFont();
    void refusedVehicleMoveKeepsGridOnRow_data();
    void refusedVehicleMoveKeepsGridOnRow();
    void windowHandlersRunGuarded_data();
    void windowHandlersRunGuarded();
    void failingCellStyleShowsOnce();
    void columnOfItsOwnShowsItsValues();
};

void TestGrid::showsRowsAndTitles() {
    Fixture f;
    QCOMPARE(f.grid->model()->rowCount(), 2);
    QCOMPARE(f.grid->model()->headerData(0, Qt::Horizontal).toString(), QStringLiteral("Make"));
    QCOMPARE(f.grid->model()->headerData(3, Qt::Horizontal).toString(),
             QStringLiteral("Current Odometer"));
    QCOMPARE(f.cell(1, 0), QStringLiteral("Ford"));
    QCOMPARE(f.cell(0, 3), QStringLiteral("10250"));
    QCOMPARE(f.grid->columnWidth(2), 34);
    QVERIFY(Qt::Alignment(f.grid->model()->index(0, 2).data(Qt::TextAlignmentRole).toInt()) &
            Qt::AlignLeft);
    QCOMPARE(f.grid->accessibleName(), QStringLiteral("Automobiles"));
    // the row indicator marks the current row
    QVERIFY(!f.grid->model()->headerData(0, Qt::Vertical).toString().isEmpty());
    QVERIFY(f.grid->model()->headerData(1, Qt::Vertical).toString().isEmpty());
}

void TestGrid::followsDataSetBothWays() {
    Fixture f;
    QCOMPARE(f.grid->currentIndex().row(), 0);
    f.tblAuto.next();
    QCOMPARE(f.grid->currentIndex().row(), 1);
    clickCell(f.grid, 0, 1);
    QCOMPARE(f.tblAuto.currentRow(), 0);
    QCOMPARE(f.grid->currentColumn(), 1);
    press(Qt::Key_Down);
    QCOMPARE(f.tblAuto.currentRow(), 1);
    QVERIFY(f.grid->setSelectedField(QStringLiteral("AutoYear")));
    QCOMPARE(f.grid->selectedField()->fieldName(), QStringLiteral("AutoYear"));
}

void TestGrid::insertKeyStartsRow() {
    Fixture f;
    f.tblAuto.next();
    press(Qt::Key_Insert);
    QCOMPARE(f.tblAuto.state(), DataSetState::Insert);
    QCOMPARE(f.tblAuto.currentRow(), 1); // at the current position
    QCOMPARE(f.grid->model()->rowCount(), 3);
    QCOMPARE(f.grid->currentIndex().row(), 1);
    QCOMPARE(f.cell(1, 0), QString());
    QCOMPARE(f.cell(2, 0), QStringLiteral("Ford"));
    QCOMPARE(f.grid->model()->headerData(1, Qt::Vertical).toString(), QStringLiteral("*"));
}

void TestGrid::downOnLastRowAppends() {
    Fixture f;
    press(Qt::Key_Down);
    QCOMPARE(f.tblAuto.state(), DataSetState::Browse);
    press(Qt::Key_Down);
    QCOMPARE(f.tblAuto.state(), DataSetState::Insert);
    QCOMPARE(f.tblAuto.currentRow(), 2);
    QCOMPARE(f.grid->currentIndex().row(), 2);
    press(Qt::Key_Down); // nothing more below an untouched new row
    QCOMPARE(f.grid->model()->rowCount(), 3);
    QCOMPARE(f.tblAuto.currentRow(), 2);
}

void TestGrid::untouchedNewRowIsDropped_data() {
    QTest::addColumn<bool>("byFocus");
    QTest::newRow("moving up") << false;
    QTest::newRow("leaving the grid") << true;
}

void TestGrid::untouchedNewRowIsDropped() {
    QFETCH(bool, byFocus);
    Fixture f;
    f.tblAuto.next();
    press(Qt::Key_Insert);
    QCOMPARE(f.grid->model()->rowCount(), 3);
    if (byFocus)
        f.vin->setFocus(Qt::TabFocusReason);
    else
        press(Qt::Key_Up);
    QCOMPARE(f.tblAuto.state(), DataSetState::Browse);
    QCOMPARE(f.grid->model()->rowCount(), 2);
    QCOMPARE(f.tblAuto.rowCount(), 2);
    QCOMPARE(f.stored(), 2);
    QCOMPARE(f.grid->currentIndex().row(), f.tblAuto.currentRow());
}

void TestGrid::changedRowIsPostedOnLeaving() {
    Fixture f;
    ScriptedMessages m;
    press(Qt::Key_Down);
    press(Qt::Key_Down); // a new row at the end
    type(QStringLiteral("Jeep"));
    press(Qt::Key_Tab);
    type(QStringLiteral("Cherokee"));
    press(Qt::Key_Tab);
    type(QStringLiteral("2001"));
    press(Qt::Key_Tab);
    type(QStringLiteral("500"));
    QCOMPARE(f.stored(), 2); // the row is still being entered
    press(Qt::Key_Up);       // the editor closes and the grid moves up: the row is posted
    QCOMPARE(f.tblAuto.state(), DataSetState::Browse);
    QCOMPARE(f.stored(), 3);
    QCOMPARE(f.dir.scalar(QStringLiteral("SELECT AutoModel FROM auto_12 WHERE AutoYear = 2001"))
                 .toString(),
             QStringLiteral("Cherokee"));
    QCOMPARE(f.tblAuto.currentRow(), 1);
    QVERIFY2(m.clean(), qPrintable(m.report()));
}

void TestGrid::ctrlDeleteAsks_data() {
    QTest::addColumn<bool>("yes");
    QTest::addColumn<int>("left");
    QTest::newRow("yes deletes") << true << 1;
    QTest::newRow("no keeps") << false << 2;
}

void TestGrid::ctrlDeleteAsks() {
    QFETCH(bool, yes);
    QFETCH(int, left);
    Fixture f;
    ScriptedMessages m;
    m.expect(MessageKind::Confirm, yes);
    press(Qt::Key_Delete, Qt::ControlModifier);
    QCOMPARE(m.texts(), QStringList{QStringLiteral("Delete record?")});
    QCOMPARE(f.stored(), left);
    QCOMPARE(f.grid->model()->rowCount(), left);
    QCOMPARE(f.cell(0, 0), yes ? QStringLiteral("Ford") : QStringLiteral("Honda"));
    QVERIFY2(m.clean(), qPrintable(m.report()));
}

void TestGrid::tabMovesBetweenCells() {
    Fixture f;
    for (int col = 1; col < 4; ++col) {
        press(Qt::Key_Tab);
        QCOMPARE(f.grid->currentIndex(), f.grid->model()->index(0, col));
    }
    press(Qt::Key_Tab); // past the last cell: the next row's first cell
    QCOMPARE(f.grid->currentIndex(), f.grid->model()->index(1, 0));
    QCOMPARE(f.tblAuto.currentRow(), 1);
    press(Qt::Key_Backtab);
    QCOMPARE(f.grid->currentIndex(), f.grid->model()->index(0, 3));
    QCOMPARE(f.tblAuto.currentRow(), 0);
    QCOMPARE(f.tblAuto.state(), DataSetState::Browse); // moving changes nothing
}

void TestGrid::typingStartsEditState() {
    Fixture f;
    press(Qt::Key_F2);
    QVERIFY(f.grid->cellEditor());
    QCOMPARE(f.tblAuto.state(), DataSetState::Browse); // an open editor alone changes nothing
    press(Qt::Key_End);
    type(QStringLiteral("s"));
    QCOMPARE(f.tblAuto.state(), DataSetState::Edit);
    QCOMPARE(f.grid->model()->headerData(0, Qt::Vertical).toString(), QStringLiteral("I"));
    press(Qt::Key_Return); // the editor writes and closes once the key is through
    QTRY_COMPARE(f.tblAuto.field(QStringLiteral("AutoMake"))->text(), QStringLiteral("Hondas"));
    QVERIFY(!f.grid->cellEditor());
    f.tblAuto.post();
    QCOMPARE(f.dir.scalar(QStringLiteral("SELECT AutoMake FROM auto_12 WHERE AutoID = 1")),
             QVariant(QStringLiteral("Hondas")));
}

// The first key typed into a cell opens its editor and starts edit state: it
// is kept, and so is the text typed into the next cell when the row is saved
// with that cell's editor still open.
void TestGrid::everyTypedKeyReachesTheRow() {
    Fixture f;
    type(QStringLiteral("Volvo"));
    QCOMPARE(f.tblAuto.state(), DataSetState::Edit);
    press(Qt::Key_Tab);
    QCOMPARE(f.tblAuto.field(QStringLiteral("AutoMake"))->text(), QStringLiteral("Volvo"));
    type(QStringLiteral("240"));
    f.tblAuto.post();
    QCOMPARE(f.dir.scalar(QStringLiteral("SELECT AutoMake || ' ' || AutoModel FROM auto_12 "
                                         "WHERE AutoID = 1")),
             QVariant(QStringLiteral("Volvo 240")));
}

void TestGrid::readOnlyGridRefusesEdits() {
    Fixture f;
    ScriptedMessages m; // no box may come up
    f.grid->setReadOnly(true);
    type(QStringLiteral("x"));
    press(Qt::Key_F2);
    QVERIFY(!f.grid->cellEditor());
    press(Qt::Key_Insert);
    press(Qt::Key_Down);
    press(Qt::Key_Down);
    press(Qt::Key_Delete, Qt::ControlModifier);
    QCOMPARE(f.tblAuto.state(), DataSetState::Browse);
    QCOMPARE(f.grid->model()->rowCount(), 2);
    QCOMPARE(f.tblAuto.currentRow(), 1); // moving still works
    QVERIFY(!(f.grid->model()->flags(f.grid->model()->index(0, 0)) & Qt::ItemIsEditable));
    QVERIFY2(m.clean(), qPrintable(m.report()));
}

void TestGrid::pickListOffersEntries() {
    Fixture f;
    press(Qt::Key_F2);
    auto* combo = qobject_cast<QComboBox*>(f.grid->cellEditor());
    QVERIFY(combo);
    QStringList offered;
    for (int i = 0; i < combo->count(); ++i)
        offered << combo->itemText(i);
    QCOMPARE(offered, makes);
    QCOMPARE(combo->currentText(), QStringLiteral("Honda")); // other text may stand
    QCOMPARE(combo->accessibleName(), QStringLiteral("Make"));
    combo->setFocus();
    press(Qt::Key_Down); // picks the first entry
    QCOMPARE(combo->currentText(), QStringLiteral("Acura"));
    QCOMPARE(f.tblAuto.state(), DataSetState::Edit);
    press(Qt::Key_Tab);
    QCOMPARE(f.tblAuto.field(QStringLiteral("AutoMake"))->text(), QStringLiteral("Acura"));
}

void TestGrid::ellipsisRaisesEditButtonClick() {
    Fixture f;
    QSignalSpy clicks(f.grid, &DbGrid::editButtonClick);
    press(Qt::Key_Tab);
    press(Qt::Key_F2);
    QWidget* editor = f.grid->cellEditor();
    QVERIFY(editor);
    auto* button = editor->findChild<QToolButton*>();
    QVERIFY(button);
    QTRY_VERIFY(button->isVisible());
    QTest::mouseClick(button, Qt::LeftButton);
    QCOMPARE(clicks.count(), 1);
    QCOMPARE(clicks.at(0).at(0).toInt(), 1);
    // a column without the button has none
    press(Qt::Key_Tab);
    press(Qt::Key_F2);
    QVERIFY(f.grid->cellEditor());
    QVERIFY(!f.grid->cellEditor()->findChild<QToolButton*>());
}

void TestGrid::badNumberKeepsRowAndText() {
    Fixture f;
    ScriptedMessages m;
    const QString message =
        QStringLiteral("'19x5' is not a valid floating point value for field 'Auto Year'");
    m.expect(MessageKind::Error);
    QVERIFY(f.grid->setSelectedField(QStringLiteral("AutoYear")));
    press(Qt::Key_F2);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
    type(QStringLiteral("19x5"));
    press(Qt::Key_Tab); // the editor closes: the field refuses the text
    QCOMPARE(m.texts(), QStringList{message});
    QCOMPARE(f.tblAuto.state(), DataSetState::Edit);
    QCOMPARE(f.cell(0, 2), QStringLiteral("19x5"));
    QTest::qWait(1);
    // moving to another row posts it: refused with the same message, the cursor stays
    m.expect(MessageKind::Error);
    press(Qt::Key_Down);
    QCOMPARE(m.texts(), (QStringList{message, message}));
    QCOMPARE(f.tblAuto.currentRow(), 0);
    QTRY_COMPARE(f.grid->currentIndex().row(), 0);
    QCOMPARE(f.tblAuto.state(), DataSetState::Edit);
    QCOMPARE(f.cell(0, 2), QStringLiteral("19x5"));
    QCOMPARE(
        f.dir.scalar(QStringLiteral("SELECT AutoYear FROM auto_12 WHERE AutoID = 1")).toDouble(),
        1995.0);
    // Esc drops the typed text, a second Esc the row's changes
    f.grid->setFocus();
    press(Qt::Key_Escape);
    QCOMPARE(f.cell(0, 2), QStringLiteral("1995"));
    press(Qt::Key_Escape);
    QCOMPARE(f.tblAuto.state(), DataSetState::Browse);
    QVERIFY2(m.clean(), qPrintable(m.report()));
}

void TestGrid::cellStyleHookSeesEveryCell() {
    Fixture f;
    QSet<std::pair<int, int>> seen;
    f.grid->cellStyle = [&](int row, int column, QStyleOptionViewItem& option) {
        seen.insert({row, column});
        if (row == 1)
            option.palette.setColor(QPalette::Text, Qt::red);
    };
    f.grid->viewport()->repaint();
    QVERIFY(seen.contains({0, 0}));
    QVERIFY(seen.contains({1, 3}));
    QVERIFY(!seen.contains({2, 0}));
}

void TestGrid::anotherWindowKeepsNewRow() {
    // a dialog opened for the new row (the ellipsis pickers) is no leaving of the grid
    Fixture f;
    press(Qt::Key_Insert);
    QWidget dialog;
    dialog.show();
    dialog.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&dialog));
    QCOMPARE(f.tblAuto.state(), DataSetState::Insert);
    QCOMPARE(f.grid->model()->rowCount(), 3);
}

void TestGrid::requiredFieldKeepsCursorOnRow() {
    Fixture f;
    ScriptedMessages m;
    m.expect(MessageKind::Error);
    f.tblAuto.next();
    press(Qt::Key_Down); // a new row at the end
    type(QStringLiteral("Jeep"));
    press(Qt::Key_Tab); // (in the make's drop-down list the arrow keys pick entries)
    press(Qt::Key_Up);
    QCOMPARE(m.texts(), QStringList{QStringLiteral("Field 'Auto Model' must have a value")});
    QCOMPARE(f.tblAuto.state(), DataSetState::Insert);
    QCOMPARE(f.tblAuto.currentRow(), 2);
    QTRY_COMPARE(f.grid->currentIndex().row(), 2);
    QCOMPARE(f.cell(2, 0), QStringLiteral("Jeep"));
    QCOMPARE(f.stored(), 2);
    QVERIFY2(m.clean(), qPrintable(m.report()));
}

void TestGrid::typingIntoEmptyGridStartsRow() {
    Fixture f;
    f.dir.sql(QStringLiteral("DELETE FROM auto_12"));
    f.tblAuto.refresh();
    QCOMPARE(f.grid->model()->rowCount(), 0);
    type(QStringLiteral("Kia"));
    QCOMPARE(f.tblAuto.state(), DataSetState::Insert);
    QCOMPARE(f.grid->model()->rowCount(), 1);
    QVERIFY(f.grid->cellEditor());
    QCOMPARE(qobject_cast<QComboBox*>(f.grid->cellEditor())->currentText(), QStringLiteral("Kia"));
}

void TestGrid::followsLinkedRowsAndShowsMemoOnOneLine() {
    Fixture f;
    f.dir.sql(QStringLiteral("INSERT INTO task_12 (TaskName, AutoID, TaskDetails) VALUES "
                             "('Oil Change', 1, 'drain' || char(10) || 'refill'), "
                             "('Tyres', 2, NULL), ('Brakes', 2, NULL)"));
    Table tblTask(f.dir.db(), Schema::taskTable(), QStringLiteral("tblTask"));
    tblTask.setMasterSource(&f.ds, QStringLiteral("AutoID"), QStringLiteral("AutoID"));
    DataSource dsTask(&tblTask);
    tblTask.open();
    DbGrid tasks;
    tasks.setDataSource(&dsTask); // no columns set: every field
    QCOMPARE(tasks.model()->columnCount(), tblTask.fieldCount());
    QCOMPARE(tasks.model()->headerData(0, Qt::Horizontal).toString(), QStringLiteral("TaskName"));
    QCOMPARE(tasks.model()->rowCount(), 1);
    QCOMPARE(tasks.model()->index(0, 3).data().toString(), QStringLiteral("drain refill"));
    QVERIFY(!(tasks.model()->flags(tasks.model()->index(0, 3)) & Qt::ItemIsEditable));
    f.tblAuto.next();
    QCOMPARE(tasks.model()->rowCount(), 2);
    QCOMPARE(tasks.model()->index(1, 0).data().toString(), QStringLiteral("Brakes"));
    QCOMPARE(tasks.currentIndex().row(), 0);
}

void TestGrid::keyHookSeesKeys() {
    Fixture f;
    QString seen;
    f.grid->onKeyPress = [&](QKeyEvent* e) {
        seen += e->text();
        return e->key() == Qt::Key_Insert; // the window takes Insert over
    };
    press(Qt::Key_Insert);
    QCOMPARE(f.tblAuto.state(), DataSetState::Browse);
    press(Qt::Key_F2);
    type(QStringLiteral("ab"));
    QCOMPARE(seen, QStringLiteral("ab"));
}

void TestGrid::toDoStyleGridIsSkippedByTab() {
    Fixture f;
    f.grid->setReadOnly(true);
    f.grid->setSkippedByTab(true);
    f.grid->setOptions(DbGrid::Titles | DbGrid::Indicator | DbGrid::ColumnResize |
                       DbGrid::ColLines | DbGrid::RowLines | DbGrid::RowSelect |
                       DbGrid::AlwaysShowSelection);
    QCOMPARE(f.grid->selectionBehavior(), QAbstractItemView::SelectRows);
    clickCell(f.grid, 1, 2); // a click still selects the row
    QCOMPARE(f.tblAuto.currentRow(), 1);
    QVERIFY(f.grid->selectionModel()->isRowSelected(1, {}));
    f.vin->setFocus(Qt::TabFocusReason);
    press(Qt::Key_Tab);
    QVERIFY(!f.grid->hasFocus());
}

void TestGrid::requiredFieldFindsItsControl() {
    Fixture f;
    f.vin->setFocus();
    QVERIFY(focusFieldControl(&f.window, &f.tblAuto, QStringLiteral("AutoYear")));
    QVERIFY(f.grid->hasFocus());
    QCOMPARE(f.grid->currentColumn(), 2);
    f.grid->setFocus();
    QVERIFY(focusFieldControl(&f.window, &f.tblAuto, QStringLiteral("VIN")));
    QVERIFY(f.vin->hasFocus());
    QVERIFY(!focusFieldControl(&f.window, &f.tblAuto, QStringLiteral("AutoDetails")));
    QVERIFY(f.vin->hasFocus());
    // the field named by a refused post
    f.tblAuto.append();
    try {
        f.tblAuto.post();
        QFAIL("an empty make must be refused");
    } catch (const DatabaseError& e) {
        QVERIFY(focusFieldControl(&f.window, &f.tblAuto, e.fieldName()));
    }
    QVERIFY(f.grid->hasFocus());
    QCOMPARE(f.grid->currentColumn(), 0);
}

// The titles and the row indicator are drawn in the grid's font (Qt leaves
// the headers of a grid made apart in the application's font), the titles
// from the left and never bold; the default column
// widths and the row height follow a new font.
void TestGrid::titlesFollowTheGridFont() {
    Fixture f;
    // a page with a grid made apart and then put into a window of its own font
    QWidget window;
    window.setFont(QFont(QStringLiteral("Arial"), 8));
    auto* layout = new QVBoxLayout(&window);
    auto* page = new QWidget;
    auto* grid = new DbGrid(page);
    grid->setColumns(f.grid->columns());
    grid->setDataSource(&f.ds);
    layout->addWidget(page);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QCOMPARE(grid->font().family(), QStringLiteral("Arial"));
    QCOMPARE(grid->horizontalHeader()->font(), grid->font());
    QCOMPARE(grid->verticalHeader()->font(), grid->font());
    QVERIFY(!grid->horizontalHeader()->highlightSections());
    QCOMPARE(grid->horizontalHeader()->defaultAlignment(), Qt::AlignLeft | Qt::AlignVCenter);
    QCOMPARE(grid->columnWidth(2), 34); // a width given in pixels stays
    const int odometer = grid->columnWidth(3);
    QVERIFY(odometer >=
            QFontMetrics(grid->font()).horizontalAdvance(QStringLiteral("Current Odometer")));
    const int rowHeight = grid->rowHeight(0);

    window.setFont(QFont(QStringLiteral("Arial"), 12));
    QApplication::processEvents();
    QCOMPARE(grid->horizontalHeader()->font().pointSize(), 12);
    QVERIFY(grid->columnWidth(3) > odometer);
    QCOMPARE(grid->columnWidth(2), 34);
    QVERIFY(grid->rowHeight(0) > rowHeight);
}

void TestGrid::refusedVehicleMoveKeepsGridOnRow_data() {
    QTest::addColumn<bool>("quickPick"); // a read-only grid selecting whole rows
    QTest::addColumn<bool>("byKey");
    QTest::addColumn<bool>("convert"); // text the task grid holds does not convert
    for (bool quickPick : {false, true}) {
        for (bool byKey : {false, true}) {
            for (bool convert : {false, true})
                QTest::addRow("%s, %s, %s", quickPick ? "quick pick" : "vehicle grid",
                              byKey ? "down key" : "click",
                              convert ? "text that does not convert" : "required field")
                    << quickPick << byKey << convert;
        }
    }
}

// A vehicle cannot be left while a task row of it cannot be posted: the grid
// shows why and stays on that vehicle, and the task row stays as typed.
void TestGrid::refusedVehicleMoveKeepsGridOnRow() {
    QFETCH(bool, quickPick);
    QFETCH(bool, byKey);
    QFETCH(bool, convert);
    Fixture f;
    f.dir.sql(QStringLiteral("INSERT INTO task_12 (TaskName, AutoID) VALUES ('Oil Change', 1), "
                             "('Tyres', 2)"));
    Table tblTask(f.dir.db(), Schema::taskTable(), QStringLiteral("tblTask"));
    tblTask.setMasterSource(&f.ds, QStringLiteral("AutoID"), QStringLiteral("AutoID"));
    DataSource dsTask(&tblTask);
    tblTask.open();
    DbGrid tasks(&f.window);
    tasks.setDataSource(&dsTask);
    if (quickPick) {
        f.grid->setReadOnly(true);
        f.grid->setOptions(DbGrid::Titles | DbGrid::ColLines | DbGrid::RowLines |
                           DbGrid::RowSelect | DbGrid::AlwaysShowSelection);
    }
    ScriptedMessages m;
    QString expected = QStringLiteral("Field 'TaskName' must have a value");
    const int mileage = tasks.gridModel()->columnOf(QStringLiteral("LastCompletedMileage"));
    if (convert) {
        expected = QStringLiteral(
            "'lots' is not a valid floating point value for field 'LastCompletedMileage'");
        m.expect(MessageKind::Error); // the task grid refuses the text at once
        QVERIFY(!tasks.model()->setData(tasks.model()->index(0, mileage), QStringLiteral("lots")));
        QVERIFY(tasks.gridModel()->hasPendingText(mileage));
    } else {
        tblTask.edit();
        tblTask.field(QStringLiteral("TaskName"))->clear();
    }
    QCOMPARE(tblTask.state(), DataSetState::Edit);
    m.expect(MessageKind::Error);
    if (byKey)
        press(Qt::Key_Down);
    else
        clickCell(f.grid, 1, 1);
    QCOMPARE(m.texts().last(), expected);
    QCOMPARE(m.texts().size(), convert ? 2 : 1);
    QCOMPARE(f.tblAuto.currentRow(), 0);
    QTRY_COMPARE(f.grid->currentIndex().row(), 0);
    QTest::qWait(1);
    QCOMPARE(f.grid->currentIndex().row(), 0);
    if (quickPick) {
        QVERIFY(f.grid->selectionModel()->isRowSelected(0, {}));
        QVERIFY(!f.grid->selectionModel()->isRowSelected(1, {}));
    }
    QCOMPARE(tblTask.state(), DataSetState::Edit);
    QCOMPARE(tblTask.rowCount(), 1);
    QCOMPARE(tblTask.field(QStringLiteral("AutoID"))->asNumber(), 1.0);
    QCOMPARE(tblTask.field(QStringLiteral("TaskName"))->text(),
             convert ? QStringLiteral("Oil Change") : QString());
    if (convert)
        QCOMPARE(tasks.model()->index(0, mileage).data().toString(), QStringLiteral("lots"));
    QCOMPARE(tasks.model()->index(0, 0).data().toString(),
             convert ? QStringLiteral("Oil Change") : QString());
    QVERIFY2(m.clean(), qPrintable(m.report()));
}

void TestGrid::windowHandlersRunGuarded_data() {
    QTest::addColumn<QString>("handler");
    QTest::newRow("key hook") << "key";
    QTest::newRow("column entered") << "colEnter";
    QTest::newRow("column left") << "colExit";
    QTest::newRow("cell clicked") << "cellClick";
    QTest::newRow("double click") << "dblClick";
    QTest::newRow("ellipsis button") << "editButtonClick";
    QTest::newRow("before-edit hook") << "beforeEdit";
    QTest::newRow("before-delete hook") << "beforeDelete";
}

// Whatever a window's handler raises is shown in the error box and goes no
// further than the grid; the grid carries on.
void TestGrid::windowHandlersRunGuarded() {
    QFETCH(QString, handler);
    Fixture f;
    ScriptedMessages m;
    const QString failure = QStringLiteral("the handler failed");
    auto fail = [failure] { throw DatabaseError(failure); };
    if (handler == u"key")
        f.grid->onKeyPress = [&](QKeyEvent* e) {
            if (e->key() == Qt::Key_F3)
                fail();
            return false;
        };
    if (handler == u"colEnter")
        connect(f.grid, &DbGrid::colEnter, f.grid, fail);
    if (handler == u"colExit")
        connect(f.grid, &DbGrid::colExit, f.grid, fail);
    if (handler == u"cellClick")
        connect(f.grid, &DbGrid::cellClick, f.grid, fail);
    if (handler == u"dblClick")
        connect(f.grid, &DbGrid::dblClick, f.grid, fail);
    if (handler == u"editButtonClick")
        connect(f.grid, &DbGrid::editButtonClick, f.grid, fail);
    if (handler == u"beforeEdit")
        f.tblAuto.hooks.beforeEdit = [&](DataSet&) { fail(); };
    if (handler == u"beforeDelete") {
        f.tblAuto.hooks.beforeDelete = [&](DataSet&) { fail(); };
        m.expect(MessageKind::Confirm, true);
    }
    m.expect(MessageKind::Error);
    if (handler == u"key") {
        press(Qt::Key_F3);
    } else if (handler == u"colEnter" || handler == u"colExit") {
        press(Qt::Key_Tab);
        QCOMPARE(f.grid->currentColumn(), 1);
    } else if (handler == u"cellClick") {
        clickCell(f.grid, 1, 2);
        QCOMPARE(f.tblAuto.currentRow(), 1);
    } else if (handler == u"dblClick") {
        clickCell(f.grid, 1, 2); // a double click begins with a click
        const QRect r = f.grid->visualRect(f.grid->model()->index(1, 2));
        QTest::mouseDClick(f.grid->viewport(), Qt::LeftButton, {}, r.center());
    } else if (handler == u"editButtonClick") {
        press(Qt::Key_Tab);
        press(Qt::Key_F2);
        QVERIFY(f.grid->cellEditor());
        auto* button = f.grid->cellEditor()->findChild<QToolButton*>();
        QVERIFY(button);
        QTRY_VERIFY(button->isVisible());
        QTest::mouseClick(button, Qt::LeftButton);
    } else if (handler == u"beforeEdit") {
        press(Qt::Key_F2);
        press(Qt::Key_End);
        type(QStringLiteral("s"));
    } else {
        press(Qt::Key_Delete, Qt::ControlModifier);
    }
    QTRY_VERIFY(m.texts().contains(failure));
    QCOMPARE(m.texts().count(failure), 1);
    QCOMPARE(f.tblAuto.state(), DataSetState::Browse);
    QCOMPARE(f.stored(), 2);
    // the grid goes on working
    f.grid->setFocus();
    press(Qt::Key_Escape);
    f.tblAuto.first();
    press(Qt::Key_Down);
    QCOMPARE(f.tblAuto.currentRow(), 1);
    QVERIFY2(m.clean(), qPrintable(m.report()));
}

void TestGrid::failingCellStyleShowsOnce() {
    Fixture f;
    ScriptedMessages m;
    int calls = 0;
    f.grid->cellStyle = [&](int, int, QStyleOptionViewItem&) {
        ++calls;
        throw DatabaseError(QStringLiteral("no colour"));
    };
    m.expect(MessageKind::Error);
    f.grid->viewport()->repaint();
    QVERIFY(calls > 0);
    QCOMPARE(m.texts().size(), 0); // not while painting
    QTRY_COMPARE(m.texts(), QStringList{QStringLiteral("no colour")});
    // painting again does not bring the box back
    const int before = calls;
    f.grid->viewport()->repaint();
    QTest::qWait(10);
    QCOMPARE(calls, before);
    QCOMPARE(m.texts().size(), 1);
    // rows that change try the hook again
    m.expect(MessageKind::Error);
    f.tblAuto.next();
    f.grid->viewport()->repaint();
    QTRY_COMPARE(m.texts().size(), 2);
    QVERIFY2(m.clean(), qPrintable(m.report()));
}

// A column without a field: its function gives the text and the tooltip of
// each row; it opens no editor and takes no typing, and a key typed on it
// starts no edit of the row.
void TestGrid::columnOfItsOwnShowsItsValues() {
    Fixture f;
    QList<int> asked;
    DbGridColumn own{QStringLiteral("Reading"), QStringLiteral("Reading"), 0, {}};
    own.value = [&](int row, int role) -> QVariant {
        asked << row;
        const double reading =
            f.tblAuto.rowValue(row, f.tblAuto.field(QStringLiteral("CurrentMilage"))->index())
                .toDouble();
        if (role == Qt::ToolTipRole)
            return QStringLiteral("tip %1").arg(row);
        return QString::number(reading * 2);
    };
    DbGridColumns columns = f.grid->columns();
    columns.append(own);
    f.grid->setColumns(columns);
    QAbstractItemModel* model = f.grid->model();
    QCOMPARE(model->columnCount(), 5);
    QCOMPARE(model->headerData(4, Qt::Horizontal).toString(), QStringLiteral("Reading"));
    QCOMPARE(model->index(0, 4).data().toString(), QStringLiteral("20500"));
    QCOMPARE(model->index(1, 4).data().toString(), QStringLiteral("4"));
    QCOMPARE(model->index(1, 4).data(Qt::ToolTipRole).toString(), QStringLiteral("tip 1"));
    QVERIFY(!model->index(1, 4).data(Qt::EditRole).isValid());
    QVERIFY(!(model->flags(model->index(0, 4)) & Qt::ItemIsEditable));
    QCOMPARE(f.grid->gridModel()->field(4), nullptr);
    // it follows the row being entered
    f.tblAuto.edit();
    f.tblAuto.field(QStringLiteral("CurrentMilage"))->setNumber(10300);
    QCOMPARE(model->index(0, 4).data().toString(), QStringLiteral("20600"));
    f.tblAuto.cancel();
    // typing on it changes nothing
    f.grid->setCurrentColumn(4);
    QCOMPARE(f.grid->currentColumn(), 4);
    press(Qt::Key_F2);
    type(QStringLiteral("12"));
    QCOMPARE(f.grid->cellEditor(), nullptr);
    QCOMPARE(f.tblAuto.state(), DataSetState::Browse);
    QVERIFY(asked.contains(0) && asked.contains(1));
}

QTEST_MAIN(TestGrid)
#include "tst_dbgrid.moc"
