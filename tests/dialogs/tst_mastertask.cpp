#include "dbaware/DbGrid.h"
#include "DialogFixture.h"
#include "dialogs/mastertask.h"
#include "records/MasterTaskNames.h"
#include "storage/Field.h"

#include <QApplication>
#include <QHeaderView>
#include <QScreen>
#include <QTimer>
#include <QToolButton>

namespace {

const QString UniqueName = MasterTaskNames::UniqueNameMessage;
const QString EmptyDataSet = QStringLiteral("Cannot perform this operation on an empty dataset");

// A vehicle, a list of names, and the dialog over them. A task of the vehicle
// stored as "Old Name" can be opened for editing as the task page does before
// it shows the dialog.
struct Fixture : DialogData {
    std::unique_ptr<TfrmMasterTask> dialog;

    explicit Fixture(const QStringList& names = {QStringLiteral("Rotate Tires"),
                                                 QStringLiteral("Oil Change"),
                                                 QStringLiteral("Replace Wiper Blades")}) {
        addVehicle(QStringLiteral("Honda"), QStringLiteral("Civic"), 1995, 10250);
        sql(QStringLiteral("INSERT INTO task_12 (TaskName, AutoID) VALUES ('Old Name', 1)"));
        for (const QString& name : names)
            sql(QStringLiteral("INSERT INTO MasterTask_12 VALUES ('%1')").arg(name));
        open();
        dialog = std::make_unique<TfrmMasterTask>(*data);
    }
    ~Fixture() { dialog.reset(); }

    Table& list() { return data->tblMasterTask; }
    Field* name() { return list().field(QStringLiteral("MasterTaskName")); }
    Field* taskName() { return data->tblTask.field(QStringLiteral("TaskName")); }
    DbGrid* grid() { return dialog->dbgMasterTask; }
    QString shown(int row) { return grid()->model()->index(row, 0).data().toString(); }
    QStringList stored() {
        QStringList names;
        Statement st(dir.db().handle(), QStringLiteral("SELECT MasterTaskName FROM MasterTask_12 "
                                                       "ORDER BY MasterTaskName"));
        while (st.step())
            names << st.value(0).toString();
        return names;
    }
    void editTask() { data->tblTask.edit(); }
    void click(QToolButton* button) { QTest::mouseClick(button, Qt::LeftButton); }

    // Which of New, Save, Cancel, Delete, OK and Cancel (bottom) are enabled.
    QString buttons() {
        QString s;
        for (QToolButton* b : {dialog->spdbtnNew, dialog->spdbtnSave, dialog->spdbtnCancel,
                               dialog->spdbtnDelete, dialog->spdbtnOK, dialog->spdbtnCancelClose})
            s += b->isEnabled() ? u'1' : u'0';
        return s;
    }
};

const QString Browsing = QStringLiteral("100111");
const QString Entering = QStringLiteral("011000");

void typeIntoGrid(const QString& text) {
    for (QChar c : text)
        QTest::keyClick(QApplication::focusWidget(), c.toLatin1());
}

} // namespace

class TestMasterTask : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void window();
    void listInNameOrderWithFirstRowCurrent();
    void buttonsFollowState_data();
    void buttonsFollowState();
    void duplicateNameKeepsRowOpen_data();
    void duplicateNameKeepsRowOpen();
    void duplicateNameWhenGridMovesOn();
    void topCancelDropsEntry();
    void remove_data();
    void remove();
    void removeFromEmptyList();
    void okTakesName_data();
    void okTakesName();
    void okOnEmptyListEmptiesTaskName();
    void okThroughModalLoop();
    void bottomCancelWritesNothing();
    void closingDropsPendingEntry_data();
    void closingDropsPendingEntry();
    void escapeFromGridCloses();
    void doubleClickActsAsOk();
    void doubleClickWhileEnteringOnlyEdits();
    void postedTaskNameJoinsList_data();
    void postedTaskNameJoinsList();
    void currentRecordCarriesOver();
};

