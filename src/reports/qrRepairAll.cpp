#include "reports/qrRepairAll.h"

#include "records/OdologData.h"
#include "reports/engine/PaperSize.h"
#include "reports/engine/TQRLabel.h"
#include "reports/LayoutTable.h"

namespace {

using namespace LayoutTable;
using enum ItemKind;
using enum Sizing;

// Letter, landscape, half an inch all round.
constexpr double Margin = 12.7;

// clang-format off
constexpr std::u16string_view qryRepairAllAutosSql[] = {
    u"select a.automake,",
    u"a.automodel,",
    u"a.autoyear,",
    u"a.currentmilage,",
    u"a.autoid",
    u"from auto_12 a",
};

constexpr std::u16string_view qryRepairAllSql[] = {
    u"select * from repair_12",
    u"where autoid = :autoid",
};

// The one-vehicle report's page header and the scope below the title.
constexpr Item qrPageHeader[] = {
    // item               kind        content                      left    top  w    h   font        sizing
    {u"QRLabel19",        Label,      u"Odolog ",                  NoLeft, 8,   194, 28, {18},       Centred},
    {u"QRLabel1",         Label,      u"Major Repair Log Report",  NoLeft, 40,  209, 23, {14},       Centred},
    {u"qrlblReportType",  Label,      u"For All Repairs",          NoLeft, 72,  113, 23, {12, Bold}, Centred},
    {u"QRLabel15",        Label,      u"Report Date:",             819,    16,  68,  15, {8, Bold},  Auto},
    {u"QRSysData1",       SystemData, u"Date/Time",                891,    16,  56,  15, {8},        Auto},
    {u"QRLabel16",        Label,      u"Page:",                    856,    32,  31,  15, {8, Bold},  Auto},
    {u"QRSysData2",       SystemData, u"Page#",                    891,    32,  39,  15, {8},        Auto},
    {u"QRLabel2",         Label,      u"For All Automobiles",      NoLeft, 96,  126, 23, {10, Bold}, Centred},
};

// The vehicle block and the column headings; the odometer and details columns
// stand further right than in the one-vehicle report.
constexpr Item qrDetail[] = {
    // item         kind      content                                 left top  w    h   font                sizing
    {u"QRLabel3",   Label,    u"Make:",                               82,  8,   29,  15, {8},                Auto},
    {u"QRDBText1",  DataText, u"qryRepairAllAutos.AutoMake",          120, 8,   57,  17, {8, Bold},          Auto},
    {u"QRLabel6",   Label,    u"Model:",                              79,  24,  32,  15, {8},                Auto},
    {u"QRDBText2",  DataText, u"qryRepairAllAutos.AutoModel",         120, 24,  61,  17, {8, Bold},          Auto},
    {u"QRLabel5",   Label,    u"Year:",                               83,  40,  28,  15, {8},                Auto},
    {u"QRDBText3",  DataText, u"qryRepairAllAutos.AutoYear",          120, 40,  52,  17, {8, Bold},          Auto},
    {u"QRLabel4",   Label,    u"Current Mileage:",                    32,  56,  79,  15, {8},                Auto},
    {u"QRDBText4",  DataText, u"qryRepairAllAutos.CurrentMilage",     120, 56,  80,  17, {8, Bold},          Auto},
    {u"QRLabel7",   Label,    u"Repair Date",                         8,   103, 63,  17, {8, BoldUnderline}, Auto},
    {u"QRLabel8",   Label,    u"Repair Cost",                         120, 103, 65,  17, {8, BoldUnderline}, Auto},
    {u"QRLabel9",   Label,    u"Odometer when Repair was completed",  232, 103, 217, 15, {8, BoldUnderline}, Auto},
    {u"QRLabel10",  Label,    u"Repair Details",                      472, 103, 76,  17, {8, BoldUnderline}, Auto},
};

constexpr Item QRSubDetail1[] = {
    // item             kind      content                        left top w    h   font  sizing
    {u"QRDBText5",      DataText, u"qryRepairAll.RepairDate",     8,   3,  65,  15, {8},  Fixed},
    {u"QRDBText6",      DataText, u"qryRepairAll.RepairCosts",    120, 3,  65,  15, {8},  Fixed},
    {u"QRDBText7",      DataText, u"qryRepairAll.RepairMileage",  232, 3,  57,  15, {8},  Fixed},
    {u"QRDBRichText1",  MemoText, u"qryRepairAll.RepairDetails",  471, 3,  469, 15, {10}, Stretch},
};

// Both sums add the repair rows as they print: the vehicle's subtotal starts
// again from nothing after it prints, the grand total runs through the report.
constexpr Item qrChildBand[] = {
    // item         kind        content                           left top w    h   font       sizing  mask                    master            reset
    {u"QRLabel11",  Label,      u"Repair Costs:",                 43,  15, 75,  17, {8, Bold}, Auto},
    {u"QRExpr1",    Expression, u"SUM(qryRepairAll.RepairCosts)", 120, 15, 152, 17, {8},       Auto,   u"$#,###,###,##0.00",   u"QRSubDetail1",  true},
};

constexpr Item qrSummary[] = {
    // item         kind        content                           left top w    h   font       sizing  mask                    master            reset
    {u"QRLabel12",  Label,      u"Total Repair Costs:",           11,  23, 105, 17, {8, Bold}, Auto},
    {u"QRExpr2",    Expression, u"SUM(qryRepairAll.RepairCosts)", 120, 23, 152, 17, {8},       Auto,   u"$#,###,###,###.00",   u"QRSubDetail1",  false},
};

constexpr Band qrRepairAllBands[] = {
    // band             type                   height items          new page data set          master footer
    {u"qrPageHeader",   BandType::PageHeader,  124,   qrPageHeader},
    {u"qrDetail",       BandType::Detail,      121,   qrDetail,      true},
    {u"QRSubDetail1",   BandType::SubDetail,   21,    QRSubDetail1,  false,   u"qryRepairAll",   {},    u"qrChildBand"},
    {u"qrChildBand",    BandType::GroupFooter, 48,    qrChildBand},
    {u"qrSummary",      BandType::Summary,     56,    qrSummary},
};
// clang-format on

constexpr Report qrRepairAllLayout{
    .dataSet = u"qryRepairAllAutos",
    .paperSize = PaperSize::Letter,
    .orientation = Orientation::Landscape,
    .margins = {Margin, Margin, Margin, Margin},
    .font = {10},
    .printIfEmpty = true,
    .bands = qrRepairAllBands,
};

} // namespace

