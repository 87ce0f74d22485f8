#include "platform/OdologError.h"
#include "storage/DataSource.h"
#include "storage/Query.h"
#include "storage/Table.h"
#include "support/Pinned.h"
#include "support/TempDataDir.h"

#include <QSignalSpy>
#include <QtTest>

namespace {

// The main window's four tables, linked as the program links them.
struct Tables {
    explicit Tables(Database& db)
        : tblAuto(db, Schema::autoTable(), QStringLiteral("tblAuto"))
        , ds_tblAuto(&tblAuto)
        , tblTask(db, Schema::taskTable(), QStringLiteral("tblTask"))
        , tblRepair(db, Schema::repairTable(), QStringLiteral("tblRepair"))
        , tblMPG(db, Schema::mpgTable(), QStringLiteral("tblMPG")) {
        tblTask.setMasterSource(&ds_tblAuto, QStringLiteral("AutoID"), QStringLiteral("AutoID"));
        tblRepair.setMasterSource(&ds_tblAuto, QStringLiteral("AutoID"), QStringLiteral("AutoID"));
        tblMPG.setMasterSource(&ds_tblAuto, QStringLiteral("AutoID"), QStringLiteral("Autoid"));
        for (Table* t : {&tblAuto, &tblTask, &tblRepair, &tblMPG})
            t->open();
    }
    Table tblAuto;
    DataSource ds_tblAuto;
    Table tblTask;
    Table tblRepair;
    Table tblMPG;
};

void addVehicle(Table& t, const QString& make, double mileage = 1000) {
    t.append();
    t.field(QStringLiteral("AutoMake"))->setText(make);
    t.field(QStringLiteral("AutoModel"))->setText(QStringLiteral("Model"));
    t.field(QStringLiteral("AutoYear"))->setText(QStringLiteral("1995"));
    t.field(QStringLiteral("CurrentMilage"))->setNumber(mileage);
    t.post();
}

QString message(const std::function<void()>& f) {
    try {
        f();
    } catch (const OdologError& e) {
        return e.message();
    }
    return {};
}

} // namespace

class TestDataSet : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init() { Locale::pin(Locale::enUS()); }
    void cleanup() { Locale::useSystem(); }
    void requiredFieldRefusal_data();
    void requiredFieldRefusal();
    void vehicleSavesWithNewKey();
    void linkedRowsCarryCurrentVehicle_data();
    void linkedRowsCarryCurrentVehicle();
    void untouchedFieldsSurvive();
    void displayOfValues_data();
    void displayOfValues();
    void valuesReadInPlace();
    void textInANumberFieldStaysText_data();
    void textInANumberFieldStaysText();
    void stateMachine();
    void emptyTableOperations();
    void movingAwayPostsOrCancels();
    void hooksRunInOrder();
    void badTextKeepsRow_data();
    void badTextKeepsRow();
    void textFieldKeepsItsSize();
    void keyViolationIsRecognised();
    void failedWriteKeepsRow();
    void stateChangeNotification();
    void closeAndReopenRereads();
    void listeningEndsWithItsHandle();
    void dataSetGoesBeforeItsSources();
    void linkOutlivesOrIsOutlivedByMaster_data();
    void linkOutlivesOrIsOutlivedByMaster();
    void failedCalculationWritesNothing_data();
    void failedCalculationWritesNothing();
    void moneyGrouping_data();
    void moneyGrouping();
    void refusedDeleteKeepsEdit_data();
    void refusedDeleteKeepsEdit();
    void emptyMasterTaskIsRequired();
    void refusedDetailKeepsMasterOnRow_data();
    void refusedDetailKeepsMasterOnRow();
};

void TestDataSet::requiredFieldRefusal_data() {
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("expected");
    QTest::newRow("vehicle") << "auto_12"
                             << "Field 'Auto Make' must have a value";
    QTest::newRow("task") << "task_12"
                          << "Field 'TaskName' must have a value";
    QTest::newRow("repair") << "repair_12"
                            << "Field 'RepairDate' must have a value";
}

void TestDataSet::requiredFieldRefusal() {
    QFETCH(QString, table);
    QFETCH(QString, expected);
    TempDataDir dir;
    Tables t(dir.db());
    addVehicle(t.tblAuto, QStringLiteral("Honda"));
    Table* target = table == u"auto_12"   ? &t.tblAuto
                    : table == u"task_12" ? &t.tblTask
                                          : &t.tblRepair;
    target->append();
    const QString typed =
        table == u"auto_12" ? QStringLiteral("AutoModel") : QStringLiteral("AutoID");
    if (table == u"auto_12")
        target->field(typed)->setText(QStringLiteral("Civic"));
    try {
        target->post();
        QFAIL("posted without the required field");
    } catch (const DatabaseError& e) {
        QCOMPARE(e.message(), expected);
        QCOMPARE(e.kind(), DatabaseError::Kind::RequiredField);
    }
    QCOMPARE(target->state(), DataSetState::Insert);
    if (table == u"auto_12")
        QCOMPARE(target->field(typed)->text(), QStringLiteral("Civic"));
    QCOMPARE(dir.scalar(QStringLiteral("SELECT count(*) FROM %1").arg(table)).toInt(),
             table == u"auto_12" ? 1 : 0);
}

void TestDataSet::vehicleSavesWithNewKey() {
    TempDataDir dir;
    Tables t(dir.db());
    addVehicle(t.tblAuto, QStringLiteral("Honda"));
    addVehicle(t.tblAuto, QStringLiteral("Ford"));
    QCOMPARE(t.tblAuto.state(), DataSetState::Browse);
    QCOMPARE(t.tblAuto.field(QStringLiteral("AutoID"))->asNumber(), 2.0);
    QCOMPARE(t.tblAuto.recordCount(), 2);
    QCOMPARE(dir.scalar(QStringLiteral("SELECT AutoMake FROM auto_12 WHERE AutoID = 2")).toString(),
             QStringLiteral("Ford"));
}

