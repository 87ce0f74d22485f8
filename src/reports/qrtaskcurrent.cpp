#include "reports/qrtaskcurrent.h"

#include "platform/Clock.h"
#include "records/OdologData.h"
#include "reports/engine/PaperSize.h"
#include "reports/engine/TQRLabel.h"
#include "reports/LayoutTable.h"
#include "reports/TaskDueFigures.h"

namespace {

using namespace LayoutTable;
using enum ItemKind;
using enum Sizing;

// Letter, landscape, a quarter of an inch all round.
constexpr double Margin = 6.35;

// clang-format off
constexpr std::u16string_view qryTaskCurrentSql[] = {
    u"select",
    u"taskname,",
    u"autoid,",
    u"taskid,",
    u"taskdetails,",
    u"taskcompletedeverymileage,",
    u"taskcompletedeverytime,",
    u"lastcompletedmileage,",
    u"lastcompleteddate,",
    u"(LastCompletedDate + (TaskCompletedEveryTime * 30)) DueDate,",
    u"((LastCompletedMileage + TaskCompletedEveryMileage)) DueMiles",
    u"from task_12",
    u"where autoid = :autoid",
};

// The columns the SQL computes; the others are typed by the task table.
constexpr Column qryTaskCurrentColumns[] = {
    {u"DueDate", FieldType::Date},
    {u"DueMiles", FieldType::Number},
};

constexpr Item qrPageHeader[] = {
    // item               kind        content            left    top  w    h   font        sizing
    {u"QRLabel19",        Label,      u"Odolog ",        NoLeft, 8,   194, 28, {18},       Centred},
    {u"QRLabel1",         Label,      u"Tasks Report",   NoLeft, 40,  115, 23, {14},       Centred},
    {u"qrlblReportType",  Label,      u"For All Tasks",  NoLeft, 72,  100, 23, {12, Bold}, Centred},
    {u"QRLabel15",        Label,      u"Report Date:",   819,    16,  68,  15, {8, Bold},  Auto},
    {u"QRSysData1",       SystemData, u"Date/Time",      891,    16,  95,  15, {8},        Auto},
    {u"QRLabel16",        Label,      u"Page:",          856,    32,  31,  15, {8, Bold},  Auto},
    {u"QRSysData2",       SystemData, u"Page#",          891,    32,  7,   15, {8},        Auto},
};

constexpr Item qrDetail[] = {
    // item         kind      content                   left top w    h   font                 sizing
    {u"QRLabel3",   Label,    u"Make:",                 82,  8,  29,  15, {8},                 Auto},
    {u"QRDBText1",  DataText, u"tblAuto.AutoMake",      120, 8,  57,  17, {8, Bold},           Auto},
    {u"QRLabel6",   Label,    u"Model:",                79,  24, 32,  15, {8},                 Auto},
    {u"QRDBText2",  DataText, u"tblAuto.AutoModel",     120, 24, 61,  17, {8, Bold},           Auto},
    {u"QRLabel5",   Label,    u"Year:",                 83,  40, 28,  15, {8},                 Auto},
    {u"QRDBText3",  DataText, u"tblAuto.AutoYear",      120, 40, 52,  17, {8, Bold},           Auto},
    {u"QRLabel4",   Label,    u"Current Mileage:",      32,  56, 79,  15, {8},                 Auto},
    {u"QRDBText4",  DataText, u"tblAuto.CurrentMilage", 120, 56, 80,  17, {8, Bold},           Auto},
    {u"QRLabel17",  Label,    u"Time",                  392, 69, 33,  17, {10, Bold},          Auto},
    {u"QRLabel18",  Label,    u"Distance",              776, 69, 55,  17, {10, Bold},          Auto},
    {u"QRShape1",   Shape,    u"horizontal line",       254, 88, 301, 9,  {},                  Fixed},
    {u"QRShape2",   Shape,    u"horizontal line",       614, 88, 373, 9,  {},                  Fixed},
    {u"QRLabel7",   Label,    u"Task Name",             8,   97, 62,  15, {8, BoldUnderline},  Auto},
    {u"QRLabel8",   Label,    u"Done on (Date)",        256, 97, 81,  15, {8, BoldUnderline},  Auto},
    {u"QRLabel9",   Label,    u"Done Every (Months)",   352, 97, 115, 15, {8, BoldUnderline},  Auto},
    {u"QRLabel2",   Label,    u"Days until DUE",        480, 97, 77,  15, {8, BoldUnderline},  Auto},
    {u"QRLabel10",  Label,    u"Done at (Odometer)",    616, 97, 109, 15, {8, BoldUnderline},  Auto},
    {u"QRLabel11",  Label,    u"Done Every (Distance)", 744, 97, 120, 15, {8, BoldUnderline},  Auto},
    {u"QRLabel12",  Label,    u"Distance until DUE",    880, 97, 98,  15, {8, BoldUnderline},  Auto},
};

constexpr Item QRSubDetail[] = {
    // item            kind      content                                    left top w    h   font  sizing
    {u"QRDBText5",     DataText, u"qryTaskCurrent.TaskName",                  8,   3,  241, 15, {8}, Fixed},
    {u"QRDBText6",     DataText, u"qryTaskCurrent.LastCompletedDate",         256, 3,  57,  15, {8}, Fixed},
    {u"QRDBText7",     DataText, u"qryTaskCurrent.TaskCompletedEveryTime",    352, 3,  57,  15, {8}, Fixed},
    {u"qrlblTime",     Label,    u"",                                         480, 2,  93,  15, {8}, Auto},
    {u"QRDBText8",     DataText, u"qryTaskCurrent.LastCompletedMileage",      616, 3,  57,  15, {8}, Fixed},
    {u"QRDBText9",     DataText, u"qryTaskCurrent.TaskCompletedEveryMileage", 744, 3,  57,  15, {8}, Fixed},
    {u"qrlblDistance", Label,    u"",                                         880, 2,  109, 15, {8}, Auto},
};

constexpr Item qrSummary[] = {
    // item          kind        content           left top w   h   font       sizing
    {u"QRLabel14",   Label,      u"Total Tasks:",  56,  36, 68, 15, {8, Bold}, Auto},
    {u"QRSysData3",  SystemData, u"Detail count",  128, 36, 65, 15, {8},       Auto},
};

// The report and its row band share the one task query: the row band takes
// every row after the detail band's first pass, so the vehicle block and the
// headings print once.
constexpr Band qrTaskCurrentBands[] = {
    // band            type                  height items
    {u"qrPageHeader",  BandType::PageHeader, 97,    qrPageHeader},
    {u"qrDetail",      BandType::Detail,     113,   qrDetail},
    {u"QRSubDetail",   BandType::SubDetail,  24,    QRSubDetail, false, u"qryTaskCurrent"},
    {u"qrSummary",     BandType::Summary,    56,    qrSummary},
};
// clang-format on

constexpr Report qrTaskCurrentLayout{
    .dataSet = u"qryTaskCurrent",
    .paperSize = PaperSize::Letter,
    .orientation = Orientation::Landscape,
    .margins = {Margin, Margin, Margin, Margin},
    .font = {8},
    .printIfEmpty = true,
    .bands = qrTaskCurrentBands,
};

} // namespace

