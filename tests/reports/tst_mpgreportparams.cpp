// The fuel report dialog: its controls and what each handler does and does not
// reset, the fuel query's SQL and date parameters for each choice, the titles,
// and the reports those choices produce, seen through the recording the
// preview is given.
#include "FuelFixture.h"
#include "reports/engine/TQRLabel.h"
#include "storage/Field.h"
#include "storage/Query.h"
#include "widgets/DtEdFT97.h"
#include "widgets/DtEdit97.h"
#include "widgets/DtMisc97.h"

#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>
#include <QToolButton>

namespace {

const QStringList AllEntriesSql{QStringLiteral("select * from mpg_12 where autoid = :autoid")};
const QStringList DatesSql{
    QStringLiteral("select * from mpg_12 where autoid = :autoid "),
    QStringLiteral("and mpgdate between :startdate and :enddate"),
};

void addFord(FuelFixture& f) {
    f.addVehicle(QStringLiteral("Ford"), QStringLiteral("Taurus"), QStringLiteral("1995"),
                 QStringLiteral("41250"));
}

// Chooses the date variant and sets the range as the user leaves it.
void chooseRange(FuelFixture& f, const QDate& from, const QDate& to) {
    FuelFixture::click(f.dialog->radbtnDates);
    f.dialog->DateFromTo->setDateFrom(FuelFixture::day(from));
    f.dialog->DateFromTo->setDateTo(FuelFixture::day(to));
}

} // namespace

class TestMPGReportParams : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void controls();
    void formShowNamesTheVehicle_data();
    void formShowNamesTheVehicle();
    void formShowResetsNothingElse();
    void dateButtonsEnableTheRange();
    void sqlAndParameters_data();
    void sqlAndParameters();
    void rangeEndsAreListed_data();
    void rangeEndsAreListed();
    void startAfterEndListsNothing();
    void titleDates_data();
    void titleDates();
    void typedDatesCountOnceTheirEditIsLeft();
    void allVehiclesWithinARange();
    void vehicleAddedSinceLastRunIsListed();
    void oneVehicleReportFollowsTheCurrentVehicle();
    void busyCursorUntilThePreviewThenClosed();
    void unreadableTableLeavesTheDialogOpen();
};

