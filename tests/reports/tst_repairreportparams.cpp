// The repair report dialog: its controls and what each handler does and does
// not reset, the repair query's SQL and date parameters for each choice, the
// title, and the repairs those choices list, seen through the recording the
// preview is given.
#include "RepairsFixture.h"
#include "reports/engine/TQRLabel.h"
#include "storage/Field.h"
#include "storage/Query.h"
#include "widgets/DtEdFT97.h"
#include "widgets/DtEdit97.h"

#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>

namespace {

const QStringList AllRepairsSql{QStringLiteral("select * from repair_12 where autoid = :autoid")};
const QStringList CurrentDatesSql{
    QStringLiteral("select * from repair_12 where autoid = :autoid and repairdate between "
                   ":startdate and :enddate")};
const QStringList AllVehiclesDatesSql{
    QStringLiteral("select * from repair_12 where autoid = :autoid "),
    QStringLiteral("and repairdate between :startdate and :enddate")};

// Three vehicles; the Ford's repairs lie around February 1998, one on each end
// of the range 2/1/98 to 2/28/98 and one just outside each end.
void fordAroundFebruary(RepairsFixture& f) {
    f.addVehicle(QStringLiteral("Ford"), QStringLiteral("Taurus"), QStringLiteral("1995"),
                 QStringLiteral("41250"));
    f.addVehicle(QStringLiteral("Honda"), QStringLiteral("Civic"), QStringLiteral("1998"),
                 QStringLiteral("98500"));
    f.addRepair(1, RepairsFixture::day(1998, 1, 31), 40000, QStringLiteral("Day before"), 10);
    f.addRepair(1, RepairsFixture::day(1998, 2, 1), 40100, QStringLiteral("First day"), 20);
    f.addRepair(1, RepairsFixture::day(1998, 2, 14), 40200, QStringLiteral("Middle"), 30);
    f.addRepair(1, RepairsFixture::day(1998, 2, 28), 40300, QStringLiteral("Last day"), 40);
    f.addRepair(1, RepairsFixture::day(1998, 3, 1), 40400, QStringLiteral("Day after"), 50);
    f.addRepair(2, RepairsFixture::day(1998, 2, 10), 98000, QStringLiteral("Honda repair"), 60);
}

void setRange(TfrmRepairReportParams& d, double from, double to) {
    d.DateFromTo->setDateFrom(from);
    d.DateFromTo->setDateTo(to);
}

} // namespace

class TestRepairReportParams : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void controls();
    void formShowNamesTheVehicleOnly();
    void datesRadioEnablesTheRange();
    void sqlAndParameters_data();
    void sqlAndParameters();
    void datesOnTheEndsAreListed_data();
    void datesOnTheEndsAreListed();
    void emptiedDate_data();
    void emptiedDate();
    void titleUsesTheShortDateFormat_data();
    void titleUsesTheShortDateFormat();
    void eachVehicleWithItsOwnRepairs();
    void oneVehicleReportFollowsTheCurrentVehicle();
    void vehicleAddedSinceLastRunIsListed();
    void busyCursorUntilThePreviewThenClosed();
    void unreadableTableLeavesTheDialogOpen();
};