void TestDataSet::linkedRowsCarryCurrentVehicle_data() {
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("linkField");
    QTest::newRow("task") << "tblTask"
                          << "AutoID";
    QTest::newRow("repair") << "tblRepair"
                            << "AutoID";
    QTest::newRow("fuel") << "tblMPG"
                          << "Autoid";
}

void TestDataSet::linkedRowsCarryCurrentVehicle() {
    QFETCH(QString, table);
    QFETCH(QString, linkField);
    TempDataDir dir;
    for (int i = 1; i <= 7; ++i)
        dir.sql(QStringLiteral("INSERT INTO auto_12 (AutoMake, AutoModel, AutoYear, CurrentMilage) "
                               "VALUES ('M%1', 'X', 1990, 100)")
                    .arg(i));
    Tables t(dir.db());
    Table* detail = table == u"tblTask"     ? &t.tblTask
                    : table == u"tblRepair" ? &t.tblRepair
                                            : &t.tblMPG;
    t.tblAuto.last();
    QCOMPARE(t.tblAuto.field(QStringLiteral("AutoID"))->asNumber(), 7.0);
    detail->append();
    QCOMPARE(detail->field(linkField)->asNumber(), 7.0); // before anything is typed
    if (detail == &t.tblTask)
        detail->field(QStringLiteral("TaskName"))->setText(QStringLiteral("Oil Change"));
    if (detail == &t.tblRepair)
        detail->field(QStringLiteral("RepairDate"))->setText(QStringLiteral("2/9/98"));
    if (detail == &t.tblMPG)
        detail->field(QStringLiteral("MilesTraveled"))->setNumber(350);
    detail->post();
    QCOMPARE(detail->recordCount(), 1);
    t.tblAuto.first();
    QCOMPARE(detail->recordCount(), 0);
    t.tblAuto.last();
    QCOMPARE(detail->recordCount(), 1);
    QCOMPARE(detail->field(linkField)->asNumber(), 7.0);
}

void TestDataSet::untouchedFieldsSurvive() {
    TempDataDir dir;
    dir.sql(QStringLiteral(
        "INSERT INTO auto_12 (AutoMake, AutoModel, AutoYear, CurrentMilage, WarrantyInfo) "
        "VALUES ('Honda', 'Civic', 1995, 100, 'Powertrain to 2000')"));
    dir.sql(QStringLiteral("INSERT INTO task_12 (TaskName, AutoID, Active) VALUES ('Oil', 1, 1)"));
    {
        Tables t(dir.db());
        QVERIFY(t.tblAuto.field(QStringLiteral("startdate"))->isNull());
        QVERIFY(t.tblAuto.field(QStringLiteral("enddate"))->isNull());
        t.tblAuto.edit();
        t.tblAuto.field(QStringLiteral("AutoModel"))->setText(QStringLiteral("Accord"));
        t.tblAuto.post();
        t.tblTask.edit();
        t.tblTask.field(QStringLiteral("TaskName"))->setText(QStringLiteral("Oil Change"));
        t.tblTask.post();
        t.tblTask.append();
        t.tblTask.cancel();
        QVERIFY(t.tblAuto.field(QStringLiteral("startdate"))->isNull());
    }
    QCOMPARE(dir.scalar(QStringLiteral("SELECT WarrantyInfo FROM auto_12")).toString(),
             QStringLiteral("Powertrain to 2000"));
    QCOMPARE(dir.scalar(QStringLiteral("SELECT Active FROM task_12")).toInt(), 1);
    QCOMPARE(dir.scalar(QStringLiteral("SELECT AutoModel FROM auto_12")).toString(),
             QStringLiteral("Accord"));
}

void TestDataSet::displayOfValues_data() {
    QTest::addColumn<QString>("fieldName");
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("editText");
    QTest::newRow("cost per gallon") << "CostPerGallon" << 1.259 << "$1.30"
                                     << "1.30";
    QTest::newRow("cost per mile") << "CostPerMile" << 0.0567 << "$0.06"
                                   << "0.06";
    QTest::newRow("cost per mile 100+") << "CostPerMile" << 123.0 << "1.2E2"
                                        << "1.2E2";
    QTest::newRow("mpg") << "MPG" << 31.6666 << "31.67"
                         << "31.67";
    QTest::newRow("mpg 10000+") << "MPG" << 12345.0 << "1.235E4"
                                << "1.235E4";
    QTest::newRow("cost of gas") << "CostOfGas" << 1234.5 << "$1,234.50"
                                 << "1234.50";
    QTest::newRow("miles") << "MilesTraveled" << 123456.5 << "123456.5"
                           << "123456.5";
    QTest::newRow("date") << "MPGDate" << 35835.0 << "2/9/98"
                          << "2/9/98";
}

void TestDataSet::displayOfValues() {
    QFETCH(QString, fieldName);
    QFETCH(double, value);
    QFETCH(QString, text);
    QFETCH(QString, editText);
    TempDataDir dir;
    dir.sql(QStringLiteral("INSERT INTO auto_12 (AutoMake, AutoModel, AutoYear, CurrentMilage) "
                           "VALUES ('H','C',1995,1)"));
    dir.sql(QStringLiteral("INSERT INTO mpg_12 (Autoid, %1) VALUES (1, %2)")
                .arg(fieldName)
                .arg(value, 0, 'g', 17));
    Tables t(dir.db());
    Field* f = t.tblMPG.field(fieldName);
    QCOMPARE(f->text(), text);
    QCOMPARE(f->editText(), editText);
    QString into = QStringLiteral("what the string held before");
    f->textInto(into);
    QCOMPARE(into, text);
    const bool left =
        fieldName == u"CostPerGallon" || fieldName == u"CostPerMile" || fieldName == u"MPG";
    if (left)
        QCOMPARE(f->alignment(), Qt::AlignLeft);
}

