// The layout tables: a report window's rows of bands and items turned into a
// report, run over rows held in memory and read back from the recording.
#include "platform/OdologError.h"
#include "reports/engine/MemoryRows.h"
#include "reports/engine/RecordingTarget.h"
#include "reports/engine/TQRChildBand.h"
#include "reports/engine/TQRDBText.h"
#include "reports/engine/TQRExpr.h"
#include "reports/engine/TQRReport.h"
#include "reports/engine/TQRSubDetail.h"
#include "reports/LayoutTable.h"
#include "storage/Database.h"
#include "storage/Field.h"
#include "storage/Query.h"
#include "support/Pinned.h"

#include <QtTest>

namespace {

using namespace LayoutTable;
using enum ItemKind;
using enum Sizing;

// clang-format off
constexpr Item Header[] = {
    {u"lblTitle",   Label,      u"Fleet",        NoLeft, 4, 60, 20, {14, Bold}, Centred},
    {u"sysPage",    SystemData, u"Page#",        900,    4, 20, 15, {8},        Auto},
};
constexpr Item Vehicle[] = {
    {u"txtMake",    DataText,   u"qryCars.Make", 10,     2, 80, 15, {8, Bold},  Auto},
    {u"shpRule",    Shape,      u"horizontal line", 100, 2, 200, 9, {},         Fixed},
};
constexpr Item Costs[] = {
    {u"txtCost",    DataText,   u"qryCosts.Cost", 10,    1, 80, 15, {},         Fixed, u"#,##0.00"},
    {u"memNote",    MemoText,   u"qryCosts.Note", 200,   1, 60, 15, {8},        Stretch},
    {u"txtRight",   Label,      u"r",             400,   1, 50, 15, {8},        Fixed, {}, {}, false, Qt::AlignRight},
};
constexpr Item CostsFooter[] = {
    {u"exprCar",    Expression, u"SUM(qryCosts.Cost)", 10, 1, 80, 15, {8},      Auto, u"0.00", u"sdCosts", true},
};
constexpr Item Trailer[] = {
    {u"lblAfter",   Label,      u"after",        10,     1, 80, 15, {8, BoldUnderline}, Auto},
};
constexpr Item Totals[] = {
    {u"exprAll",    Expression, u"SUM(qryCosts.Cost)", 10, 1, 80, 15, {8},      Auto, u"0.00", u"sdCosts"},
    {u"sysCount",   SystemData, u"Detail count", 200,    1, 30, 15, {8},        Auto},
};
constexpr Band Bands[] = {
    {u"bndHeader",  BandType::PageHeader,  30, Header},
    {u"bndVehicle", BandType::Detail,      20, Vehicle, true},
    {u"sdCosts",    BandType::SubDetail,   20, Costs,   false, u"qryCosts", {}, u"bndFooter"},
    {u"bndFooter",  BandType::Child,       20, CostsFooter},
    {u"bndTrailer", BandType::Child,       20, Trailer, false, {}, {}, {}, u"bndVehicle"},
    {u"bndTotals",  BandType::Summary,     20, Totals},
};
// clang-format on

constexpr Report Fleet{
    .dataSet = u"qryCars",
    .paperSize = PaperSize::A4,
    .orientation = Orientation::Landscape,
    .margins = {10, 12, 6.35, 8},
    .font = {10},
    .printIfEmpty = true,
    .bands = Bands,
};

struct FleetRows {
    MemoryRows cars{{{QStringLiteral("Id"), ReportFieldType::Integer},
                     {QStringLiteral("Make"), ReportFieldType::Text}}};
    MemoryRows costs{{{QStringLiteral("CarId"), ReportFieldType::Integer},
                      {QStringLiteral("Cost"), ReportFieldType::Currency},
                      {QStringLiteral("Note"), ReportFieldType::Memo}}};
    FleetRows() {
        cars.append({1, QStringLiteral("Ford")});
        cars.append({2, QStringLiteral("Kia")});
        costs.append({1, 1234.5, QStringLiteral("one two three four five six seven")});
        costs.append({1, 0.25, QString()});
        costs.append({2, 10.0, QStringLiteral("x")});
        costs.linkTo(&cars, QStringLiteral("Id"), QStringLiteral("CarId"));
    }
};

const TextRun* findText(const RecordedPage& page, const QString& text) {
    for (const TextRun& t : page.texts) {
        if (t.text == text)
            return &t;
    }
    return nullptr;
}

} // namespace