void TestMasterTask::window() {
    Fixture f;
    TfrmMasterTask& d = *f.dialog;
    QCOMPARE(d.windowTitle(), QStringLiteral("Master Task Repository"));
    QCOMPARE(d.size(), QSize(388, 348));
    QCOMPARE(d.minimumSize(), d.maximumSize());
    QVERIFY(!d.testAttribute(Qt::WA_DeleteOnClose));
    const QList<std::pair<QToolButton*, QString>> hints = {
        {d.spdbtnNew, QStringLiteral("Create a NEW Master Task Record")},
        {d.spdbtnSave, QStringLiteral("Save this Master Task Record")},
        {d.spdbtnCancel, QStringLiteral("Cancel Current Operation")},
        {d.spdbtnDelete, QStringLiteral("Delete this Master Task Record")},
    };
    for (const auto& [button, hint] : hints) {
        QCOMPARE(button->toolTip(), hint);
        QCOMPARE(button->accessibleName(), hint);
        QVERIFY(button->autoRaise());
        QVERIFY(!button->icon().isNull());
    }
    QCOMPARE(d.spdbtnOK->text(), QStringLiteral("OK"));
    QCOMPARE(d.spdbtnCancelClose->text(), QStringLiteral("Cancel"));
    QCOMPARE(d.spdbtnCancelClose->accessibleName(), QStringLiteral("Cancel"));
    QCOMPARE(f.buttons(), Browsing);
    QCOMPARE(f.grid()->model()->columnCount(), 1);
    QCOMPARE(f.grid()->model()->headerData(0, Qt::Horizontal).toString(),
             QStringLiteral("Master Task"));
    QCOMPARE(f.grid()->toolTip(),
             QStringLiteral("Double-click on the desired Master Task record to select"));
    QVERIFY(!f.grid()->accessibleName().isEmpty());
    QVERIFY(f.grid()->dataSource() == &f.data->dsMasterTask);

    // placed in the middle of the screen (the test platform adds no frame)
    QVERIFY(showActive(&d));
    const QPoint centre = QGuiApplication::primaryScreen()->availableGeometry().center();
    QVERIFY2((d.frameGeometry().center() - centre).manhattanLength() < 30,
             qPrintable(QStringLiteral("%1,%2").arg(d.x()).arg(d.y())));
    QVERIFY(f.messages.clean());
}

void TestMasterTask::listInNameOrderWithFirstRowCurrent() {
    Fixture f;
    QVERIFY(showActive(f.dialog.get()));
    QCOMPARE(f.grid()->model()->rowCount(), 3);
    QCOMPARE(f.shown(0), QStringLiteral("Oil Change"));
    QCOMPARE(f.shown(1), QStringLiteral("Replace Wiper Blades"));
    QCOMPARE(f.shown(2), QStringLiteral("Rotate Tires"));
    // the grid is the window's only control that takes the focus, so its current row shows
    QVERIFY(f.grid()->hasFocus());
    QCOMPARE(f.grid()->currentIndex().row(), 0);
    QCOMPARE(f.list().currentRow(), 0);
    QVERIFY(f.messages.clean());
}

void TestMasterTask::buttonsFollowState_data() {
    QTest::addColumn<QString>("how");
    QTest::addColumn<bool>("save");
    QTest::newRow("New, then Save") << QStringLiteral("new") << true;
    QTest::newRow("New, then top Cancel") << QStringLiteral("new") << false;
    QTest::newRow("typed into a row, then Save") << QStringLiteral("type") << true;
    QTest::newRow("typed into a row, then top Cancel") << QStringLiteral("type") << false;
    QTest::newRow("new row from the grid, then Save") << QStringLiteral("gridrow") << true;
}

void TestMasterTask::buttonsFollowState() {
    QFETCH(QString, how);
    QFETCH(bool, save);
    Fixture f;
    QVERIFY(showActive(f.dialog.get()));
    if (how == u"new") {
        f.click(f.dialog->spdbtnNew);
        QCOMPARE(f.list().state(), DataSetState::Insert);
        f.name()->setText(QStringLiteral("Check Brakes"));
    } else if (how == u"type") {
        clickCell(f.grid(), 1);
        typeIntoGrid(QStringLiteral("X"));
        QCOMPARE(f.list().state(), DataSetState::Edit);
    } else {
        clickCell(f.grid(), 2);
        QTest::keyClick(f.grid(), Qt::Key_Down);
        QCOMPARE(f.list().state(), DataSetState::Insert);
        typeIntoGrid(QStringLiteral("Check Brakes"));
    }
    QCOMPARE(f.buttons(), Entering);

    f.click(save ? f.dialog->spdbtnSave : f.dialog->spdbtnCancel);
    QCOMPARE(f.list().state(), DataSetState::Browse);
    QCOMPARE(f.buttons(), Browsing);
    QStringList expected = {QStringLiteral("Oil Change"), QStringLiteral("Replace Wiper Blades"),
                            QStringLiteral("Rotate Tires")};
    if (save && how == u"type")
        expected[1] = QStringLiteral("X");
    else if (save)
        expected << QStringLiteral("Check Brakes");
    expected.sort();
    QCOMPARE(f.stored(), expected);
    QVERIFY2(f.messages.clean(), qPrintable(f.messages.report()));
}

