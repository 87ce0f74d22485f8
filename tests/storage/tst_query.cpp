#include "platform/OdologError.h"
#include "storage/DataSource.h"
#include "storage/Query.h"
#include "storage/Table.h"
#include "support/Pinned.h"
#include "support/TempDataDir.h"

#include <QtTest>

using namespace Qt::StringLiterals;

Q_DECLARE_METATYPE(FieldType)

namespace {

const double kToday = 46000; // 2025-12-09

const QStringList kTaskHead = {
    QStringLiteral("select taskname, autoid, taskid, taskdetails, "),
    QStringLiteral("taskcompletedeverymileage, taskcompletedeverytime, "),
    QStringLiteral("lastcompletedmileage, lastcompleteddate, (LastCompletedDate + "
                   "(TaskCompletedEveryTime * 30)) "
                   "DueDate, ((LastCompletedMileage + TaskCompletedEveryMileage)) DueMiles "),
};

// Two vehicles; the Honda (1) at 98500 has tasks due in several ways.
void fill(TempDataDir& dir) {
    dir.sql(
        QStringLiteral("INSERT INTO auto_12 (AutoMake, AutoModel, AutoYear, CurrentMilage) VALUES "
                       "('Honda','Civic',1995,98500), ('Ford','Taurus',1998,41250)"));
    const QString task =
        QStringLiteral("INSERT INTO task_12 (TaskName, AutoID, TaskCompletedEveryMileage, "
                       "LastCompletedMileage, TaskCompletedEveryTime, LastCompletedDate) VALUES ");
    dir.sql(task +
            QStringLiteral("('Oil', 1, 3000, 95000, 3, %1)").arg(kToday - 40)); // 50 days, -500 mi
    dir.sql(task +
            QStringLiteral("('Belt', 1, 60000, 60000, 48, %1)").arg(kToday - 1500)); // -60 days
    dir.sql(task +
            QStringLiteral("('Wipers', 1, NULL, NULL, 12, %1)").arg(kToday - 350)); // 10 days
    dir.sql(
        task +
        QStringLiteral("('Rotate', 1, 6000, 96000, 0, %1)").arg(kToday - 10)); // no time interval
    dir.sql(task + QStringLiteral("('Never', 1, 5000, 0, 6, NULL)"));          // never completed
    dir.sql(
        task +
        QStringLiteral("('Ford oil', 2, 3000, 39000, 3, %1)").arg(kToday - 70)); // 20 days, 750 mi
    const QString repair = QStringLiteral(
        "INSERT INTO repair_12 (RepairDate, AutoID, RepairMileage, RepairCosts) VALUES ");
    dir.sql(repair +
            QStringLiteral("(%1, 1, 90000, 845.2), (%2, 1, 97000, 312.75), (%3, 2, 40000, 99)")
                .arg(kToday - 400)
                .arg(kToday - 20)
                .arg(kToday - 5));
    dir.sql(
        QStringLiteral("INSERT INTO mpg_12 (Autoid, MPGDate, MilesTraveled, GallonsUsed) VALUES "
                       "(1, %1, 350, 10), (1, %2, 300, 9), (2, %3, 200, 8)")
            .arg(kToday - 30)
            .arg(kToday - 3)
            .arg(kToday - 3));
}

QStringList column(Query& q, const QString& name) {
    QStringList out;
    for (q.first(); !q.eof(); q.next())
        out << q.field(name)->text();
    return out;
}

} // namespace

class TestQuery : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init() { Locale::pin(Locale::enUS()); }
    void cleanup() { Locale::useSystem(); }
    void taskQueryVariants_data();
    void taskQueryVariants();
    void computedColumnsAndTypes();
    void allVehiclesFollowTheVehicleQuery();
    void repairAndFuelQueries_data();
    void repairAndFuelQueries();
    void calculatedFieldsAndErrors();
    void columnTypesFromValues_data();
    void columnTypesFromValues();
    void fieldsStayAcrossReads();
    void readAgainAfterChanges();
    void failedReadThenReadsAgain();
    void queryOutlivesItsStore();
};