class TestLayoutTable : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void pageSetUp();
    void itemsOfEveryKind();
    void tableFaults_data();
    void tableFaults();
    void queryDefinition();
};

void TestLayoutTable::pageSetUp() {
    FleetRows rows;
    TQRReport report(QStringLiteral("qrFleet"));
    report.addQuery(QStringLiteral("qryCars"), &rows.cars);
    report.addQuery(QStringLiteral("qryCosts"), &rows.costs);
    build(report, Fleet);
    const PageSetup& page = report.page();
    QCOMPARE(page.paperSize, PaperSize::A4);
    QCOMPARE(page.orientation, Orientation::Landscape);
    QCOMPARE(page.topMarginMm, 10.0);
    QCOMPARE(page.bottomMarginMm, 12.0);
    QCOMPARE(page.leftMarginMm, 6.35);
    QCOMPARE(page.rightMarginMm, 8.0);
    QVERIFY(report.printIfEmpty());
    QVERIFY(report.firstPageHeader());
    QVERIFY(report.lastPageFooter());
    QCOMPARE(report.dataSet(), &rows.cars);
    QCOMPARE(report.font().pointSizeF(), 10.0);

    // bands in table order, wired as the rows say
    QStringList names;
    for (const auto& b : report.bands())
        names << b->name();
    QCOMPARE(names, (QStringList{QStringLiteral("bndHeader"), QStringLiteral("bndVehicle"),
                                 QStringLiteral("sdCosts"), QStringLiteral("bndFooter"),
                                 QStringLiteral("bndTrailer"), QStringLiteral("bndTotals")}));
    auto* sub = dynamic_cast<TQRSubDetail*>(report.band(QStringLiteral("sdCosts")));
    QVERIFY(sub);
    QCOMPARE(sub->dataSet(), &rows.costs);
    QCOMPARE(sub->footerBand(), report.band(QStringLiteral("bndFooter")));
    QCOMPARE(report.band(QStringLiteral("bndFooter"))->bandType(), BandType::GroupFooter);
    QCOMPARE(static_cast<TQRBand*>(report.band(QStringLiteral("bndVehicle"))->childBand()),
             report.band(QStringLiteral("bndTrailer")));
    QVERIFY(report.band(QStringLiteral("bndVehicle"))->forceNewPage());
    QCOMPARE(report.band(QStringLiteral("bndHeader"))->height(), 30.0);

    // an item without a font of its own keeps the report's; sizes are layout units
    TQRPrintable* cost = report.item(QStringLiteral("txtCost"));
    QCOMPARE(cost->font().pointSizeF(), 10.0);
    QCOMPARE(cost->boundsLayout(), QRectF(10, 1, 80, 15));
    QVERIFY(!cost->autoSize());
    QVERIFY(cost->wordWrap());
    QCOMPARE(report.item<TQRDBText>(QStringLiteral("txtCost"))->mask(), QStringLiteral("#,##0.00"));
    auto* perCar = report.item<TQRExpr>(QStringLiteral("exprCar"));
    QCOMPARE(perCar->master(), sub);
    QVERIFY(perCar->resetAfterPrint());
    QVERIFY(!report.item<TQRExpr>(QStringLiteral("exprAll"))->resetAfterPrint());
    QVERIFY(report.item(QStringLiteral("memNote"))->autoStretch());
    QVERIFY(report.item(QStringLiteral("lblTitle"))->alignToBand());
    QCOMPARE(report.item(QStringLiteral("txtRight"))->alignment(), Qt::AlignRight);
    QCOMPARE(report.item(QStringLiteral("lblAfter"))->font().underline(), true);
}