void TestMPGReportParams::controls() {
    FuelFixture f;
    addFord(f);
    f.open();
    TfrmMPGReportParams& d = *f.dialog;
    QCOMPARE(d.windowTitle(), QStringLiteral("Run the MPG/KPL Report"));
    QCOMPARE(d.size(), QSize(387, 248));
    QVERIFY(!(d.windowFlags() & Qt::WindowMaximizeButtonHint));
    QCOMPARE(d.pnlInner->geometry(), QRect(0, 0, 387, 248));
    QCOMPARE(d.pnlInner->frameShadow(), QFrame::Sunken);

    QCOMPARE(d.radbtnAllMPG->text(), QStringLiteral("Show All MPG/KPL Entries"));
    QCOMPARE(d.radbtnDates->text(), QStringLiteral("Show MPG/KPL Entries between (dates)"));
    QCOMPARE(d.radbtnCurrentRec->text(), QStringLiteral("Report on Current Automobile"));
    QCOMPARE(d.radbtnAllRecs->text(), QStringLiteral("Report on All Automobiles"));
    QCOMPARE(d.spdbtnRunReport->text(), QStringLiteral("Run MPG/KPL Report"));
    QVERIFY(d.spdbtnRunReport->font().bold());
    QCOMPARE(d.spdbtnRunReport->font().pointSize(), 8);
    QVERIFY(!d.spdbtnRunReport->icon().isNull());
    QVERIFY(d.lblCurrentAuto->font().bold());
    for (QGroupBox* box : {d.grpbxEntries, d.grpbxScope}) {
        QCOMPARE(box->font().family(), QStringLiteral("Arial"));
        QCOMPARE(box->font().pointSize(), 8);
    }
    QVERIFY(d.radbtnAllMPG->isChecked());
    QVERIFY(!d.radbtnDates->isChecked());
    QVERIFY(d.radbtnCurrentRec->isChecked());
    QVERIFY(!d.radbtnAllRecs->isChecked());

    // the range: disabled, both dates 9 February 1998, its labels and settings
    TDateFromTo97& range = *d.DateFromTo;
    QVERIFY(!range.isEnabled());
    QCOMPARE(range.dateFrom(), 35835.0);
    QCOMPARE(range.dateTo(), 35835.0);
    QCOMPARE(FuelFixture::day(QDate(1998, 2, 9)), 35835.0);
    QCOMPARE(range.textFrom(), QStringLiteral("From"));
    QCOMPARE(range.textTo(), QStringLiteral("To"));
    QCOMPARE(range.panelOrientation(), TOrientation::oHorizontal);
    QCOMPARE(range.options(), TDateOptions(TDateOption::doButtonTabStop) | TDateOption::doCanClear |
                                  TDateOption::doCanPopup | TDateOption::doIsMasked);
    QCOMPARE(range.colorCalendar()->colorValid(), QColor(Qt::blue));
    QCOMPARE(range.dayNames()->monday(), QStringLiteral("Mo"));
    QCOMPARE(range.dayNames()->sunday(), QStringLiteral("Su"));
    QCOMPARE(range.monthNames()->name(1), QStringLiteral("January"));
    QCOMPARE(range.monthNames()->name(12), QStringLiteral("December"));

    // the entries and the scope are chosen in two separate groups
    QCOMPARE(d.radbtnAllMPG->parentWidget(), d.grpbxEntries);
    QCOMPARE(d.radbtnDates->parentWidget(), d.grpbxEntries);
    QCOMPARE(range.parentWidget(), d.grpbxEntries);
    QCOMPARE(d.radbtnCurrentRec->parentWidget(), d.grpbxScope);
    QCOMPARE(d.radbtnAllRecs->parentWidget(), d.grpbxScope);
    QCOMPARE(d.grpbxEntries->size(), QSize(383, 112));
    QCOMPARE(d.grpbxScope->size(), QSize(383, 64));
    QVERIFY(d.grpbxScope->y() >= d.grpbxEntries->geometry().bottom());
    QCOMPARE(d.radbtnAllMPG->geometry(), QRect(8, 16, 169, 17));
    QCOMPARE(d.radbtnDates->geometry(), QRect(8, 40, 233, 17));
    QCOMPARE(range.pos(), QPoint(38, 64));
    // the range takes its size from its edits: about 318 by 38, within its group
    QVERIFY2(qAbs(range.width() - 318) <= 12 && range.height() == 38,
             qPrintable(QStringLiteral("%1 x %2").arg(range.width()).arg(range.height())));
    QVERIFY(d.grpbxEntries->rect().contains(range.geometry()));
    QCOMPARE(d.radbtnCurrentRec->geometry(), QRect(8, 16, 169, 17));
    QCOMPARE(d.radbtnAllRecs->geometry(), QRect(8, 40, 369, 17));
    QCOMPARE(d.lblCurrentAuto->pos(), QPoint(184, 17));
    QCOMPARE(d.spdbtnRunReport->geometry(), QRect(102, 192, 180, 40));
    QVERIFY(d.spdbtnRunReport->geometry().top() >= d.grpbxScope->geometry().bottom());

    for (QWidget* w : std::initializer_list<QWidget*>{
             d.radbtnAllMPG, d.radbtnDates, d.DateFromTo, d.radbtnCurrentRec, d.radbtnAllRecs,
             d.spdbtnRunReport, d.grpbxEntries, d.grpbxScope})
        QVERIFY2(!w->accessibleName().isEmpty(), qPrintable(w->objectName()));
    QVERIFY2(f.messages.clean(), qPrintable(f.messages.report()));
}

void TestMPGReportParams::formShowNamesTheVehicle_data() {
    QTest::addColumn<QString>("make");
    QTest::addColumn<QString>("model");
    QTest::addColumn<QString>("year");
    QTest::addColumn<QString>("shown");
    QTest::newRow("all three") << QStringLiteral("Ford") << QStringLiteral("Taurus")
                               << QStringLiteral("1995") << QStringLiteral("(1995 Ford Taurus)");
    QTest::newRow("all empty") << QString() << QString() << QString() << QStringLiteral("(  )");
    QTest::newRow("no year") << QStringLiteral("Kia") << QStringLiteral("Rio") << QString()
                             << QStringLiteral("( Kia Rio)");
}