void TestMasterTask::duplicateNameKeepsRowOpen_data() {
    QTest::addColumn<bool>("newRow");
    QTest::newRow("a new name") << true;
    QTest::newRow("a renamed one") << false;
}

void TestMasterTask::duplicateNameKeepsRowOpen() {
    QFETCH(bool, newRow);
    Fixture f;
    QVERIFY(showActive(f.dialog.get()));
    if (newRow) {
        f.click(f.dialog->spdbtnNew);
    } else {
        f.list().moveTo(2);
        f.list().edit();
    }
    const DataSetState entering = f.list().state();
    f.name()->setText(QStringLiteral("Oil Change"));

    f.messages.expect(MessageKind::Error);
    f.click(f.dialog->spdbtnSave);
    QCOMPARE(f.messages.texts(), QStringList{UniqueName});
    QCOMPARE(f.messages.shown().at(0).title, Messages::titleOf(MessageKind::Error));
    QCOMPARE(f.list().state(), entering);
    QCOMPARE(f.name()->text(), QStringLiteral("Oil Change"));
    QCOMPARE(f.buttons(), Entering);
    QCOMPARE(f.stored().count(QStringLiteral("Oil Change")), 1);

    // one letter more and it is stored
    f.name()->setText(QStringLiteral("Oil Changes"));
    f.click(f.dialog->spdbtnSave);
    QCOMPARE(f.list().state(), DataSetState::Browse);
    QVERIFY(f.stored().contains(QStringLiteral("Oil Changes")));
    QCOMPARE(f.stored().size(), newRow ? 4 : 3);
    QCOMPARE(f.buttons(), Browsing);
    QVERIFY2(f.messages.clean(), qPrintable(f.messages.report()));
}

void TestMasterTask::duplicateNameWhenGridMovesOn() {
    Fixture f;
    QVERIFY(showActive(f.dialog.get()));
    clickCell(f.grid(), 2);
    f.list().edit();
    f.name()->setText(QStringLiteral("Oil Change"));

    // leaving the row posts it; the refusal keeps the cursor on the row being changed
    f.messages.expect(MessageKind::Error);
    clickCell(f.grid(), 0);
    QCoreApplication::processEvents();
    QCOMPARE(f.messages.texts(), QStringList{UniqueName});
    QCOMPARE(f.list().state(), DataSetState::Edit);
    QCOMPARE(f.list().currentRow(), 2);
    QCOMPARE(f.grid()->currentIndex().row(), 2);
    QCOMPARE(f.name()->text(), QStringLiteral("Oil Change"));
    QCOMPARE(f.stored(),
             QStringList({QStringLiteral("Oil Change"), QStringLiteral("Replace Wiper Blades"),
                          QStringLiteral("Rotate Tires")}));
    QVERIFY2(f.messages.clean(), qPrintable(f.messages.report()));
}

void TestMasterTask::topCancelDropsEntry() {
    Fixture f;
    QVERIFY(showActive(f.dialog.get()));
    f.click(f.dialog->spdbtnNew);
    f.name()->setText(QStringLiteral("Check Brakes"));
    QCOMPARE(f.grid()->model()->rowCount(), 4);
    f.click(f.dialog->spdbtnCancel);
    QCOMPARE(f.list().state(), DataSetState::Browse);
    QCOMPARE(f.grid()->model()->rowCount(), 3);
    QCOMPARE(f.stored().size(), 3);
    QVERIFY(f.dialog->isVisible());
    QVERIFY(f.messages.clean());
}

void TestMasterTask::remove_data() {
    QTest::addColumn<bool>("yes");
    QTest::newRow("Yes deletes") << true;
    QTest::newRow("No keeps") << false;
}

void TestMasterTask::remove() {
    QFETCH(bool, yes);
    Fixture f;
    QVERIFY(showActive(f.dialog.get()));
    clickCell(f.grid(), 1);
    f.messages.expect(MessageKind::Confirm, yes);
    f.click(f.dialog->spdbtnDelete);
    QCOMPARE(f.messages.texts(),
             QStringList{QStringLiteral("Do you want to delete this Master Task?")});
    QCOMPARE(f.messages.shown().at(0).title, QStringLiteral("Confirm"));
    QCOMPARE(f.stored().contains(QStringLiteral("Replace Wiper Blades")), !yes);
    QCOMPARE(f.grid()->model()->rowCount(), yes ? 2 : 3);
    QCOMPARE(f.list().state(), DataSetState::Browse);
    QVERIFY(f.messages.clean());
}