void TestQuery::taskQueryVariants_data() {
    QTest::addColumn<QStringList>("tail");
    QTest::addColumn<QVariantMap>("params");
    QTest::addColumn<QStringList>("names");
    QTest::newRow("all tasks") << QStringList{QStringLiteral("from task_12 where autoid = :autoid")}
                               << QVariantMap{}
                               << QStringList{u"Oil"_s, u"Belt"_s, u"Wipers"_s, u"Rotate"_s,
                                              u"Never"_s};
    const QStringList time = {
        QStringLiteral("from task_12 where autoid = :autoid "),
        QStringLiteral(
            "and ((LastCompletedDate + (TaskCompletedEveryTime * 30)) - :now) <= :ToDoTime "),
        QStringLiteral("and taskcompletedeverytime > 0")};
    QTest::newRow("due in 2 weeks")
        << time << QVariantMap{{u"now"_s, kToday}, {u"ToDoTime"_s, 14.0}}
        << QStringList{u"Belt"_s, u"Wipers"_s};
    QTest::newRow("due in 2 months")
        << time << QVariantMap{{u"now"_s, kToday}, {u"ToDoTime"_s, 60.0}}
        << QStringList{u"Oil"_s, u"Belt"_s, u"Wipers"_s};
    QTest::newRow("overdue only") << time << QVariantMap{{u"now"_s, kToday}, {u"ToDoTime"_s, 0.0}}
                                  << QStringList{u"Belt"_s};
    const QStringList distance = {
        QStringLiteral("from task_12 where autoid = :autoid "),
        QStringLiteral("and ((LastCompletedMileage + TaskCompletedEveryMileage) - :currentmileage) "
                       "<= :ToDoMiles "),
        QStringLiteral("and lastcompletedmileage > 0 and taskcompletedeverymileage > 0")};
    QTest::newRow("due in 500 miles")
        << distance << QVariantMap{{u"currentmileage"_s, 98500.0}, {u"ToDoMiles"_s, 500.0}}
        << QStringList{u"Oil"_s};
    QTest::newRow("due in 5000 miles")
        << distance << QVariantMap{{u"currentmileage"_s, 98500.0}, {u"ToDoMiles"_s, 5000.0}}
        << QStringList{u"Oil"_s, u"Rotate"_s};
}

void TestQuery::taskQueryVariants() {
    QFETCH(QStringList, tail);
    QFETCH(QVariantMap, params);
    QFETCH(QStringList, names);
    TempDataDir dir;
    fill(dir);
    Table tblAuto(dir.db(), Schema::autoTable(), QStringLiteral("tblAuto"));
    DataSource ds_tblAuto(&tblAuto);
    tblAuto.open();
    Query qryTaskCurrent(dir.db(), QStringLiteral("qryTaskCurrent"));
    qryTaskCurrent.setDataSource(&ds_tblAuto);
    qryTaskCurrent.setSql(kTaskHead + tail);
    for (auto it = params.cbegin(); it != params.cend(); ++it)
        qryTaskCurrent.setParam(it.key(), it.value());
    qryTaskCurrent.open();
    QCOMPARE(column(qryTaskCurrent, QStringLiteral("taskname")), names);
}