void TestMPGReportParams::formShowNamesTheVehicle() {
    QFETCH(QString, make);
    QFETCH(QString, model);
    QFETCH(QString, year);
    QFETCH(QString, shown);
    FuelFixture f;
    f.addVehicle(make, model, year, QStringLiteral("100"));
    f.open();
    QVERIFY(f.show());
    QCOMPARE(f.dialog->lblCurrentAuto->text(), shown);
    QVERIFY2(f.messages.clean(), qPrintable(f.messages.report()));
}

void TestMPGReportParams::formShowResetsNothingElse() {
    FuelFixture f;
    addFord(f);
    f.addVehicle(QStringLiteral("Honda"), QStringLiteral("Civic"), QStringLiteral("1998"),
                 QStringLiteral("98500"));
    f.open();
    TfrmMPGReportParams& d = *f.dialog;
    QVERIFY(f.show());
    chooseRange(f, QDate(2025, 1, 1), QDate(2025, 6, 30));
    FuelFixture::click(d.radbtnAllRecs);
    d.close();

    f.data->tblAuto.next(); // another vehicle is current when the dialog opens again
    QVERIFY(f.show());
    QCOMPARE(d.lblCurrentAuto->text(), QStringLiteral("(1998 Honda Civic)"));
    QVERIFY(d.radbtnDates->isChecked());
    QVERIFY(d.radbtnAllRecs->isChecked());
    QVERIFY(d.DateFromTo->isEnabled());
    QCOMPARE(d.DateFromTo->dateFrom(), FuelFixture::day(QDate(2025, 1, 1)));
    QCOMPARE(d.DateFromTo->dateTo(), FuelFixture::day(QDate(2025, 6, 30)));
    QVERIFY2(f.messages.clean(), qPrintable(f.messages.report()));
}

void TestMPGReportParams::dateButtonsEnableTheRange() {
    FuelFixture f;
    addFord(f);
    f.open();
    TfrmMPGReportParams& d = *f.dialog;
    QVERIFY(f.show());
    chooseRange(f, QDate(2025, 3, 1), QDate(2025, 3, 31));
    QVERIFY(d.DateFromTo->isEnabled());
    // back to all entries: the range is disabled, its dates kept
    FuelFixture::click(d.radbtnAllMPG);
    QVERIFY(d.radbtnAllMPG->isChecked());
    QVERIFY(!d.DateFromTo->isEnabled());
    QCOMPARE(d.DateFromTo->dateFrom(), FuelFixture::day(QDate(2025, 3, 1)));
    QCOMPARE(d.DateFromTo->dateTo(), FuelFixture::day(QDate(2025, 3, 31)));
    // the arrow key moves the choice, and the range follows it
    d.radbtnAllMPG->setFocus();
    QTest::keyClick(d.radbtnAllMPG, Qt::Key_Down);
    QVERIFY(d.radbtnDates->isChecked());
    QVERIFY(d.DateFromTo->isEnabled());
    // the scope's buttons leave the range alone
    FuelFixture::click(d.radbtnAllRecs);
    QVERIFY(d.DateFromTo->isEnabled());
    QVERIFY2(f.messages.clean(), qPrintable(f.messages.report()));
}

void TestMPGReportParams::sqlAndParameters_data() {
    QTest::addColumn<bool>("dates");
    QTest::addColumn<bool>("allVehicles");
    QTest::addColumn<QStringList>("sql");
    QTest::addColumn<QString>("title");
    QTest::newRow("all entries, one vehicle")
        << false << false << AllEntriesSql << QStringLiteral("For All MPG/KPL Entries");
    QTest::newRow("all entries, all vehicles")
        << false << true << AllEntriesSql << QStringLiteral("For All MPG/KPL Entries");
    QTest::newRow("dates, one vehicle")
        << true << false << DatesSql
        << QStringLiteral("For MPG/KPL Entries between 2/1/26 and 2/28/26");
    QTest::newRow("dates, all vehicles")
        << true << true << DatesSql
        << QStringLiteral("For MPG/KPL Entries between 2/1/26 and 2/28/26");
}