// The current row's values without a copy: the row shown, the row being
// entered while it is, nothing without a row.
void TestDataSet::valuesReadInPlace() {
    TempDataDir dir;
    dir.sql(QStringLiteral("INSERT INTO auto_12 (AutoMake, AutoModel, AutoYear, CurrentMilage) "
                           "VALUES ('Honda','Civic',1995,98500), ('Ford','Taurus',1998,41250)"));
    Tables t(dir.db());
    Field* make = t.tblAuto.field(QStringLiteral("AutoMake"));
    Field* miles = t.tblAuto.field(QStringLiteral("CurrentMilage"));
    QCOMPARE(make->valueRef(), QVariant(QStringLiteral("Honda")));
    QCOMPARE(miles->valueRef(), QVariant(98500.0));
    QCOMPARE(&make->valueRef(), &t.tblAuto.currentValueRef(make->index())); // one place
    t.tblAuto.next();
    QCOMPARE(make->valueRef(), QVariant(QStringLiteral("Ford")));
    t.tblAuto.edit();
    make->setText(QStringLiteral("Mercury"));
    QCOMPARE(make->valueRef(), QVariant(QStringLiteral("Mercury")));
    QString text;
    make->textInto(text);
    QCOMPARE(text, QStringLiteral("Mercury"));
    t.tblAuto.cancel();
    QCOMPARE(make->valueRef(), QVariant(QStringLiteral("Ford")));
    QVERIFY(!t.tblAuto.currentValueRef(-1).isValid());
    QVERIFY(!t.tblAuto.currentValueRef(t.tblAuto.fieldCount()).isValid());
    t.tblAuto.close();
    QVERIFY(!make->valueRef().isValid());
    make->textInto(text);
    QCOMPARE(text, QString());
}

void TestDataSet::textInANumberFieldStaysText_data() {
    QTest::addColumn<QString>("fieldName");
    QTest::addColumn<QString>("label");
    QTest::newRow("number") << "RepairMileage"
                            << "RepairMileage";
    QTest::newRow("money") << "RepairCosts"
                           << "RepairCosts";
    QTest::newRow("date") << "RepairDate"
                          << "RepairDate";
}

// A file may hold text where a number belongs (written by another program):
// the text is shown as it is, and read as a number it is refused, never 0.
void TestDataSet::textInANumberFieldStaysText() {
    QFETCH(QString, fieldName);
    QFETCH(QString, label);
    TempDataDir dir;
    dir.sql(QStringLiteral("INSERT INTO auto_12 (AutoMake, AutoModel, AutoYear, CurrentMilage) "
                           "VALUES ('H','C',1995,1)"));
    dir.sql(QStringLiteral("INSERT INTO repair_12 (AutoID, RepairDate) VALUES (1, 35835)"));
    dir.sql(QStringLiteral("UPDATE repair_12 SET %1 = 'see invoice'").arg(fieldName));
    QCOMPARE(dir.scalar(QStringLiteral("SELECT typeof(%1) FROM repair_12").arg(fieldName)),
             QVariant(QStringLiteral("text")));
    Tables t(dir.db());
    Field* f = t.tblRepair.field(fieldName);
    QCOMPARE(f->text(), QStringLiteral("see invoice"));
    QCOMPARE(f->editText(), QStringLiteral("see invoice"));
    QCOMPARE(message([&] { f->asNumber(); }),
             QStringLiteral("'see invoice' is not a valid floating point value for field '%1'")
                 .arg(label));
    // an edit that leaves the field alone writes it back untouched
    t.tblRepair.edit();
    t.tblRepair.field(QStringLiteral("RepairDetails"))->setText(QStringLiteral("brakes"));
    t.tblRepair.post();
    QCOMPARE(dir.scalar(QStringLiteral("SELECT %1 FROM repair_12").arg(fieldName)),
             QVariant(QStringLiteral("see invoice")));
}

void TestDataSet::stateMachine() {
    TempDataDir dir;
    Tables t(dir.db());
    Table& a = t.tblAuto;
    addVehicle(a, QStringLiteral("Honda"));
    a.edit();
    QCOMPARE(a.state(), DataSetState::Edit);
    a.edit(); // already editing: nothing changes
    a.field(QStringLiteral("AutoMake"))->setText(QStringLiteral("Toyota"));
    a.cancel();
    QCOMPARE(a.state(), DataSetState::Browse);
    QCOMPARE(a.field(QStringLiteral("AutoMake"))->text(), QStringLiteral("Honda"));
    a.insert();
    QCOMPARE(a.state(), DataSetState::Insert);
    QCOMPARE(a.recordCount(), 1); // the new row is not counted until posted
    a.remove();                   // in insert state: cancels the new row
    QCOMPARE(a.state(), DataSetState::Browse);
    QCOMPARE(a.recordCount(), 1);
    a.remove();
    QCOMPARE(a.recordCount(), 0);
    QVERIFY(a.eof() && a.bof());
    QCOMPARE(dir.scalar(QStringLiteral("SELECT count(*) FROM auto_12")).toInt(), 0);
}

void TestDataSet::emptyTableOperations() {
    TempDataDir dir;
    Tables t(dir.db());
    QCOMPARE(message([&] { t.tblAuto.remove(); }),
             QStringLiteral("Cannot perform this operation on an empty dataset"));
    t.tblAuto.edit(); // on an empty table edit inserts
    QCOMPARE(t.tblAuto.state(), DataSetState::Insert);
    t.tblAuto.cancel();
    // with no vehicle the linked tables show nothing
    QCOMPARE(t.tblTask.recordCount(), 0);
    t.tblTask.first();
    QVERIFY(t.tblTask.eof());
}