void TestMasterTask::removeFromEmptyList() {
    Fixture f(QStringList{});
    QVERIFY(showActive(f.dialog.get()));
    f.messages.expect(MessageKind::Confirm, true).expect(MessageKind::Error);
    f.click(f.dialog->spdbtnDelete);
    QCOMPARE(
        f.messages.texts(),
        QStringList({QStringLiteral("Do you want to delete this Master Task?"), EmptyDataSet}));
    QCOMPARE(f.list().state(), DataSetState::Browse);
    QVERIFY(f.dialog->isVisible());
    QVERIFY(f.messages.clean());
}

void TestMasterTask::okTakesName_data() {
    QTest::addColumn<QString>("listed");
    QTest::addColumn<QString>("taken");
    const QString hundred = QStringLiteral("0123456789").repeated(10);
    QTest::newRow("a short name") << QStringLiteral("Oil Change") << QStringLiteral("Oil Change");
    QTest::newRow("100 characters arrive as 50") << hundred << hundred.left(50);
    QTest::newRow("51 characters")
        << QStringLiteral("x").repeated(51) << QStringLiteral("x").repeated(50);
}

void TestMasterTask::okTakesName() {
    QFETCH(QString, listed);
    QFETCH(QString, taken);
    Fixture f({listed});
    f.data->tblTask.append(); // a new task, as the task page starts one
    QVERIFY(showActive(f.dialog.get()));
    f.click(f.dialog->spdbtnOK);
    QCOMPARE(f.taskName()->text(), taken);
    // the task is not posted: the user saves it on the main window
    QCOMPARE(f.data->tblTask.state(), DataSetState::Insert);
    QCOMPARE(f.count(QStringLiteral("task_12")), 1);
    QVERIFY(!f.dialog->isVisible());
    QCOMPARE(f.dialog->result(), int(QDialog::Accepted));
    QVERIFY(f.messages.clean());
}

void TestMasterTask::okOnEmptyListEmptiesTaskName() {
    Fixture f(QStringList{});
    f.editTask();
    QVERIFY(showActive(f.dialog.get()));
    f.click(f.dialog->spdbtnOK);
    QCOMPARE(f.taskName()->text(), QString());
    QCOMPARE(f.data->tblTask.state(), DataSetState::Edit);
    QVERIFY(!f.dialog->isVisible());
    QVERIFY(f.messages.clean());
}

void TestMasterTask::okThroughModalLoop() {
    Fixture f;
    f.editTask();
    f.list().moveTo(2);
    QTimer::singleShot(0, f.dialog.get(),
                       [&f] { QTest::mouseClick(f.dialog->spdbtnOK, Qt::LeftButton); });
    QCOMPARE(f.dialog->exec(), int(QDialog::Accepted));
    QCOMPARE(f.taskName()->text(), QStringLiteral("Rotate Tires"));
    QCOMPARE(f.data->tblTask.state(), DataSetState::Edit);
    QVERIFY(f.messages.clean());
}

void TestMasterTask::bottomCancelWritesNothing() {
    Fixture f;
    f.editTask();
    QVERIFY(showActive(f.dialog.get()));
    clickCell(f.grid(), 2);
    f.click(f.dialog->spdbtnCancelClose);
    QVERIFY(!f.dialog->isVisible());
    QCOMPARE(f.dialog->result(), int(QDialog::Rejected));
    QCOMPARE(f.taskName()->text(), QStringLiteral("Old Name"));
    QCOMPARE(f.data->tblTask.state(), DataSetState::Edit);
    QVERIFY(f.messages.clean());
}

void TestMasterTask::closingDropsPendingEntry_data() {
    QTest::addColumn<QString>("how");
    QTest::addColumn<bool>("newRow");
    QTest::newRow("close box, new name") << QStringLiteral("close") << true;
    QTest::newRow("close box, renamed") << QStringLiteral("close") << false;
    QTest::newRow("Esc, new name") << QStringLiteral("esc") << true;
}