void TestRepairReportParams::controls() {
    RepairsFixture f;
    f.addVehicle(QStringLiteral("Ford"), QStringLiteral("Taurus"), QStringLiteral("1995"),
                 QStringLiteral("41250"));
    f.open();
    TfrmRepairReportParams& d = *f.dialog;
    QCOMPARE(d.windowTitle(), QStringLiteral("Run the Major Repair Log Report"));
    QCOMPARE(d.size(), QSize(387, 249));
    QVERIFY(!(d.windowFlags() & Qt::WindowMaximizeButtonHint));
    for (QGroupBox* box : {d.grpbxRepairs, d.grpbxScope}) {
        QCOMPARE(box->font().family(), QStringLiteral("Arial"));
        QCOMPARE(box->font().pointSize(), 8);
    }

    QCOMPARE(d.radbtnAllRepairs->text(), QStringLiteral("Show All Repairs"));
    QCOMPARE(d.radbtnDates->text(), QStringLiteral("Show Repairs between (dates)"));
    QCOMPARE(d.radbtnCurrentRec->text(), QStringLiteral("Report on Current Automobile"));
    QCOMPARE(d.radbtnAllRecs->text(), QStringLiteral("Report on All Automobiles"));
    QCOMPARE(d.spdbtnRunReport->text(), QStringLiteral("Run Major Repair Log  Report"));
    QVERIFY(d.spdbtnRunReport->font().bold());
    QCOMPARE(d.spdbtnRunReport->font().pointSize(), 8);
    QVERIFY(!d.spdbtnRunReport->icon().isNull());
    QVERIFY(d.lblCurrentAuto->font().bold());
    QVERIFY(d.radbtnAllRepairs->isChecked());
    QVERIFY(!d.radbtnDates->isChecked());
    QVERIFY(d.radbtnCurrentRec->isChecked());
    QVERIFY(!d.radbtnAllRecs->isChecked());

    // the variant and the scope are chosen in two separate groups
    QCOMPARE(d.radbtnAllRepairs->parentWidget(), d.grpbxRepairs);
    QCOMPARE(d.radbtnDates->parentWidget(), d.grpbxRepairs);
    QCOMPARE(d.DateFromTo->parentWidget(), d.grpbxRepairs);
    QCOMPARE(d.radbtnCurrentRec->parentWidget(), d.grpbxScope);
    QCOMPARE(d.radbtnAllRecs->parentWidget(), d.grpbxScope);
    QCOMPARE(d.lblCurrentAuto->parentWidget(), d.grpbxScope);
    QCOMPARE(d.grpbxRepairs->size(), QSize(385, 112));
    QCOMPARE(d.grpbxRepairs->y(), 0);
    QCOMPARE(d.grpbxScope->size(), QSize(385, 64));
    QCOMPARE(d.grpbxScope->y(), 112);
    QCOMPARE(d.radbtnAllRepairs->geometry(), QRect(8, 16, 145, 17));
    QCOMPARE(d.radbtnDates->geometry(), QRect(8, 40, 169, 17));
    QCOMPARE(d.DateFromTo->pos(), QPoint(38, 64));
    // the range sizes itself to its labels and edits, within its group
    QCOMPARE(d.DateFromTo->height(), 38);
    QVERIFY(d.DateFromTo->geometry().right() < d.grpbxRepairs->width());
    QVERIFY(d.DateFromTo->geometry().bottom() < d.grpbxRepairs->height());
    QCOMPARE(d.radbtnCurrentRec->geometry(), QRect(8, 16, 169, 17));
    QCOMPARE(d.radbtnAllRecs->geometry(), QRect(8, 40, 369, 17));
    QCOMPARE(d.lblCurrentAuto->pos(), QPoint(184, 17));
    QCOMPARE(d.spdbtnRunReport->geometry(), QRect(84, 192, 219, 40));

    // the date range: disabled, both dates 9 February 1998
    TDateFromTo97& range = *d.DateFromTo;
    QVERIFY(!range.isEnabled());
    QCOMPARE(range.panelOrientation(), TOrientation::oHorizontal);
    QCOMPARE(range.textFrom(), QStringLiteral("From"));
    QCOMPARE(range.textTo(), QStringLiteral("To"));
    QCOMPARE(range.dateFrom(), 35835.0);
    QCOMPARE(range.dateTo(), 35835.0);
    QCOMPARE(Clock::toDate(range.dateFrom()), QDate(1998, 2, 9));
    QCOMPARE(range.options(), TDateOptions(TDateOption::doButtonTabStop) | TDateOption::doCanClear |
                                  TDateOption::doCanPopup | TDateOption::doIsMasked);
    QCOMPARE(range.toEdit()->options(), range.options());
    QCOMPARE(range.colorCalendar()->colorValid(), QColor(Qt::blue));
    QCOMPARE(range.toEdit()->colorCalendar()->colorValid(), QColor(Qt::blue));
    const QStringList days{QStringLiteral("Mo"), QStringLiteral("Tu"), QStringLiteral("We"),
                           QStringLiteral("Th"), QStringLiteral("Fr"), QStringLiteral("Sa"),
                           QStringLiteral("Su")};
    for (int i = 1; i <= 7; ++i)
        QCOMPARE(range.dayNames()->name(i), days.at(i - 1));
    QCOMPARE(range.monthNames()->name(1), QStringLiteral("January"));
    QCOMPARE(range.monthNames()->name(9), QStringLiteral("September"));
    QCOMPARE(range.toEdit()->monthNames()->name(12), QStringLiteral("December"));

    for (QWidget* w : std::initializer_list<QWidget*>{
             d.radbtnAllRepairs, d.radbtnDates, d.DateFromTo, d.radbtnCurrentRec, d.radbtnAllRecs,
             d.spdbtnRunReport, d.grpbxRepairs, d.grpbxScope})
        QVERIFY2(!w->accessibleName().isEmpty(), qPrintable(w->objectName()));
    QVERIFY2(f.messages.clean(), qPrintable(f.messages.report()));
}