void TestDataSet::movingAwayPostsOrCancels() {
    TempDataDir dir;
    Tables t(dir.db());
    addVehicle(t.tblAuto, QStringLiteral("Honda"));
    addVehicle(t.tblAuto, QStringLiteral("Ford"));
    t.tblAuto.first();
    t.tblAuto.edit();
    t.tblAuto.field(QStringLiteral("AutoModel"))->setText(QStringLiteral("Civic"));
    t.tblAuto.next(); // changed: posted
    QCOMPARE(
        dir.scalar(QStringLiteral("SELECT AutoModel FROM auto_12 WHERE AutoID = 1")).toString(),
        QStringLiteral("Civic"));
    t.tblAuto.append();
    t.tblAuto.first(); // untouched new row: dropped
    QCOMPARE(t.tblAuto.state(), DataSetState::Browse);
    QCOMPARE(t.tblAuto.recordCount(), 2);
    QCOMPARE(t.tblAuto.rowCount(), 2);
}

void TestDataSet::hooksRunInOrder() {
    TempDataDir dir;
    Tables t(dir.db());
    QStringList calls;
    auto record = [&calls](const char* name) {
        return [&calls, name](DataSet&) { calls << QString::fromLatin1(name); };
    };
    t.tblAuto.hooks.beforeEdit = record("beforeEdit");
    t.tblAuto.hooks.beforePost = record("beforePost");
    t.tblAuto.hooks.afterPost = record("afterPost");
    t.tblAuto.hooks.onNewRecord = record("newRecord");
    t.tblTask.hooks.onCalcFields = [&](DataSet& ds) {
        ds.field(QStringLiteral("DUEMILES"))
            ->setNumber(ds.field(QStringLiteral("LastCompletedMileage"))->asNumber() +
                        ds.field(QStringLiteral("TaskCompletedEveryMileage"))->asNumber());
    };
    addVehicle(t.tblAuto, QStringLiteral("Honda"));
    t.tblAuto.edit();
    t.tblAuto.post();
    QCOMPARE(calls, (QStringList{QStringLiteral("newRecord"), QStringLiteral("beforePost"),
                                 QStringLiteral("afterPost"), QStringLiteral("beforeEdit"),
                                 QStringLiteral("beforePost"), QStringLiteral("afterPost")}));

    // a before-post hook that throws keeps the row as it was being entered
    t.tblAuto.hooks.beforePost = [](DataSet&) { throw DatabaseError(QStringLiteral("refused")); };
    t.tblAuto.edit();
    t.tblAuto.field(QStringLiteral("AutoModel"))->setText(QStringLiteral("Accord"));
    QCOMPARE(message([&] { t.tblAuto.post(); }), QStringLiteral("refused"));
    QCOMPARE(t.tblAuto.state(), DataSetState::Edit);
    QCOMPARE(t.tblAuto.field(QStringLiteral("AutoModel"))->text(), QStringLiteral("Accord"));
    t.tblAuto.cancel();

    // the row calculation runs when a field receives a new value and when rows are read
    t.tblTask.append();
    t.tblTask.field(QStringLiteral("TaskName"))->setText(QStringLiteral("Oil"));
    t.tblTask.field(QStringLiteral("LastCompletedMileage"))->setNumber(95000);
    t.tblTask.field(QStringLiteral("TaskCompletedEveryMileage"))->setNumber(3000);
    QCOMPARE(t.tblTask.field(QStringLiteral("DUEMILES"))->asNumber(), 98000.0);
    t.tblTask.post();
    t.tblTask.close();
    t.tblTask.open();
    QCOMPARE(t.tblTask.field(QStringLiteral("DUEMILES"))->text(), QStringLiteral("98000"));
}

void TestDataSet::badTextKeepsRow_data() {
    QTest::addColumn<QString>("fieldName");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");
    QTest::newRow("year") << "AutoYear"
                          << "19x5"
                          << "'19x5' is not a valid floating point value for field 'Auto Year'";
    QTest::newRow("mileage")
        << "CurrentMilage"
        << "lots"
        << "'lots' is not a valid floating point value for field 'Current Mileage'";
    QTest::newRow("date") << "CurrentDate"
                          << "02/30/98"
                          << "'02/30/98' is not a valid date";
}

void TestDataSet::badTextKeepsRow() {
    QFETCH(QString, fieldName);
    QFETCH(QString, text);
    QFETCH(QString, expected);
    TempDataDir dir;
    Tables t(dir.db());
    t.tblAuto.append();
    t.tblAuto.field(QStringLiteral("AutoMake"))->setText(QStringLiteral("Honda"));
    QCOMPARE(message([&] { t.tblAuto.field(fieldName)->setText(text); }), expected);
    QCOMPARE(t.tblAuto.state(), DataSetState::Insert);
    QCOMPARE(t.tblAuto.field(QStringLiteral("AutoMake"))->text(), QStringLiteral("Honda"));
    QVERIFY(t.tblAuto.field(fieldName)->isNull());
    QCOMPARE(dir.scalar(QStringLiteral("SELECT count(*) FROM auto_12")).toInt(), 0);
}

void TestDataSet::textFieldKeepsItsSize() {
    TempDataDir dir;
    Tables t(dir.db());
    t.tblAuto.append();
    t.tblAuto.field(QStringLiteral("AutoMake"))
        ->setText(QStringLiteral("A make name longer than twenty"));
    QCOMPARE(t.tblAuto.field(QStringLiteral("AutoMake"))->text(),
             QStringLiteral("A make name longer t"));
    t.tblAuto.field(QStringLiteral("AutoMake"))->setText(QString());
    QVERIFY(t.tblAuto.field(QStringLiteral("AutoMake"))->isNull());
}

