// The two repair report layouts run over the data store: what each band
// prints where, the cost sums and their masks, tall details, and where pages
// break.
#include "RepairsFixture.h"
#include "reports/engine/TQRLabel.h"
#include "storage/Field.h"
#include "storage/Query.h"

#include <span>

namespace {

struct Expected {
    const char* text;
    double left; // layout units from the band's left edge; -1 for centred
    double top;  // layout units from the page's top margin
    double points;
    bool bold;
    bool underline;
};

// The one-vehicle report of one repair for the Ford, 9:00 on 5 March 2026.
const Expected OneVehiclePage[] = {
    {"Odolog ", -1, 8, 18, false, false},
    {"Major Repair Log Report", -1, 40, 14, false, false},
    {"For All Repairs", -1, 72, 12, true, false},
    {"Report Date:", 819, 16, 8, true, false},
    {"3/5/26 9:00:00 AM", 891, 16, 8, false, false},
    {"Page:", 856, 32, 8, true, false},
    {"1", 891, 32, 8, false, false},
    // the vehicle block and the headings, below the page header (97)
    {"Make:", 82, 97 + 8, 8, false, false},
    {"Ford", 120, 97 + 8, 8, true, false},
    {"Model:", 79, 97 + 24, 8, false, false},
    {"Taurus", 120, 97 + 24, 8, true, false},
    {"Year:", 83, 97 + 40, 8, false, false},
    {"1995", 120, 97 + 40, 8, true, false},
    {"Current Mileage:", 32, 97 + 56, 8, false, false},
    {"41250", 120, 97 + 56, 8, true, false},
    {"Repair Date", 8, 97 + 103, 8, true, true},
    {"Repair Cost", 120, 97 + 103, 8, true, true},
    {"Odometer when Repair was completed", 208, 97 + 103, 8, true, true},
    {"Repair Details", 448, 97 + 103, 8, true, true},
    // the repair row below the headings (97 + 121)
    {"2/14/98", 8, 218 + 3, 8, false, false},
    {"$410.50", 120, 218 + 3, 8, false, false},
    {"40200", 208, 218 + 3, 8, false, false},
    {"Clutch", 447, 218 + 5, 10, false, false},
    // the summary below the row (218 + 23)
    {"Total Repair Costs:", 10, 241 + 19, 8, true, false},
    {"$410.50", 120, 241 + 19, 8, false, false},
};

void compareTexts(const RecordedPage& page, std::span<const Expected> expected) {
    QCOMPARE(page.texts.size(), qsizetype(expected.size()));
    for (int i = 0; i < page.texts.size(); ++i) {
        const Expected& e = expected[size_t(i)];
        const TextRun& t = page.texts.at(i);
        const QString text = QString::fromLatin1(e.text);
        QCOMPARE(t.text, text);
        if (e.left < 0) {
            QCOMPARE(t.alignment, Qt::AlignHCenter);
            QCOMPARE(t.origin.x(), 528.0); // the middle of the sheet
        } else {
            QCOMPARE(t.alignment, Qt::AlignLeft);
            QVERIFY2(qAbs(t.origin.x() - (MarginPx + e.left)) < 0.01, qPrintable(text));
        }
        QVERIFY2(qAbs(t.origin.y() - (MarginPx + e.top)) < 0.01, qPrintable(text));
        QCOMPARE(t.font.family(), QStringLiteral("Arial"));
        QCOMPARE(t.font.pointSizeF(), e.points);
        QCOMPARE(t.font.bold(), e.bold);
        QCOMPARE(t.font.underline(), e.underline);
    }
}

QList<double> topsOf(const RecordingTarget& target, int page, double left) {
    QList<double> tops;
    for (const TextRun& t : target.pages().at(page - 1).texts) {
        if (qAbs(t.origin.x() - left) < 0.01 && !t.font.underline())
            tops << t.origin.y();
    }
    return tops;
}

const QStringList RepairSql{QStringLiteral("select * from repair_12"),
                            QStringLiteral("where autoid = :autoid")};

} // namespace

class TestRepairReports : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void windowQueries();
    void oneVehiclePage();
    void oneVehicleWithoutRepairs();
    void oneVehicleTotal_data();
    void oneVehicleTotal();
    void tallDetailsPushTheNextRowDown();
    void rowsRunOntoAFurtherPage();
    void allVehicles();
    void allVehiclesSums_data();
    void allVehiclesSums();
    void noRepairsAnywhere();
    void screenAndPrinterRecordingsAgree_data();
    void screenAndPrinterRecordingsAgree();
};

