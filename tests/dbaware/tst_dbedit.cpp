#include "dbaware/DbEdit.h"
#include "dbaware/DbMemo.h"
#include "dbaware/DbText.h"
#include "dbaware/FieldDataLink.h"
#include "platform/OdologError.h"
#include "storage/Table.h"
#include "support/Pinned.h"
#include "support/ScriptedMessages.h"
#include "support/TempDataDir.h"

#include <QApplication>
#include <QClipboard>
#include <QtTest>
#include <QVBoxLayout>

namespace {

// A window with bound boxes over a vehicle table holding two vehicles.
struct Fixture {
    PinnedLocale locale;
    TempDataDir dir;
    Table tblAuto{dir.db(), Schema::autoTable(), QStringLiteral("tblAuto")};
    DataSource ds{&tblAuto};
    QWidget window;
    DbEdit* make = new DbEdit(&window);
    DbEdit* year = new DbEdit(&window);
    DbEdit* vin = new DbEdit(&window);
    DbMemo* details = new DbMemo(&window);
    DbText* shown = new DbText(&window);

    Fixture() {
        dir.sql(QStringLiteral(
            "INSERT INTO auto_12 (AutoMake, AutoModel, AutoYear, CurrentMilage, AutoDetails) "
            "VALUES ('Honda','Civic',1995,10250,'first'), ('Ford','Taurus',1998,2,NULL)"));
        tblAuto.open();
        auto* layout = new QVBoxLayout(&window);
        for (QWidget* w :
             {static_cast<QWidget*>(make), static_cast<QWidget*>(year), static_cast<QWidget*>(vin),
              static_cast<QWidget*>(details), static_cast<QWidget*>(shown)})
            layout->addWidget(w);
        make->setDataSource(&ds);
        make->setFieldName(QStringLiteral("AutoMake"));
        year->setDataSource(&ds);
        year->setFieldName(QStringLiteral("AutoYear"));
        vin->setDataSource(&ds);
        vin->setFieldName(QStringLiteral("VIN"));
        details->setDataSource(&ds);
        details->setFieldName(QStringLiteral("AutoDetails"));
        shown->setDataSource(&ds);
        shown->setFieldName(QStringLiteral("AutoModel"));
        window.show();
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));
    }
    QVariant stored(const char* column, int autoId = 1) {
        return dir.scalar(QStringLiteral("SELECT %1 FROM auto_12 WHERE AutoID = %2")
                              .arg(QLatin1String(column))
                              .arg(autoId));
    }
};

void focus(QWidget* w) {
    w->setFocus(Qt::TabFocusReason);
    QVERIFY(w->hasFocus());
}

void retype(QWidget* w, const QString& text) {
    focus(w);
    QTest::keyClick(w, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(w, text);
}

} // namespace

class TestBoundBoxes : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void showsCurrentRow();
    void typingStartsEdit();
    void leavingWritesAndPostStores();
    void badTextOnLeavingKeepsFocus();
    void badTextAbortsPost();
    void escapeRestores();
    void refusesKeysWhenRowCannotChange();
    void moneyShowsEditTextWhileFocused();
    void memoTypingAndLeaving();
    void readOnlyMemoNeverStartsEditing();
    void textBoxFollowsRowAndIsNotEditable();
};

void TestBoundBoxes::showsCurrentRow() {
    Fixture f;
    QCOMPARE(f.make->text(), QStringLiteral("Honda"));
    QCOMPARE(f.year->text(), QStringLiteral("1995"));
    QCOMPARE(f.details->toPlainText(), QStringLiteral("first"));
    QCOMPARE(f.vin->maxLength(), 20);             // VIN is text(20)
    QVERIFY(f.year->alignment() & Qt::AlignLeft); // the year is declared left-aligned
    QCOMPARE(f.make->accessibleName(), QStringLiteral("Auto Make"));
    f.tblAuto.next();
    QCOMPARE(f.make->text(), QStringLiteral("Ford"));
    QCOMPARE(f.details->toPlainText(), QString());
}

void TestBoundBoxes::typingStartsEdit() {
    Fixture f;
    focus(f.make);
    QCOMPARE(f.tblAuto.state(), DataSetState::Browse);
    QTest::keyClick(f.make, Qt::Key_End);
    QCOMPARE(f.tblAuto.state(), DataSetState::Browse); // moving the cursor changes nothing
    QTest::keyClick(f.make, Qt::Key_X);
    QCOMPARE(f.tblAuto.state(), DataSetState::Edit);
    QCOMPARE(f.make->text(), QStringLiteral("Hondax"));
    QVERIFY(f.make->dataLink().isModified());
}