void TestMasterTask::closingDropsPendingEntry() {
    QFETCH(QString, how);
    QFETCH(bool, newRow);
    Fixture f;
    f.editTask();
    QVERIFY(showActive(f.dialog.get()));
    if (newRow) {
        f.click(f.dialog->spdbtnNew);
    } else {
        f.list().moveTo(1);
        f.list().edit();
    }
    f.name()->setText(QStringLiteral("Check Brakes"));
    if (how == u"close")
        f.dialog->close();
    else
        QTest::keyClick(f.dialog.get(), Qt::Key_Escape);
    QVERIFY(!f.dialog->isVisible());
    QCOMPARE(f.list().state(), DataSetState::Browse);
    QCOMPARE(f.grid()->model()->rowCount(), 3);
    QCOMPARE(f.shown(1), QStringLiteral("Replace Wiper Blades"));
    QCOMPARE(f.stored().size(), 3);
    QCOMPARE(f.taskName()->text(), QStringLiteral("Old Name"));
    QCOMPARE(f.buttons(), Browsing);

    // saving the task afterwards hands its name over to a list in order
    f.taskName()->setText(QStringLiteral("Wash"));
    f.data->tblTask.post();
    QVERIFY(f.stored().contains(QStringLiteral("Wash")));
    QVERIFY(!f.stored().contains(QStringLiteral("Check Brakes")));
    QVERIFY2(f.messages.clean(), qPrintable(f.messages.report()));
}

void TestMasterTask::escapeFromGridCloses() {
    Fixture f;
    QVERIFY(showActive(f.dialog.get()));
    QVERIFY(f.grid()->hasFocus());
    QTest::keyClick(f.grid(), Qt::Key_Escape);
    QVERIFY(!f.dialog->isVisible());
    QCOMPARE(f.dialog->result(), int(QDialog::Rejected));
    QVERIFY(f.messages.clean());
}

void TestMasterTask::doubleClickActsAsOk() {
    Fixture f;
    f.editTask();
    QVERIFY(showActive(f.dialog.get()));
    doubleClickCell(f.grid(), 2);
    // the double click opened no cell editor behind the closed window, not even later
    QVERIFY(f.grid()->cellEditor() == nullptr);
    QCOMPARE(f.taskName()->text(), QStringLiteral("Rotate Tires"));
    QVERIFY(!f.dialog->isVisible());
    QCOMPARE(f.dialog->result(), int(QDialog::Accepted));
    QTest::qWait(QApplication::doubleClickInterval() + 50);
    QVERIFY(f.grid()->cellEditor() == nullptr);
    QCOMPARE(f.list().state(), DataSetState::Browse);
    // and a later double click while a name is entered opens the editor again
    QVERIFY(f.grid()->editTriggers().testFlag(QAbstractItemView::DoubleClicked));
    QVERIFY(f.messages.clean());
}

void TestMasterTask::doubleClickWhileEnteringOnlyEdits() {
    Fixture f;
    f.editTask();
    QVERIFY(showActive(f.dialog.get()));
    clickCell(f.grid(), 1);
    typeIntoGrid(QStringLiteral("Y"));
    QCOMPARE(f.list().state(), DataSetState::Edit);
    doubleClickCell(f.grid(), 1);
    QVERIFY(f.dialog->isVisible());
    QCOMPARE(f.taskName()->text(), QStringLiteral("Old Name"));
    QCOMPARE(f.list().state(), DataSetState::Edit);
    QVERIFY(f.messages.clean());
}

void TestMasterTask::postedTaskNameJoinsList_data() {
    QTest::addColumn<QString>("taskName");
    QTest::addColumn<int>("rows");
    QTest::newRow("a new name") << QStringLiteral("Check Brakes") << 4;
    QTest::newRow("a listed name") << QStringLiteral("Oil Change") << 3;
    QTest::newRow("differs only in letter case") << QStringLiteral("oil change") << 4;
}

void TestMasterTask::postedTaskNameJoinsList() {
    QFETCH(QString, taskName);
    QFETCH(int, rows);
    Fixture f;
    QVERIFY(showActive(f.dialog.get()));
    f.dialog->hide();
    f.editTask();
    f.taskName()->setText(taskName);
    f.data->tblTask.post();
    // the next opening shows it
    QVERIFY(showActive(f.dialog.get()));
    QCOMPARE(f.grid()->model()->rowCount(), rows);
    QStringList names;
    for (int r = 0; r < rows; ++r)
        names << f.shown(r);
    QVERIFY(names.contains(taskName));
    QCOMPARE(names.count(taskName), 1);
    QCOMPARE(f.buttons(), Browsing);
    QVERIFY(f.messages.clean());
}

void TestMasterTask::currentRecordCarriesOver() {
    Fixture f;
    QVERIFY(showActive(f.dialog.get()));
    clickCell(f.grid(), 2);
    f.click(f.dialog->spdbtnCancelClose);
    QVERIFY(showActive(f.dialog.get()));
    QCOMPARE(f.list().currentRow(), 2);
    QCOMPARE(f.grid()->currentIndex().row(), 2);
    QVERIFY(f.messages.clean());
}

QTEST_MAIN(TestMasterTask)
#include "tst_mastertask.moc"