void TestRepairReports::windowQueries() {
    RepairsFixture f;
    f.addVehicle(QStringLiteral("Ford"), QStringLiteral("Taurus"), QStringLiteral("1995"),
                 QStringLiteral("41250"));
    f.addRepair(1, RepairsFixture::day(1998, 2, 14), 40200, QStringLiteral("Clutch"), 410.5);
    f.open();
    QCOMPARE(f.current->qryRepairCurrent.sql(),
             RepairSql +
                 QStringList{QStringLiteral("and repairdate between :startdate and :enddate")});
    QVERIFY(!f.current->qryRepairCurrent.isActive()); // closed until a run opens it
    QCOMPARE(f.all->qryRepairAll.sql(), RepairSql);
    QCOMPARE(f.all->qryRepairAllAutos.sql(),
             (QStringList{QStringLiteral("select a.automake,"), QStringLiteral("a.automodel,"),
                          QStringLiteral("a.autoyear,"), QStringLiteral("a.currentmilage,"),
                          QStringLiteral("a.autoid"), QStringLiteral("from auto_12 a")}));
    QVERIFY(f.all->qryRepairAllAutos.isActive()); // open from the start
    QCOMPARE(f.current->qrlblReportType->caption(), QStringLiteral("For All Repairs"));
    QCOMPARE(f.all->qrlblReportType->caption(), QStringLiteral("For All Repairs"));

    // the repair columns print as a date, a number, a memo and money
    Query& q = f.all->qryRepairAll;
    QCOMPARE(q.field(QStringLiteral("RepairDate"))->type(), FieldType::Date);
    QCOMPARE(q.field(QStringLiteral("RepairDate"))->text(), QStringLiteral("2/14/98"));
    QCOMPARE(q.field(QStringLiteral("RepairMileage"))->text(), QStringLiteral("40200"));
    QCOMPARE(q.field(QStringLiteral("RepairCosts"))->text(), QStringLiteral("$410.50"));
    QCOMPARE(q.field(QStringLiteral("RepairDetails"))->type(), FieldType::Memo);
    QCOMPARE(f.all->qryRepairAllAutos.field(QStringLiteral("autoid"))->type(), FieldType::Integer);
}

void TestRepairReports::oneVehiclePage() {
    RepairsFixture f;
    f.addVehicle(QStringLiteral("Ford"), QStringLiteral("Taurus"), QStringLiteral("1995"),
                 QStringLiteral("41250"));
    f.addRepair(1, RepairsFixture::day(1998, 2, 14), 40200, QStringLiteral("Clutch"), 410.5);
    f.open();
    TfrmQRRepairCurrent& w = *f.current;
    w.qryRepairCurrent.setSql(RepairSql);
    w.qryRepairCurrent.open();
    QCOMPARE(w.qrRepairCurrent.run(f.pages), TQRReport::RunResult::Completed);
    QCOMPARE(f.pages.pages().size(), 1);
    const RecordedPage& page = f.pages.pages().at(0);
    QCOMPARE(page.format.sizePixels, QSizeF(1056, 816)); // Letter, landscape
    compareTexts(page, OneVehiclePage);
    QVERIFY(page.lines.isEmpty());
    QVERIFY2(f.messages.clean(), qPrintable(f.messages.report()));
}

void TestRepairReports::oneVehicleWithoutRepairs() {
    RepairsFixture f;
    f.addVehicle(QStringLiteral("Ford"), QStringLiteral("Taurus"), QStringLiteral("1995"),
                 QStringLiteral("41250"));
    f.addVehicle(QStringLiteral("Honda"), QStringLiteral("Civic"), QStringLiteral("1998"),
                 QStringLiteral("98500"));
    f.addRepair(2, RepairsFixture::day(1998, 2, 14), 98000, QStringLiteral("Honda only"), 10);
    f.open();
    TfrmQRRepairCurrent& w = *f.current;
    w.qryRepairCurrent.setSql(RepairSql);
    w.qryRepairCurrent.open();
    QCOMPARE(w.qrRepairCurrent.run(f.pages), TQRReport::RunResult::Completed);
    // a single page with the page header only: no vehicle block, no headings, no total
    QCOMPARE(f.pages.pages().size(), 1);
    compareTexts(f.pages.pages().at(0), std::span<const Expected>(OneVehiclePage).first(7));
    QVERIFY2(f.messages.clean(), qPrintable(f.messages.report()));
}

