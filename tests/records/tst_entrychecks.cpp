#include "platform/Messages.h"
#include "platform/OdologError.h"
#include "records/EntryChecks.h"
#include "records/OdologData.h"
#include "storage/Field.h"
#include "support/Pinned.h"
#include "support/ScriptedMessages.h"
#include "support/TempDataDir.h"

#include <memory>
#include <QtTest>

using namespace Qt::StringLiterals;

namespace {

const QDateTime Morning(QDate(2026, 12, 24), QTime(9, 0));

std::optional<QString> none() {
    return std::nullopt;
}

QString lowerReading(const QString& last) {
    return u"The new reading is lower than the last one (%1). Save anyway?"_s.arg(last);
}

QString farOff(const QString& economy, const QString& median) {
    return u"The MPG/KPL of this entry (%1) is far from the median of the other entries (%2). "
           "Save anyway?"_s.arg(economy, median);
}

// A vehicle (AutoID 1, reading 10250) with fuel entries of these distances for
// 10 gallons each, so that their MPG is a tenth of the distance.
struct Records {
    PinnedLocale locale;
    PinnedClock clock{Morning};
    TempDataDir dir;
    std::unique_ptr<OdologData> data;

    explicit Records(const QList<double>& distances = {}, double reading = 10250) {
        dir.sql(u"INSERT INTO auto_12 (AutoID, AutoMake, AutoModel, AutoYear, CurrentMilage) "
                "VALUES (1, 'Honda', 'Civic', 1995, %1)"_s.arg(reading, 0, 'g', 17));
        for (double d : distances)
            dir.sql(u"INSERT INTO mpg_12 (Autoid, MPGDate, MilesTraveled, GallonsUsed, MPG) "
                    "VALUES (1, 46000, %1, 10, %2)"_s.arg(d)
                        .arg(d / 10));
        data = std::make_unique<OdologData>(std::make_unique<Database>(dir.path()));
    }
    qint64 fuelRows() { return dir.scalar(u"SELECT count(*) FROM mpg_12"_s).toLongLong(); }
    double storedReading() { return dir.scalar(u"SELECT CurrentMilage FROM auto_12"_s).toDouble(); }
    void enterFuel(const QString& distance, const QString& gallons) {
        data->tblMPG.append();
        data->tblMPG.field(u"MilesTraveled"_s)->setText(distance);
        data->tblMPG.field(u"GallonsUsed"_s)->setText(gallons);
    }
};

} // namespace

class TestEntryChecks : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void median_data();
    void median();
    void readingRule_data();
    void readingRule();
    void economyRule_data();
    void economyRule();
    void vehicleSave_data();
    void vehicleSave();
    void fuelSave_data();
    void fuelSave();
    void editedEntryIsNotItsOwnComparison();
    void refusalShowsNoErrorBox();
};

void TestEntryChecks::median_data() {
    QTest::addColumn<QList<double>>("values");
    QTest::addColumn<std::optional<double>>("median");
    QTest::newRow("none") << QList<double>{} << std::optional<double>();
    QTest::newRow("one") << QList<double>{7} << std::optional(7.0);
    QTest::newRow("odd, unsorted") << QList<double>{30, 10, 20} << std::optional(20.0);
    QTest::newRow("even: mean of the middle two")
        << QList<double>{40, 10, 30, 20} << std::optional(25.0);
}

void TestEntryChecks::median() {
    QFETCH(QList<double>, values);
    QFETCH(std::optional<double>, median);
    QCOMPARE(EntryChecks::median(values), median);
}

void TestEntryChecks::readingRule_data() {
    QTest::addColumn<double>("oldReading");
    QTest::addColumn<double>("newReading");
    QTest::addColumn<std::optional<QString>>("question");
    QTest::newRow("lowered") << 10250.0 << 10000.0 << std::optional(lowerReading(u"10250"_s));
    QTest::newRow("lowered by a tenth")
        << 10250.3 << 10250.2 << std::optional(lowerReading(u"10250.3"_s));
    QTest::newRow("unchanged") << 10250.0 << 10250.0 << none();
    QTest::newRow("raised") << 10250.0 << 10600.0 << none();
    QTest::newRow("none recorded") << -1.0 << 0.0 << none();
}