void TestQuery::computedColumnsAndTypes() {
    TempDataDir dir;
    fill(dir);
    Query q(dir.db(), QStringLiteral("qryTaskCurrent"));
    q.declareField(QStringLiteral("DueDate"), FieldType::Date);
    q.setSql(kTaskHead + QStringList{QStringLiteral("from task_12 where autoid = :autoid")});
    q.setParam(QStringLiteral("autoid"), 1.0);
    q.open();
    QCOMPARE(q.field(QStringLiteral("DueDate"))->type(), FieldType::Date);
    QCOMPARE(q.field(QStringLiteral("DueDate"))->asDate(), kToday + 50);
    QCOMPARE(q.field(QStringLiteral("DueMiles"))->text(), QStringLiteral("98000"));
    QCOMPARE(q.field(QStringLiteral("lastcompleteddate"))->type(), FieldType::Date);
    QCOMPARE(q.field(QStringLiteral("autoid"))->type(), FieldType::Number);
    QCOMPARE(q.field(QStringLiteral("taskdetails"))->type(), FieldType::Memo);
    q.last(); // never completed: arithmetic with an empty value is empty
    QVERIFY(q.field(QStringLiteral("DueDate"))->isNull());
    QCOMPARE(q.field(QStringLiteral("DueMiles"))->text(), QStringLiteral("5000"));
    QVERIFY_THROWS_EXCEPTION(DatabaseError, q.edit());
}

void TestQuery::allVehiclesFollowTheVehicleQuery() {
    TempDataDir dir;
    fill(dir);
    Query autos(dir.db(), QStringLiteral("qryTaskAllAutos"));
    autos.setSql({QStringLiteral("select a.automake,"), QStringLiteral("a.automodel,"),
                  QStringLiteral("a.autoyear,"), QStringLiteral("a.currentmilage,"),
                  QStringLiteral("a.autoid"), QStringLiteral("from auto_12 a")});
    DataSource ds_autos(&autos);
    Query all(dir.db(), QStringLiteral("qryTaskAll"));
    all.setDataSource(&ds_autos);
    all.setSql(kTaskHead + QStringList{QStringLiteral("from task_12 where autoid = :autoid")});
    autos.open();
    all.open();
    QCOMPARE(autos.field(QStringLiteral("autoid"))->type(), FieldType::Integer);
    QCOMPARE(autos.field(QStringLiteral("autoyear"))->text(), QStringLiteral("1995"));
    QCOMPARE(all.recordCount(), 5);
    autos.next();
    QCOMPARE(column(all, QStringLiteral("taskname")), QStringList{QStringLiteral("Ford oil")});
    // a vehicle added since is listed after the vehicle query is refreshed
    dir.sql(QStringLiteral("INSERT INTO auto_12 (AutoMake, AutoModel, AutoYear, CurrentMilage) "
                           "VALUES ('Kia','Rio',2001,5)"));
    autos.close();
    autos.open();
    QCOMPARE(autos.recordCount(), 3);
}

void TestQuery::repairAndFuelQueries_data() {
    QTest::addColumn<QStringList>("sql");
    QTest::addColumn<bool>("dates");
    QTest::addColumn<int>("rows");
    QTest::newRow("repairs one vehicle")
        << QStringList{QStringLiteral("select * from repair_12 where autoid = :autoid")} << false
        << 2;
    QTest::newRow("repairs in range")
        << QStringList{QStringLiteral("select * from repair_12 where autoid = :autoid and "
                                      "repairdate between :startdate and :enddate")}
        << true << 1;
    QTest::newRow("repairs in range, two lines")
        << QStringList{QStringLiteral("select * from repair_12 where autoid = :autoid "),
                       QStringLiteral("and repairdate between :startdate and :enddate")}
        << true << 1;
    QTest::newRow("repair layout lines")
        << QStringList{QStringLiteral("select * from repair_12"),
                       QStringLiteral("where autoid = :autoid"),
                       QStringLiteral("and repairdate between :startdate and :enddate")}
        << true << 1;
    QTest::newRow("fuel all") << QStringList{QStringLiteral(
                                     "select * from mpg_12 where autoid = :autoid")}
                              << false << 2;
    QTest::newRow("fuel in range")
        << QStringList{QStringLiteral("select * from mpg_12 where autoid = :autoid "),
                       QStringLiteral("and mpgdate between :startdate and :enddate")}
        << true << 1;
    QTest::newRow("fuel layout lines")
        << QStringList{QStringLiteral("select *"), QStringLiteral("from mpg_12"),
                       QStringLiteral("where autoid = :autoid"),
                       QStringLiteral("and mpgdate between :startdate and :enddate")}
        << true << 1;
}