TfrmQrRepairAll::TfrmQrRepairAll(OdologData& odologData, QWidget* parent)
    : QWidget(parent)
    , qryRepairAllAutos(odologData.database(), QStringLiteral("qryRepairAllAutos"))
    , ds_qryRepairAllAutos(&qryRepairAllAutos)
    , qryRepairAll(odologData.database(), QStringLiteral("qryRepairAll"))
    , ds_qryRepairAll(&qryRepairAll)
    , qrRepairAll(QStringLiteral("qrRepairAll"))
    , m_autoRows(qryRepairAllAutos)
    , m_repairRows(qryRepairAll) {
    setObjectName(QStringLiteral("frmQrRepairAll"));
    defineQuery(qryRepairAllAutos, qryRepairAllAutosSql);
    defineQuery(qryRepairAll, qryRepairAllSql);
    qryRepairAll.setDataSource(&ds_qryRepairAllAutos);

    qrRepairAll.addQuery(QStringLiteral("qryRepairAllAutos"), &m_autoRows);
    qrRepairAll.addQuery(QStringLiteral("qryRepairAll"), &m_repairRows);
    build(qrRepairAll, qrRepairAllLayout);

    qrlblReportType = qrRepairAll.item<TQRLabel>(QStringLiteral("qrlblReportType"));

    qryRepairAllAutos.open();
    qryRepairAll.open();
}

TfrmQrRepairAll::~TfrmQrRepairAll() {
    // the repair query stops following the vehicles before they go
    qryRepairAll.setDataSource(nullptr);
}