void TestEntryChecks::readingRule() {
    QFETCH(double, oldReading);
    QFETCH(double, newReading);
    QFETCH(std::optional<QString>, question);
    QCOMPARE(
        EntryChecks::readingQuestion(oldReading, newReading, QString::number(oldReading, 'g', 15)),
        question);
}

void TestEntryChecks::economyRule_data() {
    QTest::addColumn<double>("economy");
    QTest::addColumn<QList<double>>("others");
    QTest::addColumn<bool>("asks");
    const QList<double> thirty{30, 30, 30};
    QTest::newRow("exactly half") << 15.0 << thirty << false;
    QTest::newRow("below half") << 14.99 << thirty << true;
    QTest::newRow("exactly twice") << 60.0 << thirty << false;
    QTest::newRow("above twice") << 60.01 << thirty << true;
    QTest::newRow("the median") << 30.0 << thirty << false;
    QTest::newRow("two others only") << 1.0 << QList<double>{30, 30} << false;
    QTest::newRow("even count: half of 25") << 12.5 << QList<double>{10, 20, 30, 40} << false;
    QTest::newRow("even count: below") << 12.4 << QList<double>{10, 20, 30, 40} << true;
}

void TestEntryChecks::economyRule() {
    QFETCH(double, economy);
    QFETCH(QList<double>, others);
    QFETCH(bool, asks);
    const auto question = EntryChecks::economyQuestion(economy, others, u"X"_s, u"M"_s);
    QCOMPARE(question.has_value(), asks);
    if (asks)
        QCOMPARE(*question, farOff(u"X"_s, u"M"_s));
}

void TestEntryChecks::vehicleSave_data() {
    QTest::addColumn<bool>("checks");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("asked");
    QTest::addColumn<bool>("answer");
    QTest::addColumn<bool>("saved");
    QTest::newRow("off: lowered, saved") << false << u"10000"_s << false << false << true;
    QTest::newRow("on: lowered, Yes") << true << u"10000"_s << true << true << true;
    QTest::newRow("on: lowered, No") << true << u"10000"_s << true << false << false;
    QTest::newRow("on: raised") << true << u"10600"_s << false << false << true;
    QTest::newRow("on: unchanged") << true << u"10250"_s << false << false << true;
}

void TestEntryChecks::vehicleSave() {
    QFETCH(bool, checks);
    QFETCH(QString, typed);
    QFETCH(bool, asked);
    QFETCH(bool, answer);
    QFETCH(bool, saved);
    Records r;
    r.data->entryChecks = checks;
    r.data->odometerRaised = [](double) {};
    ScriptedMessages messages;
    if (asked)
        messages.expect(MessageKind::Confirm, answer);
    Table& autos = r.data->tblAuto;
    autos.edit();
    autos.field(u"CurrentMilage"_s)->setText(typed);
    if (saved) {
        autos.post();
        QCOMPARE(autos.state(), DataSetState::Browse);
        QCOMPARE(r.storedReading(), typed.toDouble());
    } else {
        QVERIFY_THROWS_EXCEPTION(SilentAbort, autos.post());
        // the row stays open with what was typed, the store as it was
        QCOMPARE(autos.state(), DataSetState::Edit);
        QCOMPARE(autos.field(u"CurrentMilage"_s)->text(), typed);
        QCOMPARE(r.storedReading(), 10250.0);
        QCOMPARE(r.data->OldMileage, 10250.0);
    }
    QCOMPARE(messages.texts(), asked ? QStringList{lowerReading(u"10250"_s)} : QStringList{});
    QVERIFY2(messages.clean(), qPrintable(messages.report()));
}