void TestQuery::repairAndFuelQueries() {
    QFETCH(QStringList, sql);
    QFETCH(bool, dates);
    QFETCH(int, rows);
    TempDataDir dir;
    fill(dir);
    Table tblAuto(dir.db(), Schema::autoTable(), QStringLiteral("tblAuto"));
    DataSource ds_tblAuto(&tblAuto);
    tblAuto.open();
    Query q(dir.db(), QStringLiteral("qry"));
    q.setDataSource(&ds_tblAuto);
    q.setSql(sql);
    if (dates) {
        // both ends of the range count
        q.setParam(QStringLiteral("startdate"), kToday - 30);
        q.setParam(QStringLiteral("enddate"), kToday - 20);
    }
    q.open();
    QCOMPARE(q.recordCount(), rows);
    const Field* date = q.findField(QStringLiteral("RepairDate"))
                            ? q.findField(QStringLiteral("RepairDate"))
                            : q.field(QStringLiteral("MPGDate"));
    QCOMPARE(date->type(), FieldType::Date);
    if (Field* cost = q.findField(QStringLiteral("RepairCosts")))
        QCOMPARE(cost->type(), FieldType::Money);
}

void TestQuery::calculatedFieldsAndErrors() {
    TempDataDir dir;
    fill(dir);
    Query q(dir.db(), QStringLiteral("qryTaskCurrent"));
    FieldDef milesleft;
    milesleft.name = QStringLiteral("milesleft");
    milesleft.calculated = true;
    q.declareField(milesleft);
    q.hooks.onCalcFields = [](DataSet& ds) {
        ds.field(QStringLiteral("milesleft"))
            ->setNumber(ds.field(QStringLiteral("DueMiles"))->asNumber() - 98500);
    };
    q.setSql(kTaskHead + QStringList{QStringLiteral("from task_12 where autoid = :autoid")});
    try {
        q.open();
        QFAIL("opened without its parameter");
    } catch (const DatabaseError& e) {
        QCOMPARE(e.message(), QStringLiteral("No value for parameter 'autoid'"));
    }
    q.setParam(QStringLiteral(":autoid"), 1);
    q.open();
    QCOMPARE(q.field(QStringLiteral("milesleft"))->text(), QStringLiteral("-500"));
    q.close();
    q.setSql({QStringLiteral("select * from no_such_table")});
    QVERIFY_THROWS_EXCEPTION(DatabaseError, q.open());
    QVERIFY(!q.isActive());
}

void TestQuery::columnTypesFromValues_data() {
    QTest::addColumn<QString>("select");
    QTest::addColumn<FieldType>("type");
    QTest::addColumn<QStringList>("texts");
    // the vehicles in the order Ford (2), Honda (1)
    QTest::newRow("empty first, then text")
        << "case when autoid = 2 then null else automake || ' ' || automodel end" << FieldType::Text
        << QStringList{QString(), u"Honda Civic"_s};
    QTest::newRow("text first, then a number") << "case when autoid = 2 then 'none' else autoid end"
                                               << FieldType::Text << QStringList{u"none"_s, u"1"_s};
    QTest::newRow("a number first, then text")
        << "case when autoid = 2 then 5 else 'n/a' end" << FieldType::Integer
        << QStringList{u"5"_s, u"n/a"_s};
    QTest::newRow("empty first, then a number")
        << "case when autoid = 2 then null else 7 end" << FieldType::Integer
        << QStringList{QString(), u"7"_s};
    QTest::newRow("whole and fraction") << "case when autoid = 2 then 3 else 2.5 end"
                                        << FieldType::Number << QStringList{u"3"_s, u"2.5"_s};
    QTest::newRow("all empty") << "null" << FieldType::Number << QStringList{QString(), QString()};
    // a table column keeps its declared type; text the file holds there stays text
    QTest::newRow("text in a number field")
        << "autoyear" << FieldType::Number << QStringList{u"unknown"_s, u"1995"_s};
    QTest::newRow("declared text")
        << "automake" << FieldType::Text << QStringList{u"Ford"_s, u"Honda"_s};
}

