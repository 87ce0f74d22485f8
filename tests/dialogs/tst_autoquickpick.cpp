#include "dbaware/DbGrid.h"
#include "DialogFixture.h"
#include "dialogs/autoquickpick.h"
#include "storage/Field.h"

#include <QApplication>
#include <QHeaderView>
#include <QToolButton>

namespace {

// Three vehicles with a task each; the quick-pick over the main window's vehicles.
struct Fixture : DialogData {
    std::unique_ptr<TfrmAutoPick> dialog;

    Fixture() {
        addVehicle(QStringLiteral("Honda"), QStringLiteral("Civic"), 1995, 10250);
        addVehicle(QStringLiteral("Ford"), QStringLiteral("Taurus"), 1998, 2000);
        addVehicle(QStringLiteral("Volvo"), QStringLiteral("240"), 1989, 250000);
        sql(QStringLiteral("UPDATE auto_12 SET CurrentDate = 35835, VIN = 'YV1AX88' "
                           "WHERE AutoID = 3"));
        for (int id = 1; id <= 3; ++id)
            sql(QStringLiteral("INSERT INTO task_12 (TaskName, AutoID) VALUES ('Task %1', %1)")
                    .arg(id));
        open();
        dialog = std::make_unique<TfrmAutoPick>(*data);
    }
    ~Fixture() { dialog.reset(); }

    DbGrid* grid() { return dialog->DBGrid1; }
    QString make() { return data->tblAuto.field(QStringLiteral("AutoMake"))->text(); }
    QString taskName() { return data->tblTask.field(QStringLiteral("TaskName"))->text(); }
};

} // namespace

class TestAutoPick : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void window();
    void columns();
    void closingKeepsVehicle_data();
    void closingKeepsVehicle();
    void noCellCanBeChanged_data();
    void noCellCanBeChanged();
};

void TestAutoPick::window() {
    Fixture f;
    TfrmAutoPick& d = *f.dialog;
    QCOMPARE(d.windowTitle(), QStringLiteral("Automobile QuickPick"));
    QCOMPARE(d.font().family(), QStringLiteral("Arial"));
    QCOMPARE(d.font().pointSize(), 8);
    // sizeable: 590 x 293 with its frame
    QVERIFY(d.minimumSize() != d.maximumSize());
    QCOMPARE(d.size(), QSize(582, 266));
    QCOMPARE(f.grid()->toolTip(), QStringLiteral("Double-click on desired Automobile to select"));
    QVERIFY(!f.grid()->accessibleName().isEmpty());
    QCOMPARE(d.SpeedButton1->text(), QStringLiteral("OK"));
    QCOMPARE(d.SpeedButton2->text(), QStringLiteral("Cancel"));
    QCOMPARE(d.SpeedButton1->accessibleName(), QStringLiteral("OK"));
    QCOMPARE(d.SpeedButton2->accessibleName(), QStringLiteral("Cancel"));
    QVERIFY(d.SpeedButton1->autoRaise() && d.SpeedButton2->autoRaise());
    QVERIFY(f.grid()->dataSource() == &f.data->ds_tblAuto);
    QVERIFY(showActive(&d));
    QVERIFY(f.grid()->hasFocus());
    QVERIFY(f.messages.clean());
}

void TestAutoPick::columns() {
    Fixture f;
    const QAbstractItemModel* model = f.grid()->model();
    const QStringList titles = {QStringLiteral("Make"),
                                QStringLiteral("Model"),
                                QStringLiteral("Year"),
                                QStringLiteral("Odometer"),
                                QStringLiteral("Date of Ownership"),
                                QStringLiteral("VIN #")};
    QCOMPARE(model->columnCount(), titles.size());
    for (int c = 0; c < titles.size(); ++c)
        QCOMPARE(model->headerData(c, Qt::Horizontal).toString(), titles.at(c));
    const QList<int> widths = {108, 125, 34, 51};
    for (int c = 0; c < widths.size(); ++c)
        QCOMPARE(f.grid()->columnWidth(c), widths.at(c));
    // the last two keep the grid's width for their field
    QVERIFY(f.grid()->columnWidth(4) > 0);
    QVERIFY(f.grid()->columnWidth(5) > 0);
    QCOMPARE(model->index(2, 0).data().toString(), QStringLiteral("Volvo"));
    QCOMPARE(model->index(2, 3).data().toString(), QStringLiteral("250000"));
    QCOMPARE(model->index(2, 4).data().toString(), QStringLiteral("2/9/98"));
    QCOMPARE(model->index(2, 5).data().toString(), QStringLiteral("YV1AX88"));
    QVERIFY(f.messages.clean());
}