// Three stored entries with MPG 30, 30 and 40 (median 30); the new entry is
// 10 gallons or as given.
void TestEntryChecks::fuelSave_data() {
    QTest::addColumn<bool>("checks");
    QTest::addColumn<QList<double>>("stored"); // distances: MPG a tenth of them
    QTest::addColumn<QString>("distance");
    QTest::addColumn<QString>("gallons");
    QTest::addColumn<std::optional<QString>>("question");
    QTest::addColumn<bool>("answer");

    const QList<double> three{300, 300, 400};
    QTest::newRow("off: far off, saved") << false << three << u"100"_s << u"10"_s << none() << true;
    QTest::newRow("on: far off, Yes") << true << three << u"100"_s << u"7"_s
                                      << std::optional(farOff(u"14.29"_s, u"30"_s)) << true;
    QTest::newRow("on: far off, No") << true << three << u"100"_s << u"7"_s
                                     << std::optional(farOff(u"14.29"_s, u"30"_s)) << false;
    QTest::newRow("on: more than twice") << true << three << u"601"_s << u"10"_s
                                         << std::optional(farOff(u"60.1"_s, u"30"_s)) << false;
    QTest::newRow("on: exactly half") << true << three << u"150"_s << u"10"_s << none() << true;
    QTest::newRow("on: exactly twice") << true << three << u"600"_s << u"10"_s << none() << true;
    QTest::newRow("on: two others only")
        << true << QList<double>{300, 300} << u"10"_s << u"10"_s << none() << true;
    QTest::newRow("on: no MPG computed")
        << true << three << u"100"_s << QString() << none() << true;
}

void TestEntryChecks::fuelSave() {
    QFETCH(bool, checks);
    QFETCH(QList<double>, stored);
    QFETCH(QString, distance);
    QFETCH(QString, gallons);
    QFETCH(std::optional<QString>, question);
    QFETCH(bool, answer);
    Records r(stored);
    r.data->entryChecks = checks;
    ScriptedMessages messages;
    if (question)
        messages.expect(MessageKind::Confirm, answer);
    r.enterFuel(distance, gallons);
    Table& fuel = r.data->tblMPG;
    if (answer) {
        fuel.post();
        QCOMPARE(fuel.state(), DataSetState::Browse);
        QCOMPARE(r.fuelRows(), stored.size() + 1);
    } else {
        QVERIFY_THROWS_EXCEPTION(SilentAbort, fuel.post());
        QCOMPARE(fuel.state(), DataSetState::Insert);
        QCOMPARE(fuel.field(u"MilesTraveled"_s)->text(), distance);
        QCOMPARE(fuel.field(u"GallonsUsed"_s)->text(), gallons);
        // the results computed for the question are not left in the row
        QVERIFY(fuel.field(u"MPG"_s)->isNull());
        QVERIFY(fuel.field(u"CostPerGallon"_s)->isNull());
        QCOMPARE(r.fuelRows(), stored.size());
    }
    QCOMPARE(messages.texts(), question ? QStringList{*question} : QStringList{});
    QVERIFY2(messages.clean(), qPrintable(messages.report()));
}

// Changing the only odd entry of four: its own old MPG is not among the
// others, which are 30, 30 and 30.
void TestEntryChecks::editedEntryIsNotItsOwnComparison() {
    Records r({300, 300, 300, 100});
    r.data->entryChecks = true;
    ScriptedMessages messages;
    Table& fuel = r.data->tblMPG;
    fuel.last();
    QCOMPARE(fuel.field(u"MPG"_s)->text(), u"10"_s);
    fuel.edit();
    fuel.field(u"MilesTraveled"_s)->setText(u"290"_s);
    fuel.post(); // 29 against 30: nothing to ask
    QCOMPARE(fuel.state(), DataSetState::Browse);
    fuel.first();
    fuel.edit();
    fuel.field(u"MilesTraveled"_s)->setText(u"50"_s);
    messages.expect(MessageKind::Confirm, true);
    fuel.post(); // 5 against 29, 30 and 30
    QCOMPARE(messages.texts(), QStringList{farOff(u"5"_s, u"30"_s)});
    QVERIFY2(messages.clean(), qPrintable(messages.report()));
}

// A handler that saves and is refused by the answer stops without the error box.
void TestEntryChecks::refusalShowsNoErrorBox() {
    Records r;
    r.data->entryChecks = true;
    ScriptedMessages messages;
    messages.expect(MessageKind::Confirm, false);
    r.data->tblAuto.edit();
    r.data->tblAuto.field(u"CurrentMilage"_s)->setText(u"9000"_s);
    QVERIFY(!guarded([&] { r.data->tblAuto.post(); }));
    QCOMPARE(messages.shown().size(), 1);
    QCOMPARE(messages.shown().first().kind, MessageKind::Confirm);
    QCOMPARE(r.data->tblAuto.state(), DataSetState::Edit);
    QVERIFY2(messages.clean(), qPrintable(messages.report()));
}

QTEST_GUILESS_MAIN(TestEntryChecks)
#include "tst_entrychecks.moc"