void TestDataSet::keyViolationIsRecognised() {
    TempDataDir dir;
    Table master(dir.db(), Schema::masterTaskTable(), QStringLiteral("tblMasterTask"));
    master.open();
    for (const char* name : {"Oil Change", "Air Filter", "oil change"}) {
        master.append();
        master.field(QStringLiteral("MasterTaskName"))->setText(QString::fromLatin1(name));
        master.post();
    }
    // kept in name order, letter case significant
    QStringList names;
    for (master.first(); !master.eof(); master.next())
        names << master.field(QStringLiteral("MasterTaskName"))->text();
    QCOMPARE(names, (QStringList{QStringLiteral("Air Filter"), QStringLiteral("Oil Change"),
                                 QStringLiteral("oil change")}));
    master.append();
    master.field(QStringLiteral("MasterTaskName"))->setText(QStringLiteral("Oil Change"));
    try {
        master.post();
        QFAIL("duplicate posted");
    } catch (const DatabaseError& e) {
        QVERIFY(e.isKeyViolation());
    }
    QCOMPARE(master.state(), DataSetState::Insert);
    QCOMPARE(master.field(QStringLiteral("MasterTaskName"))->text(), QStringLiteral("Oil Change"));
}

void TestDataSet::failedWriteKeepsRow() {
    TempDataDir dir;
    Tables t(dir.db());
    addVehicle(t.tblAuto, QStringLiteral("Honda"));
    // a write the storage refuses, as a full disk or a locked file would
    dir.sql(QStringLiteral("CREATE TRIGGER task_12.refuse BEFORE INSERT ON task_12 BEGIN "
                           "SELECT RAISE(ABORT, 'database or disk is full'); END"));
    t.tblTask.append();
    t.tblTask.field(QStringLiteral("TaskName"))->setText(QStringLiteral("Oil Change"));
    QCOMPARE(message([&] { t.tblTask.post(); }), QStringLiteral("database or disk is full"));
    QCOMPARE(t.tblTask.state(), DataSetState::Insert);
    QCOMPARE(t.tblTask.field(QStringLiteral("TaskName"))->text(), QStringLiteral("Oil Change"));
    QCOMPARE(dir.scalar(QStringLiteral("SELECT count(*) FROM task_12")).toInt(), 0);
    dir.sql(QStringLiteral("DROP TRIGGER task_12.refuse"));
    t.tblTask.post();
    QCOMPARE(dir.scalar(QStringLiteral("SELECT count(*) FROM task_12")).toInt(), 1);
}

void TestDataSet::stateChangeNotification() {
    TempDataDir dir;
    Tables t(dir.db());
    QList<DataSetState> seen;
    connect(&t.ds_tblAuto, &DataSource::stateChange, this, [&] { seen << t.tblAuto.state(); });
    t.tblAuto.append();
    t.tblAuto.cancel();
    addVehicle(t.tblAuto, QStringLiteral("Honda"));
    t.tblAuto.close();
    QCOMPARE(seen,
             (QList<DataSetState>{DataSetState::Insert, DataSetState::Browse, DataSetState::Insert,
                                  DataSetState::Browse, DataSetState::Inactive}));
}

void TestDataSet::closeAndReopenRereads() {
    TempDataDir dir;
    Tables t(dir.db());
    addVehicle(t.tblAuto, QStringLiteral("Honda"));
    dir.sql(
        QStringLiteral("INSERT INTO task_12 (TaskName, AutoID) VALUES ('Written elsewhere', 1)"));
    QCOMPARE(t.tblTask.recordCount(), 0);
    t.tblTask.close();
    t.tblTask.open();
    QCOMPARE(t.tblTask.recordCount(), 1);
}

void TestDataSet::listeningEndsWithItsHandle() {
    TempDataDir dir;
    Table tblAuto(dir.db(), Schema::autoTable(), QStringLiteral("tblAuto"));
    auto source = std::make_unique<DataSource>(&tblAuto);
    int calls = 0;
    // counts the opening and closing of the table
    auto counting = [&calls](int step) {
        return [&calls, step](DataEvent event, Field*) {
            if (event == DataEvent::ActiveChange)
                calls += step;
        };
    };
    DataSource::Listening first = source->listen(counting(1));
    QVERIFY(first.isListening());
    QCOMPARE(first.source(), source.get());
    tblAuto.open(); // one ActiveChange
    QCOMPARE(calls, 1);
    DataSource::Listening moved = std::move(first);
    QVERIFY(!first.isListening());
    QVERIFY(moved.isListening());
    tblAuto.close();
    QCOMPARE(calls, 2); // still called once per event
    {
        DataSource::Listening other = source->listen(counting(10));
        moved = std::move(other); // the first listener goes, the second stays
    }
    tblAuto.open();
    QCOMPARE(calls, 12);
    moved.reset();
    tblAuto.close();
    QCOMPARE(calls, 12);
    // a handle whose source went first is merely empty
    DataSource::Listening orphan = source->listen(counting(1));
    source.reset();
    QVERIFY(!orphan.isListening());
    QCOMPARE(orphan.source(), nullptr);
    orphan.reset();
}

void TestDataSet::dataSetGoesBeforeItsSources() {
    TempDataDir dir;
    auto tblAuto =
        std::make_unique<Table>(dir.db(), Schema::autoTable(), QStringLiteral("tblAuto"));
    tblAuto->open();
    std::vector<std::unique_ptr<DataSource>> sources;
    QList<int> closedSeen;
    for (int i = 0; i < 4; ++i)
        sources.push_back(std::make_unique<DataSource>(tblAuto.get()));
    for (const auto& source : sources)
        connect(source.get(), &DataSource::stateChange, this,
                [&, s = source.get()] { closedSeen << (s->dataSet() ? 0 : 1); });
    tblAuto.reset();
    // every source was told, and none points at the data set that went
    QCOMPARE(closedSeen, QList<int>(4, 1));
    for (const auto& source : sources)
        QCOMPARE(source->dataSet(), nullptr);
    sources.clear();
}

