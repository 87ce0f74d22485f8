#include "reports/qrMPGCurrent.h"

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
constexpr std::u16string_view qryMPGCurrentSql[] = {
    u"select *",
    u"from mpg_12",
    u"where autoid = :autoid",
    u"and mpgdate between :startdate and :enddate",
};

constexpr Item qrPageHeader[] = {
    // item               kind        content                      left    top  w    h   font        sizing
    {u"QRLabel19",        Label,      u"Odolog ",                  NoLeft, 8,   194, 28, {18},       Centred},
    {u"QRLabel1",         Label,      u"MPG/KPL Report",           NoLeft, 40,  149, 23, {14},       Centred},
    {u"qrlblReportType",  Label,      u"For All MPG/KPL Entries",  NoLeft, 72,  185, 23, {12, Bold}, Centred},
    {u"QRLabel15",        Label,      u"Report Date:",             811,    16,  68,  15, {8, Bold},  Auto},
    {u"QRSysData1",       SystemData, u"Date/Time",                891,    16,  61,  15, {8},        Auto},
    {u"QRLabel16",        Label,      u"Page:",                    848,    32,  31,  15, {8, Bold},  Auto},
    {u"QRSysData2",       SystemData, u"Page#",                    891,    32,  29,  15, {8},        Auto},
};

constexpr Item qrTitle[] = {
    // item         kind      content                   left top  w   h   font                 sizing
    {u"QRLabel3",   Label,    u"Make:",                 82,  8,   29, 15, {8},                 Auto},
    {u"QRDBText1",  DataText, u"tblAuto.AutoMake",      120, 8,   57, 17, {8, Bold},           Auto},
    {u"QRLabel6",   Label,    u"Model:",                79,  24,  32, 15, {8},                 Auto},
    {u"QRDBText2",  DataText, u"tblAuto.AutoModel",     120, 24,  61, 17, {8, Bold},           Auto},
    {u"QRLabel5",   Label,    u"Year:",                 83,  40,  28, 15, {8},                 Auto},
    {u"QRDBText3",  DataText, u"tblAuto.AutoYear",      120, 40,  52, 17, {8, Bold},           Auto},
    {u"QRLabel4",   Label,    u"Current Mileage:",      32,  56,  79, 15, {8},                 Auto},
    {u"QRDBText4",  DataText, u"tblAuto.CurrentMilage", 120, 56,  80, 17, {8, Bold},           Auto},
    {u"QRLabel8",   Label,    u"Distance Traveled",     120, 97,  99, 15, {8, Bold},           Auto},
    {u"QRLabel9",   Label,    u"Fuel Used",             240, 97,  55, 15, {8, Bold},           Auto},
    {u"QRLabel10",  Label,    u"Fuel Cost",             344, 97,  53, 15, {8, Bold},           Auto},
    {u"QRLabel20",  Label,    u"Miles/KM per",          544, 97,  73, 15, {8, Bold},           Auto},
    {u"QRLabel21",  Label,    u"Cost per",              664, 97,  49, 15, {8, Bold},           Auto},
    {u"QRLabel22",  Label,    u"Cost per",              776, 97,  49, 15, {8, Bold},           Auto},
    {u"QRLabel7",   Label,    u"MPG/KPL Date",          8,   113, 77, 15, {8, BoldUnderline},  Auto},
    {u"QRLabel2",   Label,    u"(Miles/KM)",            120, 113, 59, 15, {8, BoldUnderline},  Auto},
    {u"QRLabel12",  Label,    u"{Gallons/Liters)",      240, 113, 86, 15, {8, BoldUnderline},  Auto},
    {u"QRLabel13",  Label,    u"(Total)",               344, 113, 36, 15, {8, BoldUnderline},  Auto},
    {u"QRLabel11",  Label,    u"Octane Level",          424, 113, 72, 15, {8, BoldUnderline},  Auto},
    {u"QRLabel18",  Label,    u"Gallon/Liter",          544, 113, 64, 15, {8, BoldUnderline},  Auto},
    {u"QRLabel17",  Label,    u"Miles/KM",              664, 113, 51, 15, {8, BoldUnderline},  Auto},
    {u"QRLabel14",  Label,    u"Gallon/Liter",          776, 113, 64, 15, {8, BoldUnderline},  Auto},
};