void TestQuery::columnTypesFromValues() {
    QFETCH(QString, select);
    QFETCH(FieldType, type);
    QFETCH(QStringList, texts);
    TempDataDir dir;
    fill(dir);
    dir.sql(QStringLiteral("UPDATE auto_12 SET AutoYear = 'unknown' WHERE AutoID = 2"));
    Query q(dir.db(), QStringLiteral("qry"));
    q.setSql({QStringLiteral("select %1 as col from auto_12 order by autoid desc").arg(select)});
    q.open();
    QCOMPARE(q.field(QStringLiteral("col"))->type(), type);
    QCOMPARE(column(q, QStringLiteral("col")), texts);
    // text is never read as a number without a word
    for (q.first(); !q.eof(); q.next()) {
        const Field* f = q.field(QStringLiteral("col"));
        if (f->value().typeId() != QMetaType::QString || type == FieldType::Text)
            continue;
        try {
            f->asNumber();
            QFAIL("text read as a number");
        } catch (const ConvertError& e) {
            QCOMPARE(e.message(),
                     QStringLiteral("'%1' is not a valid floating point value for field 'col'")
                         .arg(f->text()));
        }
    }
}

// Whoever holds a query's field (a control, a report item) keeps reading that
// column when the query is read again, even where the column's type changes.
void TestQuery::fieldsStayAcrossReads() {
    TempDataDir dir;
    fill(dir);
    Query q(dir.db(), QStringLiteral("qryTask"));
    FieldDef left;
    left.name = QStringLiteral("left");
    left.calculated = true;
    q.declareField(left);
    q.setSql({QStringLiteral("select taskname, case when :named = 1 then taskname else "
                             "lastcompletedmileage end as what from task_12 where autoid = 1 "
                             "order by taskid")});
    q.setParam(QStringLiteral("named"), 0);
    q.open();
    QList<Field*> fields;
    for (int i = 0; i < q.fieldCount(); ++i)
        fields << q.fieldAt(i);
    QCOMPARE(fields.size(), 3);
    Field* what = q.field(QStringLiteral("what"));
    QCOMPARE(what->type(), FieldType::Number);
    QCOMPARE(what->text(), QStringLiteral("95000"));
    auto sameFields = [&] {
        if (q.fieldCount() != fields.size())
            return false;
        for (int i = 0; i < q.fieldCount(); ++i) {
            if (q.fieldAt(i) != fields.at(i))
                return false;
        }
        return true;
    };
    q.close();
    q.setParam(QStringLiteral("named"), 1);
    q.open();
    QVERIFY(sameFields());
    QCOMPARE(what->type(), FieldType::Text);
    QCOMPARE(what->text(), QStringLiteral("Oil"));
    q.setParam(QStringLiteral("named"), 0);
    q.refresh();
    QVERIFY(sameFields());
    QCOMPARE(what->type(), FieldType::Number);
    QCOMPARE(what->text(), QStringLiteral("95000"));
    // the columns in another order: each name keeps its field
    q.close();
    q.setSql({QStringLiteral("select lastcompletedmileage as what, taskname from task_12")});
    q.open();
    QCOMPARE(q.fieldAt(0), what);
    QCOMPARE(q.fieldAt(1), fields.at(0));
    QCOMPARE(q.fieldAt(0)->index(), 0);
    QCOMPARE(what->text(), QStringLiteral("95000"));
    QCOMPARE(q.field(QStringLiteral("taskname"))->text(), QStringLiteral("Oil"));
}

