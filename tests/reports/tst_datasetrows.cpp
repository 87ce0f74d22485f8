// A report over the data store's own queries: the vehicle query drives the
// report and each vehicle's fuel rows follow it.
#include "reports/DataSetRows.h"
#include "reports/engine/RecordingTarget.h"
#include "reports/engine/TQRDBText.h"
#include "reports/engine/TQRExpr.h"
#include "reports/engine/TQRReport.h"
#include "reports/engine/TQRSubDetail.h"
#include "storage/Query.h"
#include "support/Pinned.h"
#include "support/TempDataDir.h"

#include <QtTest>

class TestDataSetRows : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void reportFollowsLinkedQueries();
    void valuesAsTheEngineReadsThem();
};

void TestDataSetRows::reportFollowsLinkedQueries() {
    PinnedLocale us;
    TempDataDir dir;
    dir.sql(QStringLiteral(
        "INSERT INTO auto_12 (AutoMake, AutoModel, AutoYear, CurrentMilage) VALUES "
        "('Honda','Civic',1995,98500), ('Ford','Taurus',1998,41250), ('Kia','Rio',2001,5)"));
    dir.sql(QStringLiteral(
        "INSERT INTO mpg_12 (Autoid, MPGDate, MilesTraveled, CostOfGas, MPG) VALUES "
        "(1, 35835, 350, 12.5, 31.6666), (1, 35850, 300, 11.25, 30), (2, 35840, 200, 9, 25)"));
    Query autos(dir.db(), QStringLiteral("qryMPGAllAutos"));
    autos.setSql({QStringLiteral("select a.automake,"), QStringLiteral("a.automodel,"),
                  QStringLiteral("a.autoyear,"), QStringLiteral("a.currentmilage,"),
                  QStringLiteral("a.autoid"), QStringLiteral("from auto_12 a")});
    DataSource ds_autos(&autos);
    Query fuel(dir.db(), QStringLiteral("qryMPGAll"));
    fuel.setSql({QStringLiteral("select * from mpg_12 where autoid = :autoid")});
    fuel.setDataSource(&ds_autos);
    autos.open();
    fuel.open();

    DataSetRows autoRows(autos);
    DataSetRows fuelRows(fuel);
    TQRReport report(QStringLiteral("qrMPGAll"));
    report.setDataSet(&autoRows);
    report.addQuery(QStringLiteral("qryMPGAllAutos"), &autoRows);
    report.addQuery(QStringLiteral("qryMPGAll"), &fuelRows);
    TQRBand& detail = report.addBand(QStringLiteral("QRBand2"), BandType::Detail, 20);
    detail.add<TQRDBText>(QStringLiteral("make"), &autoRows, QStringLiteral("automake"))
        .setBounds(8, 2, 100, 15);
    TQRSubDetail& entries = report.addSubDetail(QStringLiteral("QRSubDetail1"), 20);
    entries.setMaster(nullptr); // the report
    entries.setDataSet(&fuelRows);
    entries.add<TQRDBText>(QStringLiteral("date"), &fuelRows, QStringLiteral("MPGDate"))
        .setBounds(8, 2, 80, 15);
    entries.add<TQRDBText>(QStringLiteral("cost"), &fuelRows, QStringLiteral("CostOfGas"))
        .setBounds(100, 2, 80, 15);
    entries.add<TQRDBText>(QStringLiteral("mpg"), &fuelRows, QStringLiteral("MPG"))
        .setBounds(200, 2, 80, 15);
    TQRBand& summary = report.addBand(QStringLiteral("QRBand4"), BandType::Summary, 20);
    // one sum adds per vehicle (the report's rows), the other per fuel entry
    summary.add<TQRExpr>(QStringLiteral("perVehicle"), QStringLiteral("SUM(qryMPGAll.CostOfGas)"))
        .setBounds(100, 2, 80, 15);
    summary.add<TQRExpr>(QStringLiteral("perEntry"), QStringLiteral("SUM(qryMPGAll.CostOfGas)"))
        .setMaster(&entries)
        .setBounds(200, 2, 80, 15);

    RecordingTarget target;
    QCOMPARE(report.run(target), TQRReport::RunResult::Completed);
    QCOMPARE(
        target.texts(1),
        (QStringList{QStringLiteral("Honda"), QStringLiteral("2/9/98"), QStringLiteral("$12.50"),
                     QStringLiteral("31.6666"), QStringLiteral("2/24/98"), QStringLiteral("$11.25"),
                     QStringLiteral("30"), QStringLiteral("Ford"), QStringLiteral("2/14/98"),
                     QStringLiteral("$9.00"), QStringLiteral("25"), QStringLiteral("Kia"),
                     QStringLiteral("21.5"), QStringLiteral("32.75")}));
}

// Values read where the data set holds them: numbers by the engine's rules (text
// that is no number counts as 0), texts by the field's own display rules.
void TestDataSetRows::valuesAsTheEngineReadsThem() {
    PinnedLocale us;
    TempDataDir dir;
    dir.sql(QStringLiteral("INSERT INTO auto_12 (AutoMake, AutoModel, AutoYear, CurrentMilage) "
                           "VALUES ('Honda','Civic',1995,98500)"));
    dir.sql(QStringLiteral("INSERT INTO repair_12 (AutoID, RepairDate, RepairMileage, RepairCosts)"
                           " VALUES (1, 35835, 'see invoice', 1234.5), (1, NULL, 97000, NULL)"));
    Query q(dir.db(), QStringLiteral("qryRepair"));
    q.setSql({QStringLiteral("select repairdate, repairmileage, repaircosts from repair_12"),
              QStringLiteral("order by rowid")});
    q.open();
    DataSetRows rows(q);
    const int date = rows.fieldIndex(QStringLiteral("RepairDate"));
    const int mileage = rows.fieldIndex(QStringLiteral("RepairMileage"));
    const int costs = rows.fieldIndex(QStringLiteral("RepairCosts"));
    rows.first();
    QCOMPARE(rows.numberValue(date), std::optional<double>(35835.0));
    QCOMPARE(rows.numberValue(mileage), std::optional<double>(0.0));
    QCOMPARE(rows.numberValue(costs), std::optional<double>(1234.5));
    QString text = QStringLiteral("held before");
    rows.displayTextInto(date, text);
    QCOMPARE(text, QStringLiteral("2/9/98"));
    rows.displayTextInto(mileage, text);
    QCOMPARE(text, QStringLiteral("see invoice"));
    rows.displayTextInto(costs, text);
    QCOMPARE(text, QStringLiteral("$1,234.50"));
    QCOMPARE(rows.value(costs), QVariant(1234.5));
    rows.next();
    QCOMPARE(rows.numberValue(date), std::nullopt);
    QCOMPARE(rows.numberValue(mileage), std::optional<double>(97000.0));
    rows.displayTextInto(costs, text);
    QCOMPARE(text, QString());
    rows.next();
    QVERIFY(rows.atEnd());
    QCOMPARE(rows.numberValue(mileage), std::nullopt);
    rows.displayTextInto(mileage, text);
    QCOMPARE(text, QString());
    QVERIFY(!rows.value(mileage).isValid());
}

QTEST_MAIN(TestDataSetRows)
#include "tst_datasetrows.moc"