void TestMPGReportParams::sqlAndParameters() {
    QFETCH(bool, dates);
    QFETCH(bool, allVehicles);
    QFETCH(QStringList, sql);
    QFETCH(QString, title);
    FuelFixture f;
    addFord(f);
    f.open();
    TfrmMPGReportParams& d = *f.dialog;
    QVERIFY(f.show());
    if (dates)
        chooseRange(f, QDate(2026, 2, 1), QDate(2026, 2, 28));
    if (allVehicles)
        FuelFixture::click(d.radbtnAllRecs);
    f.run();
    QVERIFY2(f.messages.clean(), qPrintable(f.messages.report()));
    QCOMPARE(f.previews, 1);

    Query& query = allVehicles ? f.all->qryMPGAll : f.current->qryMPGCurrent;
    TQRReport& report = allVehicles ? f.all->qrMPGAll : f.current->qrMPGCurrent;
    TQRLabel* subtitle = allVehicles ? f.all->qrlblReportType : f.current->qrlblReportType;
    QCOMPARE(query.sql(), sql);
    QVERIFY(query.isActive()); // open with the run's SQL until the next run
    QCOMPARE(f.previewed, &report);
    QCOMPARE(subtitle->caption(), title);
    QVERIFY(f.pages.texts(1).contains(title));
    if (dates) {
        QCOMPARE(query.param(QStringLiteral("startdate")).toDouble(),
                 FuelFixture::day(QDate(2026, 2, 1)));
        QCOMPARE(query.param(QStringLiteral("enddate")).toDouble(),
                 FuelFixture::day(QDate(2026, 2, 28)));
    }
    // the key always comes from the vehicle the query is linked to
    QVERIFY(!query.hasParam(QStringLiteral("autoid")));
    QVERIFY(!d.isVisible());
}

void TestMPGReportParams::rangeEndsAreListed_data() {
    QTest::addColumn<bool>("allVehicles");
    QTest::newRow("one vehicle") << false;
    QTest::newRow("all vehicles") << true;
}

void TestMPGReportParams::rangeEndsAreListed() {
    QFETCH(bool, allVehicles);
    FuelFixture f;
    addFord(f);
    f.addCost(1, QDate(2026, 1, 31), 1);
    f.addCost(1, QDate(2026, 2, 1), 2);
    f.addCost(1, QDate(2026, 2, 14), 4);
    f.addCost(1, QDate(2026, 2, 28), 8);
    f.addCost(1, QDate(2026, 3, 1), 16);
    f.addCost(1, QDate(), 32); // no date: in no range
    f.open();
    QVERIFY(f.show());
    chooseRange(f, QDate(2026, 2, 1), QDate(2026, 2, 28));
    if (allVehicles)
        FuelFixture::click(f.dialog->radbtnAllRecs);
    f.run();
    QVERIFY2(f.messages.clean(), qPrintable(f.messages.report()));
    QCOMPARE(f.column(DateLeft),
             (QStringList{QStringLiteral("1: 2/1/26"), QStringLiteral("1: 2/14/26"),
                          QStringLiteral("1: 2/28/26")}));
    // the subtotal, then the total; the one-vehicle report's total alone
    const QStringList totals =
        allVehicles ? QStringList{QStringLiteral("1: $14.00"), QStringLiteral("1: $14.00")}
                    : QStringList{QStringLiteral("1: $14.00")};
    QCOMPARE(f.column(TotalCostLeft), totals);
}