// The statement is prepared once and run again: SQL, declarations and
// parameters changed since the last read are what the next read uses.
void TestQuery::readAgainAfterChanges() {
    TempDataDir dir;
    fill(dir);
    Query q(dir.db(), QStringLiteral("qryRepair"));
    q.setSql({QStringLiteral("select repairmileage, repaircosts from repair_12"),
              QStringLiteral("where autoid = :autoid order by repairdate")});
    q.setParam(QStringLiteral("autoid"), 1);
    q.open();
    QCOMPARE(column(q, QStringLiteral("repaircosts")),
             (QStringList{QStringLiteral("$845.20"), QStringLiteral("$312.75")}));
    q.setParam(QStringLiteral("autoid"), 2);
    q.refresh();
    QCOMPARE(column(q, QStringLiteral("repaircosts")), QStringList{QStringLiteral("$99.00")});
    // a column declared since: its type from now on
    q.declareField(QStringLiteral("repairmileage"), FieldType::Money);
    q.refresh();
    QCOMPARE(column(q, QStringLiteral("repairmileage")), QStringList{QStringLiteral("$40,000.00")});
    // other SQL, line by line
    q.clearSql();
    q.addSql(QStringLiteral("select count(*) as n from repair_12"));
    q.addSql(QStringLiteral("where autoid = :autoid"));
    q.setParam(QStringLiteral("autoid"), 1);
    q.refresh();
    QCOMPARE(q.fieldCount(), 1);
    QCOMPARE(column(q, QStringLiteral("n")), QStringList{QStringLiteral("2")});
    q.setSql({QStringLiteral("select autoid from repair_12 order by autoid desc")});
    q.refresh();
    QCOMPARE(column(q, QStringLiteral("autoid")),
             (QStringList{QStringLiteral("2"), QStringLiteral("1"), QStringLiteral("1")}));
}

// A read that fails (no value for a parameter, SQL that does not prepare)
// leaves the query able to read once the cause is gone.
void TestQuery::failedReadThenReadsAgain() {
    TempDataDir dir;
    fill(dir);
    Query q(dir.db(), QStringLiteral("qryFuel"));
    q.setSql({QStringLiteral("select milestraveled from mpg_12 where autoid = :autoid")});
    QVERIFY_THROWS_EXCEPTION(DatabaseError, q.open());
    QVERIFY(!q.isActive());
    q.setParam(QStringLiteral("autoid"), 1);
    q.open();
    QCOMPARE(column(q, QStringLiteral("milestraveled")),
             (QStringList{QStringLiteral("350"), QStringLiteral("300")}));
    q.close();
    q.setSql({QStringLiteral("select milestraveled from no_such_table")});
    QVERIFY_THROWS_EXCEPTION(DatabaseError, q.open());
    q.setSql({QStringLiteral("select milestraveled from mpg_12 where autoid = :autoid")});
    q.setParam(QStringLiteral("autoid"), 2);
    q.open();
    QCOMPARE(column(q, QStringLiteral("milestraveled")), QStringList{QStringLiteral("200")});
}

// A query kept after its data store has closed (the order a window's members
// go in is not always the store's last): its statement goes with it cleanly.
void TestQuery::queryOutlivesItsStore() {
    TempDataDir dir;
    fill(dir);
    auto store = std::make_unique<Database>(dir.path());
    auto q = std::make_unique<Query>(*store, QStringLiteral("qryAutos"));
    q->setSql({QStringLiteral("select automake from auto_12 order by autoid")});
    q->open();
    QCOMPARE(column(*q, QStringLiteral("automake")),
             (QStringList{QStringLiteral("Honda"), QStringLiteral("Ford")}));
    store.reset();
    QCOMPARE(q->field(QStringLiteral("automake"))->text(), QStringLiteral("Ford"));
    q.reset();
}

QTEST_GUILESS_MAIN(TestQuery)
#include "tst_query.moc"