void TestLayoutTable::itemsOfEveryKind() {
    PinnedLocale us;
    FleetRows rows;
    TQRReport report(QStringLiteral("qrFleet"));
    report.addQuery(QStringLiteral("qryCars"), &rows.cars);
    report.addQuery(QStringLiteral("qryCosts"), &rows.costs);
    build(report, Fleet);
    RecordingTarget target;
    QCOMPARE(report.run(target), TQRReport::RunResult::Completed);
    QCOMPARE(target.pages().size(), 2); // the second vehicle starts a page of its own

    const RecordedPage& first = target.pages().at(0);
    const double left = 6.35 / 25.4 * 96; // the left margin at 96 dpi
    const double top = 10 / 25.4 * 96;
    const TextRun* title = findText(first, QStringLiteral("Fleet"));
    QVERIFY(title);
    QCOMPARE(title->alignment, Qt::AlignHCenter);
    const double bandWidth = (297 - 6.35 - 8) / 25.4 * 96;
    QVERIFY(qAbs(title->origin.x() - (left + bandWidth / 2)) < 0.5);
    const TextRun* page = findText(first, QStringLiteral("1"));
    QVERIFY(page);
    QVERIFY(qAbs(page->origin.x() - (left + 900)) < 0.5);
    QVERIFY(qAbs(page->origin.y() - (top + 4)) < 0.5);
    const TextRun* make = findText(first, QStringLiteral("Ford"));
    QVERIFY(make);
    QVERIFY(make->font.bold());
    QVERIFY(qAbs(make->origin.y() - (top + 30 + 2)) < 0.5);
    QCOMPARE(first.lines.size(), 1);

    QVERIFY(findText(first, QStringLiteral("1,234.50")));
    QVERIFY(findText(first, QStringLiteral("0.25")));
    // the note wraps and the row grows with it: the next row starts lower down
    const TextRun* big = findText(first, QStringLiteral("1,234.50"));
    const TextRun* small = findText(first, QStringLiteral("0.25"));
    QVERIFY(small->origin.y() - big->origin.y() > 20.5);
    const TextRun* right = findText(first, QStringLiteral("r"));
    QVERIFY(right);
    QCOMPARE(right->alignment, Qt::AlignRight);
    QVERIFY(qAbs(right->origin.x() - (left + 450)) < 0.5);
    // the car's sum is its own rows only and starts again for the next car
    QVERIFY(findText(first, QStringLiteral("1234.75")));
    QVERIFY(findText(first, QStringLiteral("after")));
    const RecordedPage& second = target.pages().at(1);
    QVERIFY(findText(second, QStringLiteral("10.00")));
    // the grand total is never cleared; the count is the driving query's rows
    QCOMPARE(target.texts(2).mid(target.texts(2).size() - 2),
             (QStringList{QStringLiteral("1244.75"), QStringLiteral("2")}));
}

void TestLayoutTable::tableFaults_data() {
    QTest::addColumn<int>("fault");
    QTest::addColumn<QString>("message");
    QTest::newRow("unknown query")
        << 0 << QStringLiteral("Layout of qrBad, item txtX: no query named qryNone");
    QTest::newRow("not query.field")
        << 1 << QStringLiteral("Layout of qrBad, item txtX: 'Make' is not query.field");
    QTest::newRow("item named twice")
        << 2 << QStringLiteral("Layout of qrBad, item LBLA: named twice");
    QTest::newRow("unknown system data")
        << 3 << QStringLiteral("Layout of qrBad, item sysX: no system data Weekday");
    QTest::newRow("bad expression")
        << 4
        << QStringLiteral("Layout of qrBad, item exprX: 'MAX(qryCars.Id)' is not an expression");
    QTest::newRow("unknown master")
        << 5 << QStringLiteral("Layout of qrBad, item exprX: no sub-detail band named sdNone");
    QTest::newRow("sub-detail without query")
        << 6 << QStringLiteral("Layout of qrBad, band sdX: a sub-detail band needs its query");
    QTest::newRow("unknown footer")
        << 7 << QStringLiteral("Layout of qrBad, band sdX: no band named bndNone");
    QTest::newRow("unknown shape")
        << 8 << QStringLiteral("Layout of qrBad, item shpX: no shape zigzag");
}