void TestMPGReportParams::startAfterEndListsNothing() {
    FuelFixture f;
    addFord(f);
    f.addCost(1, QDate(2026, 2, 10), 25);
    f.open();
    QVERIFY(f.show());
    chooseRange(f, QDate(2026, 2, 28), QDate(2026, 2, 1));
    f.run();
    QVERIFY2(f.messages.clean(), qPrintable(f.messages.report()));
    QCOMPARE(f.previews, 1); // the preview opens all the same
    // the title names both dates in the order entered
    QCOMPARE(f.current->qrlblReportType->caption(),
             QStringLiteral("For MPG/KPL Entries between 2/28/26 and 2/1/26"));
    QVERIFY(f.column(DateLeft).isEmpty());
    QCOMPARE(f.column(EconomyLeft).last(), QStringLiteral("1: 0.00"));
    QCOMPARE(f.column(TotalCostLeft),
             QStringList{QStringLiteral("1: SUM(qryMPGCurrent.CostOfGas)")});
}

void TestMPGReportParams::titleDates_data() {
    QTest::addColumn<bool>("german");
    QTest::addColumn<double>("from");
    QTest::addColumn<double>("to");
    QTest::addColumn<QString>("title");
    QTest::newRow("two-digit years from 2000 on")
        << false << FuelFixture::day(QDate(2001, 1, 5)) << FuelFixture::day(QDate(2030, 12, 31))
        << QStringLiteral("For MPG/KPL Entries between 1/5/01 and 12/31/30");
    QTest::newRow("across the century")
        << false << FuelFixture::day(QDate(1998, 2, 9)) << FuelFixture::day(QDate(2000, 2, 29))
        << QStringLiteral("For MPG/KPL Entries between 2/9/98 and 2/29/00");
    // a date emptied in its edit is day 0
    QTest::newRow("emptied start")
        << false << 0.0 << FuelFixture::day(QDate(2026, 3, 5))
        << QStringLiteral("For MPG/KPL Entries between 12/30/99 and 3/5/26");
    QTest::newRow("four-digit years")
        << true << FuelFixture::day(QDate(2001, 1, 5)) << FuelFixture::day(QDate(2030, 12, 31))
        << QStringLiteral("For MPG/KPL Entries between 05.01.2001 "
                          "and 31.12.2030");
}

void TestMPGReportParams::titleDates() {
    QFETCH(bool, german);
    QFETCH(double, from);
    QFETCH(double, to);
    QFETCH(QString, title);
    FuelFixture f;
    std::optional<PinnedLocale> other;
    if (german)
        other.emplace(Locale::germany());
    addFord(f);
    f.open();
    QVERIFY(f.show());
    FuelFixture::click(f.dialog->radbtnDates);
    f.dialog->DateFromTo->setDateFrom(from);
    f.dialog->DateFromTo->setDateTo(to);
    f.run();
    QVERIFY2(f.messages.clean(), qPrintable(f.messages.report()));
    QCOMPARE(f.current->qrlblReportType->caption(), title);
    QCOMPARE(f.current->qryMPGCurrent.param(QStringLiteral("startdate")).toDouble(), from);
    QCOMPARE(f.current->qryMPGCurrent.param(QStringLiteral("enddate")).toDouble(), to);
}

void TestMPGReportParams::typedDatesCountOnceTheirEditIsLeft() {
    FuelFixture f;
    addFord(f);
    f.addCost(1, QDate(2026, 1, 31), 1);
    f.addCost(1, QDate(2026, 2, 1), 2);
    f.addCost(1, QDate(2026, 2, 28), 4);
    f.open();
    TfrmMPGReportParams& d = *f.dialog;
    QVERIFY(f.show());
    FuelFixture::click(d.radbtnDates);
    TDateEdit97* from = d.DateFromTo->fromEdit();
    TDateEdit97* to = d.DateFromTo->toEdit();
    from->setFocus();
    QTest::keyClicks(from, QStringLiteral("02012026"));
    to->setFocus(Qt::TabFocusReason);
    QTest::keyClicks(to, QStringLiteral("02282026"));
    // the run button takes no focus: the end typed last is not yet the edit's date
    f.run();
    QVERIFY2(f.messages.clean(), qPrintable(f.messages.report()));
    QCOMPARE(f.current->qrlblReportType->caption(),
             QStringLiteral("For MPG/KPL Entries between 2/1/26 and 2/9/98"));
    QVERIFY(f.column(DateLeft).isEmpty());

    // typed again and left for the scope's buttons
    QVERIFY(f.show());
    to->setFocus();
    to->selectAll();
    QTest::keyClicks(to, QStringLiteral("02282026"));
    d.radbtnCurrentRec->setFocus(Qt::TabFocusReason);
    f.run();
    QVERIFY2(f.messages.clean(), qPrintable(f.messages.report()));
    QCOMPARE(f.current->qrlblReportType->caption(),
             QStringLiteral("For MPG/KPL Entries between 2/1/26 and 2/28/26"));
    QCOMPARE(f.column(DateLeft),
             (QStringList{QStringLiteral("1: 2/1/26"), QStringLiteral("1: 2/28/26")}));
}