void TestRepairReportParams::formShowNamesTheVehicleOnly() {
    RepairsFixture f;
    fordAroundFebruary(f);
    f.open();
    TfrmRepairReportParams& d = *f.dialog;
    QVERIFY(f.show());
    QCOMPARE(d.lblCurrentAuto->text(), QStringLiteral("(1995 Ford Taurus)"));
    RepairsFixture::click(d.radbtnDates);
    RepairsFixture::click(d.radbtnAllRecs);
    setRange(d, RepairsFixture::day(2001, 5, 6), RepairsFixture::day(2002, 7, 8));
    d.close();

    f.data->tblAuto.next(); // another vehicle is current when the dialog opens again
    QVERIFY(f.show());
    QCOMPARE(d.lblCurrentAuto->text(), QStringLiteral("(1998 Honda Civic)"));
    QVERIFY(d.radbtnDates->isChecked());
    QVERIFY(d.radbtnAllRecs->isChecked());
    QVERIFY(d.DateFromTo->isEnabled());
    QCOMPARE(d.DateFromTo->dateFrom(), RepairsFixture::day(2001, 5, 6));
    QCOMPARE(d.DateFromTo->dateTo(), RepairsFixture::day(2002, 7, 8));
    QVERIFY2(f.messages.clean(), qPrintable(f.messages.report()));
}

void TestRepairReportParams::datesRadioEnablesTheRange() {
    RepairsFixture f;
    fordAroundFebruary(f);
    f.open();
    TfrmRepairReportParams& d = *f.dialog;
    QVERIFY(f.show());
    RepairsFixture::click(d.radbtnDates);
    QVERIFY(d.DateFromTo->isEnabled());
    setRange(d, RepairsFixture::day(1998, 2, 1), RepairsFixture::day(1998, 2, 28));
    // clicking the checked button again changes nothing
    RepairsFixture::click(d.radbtnDates);
    QVERIFY(d.DateFromTo->isEnabled());
    RepairsFixture::click(d.radbtnAllRepairs);
    QVERIFY(!d.DateFromTo->isEnabled());
    // the dates stay, and the next date run uses them again
    QCOMPARE(d.DateFromTo->dateFrom(), RepairsFixture::day(1998, 2, 1));
    f.run();
    QCOMPARE(f.column(DateLeft).size(), 5);
    QVERIFY(f.show());
    RepairsFixture::click(d.radbtnDates);
    f.run();
    QVERIFY2(f.messages.clean(), qPrintable(f.messages.report()));
    QCOMPARE(f.current->qrlblReportType->caption(),
             QStringLiteral("For Repairs between 2/1/98 and 2/28/98"));
    QCOMPARE(f.column(DateLeft),
             (QStringList{QStringLiteral("1: 2/1/98"), QStringLiteral("1: 2/14/98"),
                          QStringLiteral("1: 2/28/98")}));
}

void TestRepairReportParams::sqlAndParameters_data() {
    QTest::addColumn<bool>("dates");
    QTest::addColumn<bool>("allVehicles");
    QTest::addColumn<QStringList>("sql");
    QTest::addColumn<QString>("title");
    const QString between = QStringLiteral("For Repairs between 2/1/98 and 2/28/98");
    const QString all = QStringLiteral("For All Repairs");
    QTest::newRow("all repairs, one vehicle") << false << false << AllRepairsSql << all;
    QTest::newRow("dates, one vehicle") << true << false << CurrentDatesSql << between;
    QTest::newRow("all repairs, all vehicles") << false << true << AllRepairsSql << all;
    QTest::newRow("dates, all vehicles") << true << true << AllVehiclesDatesSql << between;
}

