#include "dbaware/FieldDataLink.h"
#include "platform/OdologError.h"
#include "storage/Table.h"
#include "support/Pinned.h"
#include "support/TempDataDir.h"

#include <QSignalSpy>
#include <QtTest>

// A stand-in for a bound control: holds text and writes it on request.
struct FakeControl {
    FieldDataLink link;
    QString text;
    FakeControl(DataSource* source, const QString& field) {
        link.setDataSource(source);
        link.setFieldName(field);
        link.onUpdateData = [this] { link.field()->setText(text); };
    }
    void type(const QString& t) {
        link.edit();
        text = t;
        link.modified();
    }
};

class TestFieldDataLink : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init() { Locale::pin(Locale::enUS()); }
    void cleanup() { Locale::useSystem(); }
    void typingStartsEditAndPostWrites();
    void badTextAbortsPost();
    void showsEveryRowChange();
};

void TestFieldDataLink::typingStartsEditAndPostWrites() {
    TempDataDir dir;
    dir.sql(QStringLiteral("INSERT INTO auto_12 (AutoMake, AutoModel, AutoYear, CurrentMilage) "
                           "VALUES ('H','C',1995,10250)"));
    Table tblAuto(dir.db(), Schema::autoTable(), QStringLiteral("tblAuto"));
    DataSource ds(&tblAuto);
    tblAuto.open();
    FakeControl mileage(&ds, QStringLiteral("CurrentMilage"));
    QSignalSpy editing(&mileage.link, &FieldDataLink::editingChanged);
    mileage.type(QStringLiteral("10600"));
    QCOMPARE(tblAuto.state(), DataSetState::Edit);
    QCOMPARE(editing.count(), 1);
    tblAuto.post(); // the control's text reaches the field before the row is written
    QCOMPARE(dir.scalar(QStringLiteral("SELECT CurrentMilage FROM auto_12")).toDouble(), 10600.0);
    QVERIFY(!mileage.link.isModified());
}

void TestFieldDataLink::badTextAbortsPost() {
    TempDataDir dir;
    dir.sql(QStringLiteral("INSERT INTO auto_12 (AutoMake, AutoModel, AutoYear, CurrentMilage) "
                           "VALUES ('H','C',1995,10250)"));
    Table tblAuto(dir.db(), Schema::autoTable(), QStringLiteral("tblAuto"));
    DataSource ds(&tblAuto);
    tblAuto.open();
    FakeControl year(&ds, QStringLiteral("AutoYear"));
    year.type(QStringLiteral("19x5"));
    QVERIFY_THROWS_EXCEPTION(ConvertError, tblAuto.post());
    QCOMPARE(tblAuto.state(), DataSetState::Edit);
    QCOMPARE(year.text, QStringLiteral("19x5")); // what was typed stays
    QCOMPARE(dir.scalar(QStringLiteral("SELECT AutoYear FROM auto_12")).toDouble(), 1995.0);
}

void TestFieldDataLink::showsEveryRowChange() {
    TempDataDir dir;
    dir.sql(
        QStringLiteral("INSERT INTO auto_12 (AutoMake, AutoModel, AutoYear, CurrentMilage) VALUES "
                       "('H','C',1995,1), ('F','T',1998,2)"));
    Table tblAuto(dir.db(), Schema::autoTable(), QStringLiteral("tblAuto"));
    DataSource ds(&tblAuto);
    tblAuto.open();
    FakeControl make(&ds, QStringLiteral("AutoMake"));
    QSignalSpy changed(&make.link, &FieldDataLink::dataChanged);
    tblAuto.next();
    tblAuto.edit();
    tblAuto.field(QStringLiteral("AutoMake"))->setText(QStringLiteral("Ford"));
    QCOMPARE(changed.count(), 3); // the new row, edit state, the field's new value
    QCOMPARE(make.link.field()->text(), QStringLiteral("Ford"));
}

QTEST_MAIN(TestFieldDataLink)
#include "tst_fielddatalink.moc"