void TestBoundBoxes::leavingWritesAndPostStores() {
    Fixture f;
    retype(f.year, QStringLiteral("2001"));
    QCOMPARE(f.tblAuto.field(QStringLiteral("AutoYear"))->asNumber(), 1995.0); // not yet
    QTest::keyClick(f.year, Qt::Key_Tab);
    QVERIFY(!f.year->hasFocus());
    QCOMPARE(f.tblAuto.field(QStringLiteral("AutoYear"))->asNumber(), 2001.0);
    QCOMPARE(f.tblAuto.state(), DataSetState::Edit);
    retype(f.vin, QStringLiteral("VIN-77"));
    f.tblAuto.post(); // the box that still has the focus writes before the row is stored
    QCOMPARE(f.stored("AutoYear").toDouble(), 2001.0);
    QCOMPARE(f.stored("VIN").toString(), QStringLiteral("VIN-77"));
    QCOMPARE(f.tblAuto.state(), DataSetState::Browse);
}

void TestBoundBoxes::badTextOnLeavingKeepsFocus() {
    Fixture f;
    ScriptedMessages m;
    m.expect(MessageKind::Error);
    retype(f.year, QStringLiteral("19x5"));
    QTest::keyClick(f.year, Qt::Key_Tab);
    QCOMPARE(m.texts(),
             QStringList{QStringLiteral("'19x5' is not a valid floating point value for field "
                                        "'Auto Year'")});
    QTRY_VERIFY(f.year->hasFocus());
    QCOMPARE(f.year->text(), QStringLiteral("19x5"));
    QCOMPARE(f.tblAuto.state(), DataSetState::Edit);
    QVERIFY2(m.clean(), qPrintable(m.report()));
    // corrected, it is taken
    retype(f.year, QStringLiteral("1996"));
    QTest::keyClick(f.year, Qt::Key_Tab);
    QCOMPARE(f.tblAuto.field(QStringLiteral("AutoYear"))->asNumber(), 1996.0);
}

void TestBoundBoxes::badTextAbortsPost() {
    Fixture f;
    ScriptedMessages m;
    m.expect(MessageKind::Error);
    retype(f.year, QStringLiteral("19x5"));
    f.make->setFocus(); // leaving shows the message once...
    QCOMPARE(m.texts().size(), 1);
    m.clear();
    m.expect(MessageKind::Error);
    // ...and a post from the toolbar (which takes no focus) is refused with it again
    QVERIFY(!guarded([&] { f.tblAuto.post(); }));
    QCOMPARE(m.texts(),
             QStringList{QStringLiteral("'19x5' is not a valid floating point value for field "
                                        "'Auto Year'")});
    QCOMPARE(f.tblAuto.state(), DataSetState::Edit);
    QCOMPARE(f.year->text(), QStringLiteral("19x5"));
    QTRY_VERIFY(f.year->hasFocus());
    QCOMPARE(f.stored("AutoYear").toDouble(), 1995.0);
    QVERIFY2(m.clean(), qPrintable(m.report()));
}

void TestBoundBoxes::escapeRestores() {
    Fixture f;
    retype(f.make, QStringLiteral("Jeep"));
    QTest::keyClick(f.make, Qt::Key_Escape);
    QCOMPARE(f.make->text(), QStringLiteral("Honda"));
    QVERIFY(!f.make->dataLink().isModified());
    QTest::keyClick(f.make, Qt::Key_Tab);
    QCOMPARE(f.tblAuto.field(QStringLiteral("AutoMake"))->text(), QStringLiteral("Honda"));
}

void TestBoundBoxes::refusesKeysWhenRowCannotChange() {
    Fixture f;
    // a before-edit hook that refuses: its message is shown and the key dropped
    f.tblAuto.hooks.beforeEdit = [](DataSet&) { throw DatabaseError(QStringLiteral("No!")); };
    ScriptedMessages m;
    m.expect(MessageKind::Error);
    focus(f.make);
    QTest::keyClick(f.make, Qt::Key_X);
    QCOMPARE(f.make->text(), QStringLiteral("Honda"));
    QCOMPARE(f.tblAuto.state(), DataSetState::Browse);
    QCOMPARE(m.texts(), QStringList{QStringLiteral("No!")});
    // a calculated field is never typed into
    f.tblAuto.hooks.beforeEdit = nullptr;
    DbEdit calc(&f.window);
    calc.setDataSource(&f.ds);
    calc.setFieldName(QStringLiteral("startdate"));
    calc.show();
    focus(&calc);
    QTest::keyClicks(&calc, QStringLiteral("1/1/99"));
    QCOMPARE(calc.text(), QString());
    QCOMPARE(f.tblAuto.state(), DataSetState::Browse);
    QVERIFY2(m.clean(), qPrintable(m.report()));
}