void TestRepairReportParams::sqlAndParameters() {
    QFETCH(bool, dates);
    QFETCH(bool, allVehicles);
    QFETCH(QStringList, sql);
    QFETCH(QString, title);
    RepairsFixture f;
    fordAroundFebruary(f);
    f.open();
    TfrmRepairReportParams& d = *f.dialog;
    QVERIFY(f.show());
    setRange(d, RepairsFixture::day(1998, 2, 1), RepairsFixture::day(1998, 2, 28));
    if (dates)
        RepairsFixture::click(d.radbtnDates);
    if (allVehicles)
        RepairsFixture::click(d.radbtnAllRecs);
    f.run();
    QVERIFY2(f.messages.clean(), qPrintable(f.messages.report()));
    QCOMPARE(f.previews, 1);

    Query& query = allVehicles ? f.all->qryRepairAll : f.current->qryRepairCurrent;
    TQRReport& report = allVehicles ? f.all->qrRepairAll : f.current->qrRepairCurrent;
    TQRLabel* subtitle = allVehicles ? f.all->qrlblReportType : f.current->qrlblReportType;
    QCOMPARE(query.sql(), sql);
    QVERIFY(query.isActive());
    QCOMPARE(f.previewed, &report);
    QCOMPARE(subtitle->caption(), title);
    QVERIFY(f.find(1, title));
    QCOMPARE(query.hasParam(QStringLiteral("startdate")), dates);
    QCOMPARE(query.hasParam(QStringLiteral("enddate")), dates);
    if (dates) {
        QCOMPARE(query.param(QStringLiteral("startdate")).toDouble(),
                 RepairsFixture::day(1998, 2, 1));
        QCOMPARE(query.param(QStringLiteral("enddate")).toDouble(),
                 RepairsFixture::day(1998, 2, 28));
    }
    // the key always comes from the vehicle the query is linked to
    QVERIFY(!query.hasParam(QStringLiteral("autoid")));
    // the other window's query is left as it was made
    if (allVehicles)
        QVERIFY(!f.current->qryRepairCurrent.isActive());
    else
        QCOMPARE(f.all->qryRepairAll.sql(),
                 (QStringList{QStringLiteral("select * from repair_12"),
                              QStringLiteral("where autoid = :autoid")}));
    // the Ford's repairs: five of them, or the three within the range
    const QStringList listed = f.column(DateLeft);
    QCOMPARE(listed.filter(QStringLiteral("1: ")).size(), dates ? 3 : 5);
    QCOMPARE(listed.contains(QStringLiteral("2: 2/10/98")), allVehicles);
    QVERIFY(!d.isVisible());
}

void TestRepairReportParams::datesOnTheEndsAreListed_data() {
    QTest::addColumn<QDate>("from");
    QTest::addColumn<QDate>("to");
    QTest::addColumn<QStringList>("listed");
    QTest::addColumn<QString>("title");
    QTest::newRow("both ends") << QDate(1998, 2, 1) << QDate(1998, 2, 28)
                               << QStringList{QStringLiteral("First day"), QStringLiteral("Middle"),
                                              QStringLiteral("Last day")}
                               << QStringLiteral("For Repairs between 2/1/98 and 2/28/98");
    QTest::newRow("start and end the same day")
        << QDate(1998, 2, 14) << QDate(1998, 2, 14) << QStringList{QStringLiteral("Middle")}
        << QStringLiteral("For Repairs between 2/14/98 and 2/14/98");
    QTest::newRow("start after end") << QDate(1998, 2, 28) << QDate(1998, 2, 1) << QStringList{}
                                     << QStringLiteral("For Repairs between 2/28/98 and 2/1/98");
}

void TestRepairReportParams::datesOnTheEndsAreListed() {
    QFETCH(QDate, from);
    QFETCH(QDate, to);
    QFETCH(QStringList, listed);
    QFETCH(QString, title);
    for (bool allVehicles : {false, true}) {
        RepairsFixture f;
        fordAroundFebruary(f);
        f.open();
        TfrmRepairReportParams& d = *f.dialog;
        QVERIFY(f.show());
        RepairsFixture::click(d.radbtnDates);
        if (allVehicles)
            RepairsFixture::click(d.radbtnAllRecs);
        setRange(d, Clock::fromDate(from), Clock::fromDate(to));
        f.run();
        QVERIFY2(f.messages.clean(), qPrintable(f.messages.report()));
        QCOMPARE(f.previews, 1);
        QVERIFY(f.find(1, title));
        // the details of the Ford's repairs, on the first page
        QStringList details;
        for (const QString& t : f.column(MarginPx + (allVehicles ? 471 : 447))) {
            if (t.startsWith(u"1: "))
                details << t.mid(3);
        }
        QCOMPARE(details, listed);
        if (listed.isEmpty() && !allVehicles) {
            // no repairs: the page header alone
            QCOMPARE(f.pages.pages().size(), 1);
            QVERIFY(!f.find(1, QStringLiteral("Make:")));
            QVERIFY(!f.find(1, QStringLiteral("Total Repair Costs:")));
        }
    }
}