void TestMPGReportParams::allVehiclesWithinARange() {
    FuelFixture f;
    addFord(f);
    f.addVehicle(QStringLiteral("Honda"), QStringLiteral("Civic"), QStringLiteral("1998"),
                 QStringLiteral("98500"));
    f.addVehicle(QStringLiteral("Kia"), QStringLiteral("Rio"), QStringLiteral("2001"),
                 QStringLiteral("5"));
    f.addEntry({1, QDate(2026, 2, 3), 300, 10, 30, 87, 3, 0.1, 30});
    f.addEntry({1, QDate(2026, 3, 3), 300, 10, 99, 87, 9.9, 0.33, 30}); // after the range
    f.addEntry({2, QDate(2026, 1, 3), 300, 10, 50, 87, 5, 0.17, 30});   // before it
    f.addEntry({3, QDate(2026, 2, 20), 200, 10, 20, 87, 2, 0.1, 20});
    f.addEntry({3, QDate(2026, 2, 21), 100, 10, 10, 87, 1, 0.1, 10});
    f.open();
    QVERIFY(f.show());
    chooseRange(f, QDate(2026, 2, 1), QDate(2026, 2, 28));
    FuelFixture::click(f.dialog->radbtnAllRecs);
    f.run();
    QVERIFY2(f.messages.clean(), qPrintable(f.messages.report()));
    QCOMPARE(f.pages.pages().size(), 3);
    for (int p = 1; p <= 3; ++p) {
        QVERIFY(f.find(p, QStringLiteral("For MPG/KPL Entries between 2/1/26 and 2/28/26")));
        QVERIFY(f.find(p, QStringLiteral("For All Automobiles")));
    }
    QVERIFY(f.find(2, QStringLiteral("Honda")));
    QCOMPARE(f.column(DateLeft),
             (QStringList{QStringLiteral("1: 2/3/26"), QStringLiteral("3: 2/20/26"),
                          QStringLiteral("3: 2/21/26")}));
    // the Ford's averages and subtotal, none for the Honda, the Kia's own, the total
    QCOMPARE(f.column(AverageEconomyLeft),
             (QStringList{QStringLiteral("1: 30.00"), QStringLiteral("3: 15.00")}));
    QCOMPARE(f.column(AveragePerGallonLeft),
             (QStringList{QStringLiteral("1: $3.00"), QStringLiteral("3: $1.50")}));
    QCOMPARE(f.column(TotalCostLeft),
             (QStringList{QStringLiteral("1: $30.00"), QStringLiteral("3: $30.00"),
                          QStringLiteral("3: $60.00")}));
}

