// The two fuel report layouts run over the data store: what each band prints
// where, the averages and totals and when they start again, and where pages
// break.
#include "FuelFixture.h"
#include "reports/engine/TQRLabel.h"
#include "storage/Field.h"
#include "storage/Query.h"

namespace {

const QStringList EntrySql{
    QStringLiteral("select *"),
    QStringLiteral("from mpg_12"),
    QStringLiteral("where autoid = :autoid"),
    QStringLiteral("and mpgdate between :startdate and :enddate"),
};

// Every entry the fixtures hold lies within these.
void wholeRange(Query& q) {
    q.setParam(QStringLiteral("startdate"), FuelFixture::day(QDate(1990, 1, 1)));
    q.setParam(QStringLiteral("enddate"), FuelFixture::day(QDate(2030, 12, 31)));
}

struct Expected {
    const char* text;
    double left; // layout units from the band's left edge; -1 for centred
    double top;  // layout units from the page's top margin
    double points;
    bool bold;
    bool underline;
};

// The one-vehicle report of the Ford's three entries, 9:00 on 5 March 2026.
// The third entry has no distance, fuel, octane or economy: its economy counts
// as 0 in the average.
const Expected OneVehiclePage[] = {
    {"Odolog ", -1, 8, 18, false, false},
    {"MPG/KPL Report", -1, 40, 14, false, false},
    {"For All MPG/KPL Entries", -1, 72, 12, true, false},
    {"Report Date:", 811, 16, 8, true, false},
    {"3/5/26 9:00:00 AM", 891, 16, 8, false, false},
    {"Page:", 848, 32, 8, true, false},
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
    {"Distance Traveled", 120, 97 + 97, 8, true, false},
    {"Fuel Used", 240, 97 + 97, 8, true, false},
    {"Fuel Cost", 344, 97 + 97, 8, true, false},
    {"Miles/KM per", 544, 97 + 97, 8, true, false},
    {"Cost per", 664, 97 + 97, 8, true, false},
    {"Cost per", 776, 97 + 97, 8, true, false},
    {"MPG/KPL Date", 8, 97 + 113, 8, true, true},
    {"(Miles/KM)", 120, 97 + 113, 8, true, true},
    {"{Gallons/Liters)", 240, 97 + 113, 8, true, true},
    {"(Total)", 344, 97 + 113, 8, true, true},
    {"Octane Level", 424, 97 + 113, 8, true, true},
    {"Gallon/Liter", 544, 97 + 113, 8, true, true},
    {"Miles/KM", 664, 97 + 113, 8, true, true},
    {"Gallon/Liter", 776, 97 + 113, 8, true, true},
    // the entries below the headings (97 + 128), 24 apart
    {"1/10/26", 8, 225 + 3, 8, false, false},
    {"300", 120, 225 + 3, 8, false, false},
    {"10", 240, 225 + 3, 8, false, false},
    {"$30.00", 344, 225 + 3, 8, false, false},
    {"87", 424, 225 + 3, 8, false, false},
    {"30.00", 544, 225 + 3, 8, false, false},
    {"$0.10", 664, 225 + 3, 8, false, false},
    {"$3.00", 776, 225 + 3, 8, false, false},
    {"2/10/26", 8, 249 + 3, 8, false, false},
    {"250", 120, 249 + 3, 8, false, false},
    {"12.5", 240, 249 + 3, 8, false, false},
    {"$40.00", 344, 249 + 3, 8, false, false},
    {"89", 424, 249 + 3, 8, false, false},
    {"20.00", 544, 249 + 3, 8, false, false},
    {"$0.16", 664, 249 + 3, 8, false, false},
    {"$3.20", 776, 249 + 3, 8, false, false},
    {"3/1/26", 8, 273 + 3, 8, false, false},
    {"$20.00", 344, 273 + 3, 8, false, false},
    {"0.00", 544, 273 + 3, 8, false, false},
    {"$0.20", 664, 273 + 3, 8, false, false},
    {"$2.50", 776, 273 + 3, 8, false, false},
    // the summary below the entries (273 + 24)
    {"Averages:", 474, 297 + 16, 8, true, false},
    {"16.67", 545, 297 + 16, 8, true, false},
    {"$0.15", 665, 297 + 16, 8, true, false},
    {"$2.90", 777, 297 + 16, 8, true, false},
    {"Total Fuel Cost:", 250, 297 + 48, 8, true, false},
    {"$90.00", 345, 297 + 48, 8, true, false},
};

void addFord(FuelFixture& f) {
    f.addVehicle(QStringLiteral("Ford"), QStringLiteral("Taurus"), QStringLiteral("1995"),
                 QStringLiteral("41250"));
}

void addFordEntries(FuelFixture& f) {
    f.addEntry({1, QDate(2026, 1, 10), 300, 10, 30, 87, 3, 0.1, 30});
    f.addEntry({1, QDate(2026, 2, 10), 250, 12.5, 40, 89, 3.2, 0.16, 20});
    f.addEntry({1, QDate(2026, 3, 1), {}, {}, 20, {}, 2.5, 0.2, {}});
}

} // namespace

