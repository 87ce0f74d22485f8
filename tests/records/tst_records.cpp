#include "platform/OdologError.h"
#include "records/OdologData.h"
#include "records/OverdueScan.h"
#include "records/PageRules.h"
#include "support/Pinned.h"
#include "support/TempDataDir.h"

#include <QtTest>

using namespace Qt::StringLiterals;

namespace {

const QDateTime Morning(QDate(2026, 12, 24), QTime(9, 0));

QString message(const std::function<void()>& f) {
    try {
        f();
    } catch (const OdologError& e) {
        return e.message();
    }
    return {};
}

void setTexts(DataSet& set, const QList<QPair<const char*, QString>>& values) {
    for (const auto& [name, text] : values)
        set.field(QString::fromLatin1(name))->setText(text);
}

QString textOf(const DataSet& set, const char* name) {
    return set.field(QString::fromLatin1(name))->text();
}

qint64 count(TempDataDir& dir, const QString& sql) {
    return dir.scalar(sql).toLongLong();
}

} // namespace

class TestRecords : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init() {
        m_dir = std::make_unique<TempDataDir>();
        m_locale = std::make_unique<PinnedLocale>();
        m_clock = std::make_unique<PinnedClock>(Morning);
    }
    void cleanup() {
        m_data.reset();
        m_clock.reset();
        m_locale.reset();
        m_dir.reset();
    }

    void taskRowsShowTheirDueValues() {
        addVehicle(1, QStringLiteral("Honda"), 32500);
        // last done 1 March with 3 months: due 30 May; 30000 + 3000: due at 33000
        m_dir->sql(QStringLiteral(
                       "insert into task_12 (TaskName, AutoID, TaskCompletedEveryMileage, "
                       "LastCompletedMileage, TaskCompletedEveryTime, LastCompletedDate) values "
                       "('Oil Change', 1, 3000, 30000, 3, %1), ('Wipers', 1, null, null, 6, null)")
                       .arg(Clock::fromDate(QDate(2026, 3, 1))));
        OdologData& d = data();
        QCOMPARE(textOf(d.tblTask, "DUEMILES"), QStringLiteral("33000"));
        QCOMPARE(textOf(d.tblTask, "MilesToGo"), QStringLiteral("500"));
        QCOMPARE(textOf(d.tblTask, "DUEDATE"), QStringLiteral("5/30/26"));
        QCOMPARE(d.tblTask.field(QStringLiteral("DaysToGo"))->asNumber(),
                 Clock::fromDate(QDate(2026, 5, 30)) - Clock::fromDate(QDate(2026, 12, 24)));
        d.tblTask.next();
        QCOMPARE(textOf(d.tblTask, "DUEDATE"), QString());
        QCOMPARE(textOf(d.tblTask, "DaysToGo"), QString());
        QCOMPARE(textOf(d.tblTask, "DUEMILES"), QString());

        // a raised reading reaches the distance to go once the vehicle is saved
        d.tblAuto.edit();
        d.tblAuto.field(QStringLiteral("CurrentMilage"))->setNumber(33000);
        d.tblAuto.post();
        d.tblTask.first();
        QCOMPARE(textOf(d.tblTask, "MilesToGo"), QStringLiteral("0"));
    }

    void fuelResults_data() {
        QTest::addColumn<QString>("miles");
        QTest::addColumn<QString>("gallons");
        QTest::addColumn<QString>("cost");
        QTest::addColumn<QString>("error");
        QTest::addColumn<QStringList>("results"); // MPG, CostPerMile, CostPerGallon
        QTest::newRow("worked example") << u"310"_s << u"9.5"_s << u"12.35"_s << QString()
                                        << QStringList{u"32.63"_s, u"$0.04"_s, u"$1.30"_s};
        QTest::newRow("no cost") << u"310"_s << u"9.5"_s << u""_s << QString()
                                 << QStringList{u"32.63"_s, u""_s, u""_s};
        QTest::newRow("no fuel") << u"310"_s << u""_s << u"12.35"_s << QString()
                                 << QStringList{u""_s, u"$0.04"_s, u""_s};
        QTest::newRow("no fuel used, distance driven")
            << u"100"_s << u"0"_s << u""_s << u"Floating point division by zero"_s
            << QStringList{u""_s, u""_s, u""_s};
        QTest::newRow("distance 0 with a cost: MPG kept, then division by zero")
            << u"0"_s << u"10"_s << u"5"_s << u"Floating point division by zero"_s
            << QStringList{u"0"_s, u""_s, u""_s};
        QTest::newRow("0 by 0") << u"0"_s << u"0"_s << u""_s
                                << u"Invalid floating point operation"_s
                                << QStringList{u""_s, u""_s, u""_s};
    }
    void fuelResults() {
        QFETCH(QString, miles);
        QFETCH(QString, gallons);
        QFETCH(QString, cost);
        QFETCH(QString, error);
        QFETCH(QStringList, results);
        addVehicle(1, QStringLiteral("Honda"), 1000);
        OdologData& d = data();
        d.tblMPG.append();
        setTexts(d.tblMPG,
                 {{"MilesTraveled", miles}, {"GallonsUsed", gallons}, {"CostOfGas", cost}});
        QCOMPARE(message([&] { d.tblMPG.post(); }), error);
        QCOMPARE(textOf(d.tblMPG, "MPG"), results[0]);
        QCOMPARE(textOf(d.tblMPG, "CostPerMile"), results[1]);
        QCOMPARE(textOf(d.tblMPG, "CostPerGallon"), results[2]);
        if (!error.isEmpty()) {
            QCOMPARE(d.tblMPG.state(), DataSetState::Insert);
            QCOMPARE(count(*m_dir, QStringLiteral("select count(*) from mpg_12")), 0);
        } else {
            QCOMPARE(count(*m_dir, QStringLiteral("select count(*) from mpg_12")), 1);
        }
    }

    void fullPrecisionStoredAndEmptiedCostKeepsTheEarlierResults() {
        addVehicle(1, QStringLiteral("Honda"), 1000);
        OdologData& d = data();
        d.tblMPG.append();
        setTexts(d.tblMPG, {{"MilesTraveled", QStringLiteral("310")},
                            {"GallonsUsed", QStringLiteral("9.5")},
                            {"CostOfGas", QStringLiteral("12.35")}});
        d.tblMPG.post();
        QCOMPARE(m_dir->scalar(QStringLiteral("select MPG from mpg_12")).toDouble(), 310 / 9.5);
        d.tblMPG.edit();
        setTexts(d.tblMPG, {{"CostOfGas", QString()}, {"GallonsUsed", QStringLiteral("10")}});
        d.tblMPG.post();
        QCOMPARE(textOf(d.tblMPG, "MPG"), QStringLiteral("31"));
        QCOMPARE(textOf(d.tblMPG, "CostPerMile"), QStringLiteral("$0.04"));
        QCOMPARE(textOf(d.tblMPG, "CostPerGallon"), QStringLiteral("$1.30"));
    }

    void postedTaskNamesReachTheMasterList() {
        addVehicle(1, QStringLiteral("Honda"), 1000);
        m_dir->sql(QStringLiteral("insert into MasterTask_12 values ('Oil Change')"));
        OdologData& d = data();
        for (const char* name : {"Oil Change", "oil change", "Oil Change", "Brakes"}) {
            d.tblTask.append();
            d.tblTask.field(QStringLiteral("TaskName"))->setText(QString::fromLatin1(name));
            d.tblTask.post();
        }
        QStringList names;
        for (d.tblMasterTask.first(); !d.tblMasterTask.eof(); d.tblMasterTask.next())
            names << textOf(d.tblMasterTask, "MasterTaskName");
        QCOMPARE(names, (QStringList{u"Brakes"_s, u"Oil Change"_s, u"oil change"_s}));
        // also when the post is the implicit one of moving to another row
        d.tblTask.edit();
        d.tblTask.field(QStringLiteral("TaskName"))->setText(QStringLiteral("Tyres"));
        d.tblTask.first();
        QCOMPARE(count(*m_dir,
                       QStringLiteral("select count(*) from MasterTask_12 where MasterTaskName = "
                                      "'Tyres'")),
                 1);
    }

    void duplicateMasterNameIsRefusedInTheProgramsWords() {
        m_dir->sql(QStringLiteral("insert into MasterTask_12 values ('Oil Change')"));
        OdologData& d = data();
        d.tblMasterTask.append();
        d.tblMasterTask.field(QStringLiteral("MasterTaskName"))
            ->setText(QStringLiteral("Oil Change"));
        QCOMPARE(message([&] { d.tblMasterTask.post(); }),
                 QStringLiteral("Master Tasks must have a UNIQUE name.  Please rename this "
                                "Master Task"));
        QCOMPARE(d.tblMasterTask.state(), DataSetState::Insert);
        QCOMPARE(textOf(d.tblMasterTask, "MasterTaskName"), QStringLiteral("Oil Change"));
        d.tblMasterTask.field(QStringLiteral("MasterTaskName"))
            ->setText(QStringLiteral("Oil Change 2"));
        d.tblMasterTask.post();
        QCOMPARE(d.tblMasterTask.state(), DataSetState::Browse);
    }

    void odometerReadingsRecorded() {
        addVehicle(1, QStringLiteral("Honda"), 10250);
        addVehicle(2, QStringLiteral("Ford"), 10250.3);
        OdologData& d = data();
        QList<double> offers;
        d.odometerRaised = [&](double driven) { offers << driven; };
        QCOMPARE(d.OldMileage, -1.0);
        d.tblAuto.edit();
        QCOMPARE(d.OldMileage, 10250.0);
        d.tblAuto.field(QStringLiteral("CurrentMilage"))->setText(QStringLiteral("10600"));
        d.tblAuto.post();
        QCOMPARE(offers, QList<double>{350});
        d.tblAuto.next();
        d.tblAuto.edit();
        QCOMPARE(d.OldMileage, 10250.3);
        d.tblAuto.field(QStringLiteral("AutoModel"))->setText(QStringLiteral("Focus"));
        d.tblAuto.post();
        QCOMPARE(offers.size(), 1);
        d.tblAuto.append();
        QCOMPARE(d.OldMileage, -1.0);
        setTexts(d.tblAuto, {{"AutoMake", QStringLiteral("Volvo")},
                             {"AutoModel", QStringLiteral("240")},
                             {"AutoYear", QStringLiteral("1990")},
                             {"CurrentMilage", QStringLiteral("150000")}});
        d.tblAuto.post();
        QCOMPARE(offers.size(), 1);
    }

    void vehicleDeletionTakesEverythingOfItsOwn() {
        fillTwoVehicles();
        OdologData& d = data();
        d.deleteCurrentVehicle();
        QCOMPARE(rowsOf(1), (QList<qint64>{0, 0, 0, 0}));
        QCOMPARE(rowsOf(2), (QList<qint64>{1, 1, 1, 1}));
        QCOMPARE(textOf(d.tblAuto, "AutoMake"), QStringLiteral("Ford"));
        QCOMPARE(d.tblTask.recordCount(), 1);
        QCOMPARE(d.tblMPG.recordCount(), 1);
    }

    void theNextVehicleFollowsADeletedOne() {
        addVehicle(1, u"Honda"_s, 1000);
        addVehicle(2, u"Ford"_s, 1000);
        addVehicle(3, u"Toyota"_s, 1000);
        OdologData& d = data();
        d.tblAuto.moveTo(1);
        d.deleteCurrentVehicle();
        QCOMPARE(textOf(d.tblAuto, "AutoMake"), u"Toyota"_s);
        d.deleteCurrentVehicle();
        QCOMPARE(textOf(d.tblAuto, "AutoMake"), u"Honda"_s);
    }

    void vehicleDeletionIsAllOrNothing() {
        fillTwoVehicles();
        OdologData& d = data();
        // fails after the dependent rows are gone, before the vehicle row goes
        d.tblAuto.hooks.beforeDelete = [](DataSet&) {
            throw DatabaseError(QStringLiteral("disk I/O error"));
        };
        QCOMPARE(message([&] { d.deleteCurrentVehicle(); }), QStringLiteral("disk I/O error"));
        QCOMPARE(rowsOf(1), (QList<qint64>{1, 3, 2, 5}));
        QCOMPARE(rowsOf(2), (QList<qint64>{1, 1, 1, 1}));
        QCOMPARE(textOf(d.tblAuto, "AutoMake"), QStringLiteral("Honda"));
        QCOMPARE(d.tblTask.recordCount(), 3);
        QCOMPARE(d.tblRepair.recordCount(), 2);
        QCOMPARE(d.tblMPG.recordCount(), 5);
    }

    void overdueScanOrder() {
        addVehicle(1, QStringLiteral("Honda"), 33000, QStringLiteral("Civic"));
        addVehicle(2, QStringLiteral("Ford"), 32999.9, QStringLiteral("Focus"));
        addVehicle(3, QStringLiteral("Toyota"), 1000, QStringLiteral("Camry"));
        const double today = Clock::today();
        m_dir->sql(QStringLiteral(
                       "insert into task_12 (TaskName, AutoID, TaskCompletedEveryMileage, "
                       "LastCompletedMileage, TaskCompletedEveryTime, LastCompletedDate) values "
                       "('Timing Belt', 3, null, null, 0, %1), "
                       "('Oil Change', 1, 3000, 30000, 1, %2), "
                       "('Brakes', 2, 3000, 30000, 6, null), "
                       "('Wipers', 1, null, 1000, 6, %1)")
                       .arg(today)
                       .arg(today - 31));
        const QStringList shown = OverdueScan::messages(m_dir->db(), Clock::now());
        QCOMPARE(shown, (QStringList{
                            u"1995 Honda Civic: Oil Change is OVERDUE based on DISTANCE."_s,
                            u"1995 Honda Civic: Oil Change is OVERDUE based on TIME."_s,
                            u"1995 Toyota Camry: Timing Belt is OVERDUE based on TIME."_s,
                        }));
    }

    // The same reading on a connection of its own in a worker thread; its
    // failure reaches the caller when the messages are asked for.
    void overdueScanInTheBackground() {
        addVehicle(1, u"Honda"_s, 33000, u"Civic"_s);
        m_dir->sql(u"insert into task_12 (TaskName, AutoID, TaskCompletedEveryMileage, "
                   u"LastCompletedMileage) values ('Oil Change', 1, 3000, 30000)"_s);
        OverdueScan::InBackground scan(m_dir->path(), Clock::now());
        QCOMPARE(scan.messages(),
                 QStringList{u"1995 Honda Civic: Oil Change is OVERDUE based on DISTANCE."_s});
        OverdueScan::InBackground missing(m_dir->path() + u"/nowhere"_s, Clock::now());
        QVERIFY(message([&] { missing.messages(); }).contains(u"does not exist"_s));
    }

    void enteringAPageCancelsItsListedRows() {
        addVehicle(1, QStringLiteral("Honda"), 1000);
        OdologData& d = data();
        d.tblTask.append();
        d.tblRepair.append();
        d.tblMPG.append();
        PageRules::cancelPendingOnEnter(d, RecordPage::AutoManager);
        QCOMPARE(d.tblTask.state(), DataSetState::Browse);
        QCOMPARE(d.tblRepair.state(), DataSetState::Browse);
        QCOMPARE(d.tblMPG.state(), DataSetState::Insert);
        PageRules::cancelPendingOnEnter(d, RecordPage::Performance);
        QCOMPARE(d.tblMPG.state(), DataSetState::Insert);
        QCOMPARE(QString::fromUtf16(PageRules::of(RecordPage::Performance).newHint),
                 u"New Calculatuion"_s);
        QVERIFY(!PageRules::of(RecordPage::ToDoList).table);
    }

