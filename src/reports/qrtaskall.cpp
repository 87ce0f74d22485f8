#include "reports/qrtaskall.h"

#include "platform/Clock.h"
#include "records/OdologData.h"
#include "reports/engine/PaperSize.h"
#include "reports/engine/TQRLabel.h"
#include "reports/LayoutTable.h"
#include "reports/TaskDueFigures.h"
#include "storage/Field.h"

namespace {

using namespace LayoutTable;
using enum ItemKind;
using enum Sizing;

// Letter, landscape, a quarter of an inch all round.
constexpr double Margin = 6.35;

const QString CurrentMileage = QStringLiteral("currentmileage");

// clang-format off
constexpr std::u16string_view qryTaskAllAutosSql[] = {
    u"select a.automake,",
    u"a.automodel,",
    u"a.autoyear,",
    u"a.currentmilage,",
    u"a.autoid",
    u"from auto_12 a",
};

// The same SQL as the one-vehicle report's task query.
constexpr std::u16string_view qryTaskAllSql[] = {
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
constexpr Column qryTaskAllColumns[] = {
    {u"DueDate", FieldType::Date},
    {u"DueMiles", FieldType::Number},
};

constexpr Item qrPageHeader[] = {
    // item               kind        content                  left    top  w    h   font        sizing
    {u"QRLabel8",         Label,      u"Odolog ",              NoLeft, 8,   194, 28, {18},       Centred},
    {u"QRLabel1",         Label,      u"Tasks Report",         NoLeft, 40,  115, 23, {14},       Centred},
    {u"qrlblReportType",  Label,      u"For All Tasks",        NoLeft, 72,  100, 23, {12, Bold}, Centred},
    {u"QRLabel19",        Label,      u"For All Automobiles",  NoLeft, 96,  126, 23, {10, Bold}, Centred},
    {u"QRLabel20",        Label,      u"Report Date:",         819,    15,  68,  17, {8, Bold},  Auto},
    {u"QRSysData1",       SystemData, u"Date/Time",            891,    15,  56,  17, {8},        Auto},
    {u"QRLabel21",        Label,      u"Page:",                856,    31,  31,  17, {8, Bold},  Auto},
    {u"QRSysData2",       SystemData, u"Page#",                891,    31,  39,  17, {8},        Auto},
};

constexpr Item qrDetail[] = {
    // item         kind      content                           left top w    h   font                 sizing
    {u"QRLabel3",   Label,    u"Make:",                         82,  8,  29,  15, {8},                 Auto},
    {u"QRDBText1",  DataText, u"qryTaskAllAutos.AutoMake",      120, 8,  57,  17, {8, Bold},           Auto},
    {u"QRLabel6",   Label,    u"Model:",                        79,  24, 32,  15, {8},                 Auto},
    {u"QRDBText2",  DataText, u"qryTaskAllAutos.AutoModel",     120, 24, 61,  17, {8, Bold},           Auto},
    {u"QRLabel5",   Label,    u"Year:",                         83,  40, 28,  15, {8},                 Auto},
    {u"QRDBText3",  DataText, u"qryTaskAllAutos.AutoYear",      120, 40, 52,  17, {8, Bold},           Auto},
    {u"QRLabel4",   Label,    u"Current Mileage:",              32,  56, 79,  15, {8},                 Auto},
    {u"QRDBText4",  DataText, u"qryTaskAllAutos.CurrentMilage", 120, 56, 80,  17, {8, Bold},           Auto},
    {u"QRLabel17",  Label,    u"Time",                          392, 69, 33,  17, {10, Bold},          Auto},
    {u"QRLabel22",  Label,    u"Distance",                      776, 69, 55,  17, {10, Bold},          Auto},
    {u"QRShape1",   Shape,    u"horizontal line",               252, 88, 303, 9,  {},                  Fixed},
    {u"QRShape2",   Shape,    u"horizontal line",               614, 88, 375, 9,  {},                  Fixed},
    {u"QRLabel11",  Label,    u"Task Name",                     8,   97, 62,  15, {8, BoldUnderline},  Auto},
    {u"QRLabel12",  Label,    u"Done on (Date)",                256, 97, 81,  15, {8, BoldUnderline},  Auto},
    {u"QRLabel13",  Label,    u"Done Every (Months)",           352, 97, 115, 15, {8, BoldUnderline},  Auto},
    {u"QRLabel15",  Label,    u"Days until DUE",                480, 97, 77,  15, {8, BoldUnderline},  Auto},
    {u"QRLabel14",  Label,    u"Done at (Odometer)",            616, 97, 109, 15, {8, BoldUnderline},  Auto},
    {u"QRLabel23",  Label,    u"Done Every (Distance)",         744, 97, 120, 15, {8, BoldUnderline},  Auto},
    {u"QRLabel16",  Label,    u"Distance until DUE",            880, 97, 98,  15, {8, BoldUnderline},  Auto},
};

constexpr Item QRSubDetail[] = {
    // item            kind      content                                left top w    h   font  sizing
    {u"QRDBText5",     DataText, u"qryTaskAll.TaskName",                  8,   3,  241, 15, {8}, Fixed},
    {u"QRDBText6",     DataText, u"qryTaskAll.LastCompletedDate",         256, 3,  57,  15, {8}, Fixed},
    {u"QRDBText7",     DataText, u"qryTaskAll.TaskCompletedEveryTime",    352, 3,  57,  15, {8}, Fixed},
    {u"qrlblTime",     Label,    u"",                                     480, 2,  93,  15, {8}, Auto},
    {u"QRDBText8",     DataText, u"qryTaskAll.LastCompletedMileage",      616, 3,  57,  15, {8}, Fixed},
    {u"QRDBText9",     DataText, u"qryTaskAll.TaskCompletedEveryMileage", 744, 3,  57,  15, {8}, Fixed},
    {u"qrlblDistance", Label,    u"",                                     880, 2,  109, 15, {8}, Auto},
};

constexpr Item qrGroupFooter[] = {
    // item              kind   content          left top w   h   font       sizing
    {u"QRLabel7",        Label, u"Total Tasks:", 56,  36, 68, 15, {8, Bold}, Auto},
    {u"qrlblTaskCount",  Label, u"",             128, 36, 72, 17, {8},       Auto},
};

constexpr Item qrSummary[] = {
    // item          kind        content                 left top w    h   font       sizing
    {u"QRLabel18",   Label,      u"Total Automobiles:",  19,  20, 105, 15, {8, Bold}, Auto},
    {u"QRSysData3",  SystemData, u"Detail count",        128, 20, 65,  15, {8},       Auto},
};

constexpr Band qrTaskAllBands[] = {
    // band             type                   height items          new page data set       master footer
    {u"qrPageHeader",   BandType::PageHeader,  121,   qrPageHeader},
    {u"qrDetail",       BandType::Detail,      113,   qrDetail,      true},
    {u"QRSubDetail",    BandType::SubDetail,   22,    QRSubDetail,   false,   u"qryTaskAll",  {},    u"qrGroupFooter"},
    {u"qrGroupFooter",  BandType::GroupFooter, 60,    qrGroupFooter},
    {u"qrSummary",      BandType::Summary,     50,    qrSummary},
};
// clang-format on

constexpr Report qrTaskAllLayout{
    .dataSet = u"qryTaskAllAutos",
    .paperSize = PaperSize::Letter,
    .orientation = Orientation::Landscape,
    .margins = {Margin, Margin, Margin, Margin},
    .font = {10},
    .printIfEmpty = true,
    .bands = qrTaskAllBands,
};

} // namespace

TfrmQRTaskAll::TfrmQRTaskAll(OdologData& odologData, QWidget* parent)
    : QWidget(parent)
    , qryTaskAllAutos(odologData.database(), QStringLiteral("qryTaskAllAutos"))
    , ds_qryTaskAllAutos(&qryTaskAllAutos)
    , qryTaskAll(odologData.database(), QStringLiteral("qryTaskAll"))
    , ds_qryTaskAll(&qryTaskAll)
    , qrTaskAll(QStringLiteral("qrTaskAll"))
    , m_autoRows(qryTaskAllAutos)
    , m_taskRows(qryTaskAll) {
    setObjectName(QStringLiteral("frmQRTaskAll"));
    defineQuery(qryTaskAllAutos, qryTaskAllAutosSql);
    FieldDef reading;
    reading.name = CurrentMileage;
    reading.type = FieldType::Number;
    reading.calculated = true;
    qryTaskAllAutos.declareField(reading);
    qryTaskAllAutos.hooks.onCalcFields = [this](DataSet&) { qryTaskAllAutosCalcFields(); };

    defineQuery(qryTaskAll, qryTaskAllSql, qryTaskAllColumns);
    qryTaskAll.setDataSource(&ds_qryTaskAllAutos);

    qrTaskAll.addQuery(QStringLiteral("qryTaskAllAutos"), &m_autoRows);
    qrTaskAll.addQuery(QStringLiteral("qryTaskAll"), &m_taskRows);
    build(qrTaskAll, qrTaskAllLayout);

    qrlblReportType = qrTaskAll.item<TQRLabel>(QStringLiteral("qrlblReportType"));
    qrlblTime = qrTaskAll.item<TQRLabel>(QStringLiteral("qrlblTime"));
    qrlblDistance = qrTaskAll.item<TQRLabel>(QStringLiteral("qrlblDistance"));
    qrlblTaskCount = qrTaskAll.item<TQRLabel>(QStringLiteral("qrlblTaskCount"));
    qrTaskAll.band(QStringLiteral("QRSubDetail"))->setBeforePrint([this](TQRBand&, bool&) {
        QRSubDetailBeforePrint();
    });
    qrTaskAll.band(QStringLiteral("qrGroupFooter"))->setBeforePrint([this](TQRBand&, bool&) {
        qrGroupFooterBeforePrint();
    });

    qryTaskAllAutos.open();
    qryTaskAll.open();
}

TfrmQRTaskAll::~TfrmQRTaskAll() {
    // the task query stops following the vehicles before they go
    qryTaskAll.setDataSource(nullptr);
}

void TfrmQRTaskAll::qryTaskAllAutosCalcFields() {
    const double reading = qryTaskAllAutos.field(QStringLiteral("currentmilage"))->asNumber();
    qryTaskAllAutos.field(CurrentMileage)->setNumber(reading);
}

void TfrmQRTaskAll::QRSubDetailBeforePrint() {
    qrlblTime->setCaption(TaskDueFigures::daysUntilDue(qryTaskAll, Clock::now()));
    const double reading = qryTaskAllAutos.field(CurrentMileage)->asNumber();
    qrlblDistance->setCaption(TaskDueFigures::distanceUntilDue(qryTaskAll, reading));
}

void TfrmQRTaskAll::qrGroupFooterBeforePrint() {
    qrlblTaskCount->setCaption(QString::number(qryTaskAll.recordCount()));
}