void TestDataSet::linkOutlivesOrIsOutlivedByMaster_data() {
    QTest::addColumn<bool>("query");
    QTest::addColumn<bool>("masterGoesFirst");
    QTest::newRow("table, master first") << false << true;
    QTest::newRow("table, detail first") << false << false;
    QTest::newRow("query, master first") << true << true;
    QTest::newRow("query, detail first") << true << false;
}

// The detail declared before its master's source: whichever goes first, the other
// is left with nothing to reach through a dead pointer.
void TestDataSet::linkOutlivesOrIsOutlivedByMaster() {
    QFETCH(bool, query);
    QFETCH(bool, masterGoesFirst);
    TempDataDir dir;
    dir.sql(QStringLiteral("INSERT INTO auto_12 (AutoMake, AutoModel, AutoYear, CurrentMilage) "
                           "VALUES ('Honda','Civic',1995,1), ('Ford','Taurus',1998,2)"));
    dir.sql(
        QStringLiteral("INSERT INTO task_12 (TaskName, AutoID) VALUES ('Oil', 1), ('Belt', 2)"));
    std::unique_ptr<DataSet> detail;
    if (query) {
        auto q = std::make_unique<Query>(dir.db(), QStringLiteral("qryTask"));
        q->setSql({QStringLiteral("select * from task_12 where autoid = :autoid")});
        detail = std::move(q);
    } else {
        detail = std::make_unique<Table>(dir.db(), Schema::taskTable(), QStringLiteral("tblTask"));
    }
    auto tblAuto =
        std::make_unique<Table>(dir.db(), Schema::autoTable(), QStringLiteral("tblAuto"));
    auto ds_tblAuto = std::make_unique<DataSource>(tblAuto.get());
    auto linkedSource = [&]() -> DataSource* {
        if (query)
            return static_cast<Query&>(*detail).dataSource();
        return static_cast<Table&>(*detail).masterSource();
    };
    if (query)
        static_cast<Query&>(*detail).setDataSource(ds_tblAuto.get());
    else
        static_cast<Table&>(*detail).setMasterSource(ds_tblAuto.get(), QStringLiteral("AutoID"),
                                                     QStringLiteral("AutoID"));
    tblAuto->open();
    detail->open();
    QCOMPARE(detail->field(QStringLiteral("TaskName"))->text(), QStringLiteral("Oil"));
    tblAuto->next();
    QCOMPARE(detail->field(QStringLiteral("TaskName"))->text(), QStringLiteral("Belt"));
    if (masterGoesFirst) {
        ds_tblAuto.reset();
        tblAuto.reset();
        QCOMPARE(linkedSource(), nullptr);
        // read again without its master: a linked table shows nothing, a query lacks its value
        if (query) {
            QCOMPARE(message([&] { detail->refresh(); }),
                     QStringLiteral("No value for parameter 'autoid'"));
        } else {
            detail->refresh();
            QCOMPARE(detail->recordCount(), 0);
        }
        detail.reset();
    } else {
        detail.reset();
        tblAuto->first(); // nobody is left listening to the moves
        QCOMPARE(tblAuto->currentRow(), 0);
        tblAuto->close();
        ds_tblAuto.reset();
        tblAuto.reset();
    }
}

void TestDataSet::failedCalculationWritesNothing_data() {
    QTest::addColumn<bool>("newRow");
    QTest::newRow("new row") << true;
    QTest::newRow("changed row") << false;
}

void TestDataSet::failedCalculationWritesNothing() {
    QFETCH(bool, newRow);
    TempDataDir dir;
    Tables t(dir.db());
    addVehicle(t.tblAuto, QStringLiteral("Honda"));
    if (!newRow)
        dir.sql(QStringLiteral("INSERT INTO task_12 (TaskName, AutoID) VALUES ('Oil', 1)"));
    t.tblTask.refresh();
    bool failing = false;
    t.tblTask.hooks.onCalcFields = [&failing](DataSet& ds) {
        if (failing)
            throw DatabaseError(QStringLiteral("Field 'DUEMILES' cannot be computed"));
        ds.field(QStringLiteral("DUEMILES"))
            ->setNumber(ds.field(QStringLiteral("LastCompletedMileage"))->asNumber() + 3000);
    };
    if (newRow)
        t.tblTask.append();
    else
        t.tblTask.edit();
    t.tblTask.field(QStringLiteral("TaskName"))->setText(QStringLiteral("Oil Change"));
    t.tblTask.field(QStringLiteral("LastCompletedMileage"))->setNumber(95000);
    failing = true;
    QCOMPARE(message([&] { t.tblTask.post(); }),
             QStringLiteral("Field 'DUEMILES' cannot be computed"));
    QCOMPARE(t.tblTask.state(), newRow ? DataSetState::Insert : DataSetState::Edit);
    QCOMPARE(dir.scalar(QStringLiteral("SELECT count(*) FROM task_12")).toInt(), newRow ? 0 : 1);
    QCOMPARE(
        dir.scalar(QStringLiteral("SELECT count(*) FROM task_12 WHERE TaskName = 'Oil'")).toInt(),
        newRow ? 0 : 1);
    failing = false;
    t.tblTask.post();
    QCOMPARE(t.tblTask.state(), DataSetState::Browse);
    QCOMPARE(dir.scalar(QStringLiteral("SELECT count(*) FROM task_12")).toInt(), 1);
    QCOMPARE(dir.scalar(QStringLiteral("SELECT TaskName FROM task_12")).toString(),
             QStringLiteral("Oil Change"));
    QCOMPARE(t.tblTask.field(QStringLiteral("DUEMILES"))->asNumber(), 98000.0);
}