void TestRepairReports::oneVehicleTotal_data() {
    QTest::addColumn<QList<double>>("costs");
    QTest::addColumn<bool>("withEmptyCost");
    QTest::addColumn<QString>("total");
    QTest::newRow("thousands") << QList<double>{1000, 234.5} << false
                               << QStringLiteral("$1,234.50");
    QTest::newRow("below one: a leading zero")
        << QList<double>{0.25, 0.25} << false << QStringLiteral("$0.50");
    QTest::newRow("an empty cost adds nothing")
        << QList<double>{12.5} << true << QStringLiteral("$12.50");
    QTest::newRow("only an empty cost") << QList<double>{} << true << QStringLiteral("$0.00");
    QTest::newRow("millions") << QList<double>{1234567.891} << false
                              << QStringLiteral("$1,234,567.89");
}

void TestRepairReports::oneVehicleTotal() {
    QFETCH(QList<double>, costs);
    QFETCH(bool, withEmptyCost);
    QFETCH(QString, total);
    RepairsFixture f;
    f.addVehicle(QStringLiteral("Ford"), QStringLiteral("Taurus"), QStringLiteral("1995"),
                 QStringLiteral("41250"));
    for (double cost : costs)
        f.addRepair(1, RepairsFixture::day(1998, 2, 14), 40200, QStringLiteral("Repair"), cost);
    if (withEmptyCost)
        f.addRepair(1, RepairsFixture::day(1998, 2, 15), 40300, QStringLiteral("Free"), {});
    // another vehicle's repair is not counted
    f.addVehicle(QStringLiteral("Honda"), QStringLiteral("Civic"), QStringLiteral("1998"),
                 QStringLiteral("98500"));
    f.addRepair(2, RepairsFixture::day(1998, 2, 14), 98000, QStringLiteral("Honda"), 1000);
    f.open();
    f.current->qryRepairCurrent.setSql(RepairSql);
    f.current->qryRepairCurrent.open();
    f.current->qrRepairCurrent.run(f.pages);
    const QStringList texts = f.pages.texts(f.pages.pages().size());
    QCOMPARE(texts.mid(texts.size() - 2),
             (QStringList{QStringLiteral("Total Repair Costs:"), total}));
    QCOMPARE(f.column(DateLeft).size(), costs.size() + (withEmptyCost ? 1 : 0));
}

void TestRepairReports::tallDetailsPushTheNextRowDown() {
    RepairsFixture f;
    f.addVehicle(QStringLiteral("Ford"), QStringLiteral("Taurus"), QStringLiteral("1995"),
                 QStringLiteral("41250"));
    f.addRepair(1, RepairsFixture::day(1998, 2, 14), 40200,
                QStringLiteral("Gearbox taken out\nand overhauled\nby the dealer"), 900);
    f.addRepair(1, RepairsFixture::day(1998, 2, 20), 40300, QStringLiteral("Wipers"), 20);
    f.open();
    f.current->qryRepairCurrent.setSql(RepairSql);
    f.current->qryRepairCurrent.open();
    f.current->qrRepairCurrent.run(f.pages);
    const QList<double> detailTops = topsOf(f.pages, 1, MarginPx + 447);
    QCOMPARE(detailTops.size(), 4); // three lines of the first repair, one of the second
    const QList<double> dateTops = topsOf(f.pages, 1, DateLeft);
    QCOMPARE(dateTops.size(), 2);
    QCOMPARE(dateTops.at(0), MarginPx + 218 + 3);
    // the second row starts below the first row's last line of details
    QVERIFY(detailTops.at(2) > detailTops.at(1) && detailTops.at(1) > detailTops.at(0));
    const double lineHeight = detailTops.at(1) - detailTops.at(0);
    QVERIFY(dateTops.at(1) - 3 >= detailTops.at(2) + lineHeight - 5 - 0.01);
    QVERIFY(dateTops.at(1) > MarginPx + 218 + 23 + 3);
    QVERIFY2(f.messages.clean(), qPrintable(f.messages.report()));
}