TfrmQRTaskCurrent::TfrmQRTaskCurrent(OdologData& odologData, QWidget* parent)
    : QWidget(parent)
    , qryTaskCurrent(odologData.database(), QStringLiteral("qryTaskCurrent"))
    , ds_qryTaskCurrent(&qryTaskCurrent)
    , qrTaskCurrent(QStringLiteral("qrTaskCurrent"))
    , m_data(odologData)
    , m_taskRows(qryTaskCurrent)
    , m_vehicle(odologData.tblAuto) {
    setObjectName(QStringLiteral("frmQRTaskCurrent"));
    defineQuery(qryTaskCurrent, qryTaskCurrentSql, qryTaskCurrentColumns);
    qryTaskCurrent.setDataSource(&m_data.ds_tblAuto);

    qrTaskCurrent.addQuery(QStringLiteral("qryTaskCurrent"), &m_taskRows);
    QueryList mainWindow;
    mainWindow.add(QStringLiteral("tblAuto"), &m_vehicle);
    build(qrTaskCurrent, qrTaskCurrentLayout, mainWindow);

    qrlblReportType = qrTaskCurrent.item<TQRLabel>(QStringLiteral("qrlblReportType"));
    qrlblTime = qrTaskCurrent.item<TQRLabel>(QStringLiteral("qrlblTime"));
    qrlblDistance = qrTaskCurrent.item<TQRLabel>(QStringLiteral("qrlblDistance"));
    qrTaskCurrent.band(QStringLiteral("QRSubDetail"))->setBeforePrint([this](TQRBand&, bool&) {
        qryTaskCurrentCalcFields();
    });
}

TfrmQRTaskCurrent::~TfrmQRTaskCurrent() = default;

void TfrmQRTaskCurrent::qryTaskCurrentCalcFields() {
    qrlblTime->setCaption(TaskDueFigures::daysUntilDue(qryTaskCurrent, Clock::now()));
    const double reading = m_data.tblAuto.field(QStringLiteral("CurrentMilage"))->asNumber();
    qrlblDistance->setCaption(TaskDueFigures::distanceUntilDue(qryTaskCurrent, reading));
}