void TestDataSet::moneyGrouping_data() {
    QTest::addColumn<bool>("german");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<double>("value");
    QTest::newRow("plain") << false << "45.30" << true << 45.30;
    QTest::newRow("with symbol") << false << "$45.30" << true << 45.30;
    QTest::newRow("grouped") << false << "1,234.50" << true << 1234.50;
    QTest::newRow("grouped, symbol, no decimals") << false << "$1,234,567" << true << 1234567.0;
    QTest::newRow("grouped negative") << false << "-$1,234.5" << true << -1234.5;
    QTest::newRow("decimal comma") << false << "45,30" << false << 0.0;
    QTest::newRow("one digit after the comma") << false << "1,5" << false << 0.0;
    QTest::newRow("group of two") << false << "1,23,456" << false << 0.0;
    QTest::newRow("leading group of four") << false << "1234,567" << false << 0.0;
    QTest::newRow("comma first") << false << ",500" << false << 0.0;
    QTest::newRow("comma after the point") << false << "1.234,5" << false << 0.0;
    QTest::newRow("de plain") << true << "45,30" << true << 45.30;
    QTest::newRow("de grouped") << true << "1.234,50" << true << 1234.50;
    QTest::newRow("de grouped with symbol") << true << "1.234.567 \u20AC" << true << 1234567.0;
    QTest::newRow("de decimal point") << true << "45.30" << false << 0.0;
    QTest::newRow("de one digit after the point") << true << "1.5" << false << 0.0;
}

void TestDataSet::moneyGrouping() {
    QFETCH(bool, german);
    QFETCH(QString, typed);
    QFETCH(bool, accepted);
    QFETCH(double, value);
    Locale::pin(german ? Locale::germany() : Locale::enUS());
    TempDataDir dir;
    Tables t(dir.db());
    addVehicle(t.tblAuto, QStringLiteral("Honda"));
    t.tblMPG.append();
    Field* cost = t.tblMPG.field(QStringLiteral("CostOfGas"));
    const QString refusal = message([&] { cost->setText(typed); });
    if (accepted) {
        QCOMPARE(refusal, QString());
        QCOMPARE(cost->asNumber(), value);
    } else {
        QCOMPARE(refusal,
                 QStringLiteral("'%1' is not a valid floating point value for field 'CostOfGas'")
                     .arg(typed));
        QVERIFY(cost->isNull());
        QCOMPARE(t.tblMPG.state(), DataSetState::Insert);
    }
}

void TestDataSet::refusedDeleteKeepsEdit_data() {
    QTest::addColumn<QString>("refusal");
    QTest::newRow("before-delete hook") << "refused by the window";
    QTest::newRow("storage") << "database or disk is full";
    QTest::newRow("none") << "";
}

void TestDataSet::refusedDeleteKeepsEdit() {
    QFETCH(QString, refusal);
    TempDataDir dir;
    Tables t(dir.db());
    addVehicle(t.tblAuto, QStringLiteral("Honda"));
    addVehicle(t.tblAuto, QStringLiteral("Ford"));
    t.tblAuto.first();
    if (refusal.startsWith(u"refused"))
        t.tblAuto.hooks.beforeDelete = [&](DataSet&) { throw DatabaseError(refusal); };
    else if (!refusal.isEmpty())
        dir.sql(QStringLiteral("CREATE TRIGGER refuse BEFORE DELETE ON auto_12 BEGIN "
                               "SELECT RAISE(ABORT, '%1'); END")
                    .arg(refusal));
    t.tblAuto.edit();
    t.tblAuto.field(QStringLiteral("AutoModel"))->setText(QStringLiteral("Accord"));
    QCOMPARE(message([&] { t.tblAuto.remove(); }), refusal);
    if (refusal.isEmpty()) {
        QCOMPARE(t.tblAuto.state(), DataSetState::Browse);
        QCOMPARE(t.tblAuto.recordCount(), 1);
        QCOMPARE(t.tblAuto.field(QStringLiteral("AutoMake"))->text(), QStringLiteral("Ford"));
        QCOMPARE(dir.scalar(QStringLiteral("SELECT count(*) FROM auto_12")).toInt(), 1);
        return;
    }
    // the row is still being edited, with what was typed
    QCOMPARE(t.tblAuto.state(), DataSetState::Edit);
    QVERIFY(t.tblAuto.isModified());
    QCOMPARE(t.tblAuto.field(QStringLiteral("AutoModel"))->text(), QStringLiteral("Accord"));
    QCOMPARE(t.tblAuto.recordCount(), 2);
    QCOMPARE(t.tblAuto.currentRow(), 0);
    t.tblAuto.post();
    QCOMPARE(
        dir.scalar(QStringLiteral("SELECT AutoModel FROM auto_12 WHERE AutoID = 1")).toString(),
        QStringLiteral("Accord"));
}

void TestDataSet::emptyMasterTaskIsRequired() {
    TempDataDir dir;
    Table master(dir.db(), Schema::masterTaskTable(), QStringLiteral("tblMasterTask"));
    master.open();
    master.append();
    try {
        master.post();
        QFAIL("an empty master task was posted");
    } catch (const DatabaseError& e) {
        QCOMPARE(e.message(), QStringLiteral("Field 'Master Task' must have a value"));
        QCOMPARE(e.kind(), DatabaseError::Kind::RequiredField);
        QCOMPARE(e.fieldName(), QStringLiteral("MasterTaskName"));
    }
    QCOMPARE(master.state(), DataSetState::Insert);
    master.field(QStringLiteral("MasterTaskName"))->setText(QStringLiteral("Oil Change"));
    master.post();
    QCOMPARE(dir.scalar(QStringLiteral("SELECT MasterTaskName FROM MasterTask_12")).toString(),
             QStringLiteral("Oil Change"));
}

