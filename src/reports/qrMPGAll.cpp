#include "reports/qrMPGAll.h"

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
constexpr std::u16string_view qryMPGAllAutosSql[] = {
    u"select a.automake,",
    u"a.automodel,",
    u"a.autoyear,",
    u"a.currentmilage,",
    u"a.autoid",
    u"from auto_12 a",
};

// The same SQL as the one-vehicle report's fuel query.
constexpr std::u16string_view qryMPGAllSql[] = {
    u"select *",
    u"from mpg_12",
    u"where autoid = :autoid",
    u"and mpgdate between :startdate and :enddate",
};

constexpr Item qrPageHeader[] = {
    // item               kind        content                  left    top  w    h   font        sizing
    {u"QRLabel19",        Label,      u"Odolog ",              NoLeft, 8,   194, 28, {18},       Centred},
    {u"QRLabel1",         Label,      u"MPG/KPL Report",       NoLeft, 40,  149, 23, {14},       Centred},
    {u"qrlblReportType",  Label,      u"For All Entries",      NoLeft, 72,  108, 23, {12, Bold}, Centred},
    {u"QRLabel26",        Label,      u"For All Automobiles",  NoLeft, 96,  126, 23, {10, Bold}, Centred},
    {u"QRLabel15",        Label,      u"Report Date:",         819,    16,  68,  15, {8, Bold},  Auto},
    {u"QRSysData1",       SystemData, u"Date/Time",            891,    16,  56,  15, {8},        Auto},
    {u"QRLabel16",        Label,      u"Page:",                856,    32,  31,  15, {8, Bold},  Auto},
    {u"QRSysData2",       SystemData, u"Page#",                891,    32,  39,  15, {8},        Auto},
};

constexpr Item qrDetail[] = {
    // item         kind      content                          left top  w   h   font                 sizing
    {u"QRLabel3",   Label,    u"Make:",                        82,  8,   29, 15, {8},                 Auto},
    {u"QRDBText1",  DataText, u"qryMPGAllAutos.AutoMake",      120, 8,   57, 17, {8, Bold},           Auto},
    {u"QRLabel6",   Label,    u"Model:",                       79,  24,  32, 15, {8},                 Auto},
    {u"QRDBText2",  DataText, u"qryMPGAllAutos.AutoModel",     120, 24,  61, 17, {8, Bold},           Auto},
    {u"QRLabel5",   Label,    u"Year:",                        83,  40,  28, 15, {8},                 Auto},
    {u"QRDBText3",  DataText, u"qryMPGAllAutos.AutoYear",      120, 40,  52, 17, {8, Bold},           Auto},
    {u"QRLabel4",   Label,    u"Current Mileage:",             32,  56,  79, 15, {8},                 Auto},
    {u"QRDBText4",  DataText, u"qryMPGAllAutos.CurrentMilage", 120, 56,  80, 17, {8, Bold},           Auto},
    {u"QRLabel8",   Label,    u"Distance Traveled",            120, 97,  99, 15, {8, Bold},           Auto},
    {u"QRLabel9",   Label,    u"Fuel Used",                    240, 97,  55, 15, {8, Bold},           Auto},
    {u"QRLabel10",  Label,    u"Fuel Cost",                    344, 97,  53, 15, {8, Bold},           Auto},
    {u"QRLabel20",  Label,    u"Miles/KM per",                 544, 97,  73, 15, {8, Bold},           Auto},
    {u"QRLabel21",  Label,    u"Cost per",                     664, 97,  49, 15, {8, Bold},           Auto},
    {u"QRLabel22",  Label,    u"Cost per",                     776, 97,  49, 15, {8, Bold},           Auto},
    {u"QRLabel7",   Label,    u"MPG/KPL Date",                 8,   113, 77, 15, {8, BoldUnderline},  Auto},
    {u"QRLabel2",   Label,    u"(Miles/KM)",                   120, 113, 59, 15, {8, BoldUnderline},  Auto},
    {u"QRLabel12",  Label,    u"{Gallons/Liters)",             240, 113, 86, 15, {8, BoldUnderline},  Auto},
    {u"QRLabel13",  Label,    u"(Total)",                      344, 113, 36, 15, {8, BoldUnderline},  Auto},
    {u"QRLabel11",  Label,    u"Octane Level",                 424, 113, 72, 15, {8, BoldUnderline},  Auto},
    {u"QRLabel18",  Label,    u"Gallon/Liter",                 544, 113, 64, 15, {8, BoldUnderline},  Auto},
    {u"QRLabel17",  Label,    u"Miles/KM",                     664, 113, 51, 15, {8, BoldUnderline},  Auto},
    {u"QRLabel14",  Label,    u"Gallon/Liter",                 776, 113, 64, 15, {8, BoldUnderline},  Auto},
};