void TestMPGReportParams::vehicleAddedSinceLastRunIsListed() {
    FuelFixture f;
    addFord(f);
    f.addVehicle(QStringLiteral("Honda"), QStringLiteral("Civic"), QStringLiteral("1998"),
                 QStringLiteral("98500"));
    f.open();
    TfrmMPGReportParams& d = *f.dialog;
    QVERIFY(f.show());
    FuelFixture::click(d.radbtnAllRecs);
    f.run();
    QCOMPARE(f.pages.pages().size(), 2);

    // entered on the main window meanwhile, with an entry of its own
    Table& autos = f.data->tblAuto;
    autos.append();
    autos.field(QStringLiteral("AutoMake"))->setText(QStringLiteral("Kia"));
    autos.field(QStringLiteral("AutoModel"))->setText(QStringLiteral("Rio"));
    autos.field(QStringLiteral("AutoYear"))->setText(QStringLiteral("2001"));
    autos.field(QStringLiteral("CurrentMilage"))->setText(QStringLiteral("5"));
    autos.post();
    f.addCost(3, QDate(2026, 3, 1), 17.5);

    QVERIFY(f.show());
    f.run();
    QVERIFY2(f.messages.clean(), qPrintable(f.messages.report()));
    QCOMPARE(f.previews, 2);
    QCOMPARE(f.pages.pages().size(), 3);
    QVERIFY(f.find(3, QStringLiteral("Kia")));
    QVERIFY(f.find(3, QStringLiteral("Rio")));
    QCOMPARE(f.column(TotalCostLeft),
             (QStringList{QStringLiteral("3: $17.50"), QStringLiteral("3: $17.50")}));
}

void TestMPGReportParams::oneVehicleReportFollowsTheCurrentVehicle() {
    FuelFixture f;
    addFord(f);
    f.addVehicle(QStringLiteral("Honda"), QStringLiteral("Civic"), QStringLiteral("1998"),
                 QStringLiteral("50000"));
    f.addCost(1, QDate(2026, 1, 1), 11);
    f.addCost(2, QDate(2026, 1, 2), 22);
    f.open();
    f.data->tblAuto.last(); // the last vehicle: its cursor stands at the end
    QVERIFY(f.show());
    f.run();
    QVERIFY2(f.messages.clean(), qPrintable(f.messages.report()));
    QCOMPARE(f.column(DateLeft), QStringList{QStringLiteral("1: 1/2/26")});
    QCOMPARE(f.column(MarginPx + 120).mid(0, 4),
             (QStringList{QStringLiteral("1: Honda"), QStringLiteral("1: Civic"),
                          QStringLiteral("1: 1998"), QStringLiteral("1: 50000")}));
    QVERIFY(f.data->tblAuto.eof()); // the report did not move the main window's vehicle
}

void TestMPGReportParams::busyCursorUntilThePreviewThenClosed() {
    FuelFixture f;
    addFord(f);
    f.open();
    int busyWhileOpening = -1;
    f.current->qryMPGCurrent.hooks.afterOpen = [&](DataSet&) {
        busyWhileOpening = BusyCursor::depth();
    };
    QVERIFY(f.show());
    f.run();
    QVERIFY2(f.messages.clean(), qPrintable(f.messages.report()));
    QCOMPARE(busyWhileOpening, 1);
    QCOMPARE(f.busyDuringPreview, 0);
    QVERIFY(f.visibleDuringPreview); // closed only once the preview is over
    QVERIFY(!f.dialog->isVisible());
    QCOMPARE(f.dialog->result(), int(QDialog::Accepted));
    QCOMPARE(BusyCursor::depth(), 0);
}

void TestMPGReportParams::unreadableTableLeavesTheDialogOpen() {
    FuelFixture f;
    addFord(f);
    f.open();
    f.sql(QStringLiteral("ALTER TABLE mpg_12 RENAME TO mpg_gone"));
    QVERIFY(f.show());
    f.messages.expect(MessageKind::Error);
    f.run();
    QVERIFY2(f.messages.clean(), qPrintable(f.messages.report()));
    QCOMPARE(f.messages.shown().size(), 1);
    QVERIFY2(f.messages.texts().constFirst().contains(QStringLiteral("mpg_12")),
             qPrintable(f.messages.texts().constFirst()));
    QCOMPARE(f.previews, 0);
    QVERIFY(f.dialog->isVisible());
    QCOMPARE(BusyCursor::depth(), 0);

    // another try once the table is back
    f.sql(QStringLiteral("ALTER TABLE mpg_gone RENAME TO mpg_12"));
    f.run();
    QVERIFY2(f.messages.clean(), qPrintable(f.messages.report()));
    QCOMPARE(f.previews, 1);
    QVERIFY(!f.dialog->isVisible());
}

QTEST_MAIN(TestMPGReportParams)
#include "tst_mpgreportparams.moc"