void TestRepairReports::rowsRunOntoAFurtherPage() {
    RepairsFixture f;
    f.addVehicle(QStringLiteral("Ford"), QStringLiteral("Taurus"), QStringLiteral("1995"),
                 QStringLiteral("41250"));
    for (int i = 1; i <= 40; ++i)
        f.addRepair(1, RepairsFixture::day(1998, 1, 1) + i, 40000 + i,
                    QStringLiteral("Repair %1").arg(i), 1);
    f.open();
    f.current->qryRepairCurrent.setSql(RepairSql);
    f.current->qryRepairCurrent.open();
    f.current->qrRepairCurrent.run(f.pages);
    // 720 units between the margins: header 97 and block 121 leave room for 21 rows
    QCOMPARE(f.pages.pages().size(), 2);
    const QStringList dates = f.column(DateLeft);
    QCOMPARE(dates.filter(QRegularExpression(QStringLiteral("^1: "))).size(), 21);
    const QStringList second = f.pages.texts(2);
    QCOMPARE(second.mid(0, 7),
             (QStringList{QStringLiteral("Odolog "), QStringLiteral("Major Repair Log Report"),
                          QStringLiteral("For All Repairs"), QStringLiteral("Report Date:"),
                          QStringLiteral("3/5/26 9:00:00 AM"), QStringLiteral("Page:"),
                          QStringLiteral("2")}));
    // the rows go on right below the page header: no vehicle block, no headings
    QVERIFY(!second.contains(QStringLiteral("Make:")));
    QVERIFY(!second.contains(QStringLiteral("Repair Date")));
    QCOMPARE(topsOf(f.pages, 2, DateLeft).constFirst(), MarginPx + 97 + 3);
    QCOMPARE(second.mid(second.size() - 2),
             (QStringList{QStringLiteral("Total Repair Costs:"), QStringLiteral("$40.00")}));
}

void TestRepairReports::allVehicles() {
    RepairsFixture f;
    f.addVehicle(QStringLiteral("Ford"), QStringLiteral("Taurus"), QStringLiteral("1995"),
                 QStringLiteral("41250"));
    f.addVehicle(QStringLiteral("Honda"), QStringLiteral("Civic"), QStringLiteral("1998"),
                 QStringLiteral("98500.5"));
    f.addVehicle(QStringLiteral("Kia"), QStringLiteral("Rio"), QStringLiteral("2001"),
                 QStringLiteral("5"));
    f.addRepair(1, RepairsFixture::day(1998, 2, 14), 40200, QStringLiteral("Clutch"), 410.5);
    f.addRepair(1, RepairsFixture::day(1998, 3, 1), 40300, QStringLiteral("Brakes"), 89.5);
    f.addRepair(3, RepairsFixture::day(2001, 6, 1), 4, QStringLiteral("Wipers"), 0.25);
    f.open();
    TfrmQrRepairAll& w = *f.all;
    QCOMPARE(w.qrRepairAll.run(f.pages), TQRReport::RunResult::Completed);
    QCOMPARE(f.pages.pages().size(), 3); // a page per vehicle, the first shared with the header

    const QStringList first = f.pages.texts(1);
    QCOMPARE(first.mid(0, 8),
             (QStringList{QStringLiteral("Odolog "), QStringLiteral("Major Repair Log Report"),
                          QStringLiteral("For All Repairs"), QStringLiteral("Report Date:"),
                          QStringLiteral("3/5/26 9:00:00 AM"), QStringLiteral("Page:"),
                          QStringLiteral("1"), QStringLiteral("For All Automobiles")}));
    const TextRun* scope = f.find(1, QStringLiteral("For All Automobiles"));
    QCOMPARE(scope->origin, QPointF(528, MarginPx + 96));
    QVERIFY(scope->font.bold());
    QCOMPARE(scope->font.pointSizeF(), 10.0);
    QCOMPARE(f.find(1, QStringLiteral("Report Date:"))->origin,
             QPointF(MarginPx + 819, MarginPx + 16));
    QCOMPARE(f.find(1, QStringLiteral("Ford"))->origin,
             QPointF(MarginPx + 120, MarginPx + 124 + 8));
    QCOMPARE(f.find(1, QStringLiteral("Current Mileage:"))->origin,
             QPointF(MarginPx + 32, MarginPx + 124 + 56));
    // the odometer and details columns stand further right than for one vehicle
    QCOMPARE(f.find(1, QStringLiteral("Odometer when Repair was completed"))->origin,
             QPointF(MarginPx + 232, MarginPx + 124 + 103));
    QCOMPARE(f.find(1, QStringLiteral("Repair Details"))->origin,
             QPointF(MarginPx + 472, MarginPx + 124 + 103));
    QCOMPARE(f.find(1, QStringLiteral("40200"))->origin,
             QPointF(MarginPx + 232, MarginPx + 245 + 3));
    const TextRun* details = f.find(1, QStringLiteral("Clutch"));
    QCOMPARE(details->origin, QPointF(MarginPx + 471, MarginPx + 245 + 3));
    QCOMPARE(details->font.pointSizeF(), 10.0);

    QCOMPARE(f.column(DateLeft),
             (QStringList{QStringLiteral("1: 2/14/98"), QStringLiteral("1: 3/1/98"),
                          QStringLiteral("3: 6/1/01")}));
    // the rows of a vehicle, 21 units apart; the footer 48 high below them
    QCOMPARE(topsOf(f.pages, 1, DateLeft),
             (QList<double>{MarginPx + 245 + 3, MarginPx + 245 + 21 + 3}));
    const TextRun* subtotal = f.find(1, QStringLiteral("Repair Costs:"));
    QVERIFY(subtotal);
    QCOMPARE(subtotal->origin, QPointF(MarginPx + 43, MarginPx + 245 + 42 + 15));
    QVERIFY(subtotal->font.bold());
    // the costs, the subtotals (the Honda has none) and the grand total, below
    // each vehicle's block
    QStringList amounts;
    for (const QString& t : f.column(CostLeft)) {
        if (t.mid(3).startsWith(u'$'))
            amounts << t;
    }
    QCOMPARE(f.column(CostLeft).size(), amounts.size() + 3 * 4);
    QCOMPARE(amounts, (QStringList{QStringLiteral("1: $410.50"), QStringLiteral("1: $89.50"),
                                   QStringLiteral("1: $500.00"), QStringLiteral("3: $0.25"),
                                   QStringLiteral("3: $0.25"), QStringLiteral("3: $500.25")}));
    QVERIFY(f.find(2, QStringLiteral("Honda")));
    QVERIFY(f.find(2, QStringLiteral("98500.5")));
    QVERIFY(f.find(2, QStringLiteral("Repair Date")));
    QVERIFY(!f.find(2, QStringLiteral("Repair Costs:")));
    const QStringList last = f.pages.texts(3);
    QCOMPARE(last.mid(last.size() - 4),
             (QStringList{QStringLiteral("Repair Costs:"), QStringLiteral("$0.25"),
                          QStringLiteral("Total Repair Costs:"), QStringLiteral("$500.25")}));
    const TextRun* grand = f.find(3, QStringLiteral("Total Repair Costs:"));
    QCOMPARE(grand->origin, QPointF(MarginPx + 11, MarginPx + 245 + 21 + 48 + 23));
    QVERIFY2(f.messages.clean(), qPrintable(f.messages.report()));
}