void TestBoundBoxes::moneyShowsEditTextWhileFocused() {
    PinnedLocale locale;
    TempDataDir dir;
    dir.sql(QStringLiteral("INSERT INTO mpg_12 (Autoid, CostOfGas) VALUES (1, 12.35)"));
    Table tblMPG(dir.db(), Schema::mpgTable(), QStringLiteral("tblMPG"));
    DataSource ds(&tblMPG);
    tblMPG.open();
    QWidget window;
    auto* cost = new DbEdit(&window);
    auto* other = new DbEdit(&window);
    auto* layout = new QVBoxLayout(&window);
    layout->addWidget(cost);
    layout->addWidget(other);
    cost->setDataSource(&ds);
    cost->setFieldName(QStringLiteral("CostOfGas"));
    window.show();
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    focus(other);
    QCOMPARE(cost->text(), QStringLiteral("$12.35"));
    QVERIFY(cost->alignment() & Qt::AlignRight);
    focus(cost);
    QCOMPARE(cost->text(), QStringLiteral("12.35"));
    focus(other);
    QCOMPARE(cost->text(), QStringLiteral("$12.35"));
}

void TestBoundBoxes::memoTypingAndLeaving() {
    Fixture f;
    focus(f.details);
    QTest::keyClick(f.details, Qt::Key_End, Qt::ControlModifier);
    QTest::keyClicks(f.details, QStringLiteral(" line"));
    QTest::keyClick(f.details, Qt::Key_Return);
    QTest::keyClicks(f.details, QStringLiteral("two"));
    QCOMPARE(f.tblAuto.state(), DataSetState::Edit);
    QCOMPARE(f.details->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    QCOMPARE(f.details->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    QTest::keyClick(f.details, Qt::Key_Tab); // Tab leaves the memo
    QVERIFY(!f.details->hasFocus());
    QCOMPARE(f.tblAuto.field(QStringLiteral("AutoDetails"))->text(),
             QStringLiteral("first line\ntwo"));
    f.tblAuto.post();
    QCOMPARE(f.stored("AutoDetails").toString(), QStringLiteral("first line\ntwo"));
}

// A read-only memo shows its field and follows the rows; no key, paste or
// change made past the keys (a drop) puts the row into edit state.
void TestBoundBoxes::readOnlyMemoNeverStartsEditing() {
    ScriptedMessages messages;
    Fixture f;
    f.details->setReadOnly(true);
    QGuiApplication::clipboard()->setText(QStringLiteral("pasted"));
    focus(f.details);
    QCOMPARE(f.details->toPlainText(), QStringLiteral("first"));
    QTest::keyClicks(f.details, QStringLiteral("abc"));
    for (Qt::Key key : {Qt::Key_Return, Qt::Key_Backspace, Qt::Key_Delete})
        QTest::keyClick(f.details, key);
    QTest::keyClick(f.details, Qt::Key_V, Qt::ControlModifier);
    QTest::keyClick(f.details, Qt::Key_X, Qt::ControlModifier);
    QTest::keyClick(f.details, Qt::Key_Escape);
    f.details->insertPlainText(QStringLiteral("dropped"));
    QCOMPARE(f.details->toPlainText(), QStringLiteral("first"));
    QCOMPARE(f.tblAuto.state(), DataSetState::Browse);
    QVERIFY(!f.details->dataLink().isModified());
    QTest::keyClick(f.details, Qt::Key_Tab);
    QVERIFY(!f.details->hasFocus());
    QCOMPARE(f.tblAuto.state(), DataSetState::Browse);
    QCOMPARE(f.stored("AutoDetails").toString(), QStringLiteral("first"));
    f.tblAuto.next();
    QCOMPARE(f.details->toPlainText(), QString());
    f.tblAuto.prior();
    QCOMPARE(f.details->toPlainText(), QStringLiteral("first"));
    QVERIFY2(messages.clean(), qPrintable(messages.report()));
}

void TestBoundBoxes::textBoxFollowsRowAndIsNotEditable() {
    Fixture f;
    f.shown->setBold(true);
    f.shown->setSkippedByTab(true);
    QVERIFY(f.shown->isBold());
    QCOMPARE(f.shown->text(), QStringLiteral("Civic"));
    QSignalSpy changes(f.shown, &QLineEdit::textChanged);
    focus(f.shown);
    QTest::keyClicks(f.shown, QStringLiteral("xyz"));
    QTest::keyClick(f.shown, Qt::Key_Backspace);
    QCOMPARE(f.shown->text(), QStringLiteral("Civic"));
    QCOMPARE(f.tblAuto.state(), DataSetState::Browse);
    f.tblAuto.next();
    QCOMPARE(f.shown->text(), QStringLiteral("Taurus"));
    f.tblAuto.edit();
    f.tblAuto.field(QStringLiteral("AutoModel"))->setText(QStringLiteral("Escort"));
    QCOMPARE(f.shown->text(), QStringLiteral("Escort"));
    QCOMPARE(changes.count(), 2); // only real changes of the shown text
    // Tab passes over it
    focus(f.details);
    QTest::keyClick(f.details, Qt::Key_Tab);
    QVERIFY(!f.shown->hasFocus());
}

QTEST_MAIN(TestBoundBoxes)
#include "tst_dbedit.moc"