void TestLayoutTable::tableFaults() {
    QFETCH(int, fault);
    QFETCH(QString, message);
    // clang-format off
    static constexpr Item UnknownQuery[] = {{u"txtX", DataText, u"qryNone.Make", 0, 0, 10, 10, {}, Auto}};
    static constexpr Item NoDot[] = {{u"txtX", DataText, u"Make", 0, 0, 10, 10, {}, Auto}};
    static constexpr Item Twice[] = {{u"lblA", Label, u"a", 0, 0, 10, 10, {}, Auto},
                                     {u"LBLA", Label, u"b", 0, 0, 10, 10, {}, Auto}};
    static constexpr Item BadSys[] = {{u"sysX", SystemData, u"Weekday", 0, 0, 10, 10, {}, Auto}};
    static constexpr Item BadExpr[] = {{u"exprX", Expression, u"MAX(qryCars.Id)", 0, 0, 10, 10, {}, Auto}};
    static constexpr Item BadMaster[] = {{u"exprX", Expression, u"SUM(qryCars.Id)", 0, 0, 10, 10, {}, Auto, {}, u"sdNone"}};
    static constexpr Item BadShape[] = {{u"shpX", Shape, u"zigzag", 0, 0, 10, 10, {}, Fixed}};
    static constexpr Band Plain[][1] = {
        {{u"bnd", BandType::Detail, 20, UnknownQuery}},
        {{u"bnd", BandType::Detail, 20, NoDot}},
        {{u"bnd", BandType::Detail, 20, Twice}},
        {{u"bnd", BandType::Detail, 20, BadSys}},
        {{u"bnd", BandType::Detail, 20, BadExpr}},
        {{u"bnd", BandType::Detail, 20, BadMaster}},
        {{u"sdX", BandType::SubDetail, 20, {}}},
        {{u"sdX", BandType::SubDetail, 20, {}, false, u"qryCars", {}, u"bndNone"}},
        {{u"bnd", BandType::Detail, 20, BadShape}},
    };
    // clang-format on
    MemoryRows cars({{QStringLiteral("Id"), ReportFieldType::Integer}});
    TQRReport report(QStringLiteral("qrBad"));
    report.addQuery(QStringLiteral("qryCars"), &cars);
    Report layout = Fleet;
    layout.dataSet = {};
    layout.bands = Plain[fault];
    try {
        build(report, layout);
        QFAIL("no fault reported");
    } catch (const EngineError& e) {
        QCOMPARE(e.message(), message);
    }
}

void TestLayoutTable::queryDefinition() {
    // the text as the table gives it, and the types of the computed columns;
    // the query is not opened here, so no data store is needed beyond one to name
    static constexpr std::u16string_view Sql[] = {u"select a, ", u"(a + 1) b ", u"from t"};
    static constexpr Column Columns[] = {{u"b", FieldType::Date}};
    PinnedLocale us;
    QTemporaryDir dir;
    Database::createTables(dir.path());
    Database db(dir.path());
    Query query(db, QStringLiteral("qryT"));
    query.addSql(QStringLiteral("left over"));
    defineQuery(query, Sql, Columns);
    QCOMPARE(query.sql(), (QStringList{QStringLiteral("select a, "), QStringLiteral("(a + 1) b "),
                                       QStringLiteral("from t")}));
    db.exec(QStringLiteral("create table t (a NUMBER REAL)"));
    db.exec(QStringLiteral("insert into t values (41000)"));
    query.open();
    QCOMPARE(query.field(QStringLiteral("b"))->type(), FieldType::Date);
    QCOMPARE(query.field(QStringLiteral("b"))->text(), QStringLiteral("4/2/12"));
}

QTEST_MAIN(TestLayoutTable)
#include "tst_layouttable.moc"