class TestFuelReports : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void windowQueries();
    void oneVehiclePage();
    void oneVehicleWithoutEntries();
    void totalsStartEmptyAtEveryRun();
    void rowsRunOntoAFurtherPage();
    void allVehicles();
    void allVehiclesWithoutEntries();
    void screenAndPrinterRecordingsAgree_data();
    void screenAndPrinterRecordingsAgree();
};

void TestFuelReports::windowQueries() {
    const QStringList autoSql{
        QStringLiteral("select a.automake,"), QStringLiteral("a.automodel,"),
        QStringLiteral("a.autoyear,"),        QStringLiteral("a.currentmilage,"),
        QStringLiteral("a.autoid"),           QStringLiteral("from auto_12 a"),
    };
    FuelFixture f;
    addFord(f);
    addFordEntries(f);
    f.open();
    QCOMPARE(f.current->qryMPGCurrent.sql(), EntrySql);
    QCOMPARE(f.all->qryMPGAll.sql(), EntrySql);
    QCOMPARE(f.all->qryMPGAllAutos.sql(), autoSql);
    QVERIFY(!f.current->qryMPGCurrent.isActive()); // closed until a run opens it
    QVERIFY(f.all->qryMPGAllAutos.isActive());     // open from the start
    QCOMPARE(f.current->qrlblReportType->caption(), QStringLiteral("For All MPG/KPL Entries"));
    QCOMPARE(f.all->qrlblReportType->caption(), QStringLiteral("For All Entries"));
    // the entry queries follow the main window's vehicle and the vehicle row
    QCOMPARE(f.current->qryMPGCurrent.dataSource(), &f.data->ds_tblAuto);
    QCOMPARE(f.all->qryMPGAll.dataSource(), &f.all->ds_qryMPGAllAutos);
    for (Query* q : {&f.current->qryMPGCurrent, &f.all->qryMPGAll}) {
        wholeRange(*q);
        q->open();
        QCOMPARE(q->recordCount(), 3);
        QCOMPARE(q->field(QStringLiteral("MPGDate"))->type(), FieldType::Date);
        QCOMPARE(q->field(QStringLiteral("CostOfGas"))->type(), FieldType::Money);
        QCOMPARE(q->field(QStringLiteral("MPG"))->type(), FieldType::Number);
    }
    QCOMPARE(f.all->qryMPGAllAutos.field(QStringLiteral("autoid"))->type(), FieldType::Integer);
    QCOMPARE(f.all->qryMPGAllAutos.field(QStringLiteral("autoyear"))->text(),
             QStringLiteral("1995"));
}