void TestDataSet::refusedDetailKeepsMasterOnRow_data() {
    QTest::addColumn<QString>("move");
    QTest::addColumn<bool>(
        "convert"); // a control's text that does not convert, else a required field
    for (const char* move :
         {"next", "last", "moveTo", "append", "insert", "remove", "refresh", "close"}) {
        QTest::addRow("%s, required field", move) << QString::fromLatin1(move) << false;
        QTest::addRow("%s, text that does not convert", move) << QString::fromLatin1(move) << true;
    }
}

// The vehicle cannot move on while a task row of it cannot be posted: the vehicle
// stays, and the task row stays open with what was typed, among that vehicle's rows.
void TestDataSet::refusedDetailKeepsMasterOnRow() {
    QFETCH(QString, move);
    QFETCH(bool, convert);
    TempDataDir dir;
    dir.sql(QStringLiteral("INSERT INTO auto_12 (AutoMake, AutoModel, AutoYear, CurrentMilage) "
                           "VALUES ('Honda','Civic',1995,1), ('Ford','Taurus',1998,2)"));
    dir.sql(QStringLiteral("INSERT INTO task_12 (TaskName, AutoID) VALUES ('Oil', 1), ('Wax', 1), "
                           "('Belt', 2)"));
    Tables t(dir.db());
    // a control on the task page: on every post it writes what it holds
    DataSource ds_tblTask(&t.tblTask);
    QString held = QStringLiteral("lots");
    DataSource::Listening control;
    if (convert)
        control = ds_tblTask.listen([&](DataEvent event, Field*) {
            if (event == DataEvent::UpdateRecord)
                t.tblTask.field(QStringLiteral("LastCompletedMileage"))->setText(held);
        });
    t.tblTask.edit();
    t.tblTask.field(QStringLiteral("TaskDetails"))->setText(QStringLiteral("drain and refill"));
    if (!convert)
        t.tblTask.field(QStringLiteral("TaskName"))->clear();
    auto moveVehicle = [&] {
        if (move == u"next")
            t.tblAuto.next();
        else if (move == u"last")
            t.tblAuto.last();
        else if (move == u"moveTo")
            t.tblAuto.moveTo(1);
        else if (move == u"append")
            t.tblAuto.append();
        else if (move == u"insert")
            t.tblAuto.insert();
        else if (move == u"remove")
            t.tblAuto.remove();
        else if (move == u"refresh")
            t.tblAuto.refresh();
        else
            t.tblAuto.close();
    };
    try {
        moveVehicle();
        QFAIL("the vehicle moved on");
    } catch (const DatabaseError& e) {
        QVERIFY(!convert);
        QCOMPARE(e.kind(), DatabaseError::Kind::RequiredField);
        QCOMPARE(e.message(), QStringLiteral("Field 'TaskName' must have a value"));
    } catch (const ConvertError& e) {
        QVERIFY(convert);
        QCOMPARE(e.message(), QStringLiteral("'lots' is not a valid floating point value for "
                                             "field 'LastCompletedMileage'"));
    }
    QCOMPARE(t.tblAuto.state(), DataSetState::Browse);
    QCOMPARE(t.tblAuto.currentRow(), 0);
    QCOMPARE(t.tblAuto.rowCount(), 2);
    QCOMPARE(t.tblAuto.field(QStringLiteral("AutoID"))->asNumber(), 1.0);
    QVERIFY(t.tblAuto.bof());
    QCOMPARE(t.tblTask.state(), DataSetState::Edit);
    QCOMPARE(t.tblTask.field(QStringLiteral("TaskDetails"))->text(),
             QStringLiteral("drain and refill"));
    QCOMPARE(t.tblTask.field(QStringLiteral("TaskName"))->text(),
             convert ? QStringLiteral("Oil") : QString());
    QCOMPARE(t.tblTask.rowCount(), 2);
    QCOMPARE(t.tblTask.field(QStringLiteral("AutoID"))->asNumber(), 1.0);
    QCOMPARE(dir.scalar(QStringLiteral("SELECT count(*) FROM auto_12")).toInt(), 2);

    // once the task row can be posted the vehicle moves, and the tasks follow it
    if (convert)
        held = QStringLiteral("95000");
    else
        t.tblTask.field(QStringLiteral("TaskName"))->setText(QStringLiteral("Oil Change"));
    moveVehicle();
    QCOMPARE(t.tblTask.state(),
             t.tblTask.isActive() ? DataSetState::Browse : DataSetState::Inactive);
    QCOMPARE(
        dir.scalar(QStringLiteral("SELECT TaskDetails FROM task_12 WHERE taskid = 1")).toString(),
        QStringLiteral("drain and refill"));
    const QVariant key =
        t.tblAuto.isActive() ? t.tblAuto.field(QStringLiteral("AutoID"))->value() : QVariant();
    if (key.isNull()) {
        QCOMPARE(t.tblTask.rowCount(), 0);
    } else {
        QCOMPARE(t.tblTask.rowCount(),
                 dir.scalar(QStringLiteral("SELECT count(*) FROM task_12 WHERE AutoID = %1")
                                .arg(key.toInt()))
                     .toInt());
        QCOMPARE(t.tblTask.field(QStringLiteral("AutoID"))->asNumber(), key.toDouble());
    }
}

QTEST_GUILESS_MAIN(TestDataSet)
#include "tst_dataset.moc"