private:
    OdologData& data() {
        m_data = std::make_unique<OdologData>(std::make_unique<Database>(m_dir->path()));
        return *m_data;
    }
    void addVehicle(int id, const QString& make, double mileage,
                    const QString& model = QStringLiteral("Model")) {
        m_dir->sql(QStringLiteral("insert into auto_12 (AutoID, AutoMake, AutoModel, AutoYear, "
                                  "CurrentMilage) values (%1, '%2', '%3', 1995, %4)")
                       .arg(id)
                       .arg(make, model)
                       .arg(mileage, 0, 'g', 17));
    }
    // Vehicle 1 with 3 tasks, 2 repairs and 5 fuel entries; vehicle 2 with one of each.
    void fillTwoVehicles() {
        addVehicle(1, QStringLiteral("Honda"), 1000);
        addVehicle(2, QStringLiteral("Ford"), 2000);
        const int per[][3] = {{1, 3, 2}, {2, 1, 1}};
        for (const auto& [vehicle, tasks, repairs] : per) {
            for (int i = 0; i < tasks; ++i)
                m_dir->sql(QStringLiteral("insert into task_12 (TaskName, AutoID) values "
                                          "('T%1', %2)")
                               .arg(i)
                               .arg(vehicle));
            for (int i = 0; i < repairs; ++i)
                m_dir->sql(QStringLiteral("insert into repair_12 (RepairDate, AutoID) values "
                                          "(46000, %1)")
                               .arg(vehicle));
        }
        for (int i = 0; i < 5; ++i)
            m_dir->sql(
                QStringLiteral("insert into mpg_12 (Autoid, MilesTraveled) values (1, 300)"));
        m_dir->sql(QStringLiteral("insert into mpg_12 (Autoid, MilesTraveled) values (2, 300)"));
    }
    // Vehicle rows, tasks, repairs and fuel entries of one vehicle in storage.
    QList<qint64> rowsOf(int vehicle) {
        QList<qint64> out;
        for (const char* sql : {"select count(*) from auto_12 where AutoID = %1",
                                "select count(*) from task_12 where AutoID = %1",
                                "select count(*) from repair_12 where AutoID = %1",
                                "select count(*) from mpg_12 where Autoid = %1"})
            out << count(*m_dir, QString::fromLatin1(sql).arg(vehicle));
        return out;
    }

    std::unique_ptr<TempDataDir> m_dir;
    std::unique_ptr<PinnedLocale> m_locale;
    std::unique_ptr<PinnedClock> m_clock;
    std::unique_ptr<OdologData> m_data;
};

QTEST_GUILESS_MAIN(TestRecords)
#include "tst_records.moc"