void TestFuelReports::oneVehiclePage() {
    FuelFixture f;
    addFord(f);
    addFordEntries(f);
    f.open();
    TfrmQRMPGCurrent& w = *f.current;
    wholeRange(w.qryMPGCurrent);
    w.qryMPGCurrent.open();
    QCOMPARE(w.qrMPGCurrent.run(f.pages), TQRReport::RunResult::Completed);
    QCOMPARE(f.pages.pages().size(), 1);
    const RecordedPage& page = f.pages.pages().at(0);
    QCOMPARE(page.format.sizePixels, QSizeF(1056, 816)); // Letter, landscape
    QStringList texts;
    for (const TextRun& t : page.texts)
        texts << t.text;
    QCOMPARE(page.texts.size(), int(std::size(OneVehiclePage)));
    for (int i = 0; i < page.texts.size(); ++i) {
        const Expected& e = OneVehiclePage[i];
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
    QVERIFY(page.lines.isEmpty());
    QVERIFY2(f.messages.clean(), qPrintable(f.messages.report()));
}

void TestFuelReports::oneVehicleWithoutEntries() {
    FuelFixture f;
    addFord(f);
    f.addVehicle(QStringLiteral("Honda"), QStringLiteral("Civic"), QStringLiteral("1998"),
                 QStringLiteral("98500"));
    f.addCost(2, QDate(2026, 1, 5), 25); // the Honda's, not the Ford's
    f.open();
    wholeRange(f.current->qryMPGCurrent);
    f.current->qryMPGCurrent.open();
    f.current->qrMPGCurrent.run(f.pages);
    QCOMPARE(f.pages.pages().size(), 1);
    const QStringList texts = f.pages.texts(1);
    QVERIFY(texts.contains(QStringLiteral("Ford")));
    QVERIFY(texts.contains(QStringLiteral("{Gallons/Liters)")));
    QVERIFY(!texts.contains(QStringLiteral("$25.00")));
    // the detail band once, every field empty but the masked economy; then the
    // summary, whose aggregates have had no rows and print their own text
    const QStringList end{
        QStringLiteral("0.00"),
        QStringLiteral("Averages:"),
        QStringLiteral("AVERAGE(qryMPGCurrent.MPG)"),
        QStringLiteral("AVERAGE(qryMPGCurrent.CostPerMile)"),
        QStringLiteral("AVERAGE(qryMPGCurrent.CostPerGallon)"),
        QStringLiteral("Total Fuel Cost:"),
        QStringLiteral("SUM(qryMPGCurrent.CostOfGas)"),
    };
    QCOMPARE(texts.mid(texts.size() - end.size()), end);
    QCOMPARE(texts.at(texts.size() - end.size() - 1), QStringLiteral("Gallon/Liter"));
    const TextRun* economy = f.find(1, QStringLiteral("0.00"));
    QVERIFY(economy);
    QCOMPARE(economy->origin, QPointF(EconomyLeft, MarginPx + 97 + 128 + 3));
    const TextRun* total = f.find(1, QStringLiteral("Total Fuel Cost:"));
    QCOMPARE(total->origin.y(), MarginPx + 97 + 128 + 24 + 48);
    QVERIFY2(f.messages.clean(), qPrintable(f.messages.report()));
}

void TestFuelReports::totalsStartEmptyAtEveryRun() {
    FuelFixture f;
    addFord(f);
    f.addEntry({1, QDate(2026, 1, 10), 300, 10, 30, 87, 3, 0.1, 30});
    f.open();
    Query& q = f.current->qryMPGCurrent;
    wholeRange(q);
    q.open();
    f.current->qrMPGCurrent.run(f.pages);
    f.current->qrMPGCurrent.run(f.pages);
    QCOMPARE(f.column(TotalCostLeft), QStringList{QStringLiteral("1: $30.00")});
    QCOMPARE(f.column(AverageEconomyLeft), QStringList{QStringLiteral("1: 30.00")});
    // a range holding nothing: no row added, so the text of the expressions
    q.close();
    q.setParam(QStringLiteral("startdate"), FuelFixture::day(QDate(2026, 2, 1)));
    q.open();
    f.current->qrMPGCurrent.run(f.pages);
    QCOMPARE(f.column(TotalCostLeft),
             QStringList{QStringLiteral("1: SUM(qryMPGCurrent.CostOfGas)")});
}

void TestFuelReports::rowsRunOntoAFurtherPage() {
    FuelFixture f;
    addFord(f);
    for (int i = 1; i <= 25; ++i)
        f.addCost(1, QDate(2025, 1, 1).addDays(i), i);
    f.open();
    wholeRange(f.current->qryMPGCurrent);
    f.current->qryMPGCurrent.open();
    f.current->qrMPGCurrent.run(f.pages);
    // 720 units between the margins: header 97 and title 128 leave room for 20 entries
    QCOMPARE(f.pages.pages().size(), 2);
    const QStringList dates = f.column(DateLeft);
    QCOMPARE(dates.size(), 25);
    QCOMPARE(dates.at(19), QStringLiteral("1: 1/21/25"));
    QCOMPARE(dates.at(20), QStringLiteral("2: 1/22/25"));
    const QStringList second = f.pages.texts(2);
    QCOMPARE(second.mid(0, 7),
             (QStringList{QStringLiteral("Odolog "), QStringLiteral("MPG/KPL Report"),
                          QStringLiteral("For All MPG/KPL Entries"), QStringLiteral("Report Date:"),
                          QStringLiteral("3/5/26 9:00:00 AM"), QStringLiteral("Page:"),
                          QStringLiteral("2")}));
    // the entries go on right below the page header: no vehicle block, no headings
    QVERIFY(!second.contains(QStringLiteral("Make:")));
    QVERIFY(!second.contains(QStringLiteral("MPG/KPL Date")));
    QCOMPARE(f.find(2, QStringLiteral("1/22/25"))->origin.y(), MarginPx + 97 + 3);
    // 1 + 2 + ... + 25
    QCOMPARE(f.column(TotalCostLeft), QStringList{QStringLiteral("2: $325.00")});
}

void TestFuelReports::allVehicles() {
    FuelFixture f;
    addFord(f);
    f.addVehicle(QStringLiteral("Honda"), QStringLiteral("Civic"), QStringLiteral("1998"),
                 QStringLiteral("98500.5"));
    f.addVehicle(QStringLiteral("Kia"), QStringLiteral("Rio"), QStringLiteral("2001"),
                 QStringLiteral("5"));
    f.addEntry({1, QDate(2026, 1, 10), 300, 10, 30, 87, 3, 0.1, 30});
    f.addEntry({3, QDate(2026, 1, 12), 6.17, 12.34, 12.34, 91, 3.456, 1.234, 0.5});
    f.addEntry({1, QDate(2026, 2, 10), 250, 12.5, 40, 89, 3.2, 0.16, 20});
    f.open();
    TfrmQRMPGAll& w = *f.all;
    wholeRange(w.qryMPGAll);
    w.qryMPGAll.open();
    QCOMPARE(w.qrMPGAll.run(f.pages), TQRReport::RunResult::Completed);
    QCOMPARE(f.pages.pages().size(), 3); // a page per vehicle, the first shared with the header

    const QStringList first = f.pages.texts(1);
    QCOMPARE(first.mid(0, 8),
             (QStringList{QStringLiteral("Odolog "), QStringLiteral("MPG/KPL Report"),
                          QStringLiteral("For All Entries"), QStringLiteral("For All Automobiles"),
                          QStringLiteral("Report Date:"), QStringLiteral("3/5/26 9:00:00 AM"),
                          QStringLiteral("Page:"), QStringLiteral("1")}));
    const TextRun* all = f.find(1, QStringLiteral("For All Automobiles"));
    QCOMPARE(all->origin.y(), MarginPx + 96);
    QVERIFY(all->font.bold());
    QCOMPARE(all->font.pointSizeF(), 10.0);
    QCOMPARE(f.find(1, QStringLiteral("Report Date:"))->origin.x(), MarginPx + 819);
    QCOMPARE(f.find(1, QStringLiteral("Page:"))->origin.x(), MarginPx + 856);
    QCOMPARE(f.find(1, QStringLiteral("Ford"))->origin,
             QPointF(MarginPx + 120, MarginPx + 121 + 8));
    QCOMPARE(f.find(1, QStringLiteral("{Gallons/Liters)"))->origin.y(), MarginPx + 121 + 113);

    // each vehicle's own entries, 20 units apart below its headings
    QCOMPARE(f.column(DateLeft),
             (QStringList{QStringLiteral("1: 1/10/26"), QStringLiteral("1: 2/10/26"),
                          QStringLiteral("3: 1/12/26")}));
    QCOMPARE(f.find(1, QStringLiteral("1/10/26"))->origin.y(), MarginPx + 249 + 3);
    QCOMPARE(f.find(1, QStringLiteral("2/10/26"))->origin.y(), MarginPx + 249 + 20 + 3);
    // (the economy's heading stands above its column on every vehicle's page)
    QCOMPARE(f.column(EconomyLeft),
             (QStringList{QStringLiteral("1: Miles/KM per"), QStringLiteral("1: 30.00"),
                          QStringLiteral("1: 20.00"), QStringLiteral("2: Miles/KM per"),
                          QStringLiteral("3: Miles/KM per"), QStringLiteral("3: 0.50")}));
    // the footer of a vehicle with entries, its figures its own; the economy
    // average without a leading zero; none for the Honda
    QCOMPARE(f.column(AverageEconomyLeft),
             (QStringList{QStringLiteral("1: 25.00"), QStringLiteral("3: .50")}));
    QCOMPARE(f.column(AveragePerMileLeft),
             (QStringList{QStringLiteral("1: $0.13"), QStringLiteral("3: $1.23")}));
    QCOMPARE(f.column(AveragePerGallonLeft),
             (QStringList{QStringLiteral("1: $3.10"), QStringLiteral("3: $3.46")}));
    // the subtotals, then the total of every entry printed
    QCOMPARE(f.column(TotalCostLeft),
             (QStringList{QStringLiteral("1: $70.00"), QStringLiteral("3: $12.34"),
                          QStringLiteral("3: $82.34")}));
    const TextRun* sub = f.find(1, QStringLiteral("Sub-Total Fuel Cost:"));
    QVERIFY(sub);
    QCOMPARE(sub->origin, QPointF(MarginPx + 226, MarginPx + 249 + 40 + 48));
    QVERIFY(f.find(2, QStringLiteral("Honda")));
    QVERIFY(f.find(2, QStringLiteral("98500.5")));
    QVERIFY(f.find(2, QStringLiteral("MPG/KPL Date")));
    QVERIFY(!f.find(2, QStringLiteral("Averages:")));
    QVERIFY(!f.find(2, QStringLiteral("Sub-Total Fuel Cost:")));
    const QStringList last = f.pages.texts(3);
    QCOMPARE(last.mid(last.size() - 4),
             (QStringList{QStringLiteral("Sub-Total Fuel Cost:"), QStringLiteral("$12.34"),
                          QStringLiteral("Total Fuel Cost:"), QStringLiteral("$82.34")}));
    const TextRun* total = f.find(3, QStringLiteral("Total Fuel Cost:"));
    QCOMPARE(total->origin, QPointF(MarginPx + 250, MarginPx + 121 + 128 + 20 + 73 + 24));
    QVERIFY2(f.messages.clean(), qPrintable(f.messages.report()));
}

void TestFuelReports::allVehiclesWithoutEntries() {
    FuelFixture f;
    addFord(f);
    f.addVehicle(QStringLiteral("Honda"), QStringLiteral("Civic"), QStringLiteral("1998"),
                 QStringLiteral("98500"));
    f.open();
    wholeRange(f.all->qryMPGAll);
    f.all->qryMPGAll.open();
    f.all->qrMPGAll.run(f.pages);
    QCOMPARE(f.pages.pages().size(), 2);
    QVERIFY(f.column(DateLeft).isEmpty());
    QVERIFY(!f.find(1, QStringLiteral("Averages:")));
    const QStringList last = f.pages.texts(2);
    QCOMPARE(last.mid(last.size() - 2), (QStringList{QStringLiteral("Total Fuel Cost:"),
                                                     QStringLiteral("SUM(qryMPGAll.CostOfGas)")}));
}

void TestFuelReports::screenAndPrinterRecordingsAgree_data() {
    QTest::addColumn<bool>("allVehicles");
    QTest::newRow("one vehicle") << false;
    QTest::newRow("all vehicles") << true;
}

void TestFuelReports::screenAndPrinterRecordingsAgree() {
    QFETCH(bool, allVehicles);
    FuelFixture f;
    addFord(f);
    f.addVehicle(QStringLiteral("Honda"), QStringLiteral("Civic"), QStringLiteral("1998"),
                 QStringLiteral("98500"));
    for (int i = 1; i <= 24; ++i)
        f.addEntry({1, QDate(2025, 3, 1).addDays(7 * i), 280.5 + i, 10.25, 31.5 + i, 87, 3.07, 0.11,
                    27.4});
    f.addEntry({2, QDate(2025, 6, 1), 310, 11, 36.3, 91, 3.3, 0.12, 28.18});
    f.open();
    Query& q = allVehicles ? f.all->qryMPGAll : f.current->qryMPGCurrent;
    wholeRange(q);
    q.open();
    TQRReport& report = allVehicles ? f.all->qrMPGAll : f.current->qrMPGCurrent;
    RecordingTarget screen(96);
    RecordingTarget printer(600);
    report.run(screen);
    report.run(printer);
    QVERIFY(screen.pages().size() >= 2);
    QCOMPARE(printer.pages().size(), screen.pages().size());
    for (int p = 0; p < screen.pages().size(); ++p) {
        const QList<TextRun>& a = screen.pages().at(p).texts;
        const QList<TextRun>& b = printer.pages().at(p).texts;
        QCOMPARE(b.size(), a.size());
        for (int i = 0; i < a.size(); ++i) {
            QCOMPARE(b.at(i).text, a.at(i).text);
            // within a screen pixel of each other
            QVERIFY2(qAbs(b.at(i).origin.x() * 96 / 600 - a.at(i).origin.x()) <= 1.0,
                     qPrintable(a.at(i).text));
            QVERIFY2(qAbs(b.at(i).origin.y() * 96 / 600 - a.at(i).origin.y()) <= 1.0,
                     qPrintable(a.at(i).text));
        }
    }
}

QTEST_MAIN(TestFuelReports)
#include "tst_fuelreports.moc"