void TestRepairReportParams::emptiedDate_data() {
    QTest::addColumn<bool>("emptyFrom");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QStringList>("listed");
    // day 0 is 12/30/1899: from it every repair up to the end is listed, up to
    // it none
    QTest::newRow("start emptied")
        << true << QStringLiteral("For Repairs between 12/30/99 and 2/28/98")
        << QStringList{QStringLiteral("1: 1/31/98"), QStringLiteral("1: 2/1/98"),
                       QStringLiteral("1: 2/14/98"), QStringLiteral("1: 2/28/98")};
    QTest::newRow("end emptied") << false
                                 << QStringLiteral("For Repairs between 2/1/98 and 12/30/99")
                                 << QStringList{};
}

void TestRepairReportParams::emptiedDate() {
    QFETCH(bool, emptyFrom);
    QFETCH(QString, title);
    QFETCH(QStringList, listed);
    RepairsFixture f;
    fordAroundFebruary(f);
    f.open();
    TfrmRepairReportParams& d = *f.dialog;
    QVERIFY(f.show());
    RepairsFixture::click(d.radbtnDates);
    setRange(d, RepairsFixture::day(1998, 2, 1), RepairsFixture::day(1998, 2, 28));
    // the user clears one of the dates with its button
    TDateEdit97* edit = emptyFrom ? d.DateFromTo->fromEdit() : d.DateFromTo->toEdit();
    QVERIFY(edit->clearButton());
    QTest::mouseClick(edit->clearButton(), Qt::LeftButton);
    QCOMPARE(edit->date(), 0.0);
    f.run();
    QVERIFY2(f.messages.clean(), qPrintable(f.messages.report()));
    QCOMPARE(f.previews, 1);
    QCOMPARE(f.current->qrlblReportType->caption(), title);
    const Query& query = f.current->qryRepairCurrent;
    QCOMPARE(
        query.param(emptyFrom ? QStringLiteral("startdate") : QStringLiteral("enddate")).toDouble(),
        0.0);
    QCOMPARE(f.column(DateLeft), listed);
}

void TestRepairReportParams::titleUsesTheShortDateFormat_data() {
    QTest::addColumn<bool>("german");
    QTest::addColumn<QString>("title");
    QTest::newRow("two-digit years, from 2000 on too")
        << false << QStringLiteral("For Repairs between 12/31/99 and 1/5/03");
    QTest::newRow("four-digit years") << true
                                      << QStringLiteral("For Repairs between 31.12.1999 and "
                                                        "05.01.2003");
}

void TestRepairReportParams::titleUsesTheShortDateFormat() {
    QFETCH(bool, german);
    QFETCH(QString, title);
    RepairsFixture f(german ? Locale::germany() : Locale::enUS());
    f.addVehicle(QStringLiteral("Ford"), QStringLiteral("Taurus"), QStringLiteral("1995"),
                 QStringLiteral("41250"));
    f.addRepair(1, RepairsFixture::day(2001, 6, 1), 40000, QStringLiteral("In the range"), 10);
    f.open();
    TfrmRepairReportParams& d = *f.dialog;
    QVERIFY(f.show());
    RepairsFixture::click(d.radbtnDates);
    setRange(d, RepairsFixture::day(1999, 12, 31), RepairsFixture::day(2003, 1, 5));
    f.run();
    QVERIFY2(f.messages.clean(), qPrintable(f.messages.report()));
    QCOMPARE(f.current->qrlblReportType->caption(), title);
    QVERIFY(f.find(1, title));
    QVERIFY(f.find(1, german ? QStringLiteral("01.06.2001") : QStringLiteral("6/1/01")));
}

void TestRepairReportParams::eachVehicleWithItsOwnRepairs() {
    RepairsFixture f;
    fordAroundFebruary(f);
    f.addVehicle(QStringLiteral("Kia"), QStringLiteral("Rio"), QStringLiteral("2001"),
                 QStringLiteral("5"));
    f.addRepair(3, RepairsFixture::day(1998, 2, 20), 4, QStringLiteral("Kia repair"), 70);
    f.open();
    TfrmRepairReportParams& d = *f.dialog;
    QVERIFY(f.show());
    RepairsFixture::click(d.radbtnDates);
    RepairsFixture::click(d.radbtnAllRecs);
    setRange(d, RepairsFixture::day(1998, 2, 1), RepairsFixture::day(1998, 2, 28));
    f.run();
    QVERIFY2(f.messages.clean(), qPrintable(f.messages.report()));
    QCOMPARE(f.pages.pages().size(), 3);
    QCOMPARE(f.column(DateLeft),
             (QStringList{QStringLiteral("1: 2/1/98"), QStringLiteral("1: 2/14/98"),
                          QStringLiteral("1: 2/28/98"), QStringLiteral("2: 2/10/98"),
                          QStringLiteral("3: 2/20/98")}));
    QVERIFY(f.find(1, QStringLiteral("Ford")));
    QVERIFY(f.find(2, QStringLiteral("Honda")));
    QVERIFY(f.find(3, QStringLiteral("Kia")));
}