void TestRepairReports::allVehiclesSums_data() {
    QTest::addColumn<double>("cost");
    QTest::addColumn<QString>("subtotal");
    QTest::addColumn<QString>("total");
    // the grand total's mask writes no zero before the decimal point
    QTest::newRow("a quarter") << 0.25 << QStringLiteral("$0.25") << QStringLiteral("$.25");
    QTest::newRow("a half") << 0.5 << QStringLiteral("$0.50") << QStringLiteral("$.50");
    QTest::newRow("thousands") << 1234.5 << QStringLiteral("$1,234.50")
                               << QStringLiteral("$1,234.50");
}

void TestRepairReports::allVehiclesSums() {
    QFETCH(double, cost);
    QFETCH(QString, subtotal);
    QFETCH(QString, total);
    RepairsFixture f;
    f.addVehicle(QStringLiteral("Ford"), QStringLiteral("Taurus"), QStringLiteral("1995"),
                 QStringLiteral("41250"));
    f.addVehicle(QStringLiteral("Honda"), QStringLiteral("Civic"), QStringLiteral("1998"),
                 QStringLiteral("98500"));
    f.addRepair(2, RepairsFixture::day(1998, 2, 14), 98000, QStringLiteral("Repair"), cost);
    f.addRepair(2, RepairsFixture::day(1998, 2, 15), 98100, QStringLiteral("Free"), {});
    f.open();
    f.all->qrRepairAll.run(f.pages);
    QCOMPARE(f.pages.pages().size(), 2);
    QVERIFY(!f.find(1, QStringLiteral("Repair Costs:")));
    const QStringList last = f.pages.texts(2);
    QCOMPARE(last.mid(last.size() - 4),
             (QStringList{QStringLiteral("Repair Costs:"), subtotal,
                          QStringLiteral("Total Repair Costs:"), total}));
}

