#include "reports/qrRepaircurrent.h"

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
constexpr std::u16string_view qryRepairCurrentSql[] = {
    u"select * from repair_12",
    u"where autoid = :autoid",
    u"and repairdate between :startdate and :enddate",
};

constexpr Item qrPageHeader[] = {
    // item               kind        content                      left    top  w    h   font        sizing
    {u"QRLabel19",        Label,      u"Odolog ",                  NoLeft, 8,   194, 28, {18},       Centred},
    {u"QRLabel1",         Label,      u"Major Repair Log Report",  NoLeft, 40,  209, 23, {14},       Centred},
    {u"qrlblReportType",  Label,      u"For All Repairs",          NoLeft, 72,  113, 23, {12, Bold}, Centred},
    {u"QRLabel15",        Label,      u"Report Date:",             819,    16,  68,  15, {8, Bold},  Auto},
    {u"QRSysData1",       SystemData, u"Date/Time",                891,    16,  56,  15, {8},        Auto},
    {u"QRLabel16",        Label,      u"Page:",                    856,    32,  31,  15, {8, Bold},  Auto},
    {u"QRSysData2",       SystemData, u"Page#",                    891,    32,  39,  15, {8},        Auto},
};

// The vehicle block and the column headings, once below the first page header.
constexpr Item qrTitle[] = {
    // item         kind      content                                 left top  w    h   font                sizing
    {u"QRLabel3",   Label,    u"Make:",                               82,  8,   29,  15, {8},                Auto},
    {u"QRDBText1",  DataText, u"tblAuto.AutoMake",                    120, 8,   57,  17, {8, Bold},          Auto},
    {u"QRLabel6",   Label,    u"Model:",                              79,  24,  32,  15, {8},                Auto},
    {u"QRDBText2",  DataText, u"tblAuto.AutoModel",                   120, 24,  61,  17, {8, Bold},          Auto},
    {u"QRLabel5",   Label,    u"Year:",                               83,  40,  28,  15, {8},                Auto},
    {u"QRDBText3",  DataText, u"tblAuto.AutoYear",                    120, 40,  52,  17, {8, Bold},          Auto},
    {u"QRLabel4",   Label,    u"Current Mileage:",                    32,  56,  79,  15, {8},                Auto},
    {u"QRDBText4",  DataText, u"tblAuto.CurrentMilage",               120, 56,  80,  17, {8, Bold},          Auto},
    {u"QRLabel7",   Label,    u"Repair Date",                         8,   103, 63,  17, {8, BoldUnderline}, Auto},
    {u"QRLabel8",   Label,    u"Repair Cost",                         120, 103, 65,  17, {8, BoldUnderline}, Auto},
    {u"QRLabel9",   Label,    u"Odometer when Repair was completed",  208, 103, 217, 15, {8, BoldUnderline}, Auto},
    {u"QRLabel10",  Label,    u"Repair Details",                      448, 103, 76,  17, {8, BoldUnderline}, Auto},
};

constexpr Item qrDetail[] = {
    // item             kind      content                            left top w    h   font  sizing
    {u"QRDBText5",      DataText, u"qryRepairCurrent.RepairDate",     8,   3,  65,  15, {8},  Fixed},
    {u"QRDBText6",      DataText, u"qryRepairCurrent.RepairCosts",    120, 3,  65,  15, {8},  Fixed},
    {u"QRDBText7",      DataText, u"qryRepairCurrent.RepairMileage",  208, 3,  57,  15, {8},  Fixed},
    {u"QRDBRichText1",  MemoText, u"qryRepairCurrent.RepairDetails",  447, 5,  497, 15, {10}, Stretch},
};

// The sum adds every repair row the report prints.
constexpr Item qrSummary[] = {
    // item         kind        content                               left top w    h   font       sizing  mask
    {u"QRLabel11",  Label,      u"Total Repair Costs:",               10,  19, 105, 17, {8, Bold}, Auto},
    {u"QRExpr1",    Expression, u"SUM(qryRepairCurrent.RepairCosts)", 120, 19, 176, 17, {8},       Auto,   u"$#,###,###,##0.00"},
};

constexpr Band qrRepairCurrentBands[] = {
    // band            type                  height items
    {u"qrPageHeader",  BandType::PageHeader, 97,    qrPageHeader},
    {u"qrTitle",       BandType::Title,      121,   qrTitle},
    {u"qrDetail",      BandType::Detail,     23,    qrDetail},
    {u"qrSummary",     BandType::Summary,    43,    qrSummary},
};
// clang-format on

constexpr Report qrRepairCurrentLayout{
    .dataSet = u"qryRepairCurrent",
    .paperSize = PaperSize::Letter,
    .orientation = Orientation::Landscape,
    .margins = {Margin, Margin, Margin, Margin},
    .font = {10},
    .printIfEmpty = false,
    .bands = qrRepairCurrentBands,
};

} // namespace

TfrmQRRepairCurrent::TfrmQRRepairCurrent(OdologData& odologData, QWidget* parent)
    : QWidget(parent)
    , qryRepairCurrent(odologData.database(), QStringLiteral("qryRepairCurrent"))
    , ds_qryRepairCurrent(&qryRepairCurrent)
    , qrRepairCurrent(QStringLiteral("qrRepairCurrent"))
    , m_repairRows(qryRepairCurrent)
    , m_vehicle(odologData.tblAuto) {
    setObjectName(QStringLiteral("frmQRRepairCurrent"));
    defineQuery(qryRepairCurrent, qryRepairCurrentSql);
    qryRepairCurrent.setDataSource(&odologData.ds_tblAuto);

    qrRepairCurrent.addQuery(QStringLiteral("qryRepairCurrent"), &m_repairRows);
    QueryList mainWindow;
    mainWindow.add(QStringLiteral("tblAuto"), &m_vehicle);
    build(qrRepairCurrent, qrRepairCurrentLayout, mainWindow);

    qrlblReportType = qrRepairCurrent.item<TQRLabel>(QStringLiteral("qrlblReportType"));
}

TfrmQRRepairCurrent::~TfrmQRRepairCurrent() = default;