void TestRepairReportParams::oneVehicleReportFollowsTheCurrentVehicle() {
    RepairsFixture f;
    fordAroundFebruary(f);
    f.open();
    f.data->tblAuto.last(); // the last vehicle: its cursor stands at the end
    QVERIFY(f.show());
    QCOMPARE(f.dialog->lblCurrentAuto->text(), QStringLiteral("(1998 Honda Civic)"));
    f.run();
    QVERIFY2(f.messages.clean(), qPrintable(f.messages.report()));
    QCOMPARE(f.column(DateLeft), QStringList{QStringLiteral("1: 2/10/98")});
    QCOMPARE(f.column(CostLeft),
             (QStringList{QStringLiteral("1: Honda"), QStringLiteral("1: Civic"),
                          QStringLiteral("1: 1998"), QStringLiteral("1: 98500"),
                          QStringLiteral("1: $60.00"), QStringLiteral("1: $60.00")}));
    QVERIFY(f.data->tblAuto.eof()); // the report did not move the main window's vehicle
}

void TestRepairReportParams::vehicleAddedSinceLastRunIsListed() {
    RepairsFixture f;
    fordAroundFebruary(f);
    f.open();
    TfrmRepairReportParams& d = *f.dialog;
    QVERIFY(f.show());
    RepairsFixture::click(d.radbtnAllRecs);
    f.run();
    QCOMPARE(f.pages.pages().size(), 2);

    // entered on the main window meanwhile
    Table& autos = f.data->tblAuto;
    autos.append();
    autos.field(QStringLiteral("AutoMake"))->setText(QStringLiteral("Kia"));
    autos.field(QStringLiteral("AutoModel"))->setText(QStringLiteral("Rio"));
    autos.field(QStringLiteral("AutoYear"))->setText(QStringLiteral("2001"));
    autos.field(QStringLiteral("CurrentMilage"))->setText(QStringLiteral("5"));
    autos.post();

    QVERIFY(f.show());
    f.run();
    QVERIFY2(f.messages.clean(), qPrintable(f.messages.report()));
    QCOMPARE(f.previews, 2);
    QCOMPARE(f.pages.pages().size(), 3);
    QVERIFY(f.find(3, QStringLiteral("Kia")));
    QVERIFY(f.find(3, QStringLiteral("Rio")));
}

void TestRepairReportParams::busyCursorUntilThePreviewThenClosed() {
    RepairsFixture f;
    fordAroundFebruary(f);
    f.open();
    int busyWhileOpening = -1;
    f.current->qryRepairCurrent.hooks.afterOpen = [&](DataSet&) {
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

void TestRepairReportParams::unreadableTableLeavesTheDialogOpen() {
    for (bool allVehicles : {false, true}) {
        RepairsFixture f;
        fordAroundFebruary(f);
        f.open();
        f.sql(QStringLiteral("ALTER TABLE repair_12 RENAME TO repair_gone"));
        QVERIFY(f.show());
        if (allVehicles)
            RepairsFixture::click(f.dialog->radbtnAllRecs);
        f.messages.expect(MessageKind::Error);
        f.run();
        QVERIFY2(f.messages.clean(), qPrintable(f.messages.report()));
        QCOMPARE(f.messages.shown().size(), 1);
        QVERIFY2(f.messages.texts().constFirst().contains(QStringLiteral("repair_12")),
                 qPrintable(f.messages.texts().constFirst()));
        QCOMPARE(f.previews, 0);
        QVERIFY(f.dialog->isVisible());
        QCOMPARE(BusyCursor::depth(), 0);

        // another try once the table is back
        f.sql(QStringLiteral("ALTER TABLE repair_gone RENAME TO repair_12"));
        f.run();
        QVERIFY2(f.messages.clean(), qPrintable(f.messages.report()));
        QCOMPARE(f.previews, 1);
        QVERIFY(!f.dialog->isVisible());
    }
}

QTEST_MAIN(TestRepairReportParams)
#include "tst_repairreportparams.moc"