constexpr Item QRBand1[] = {
    // item          kind      content                         left top w   h   font sizing mask
    {u"QRDBText5",   DataText, u"qryMPGCurrent.MPGDate",       8,   3,  97, 15, {8}, Fixed},
    {u"QRDBText6",   DataText, u"qryMPGCurrent.MilesTraveled", 120, 3,  57, 15, {8}, Fixed},
    {u"QRDBText7",   DataText, u"qryMPGCurrent.GallonsUsed",   240, 3,  57, 15, {8}, Fixed},
    {u"QRDBText8",   DataText, u"qryMPGCurrent.CostOfGas",     344, 3,  57, 15, {8}, Fixed},
    {u"QRDBText9",   DataText, u"qryMPGCurrent.OctaneLevel",   424, 3,  57, 15, {8}, Fixed},
    {u"QRDBText10",  DataText, u"qryMPGCurrent.MPG",           544, 3,  57, 15, {8}, Fixed, u"#,###,##0.00"},
    {u"QRDBText11",  DataText, u"qryMPGCurrent.CostPerMile",   664, 3,  57, 15, {8}, Fixed},
    {u"QRDBText12",  DataText, u"qryMPGCurrent.CostPerGallon", 776, 3,  57, 15, {8}, Fixed},
};

constexpr Item QRBand2[] = {
    // item          kind        content                                   left top w   h   font       sizing mask
    {u"QRLabel23",   Label,      u"Averages:",                             474, 16, 57, 17, {8, Bold}, Auto},
    {u"QRExpr1",     Expression, u"AVERAGE(qryMPGCurrent.MPG)",            545, 16, 75, 17, {8, Bold}, Auto, u"#,###,##0.00"},
    {u"QRExpr2",     Expression, u"AVERAGE(qryMPGCurrent.CostPerMile)",    665, 16, 58, 17, {8, Bold}, Auto, u"$#,###,##0.00"},
    {u"QRExpr3",     Expression, u"AVERAGE(qryMPGCurrent.CostPerGallon)",  777, 16, 91, 17, {8, Bold}, Auto, u"$#,###,##0.00"},
    {u"QRLabel24",   Label,      u"Total Fuel Cost:",                      250, 48, 86, 17, {8, Bold}, Auto},
    {u"QRExpr4",     Expression, u"SUM(qryMPGCurrent.CostOfGas)",          345, 48, 59, 17, {8, Bold}, Auto, u"$#,###,##0.00"},
};

// The title band prints the vehicle block and the headings once, below the
// first page header; a page the entries run onto starts with the header only.
constexpr Band qrMPGCurrentBands[] = {
    // band            type                  height items
    {u"qrPageHeader",  BandType::PageHeader, 97,    qrPageHeader},
    {u"qrTitle",       BandType::Title,      128,   qrTitle},
    {u"QRBand1",       BandType::Detail,     24,    QRBand1},
    {u"QRBand2",       BandType::Summary,    80,    QRBand2},
};
// clang-format on

constexpr Report qrMPGCurrentLayout{
    .dataSet = u"qryMPGCurrent",
    .paperSize = PaperSize::Letter,
    .orientation = Orientation::Landscape,
    .margins = {Margin, Margin, Margin, Margin},
    .font = {10},
    .printIfEmpty = true,
    .bands = qrMPGCurrentBands,
};

} // namespace

TfrmQRMPGCurrent::TfrmQRMPGCurrent(OdologData& odologData, QWidget* parent)
    : QWidget(parent)
    , qryMPGCurrent(odologData.database(), QStringLiteral("qryMPGCurrent"))
    , ds_qryMPGCurrent(&qryMPGCurrent)
    , qrMPGCurrent(QStringLiteral("qrMPGCurrent"))
    , m_entryRows(qryMPGCurrent)
    , m_vehicle(odologData.tblAuto) {
    setObjectName(QStringLiteral("frmQRMPGCurrent"));
    defineQuery(qryMPGCurrent, qryMPGCurrentSql);
    qryMPGCurrent.setDataSource(&odologData.ds_tblAuto);

    qrMPGCurrent.addQuery(QStringLiteral("qryMPGCurrent"), &m_entryRows);
    QueryList mainWindow;
    mainWindow.add(QStringLiteral("tblAuto"), &m_vehicle);
    build(qrMPGCurrent, qrMPGCurrentLayout, mainWindow);

    qrlblReportType = qrMPGCurrent.item<TQRLabel>(QStringLiteral("qrlblReportType"));
}

TfrmQRMPGCurrent::~TfrmQRMPGCurrent() = default;