constexpr Item QRSubDetail1[] = {
    // item          kind      content                     left top w   h   font sizing mask
    {u"QRDBText5",   DataText, u"qryMPGAll.MPGDate",       8,   3,  97, 15, {8}, Fixed},
    {u"QRDBText6",   DataText, u"qryMPGAll.MilesTraveled", 120, 3,  57, 15, {8}, Fixed},
    {u"QRDBText7",   DataText, u"qryMPGAll.GallonsUsed",   240, 3,  57, 15, {8}, Fixed},
    {u"QRDBText8",   DataText, u"qryMPGAll.CostOfGas",     344, 3,  57, 15, {8}, Fixed},
    {u"QRDBText9",   DataText, u"qryMPGAll.OctaneLevel",   424, 3,  57, 15, {8}, Fixed},
    {u"QRDBText10",  DataText, u"qryMPGAll.MPG",           544, 3,  57, 15, {8}, Fixed, u"#,###,##0.00"},
    {u"QRDBText11",  DataText, u"qryMPGAll.CostPerMile",   664, 3,  57, 15, {8}, Fixed},
    {u"QRDBText12",  DataText, u"qryMPGAll.CostPerGallon", 776, 3,  57, 15, {8}, Fixed},
};

// The vehicle's own figures: each aggregate starts again once it has printed.
// The economy's mask has no leading zero (an average of 0.5 prints as .50).
constexpr Item ChildBand1[] = {
    // item          kind        content                               left top w    h   font       sizing mask                master            reset
    {u"QRLabel23",   Label,      u"Averages:",                         474, 16, 57,  17, {8, Bold}, Auto},
    {u"QRExpr1",     Expression, u"AVERAGE(qryMPGAll.MPG)",            545, 16, 72,  17, {8, Bold}, Auto, u"#,###,###.00",   u"QRSubDetail1",  true},
    {u"QRExpr2",     Expression, u"AVERAGE(qryMPGAll.CostPerMile)",    665, 16, 62,  17, {8, Bold}, Auto, u"$#,###,##0.00",  u"QRSubDetail1",  true},
    {u"QRExpr3",     Expression, u"AVERAGE(qryMPGAll.CostPerGallon)",  777, 16, 94,  17, {8, Bold}, Auto, u"$#,###,##0.00",  u"QRSubDetail1",  true},
    {u"QRLabel24",   Label,      u"Sub-Total Fuel Cost:",              226, 48, 111, 17, {8, Bold}, Auto},
    {u"QRExpr4",     Expression, u"SUM(qryMPGAll.CostOfGas)",          345, 48, 62,  17, {8, Bold}, Auto, u"$#,###,##0.00",  u"QRSubDetail1",  true},
};

// Every entry of every vehicle printed.
constexpr Item qrSummary[] = {
    // item          kind        content                        left top w    h   font       sizing mask               master
    {u"QRLabel25",   Label,      u"Total Fuel Cost:",           250, 24, 86,  17, {8, Bold}, Auto},
    {u"QRExpr5",     Expression, u"SUM(qryMPGAll.CostOfGas)",   345, 24, 152, 17, {8, Bold}, Auto, u"$#,###,##0.00", u"QRSubDetail1"},
};

// The footer follows a vehicle's entries only when it has some.
constexpr Band qrMPGAllBands[] = {
    // band             type                  height items         new page data set      master footer
    {u"qrPageHeader",   BandType::PageHeader, 121,   qrPageHeader},
    {u"qrDetail",       BandType::Detail,     128,   qrDetail,     true},
    {u"QRSubDetail1",   BandType::SubDetail,  20,    QRSubDetail1, false,   u"qryMPGAll",  {},    u"ChildBand1"},
    {u"ChildBand1",     BandType::Child,      73,    ChildBand1},
    {u"qrSummary",      BandType::Summary,    56,    qrSummary},
};
// clang-format on

constexpr Report qrMPGAllLayout{
    .dataSet = u"qryMPGAllAutos",
    .paperSize = PaperSize::Letter,
    .orientation = Orientation::Landscape,
    .margins = {Margin, Margin, Margin, Margin},
    .font = {10},
    .printIfEmpty = true,
    .bands = qrMPGAllBands,
};

} // namespace

TfrmQRMPGAll::TfrmQRMPGAll(OdologData& odologData, QWidget* parent)
    : QWidget(parent)
    , qryMPGAllAutos(odologData.database(), QStringLiteral("qryMPGAllAutos"))
    , ds_qryMPGAllAutos(&qryMPGAllAutos)
    , qryMPGAll(odologData.database(), QStringLiteral("qryMPGAll"))
    , ds_qryMPGAll(&qryMPGAll)
    , qrMPGAll(QStringLiteral("qrMPGAll"))
    , m_autoRows(qryMPGAllAutos)
    , m_entryRows(qryMPGAll) {
    setObjectName(QStringLiteral("frmQRMPGAll"));
    defineQuery(qryMPGAllAutos, qryMPGAllAutosSql);
    defineQuery(qryMPGAll, qryMPGAllSql);
    qryMPGAll.setDataSource(&ds_qryMPGAllAutos);

    qrMPGAll.addQuery(QStringLiteral("qryMPGAllAutos"), &m_autoRows);
    qrMPGAll.addQuery(QStringLiteral("qryMPGAll"), &m_entryRows);
    build(qrMPGAll, qrMPGAllLayout);

    qrlblReportType = qrMPGAll.item<TQRLabel>(QStringLiteral("qrlblReportType"));

    // the entry query is opened by each run, once the dialog has set its dates
    qryMPGAllAutos.open();
}

TfrmQRMPGAll::~TfrmQRMPGAll() {
    // the entry query stops following the vehicles before they go
    qryMPGAll.setDataSource(nullptr);
}