void TestRepairReports::noRepairsAnywhere() {
    RepairsFixture f;
    f.addVehicle(QStringLiteral("Ford"), QStringLiteral("Taurus"), QStringLiteral("1995"),
                 QStringLiteral("41250"));
    f.addVehicle(QStringLiteral("Honda"), QStringLiteral("Civic"), QStringLiteral("1998"),
                 QStringLiteral("98500"));
    f.open();
    f.all->qrRepairAll.run(f.pages);
    QCOMPARE(f.pages.pages().size(), 2);
    QVERIFY(f.find(1, QStringLiteral("Repair Date")));
    QVERIFY(f.find(2, QStringLiteral("Honda")));
    QVERIFY(!f.find(1, QStringLiteral("Repair Costs:")));
    QVERIFY(!f.find(2, QStringLiteral("Repair Costs:")));
    // nothing was added to the grand total: it prints its expression
    const QStringList last = f.pages.texts(2);
    QCOMPARE(last.mid(last.size() - 2),
             (QStringList{QStringLiteral("Total Repair Costs:"),
                          QStringLiteral("SUM(qryRepairAll.RepairCosts)")}));
}

void TestRepairReports::screenAndPrinterRecordingsAgree_data() {
    QTest::addColumn<bool>("allVehicles");
    QTest::addColumn<bool>("wrapped");
    QTest::newRow("one vehicle") << false << false;
    QTest::newRow("all vehicles") << true << false;
    QTest::newRow("one vehicle, wrapped details") << false << true;
    QTest::newRow("all vehicles, wrapped details") << true << true;
}

// The preview records at 96 dpi, the printer lays the report out again at its
// own resolution: the pages must agree.
void TestRepairReports::screenAndPrinterRecordingsAgree() {
    QFETCH(bool, allVehicles);
    QFETCH(bool, wrapped);
    RepairsFixture f;
    f.addVehicle(QStringLiteral("Ford"), QStringLiteral("Taurus"), QStringLiteral("1995"),
                 QStringLiteral("41250"));
    f.addVehicle(QStringLiteral("Honda"), QStringLiteral("Civic"), QStringLiteral("1998"),
                 QStringLiteral("98500"));
    const QString longDetails =
        QStringLiteral("A repair whose details run on over more than one line of the details "
                       "column, as a long description of the work done does");
    for (int i = 1; i <= 26; ++i)
        f.addRepair(1, RepairsFixture::day(1998, 1, 1) + i, 40000 + i,
                    wrapped && i % 5 == 0 ? longDetails : QStringLiteral("Repair %1").arg(i),
                    10.25 * i);
    f.addRepair(2, RepairsFixture::day(1998, 2, 1), 98000, QStringLiteral("Honda repair"), 7);
    f.open();
    f.current->qryRepairCurrent.setSql(RepairSql);
    f.current->qryRepairCurrent.open();
    TQRReport& report = allVehicles ? f.all->qrRepairAll : f.current->qrRepairCurrent;
    RecordingTarget screen(96);
    RecordingTarget printer(600);
    report.run(screen);
    report.run(printer);
    QVERIFY(screen.pages().size() >= 2);
    // the first difference: a page count, a text, or a position off by more
    // than a screen pixel
    QString difference;
    if (printer.pages().size() != screen.pages().size())
        difference = QStringLiteral("page count");
    for (int p = 0; difference.isEmpty() && p < screen.pages().size(); ++p) {
        const QList<TextRun>& a = screen.pages().at(p).texts;
        const QList<TextRun>& b = printer.pages().at(p).texts;
        if (b.size() != a.size())
            difference = QStringLiteral("text count on page %1").arg(p + 1);
        for (int i = 0; difference.isEmpty() && i < a.size(); ++i) {
            if (b.at(i).text != a.at(i).text ||
                qAbs(b.at(i).origin.x() * 96 / 600 - a.at(i).origin.x()) > 1.0 ||
                qAbs(b.at(i).origin.y() * 96 / 600 - a.at(i).origin.y()) > 1.0)
                difference = QStringLiteral("page %1: %2").arg(p + 1).arg(a.at(i).text);
        }
    }
    QVERIFY2(difference.isEmpty(), qPrintable(difference));
}

QTEST_MAIN(TestRepairReports)
#include "tst_repairreports.moc"