void TestAutoPick::closingKeepsVehicle_data() {
    QTest::addColumn<QString>("how");
    QTest::addColumn<int>("result");
    QTest::newRow("Cancel") << QStringLiteral("cancel") << int(QDialog::Rejected);
    QTest::newRow("OK") << QStringLiteral("ok") << int(QDialog::Accepted);
    QTest::newRow("double-click") << QStringLiteral("double") << int(QDialog::Accepted);
    QTest::newRow("close box") << QStringLiteral("close") << int(QDialog::Rejected);
}

void TestAutoPick::closingKeepsVehicle() {
    QFETCH(QString, how);
    QFETCH(int, result);
    Fixture f;
    QVERIFY(showActive(f.dialog.get()));
    QCOMPARE(f.make(), QStringLiteral("Honda"));
    clickCell(f.grid(), 2, 1);
    // moving in the grid is moving the main window's vehicle: its tasks follow
    QCOMPARE(f.make(), QStringLiteral("Volvo"));
    QCOMPARE(f.taskName(), QStringLiteral("Task 3"));
    if (how == u"cancel")
        QTest::mouseClick(f.dialog->SpeedButton2, Qt::LeftButton);
    else if (how == u"ok")
        QTest::mouseClick(f.dialog->SpeedButton1, Qt::LeftButton);
    else if (how == u"double")
        doubleClickCell(f.grid(), 2, 1);
    else
        f.dialog->close();
    QVERIFY(!f.dialog->isVisible());
    QCOMPARE(f.dialog->result(), result);
    QCOMPARE(f.make(), QStringLiteral("Volvo"));
    QCOMPARE(f.data->tblAuto.currentRow(), 2);
    QCOMPARE(f.taskName(), QStringLiteral("Task 3"));
    QCOMPARE(f.data->tblAuto.state(), DataSetState::Browse);

    // the next opening shows the same vehicle current
    QVERIFY(showActive(f.dialog.get()));
    QCOMPARE(f.grid()->currentIndex().row(), 2);
    QVERIFY(f.messages.clean());
}

void TestAutoPick::noCellCanBeChanged_data() {
    QTest::addColumn<QString>("action");
    QTest::newRow("typing") << QStringLiteral("type");
    QTest::newRow("F2") << QStringLiteral("f2");
    QTest::newRow("double-click") << QStringLiteral("double");
    QTest::newRow("click on the current cell") << QStringLiteral("click");
    QTest::newRow("Insert") << QStringLiteral("insert");
    QTest::newRow("Down on the last row") << QStringLiteral("down");
    QTest::newRow("Ctrl+Delete") << QStringLiteral("delete");
}

void TestAutoPick::noCellCanBeChanged() {
    QFETCH(QString, action);
    Fixture f;
    QVERIFY(showActive(f.dialog.get()));
    clickCell(f.grid(), 2, 0);
    if (action == u"type")
        QTest::keyClicks(f.grid(), QStringLiteral("Saab"));
    else if (action == u"f2")
        QTest::keyClick(f.grid(), Qt::Key_F2);
    else if (action == u"double")
        doubleClickCell(f.grid(), 2, 0);
    else if (action == u"click")
        clickCell(f.grid(), 2, 0);
    else if (action == u"insert")
        QTest::keyClick(f.grid(), Qt::Key_Insert);
    else if (action == u"down")
        QTest::keyClick(f.grid(), Qt::Key_Down);
    else
        QTest::keyClick(f.grid(), Qt::Key_Delete, Qt::ControlModifier);
    QTest::qWait(QApplication::doubleClickInterval() + 50);
    QVERIFY(f.grid()->cellEditor() == nullptr);
    QCOMPARE(f.data->tblAuto.state(), DataSetState::Browse);
    QCOMPARE(f.data->tblAuto.rowCount(), 3);
    QCOMPARE(f.count(QStringLiteral("auto_12")), 3);
    QCOMPARE(f.make(), QStringLiteral("Volvo"));
    for (int c = 0; c < f.grid()->model()->columnCount(); ++c)
        QVERIFY(!(f.grid()->model()->flags(f.grid()->model()->index(2, c)) & Qt::ItemIsEditable));
    QVERIFY(f.messages.clean());
}

QTEST_MAIN(TestAutoPick)
#include "tst_autoquickpick.moc"
