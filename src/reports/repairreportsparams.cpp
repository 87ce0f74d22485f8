#include "reports/repairreportsparams.h"

#include "dialogs/DialogFrame.h"
#include "platform/BusyCursor.h"
#include "platform/DateText.h"
#include "platform/Guarded.h"
#include "records/OdologData.h"
#include "reports/engine/TQRLabel.h"
#include "reports/engine/ui/ReportPreview.h"
#include "reports/qrRepairAll.h"
#include "reports/qrRepaircurrent.h"
#include "reports/ReportDialogParts.h"
#include "storage/Field.h"
#include "storage/Query.h"
#include "widgets/DtEdFT97.h"
#include "widgets/DtMisc97.h"

#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>
#include <QShowEvent>
#include <QToolButton>
#include <span>

namespace {

using namespace ReportDialogParts;

namespace Text {
const QString caption = QStringLiteral("Run the Major Repair Log Report");
const QString allRepairs = QStringLiteral("Show All Repairs");
const QString dates = QStringLiteral("Show Repairs between (dates)");
// two blanks before "Report", as the button has always read
const QString runReport = QStringLiteral("Run Major Repair Log  Report");
const QString from = QStringLiteral("From");
const QString to = QStringLiteral("To");
const QString allRepairsTitle = QStringLiteral("For All Repairs");
const QString betweenTitle = QStringLiteral("For Repairs between ");
const QString andTitle = QStringLiteral(" and ");
// The names of controls without a caption of their own.
const QString repairsName = QStringLiteral("Repairs to report on");
} // namespace Text

// Both dates of the range when the program starts: 9 February 1998.
constexpr double FirstDate = 35835;

// The repair query's SQL, line by line; the blank that ends a line keeps the
// words apart when the lines are joined.
// clang-format off
constexpr std::u16string_view AllRepairsLines[] = {
    u"select * from repair_12 where autoid = :autoid",
};

constexpr std::u16string_view CurrentDatesLines[] = {
    u"select * from repair_12 where autoid = :autoid and repairdate between :startdate and :enddate",
};

constexpr std::u16string_view AllVehiclesDatesLines[] = {
    u"select * from repair_12 where autoid = :autoid ",
    u"and repairdate between :startdate and :enddate",
};
// clang-format on

// The dialog's client area and its controls, in pixels.
constexpr QSize ClientSize(387, 249);
constexpr QRect RepairsBox(1, 0, 385, 112);
constexpr QRect ScopeBox(1, 112, 385, 64);
constexpr QRect AllRepairsButton(8, 16, 145, 17);
constexpr QRect DatesButton(8, 40, 169, 17);
constexpr QPoint DateFromToAt(38, 64);
constexpr QRect RunButton(84, 192, 219, 40);

QString text(std::u16string_view s) {
    return QStringView(s.data(), qsizetype(s.size())).toString();
}

} // namespace

TfrmRepairReportParams::TfrmRepairReportParams(OdologData& odologData, CurrentReport current,
                                               AllReport all, QWidget* parent)
    : QDialog(parent, DialogFrame::FixedDialog)
    , preview(&previewReport)
    , m_data(odologData)
    , m_current(std::move(current))
    , m_all(std::move(all)) {
    setObjectName(QStringLiteral("frmRepairReportParams"));
    setWindowTitle(Text::caption);
    setAccessibleName(Text::caption);
    setFixedSize(ClientSize);

    grpbxRepairs = groupBox(this, QStringLiteral("grpbxRepairs"), Text::repairsName, RepairsBox);
    radbtnAllRepairs = radioButton(grpbxRepairs, QStringLiteral("radbtnAllRepairs"),
                                   Text::allRepairs, AllRepairsButton);
    radbtnDates =
        radioButton(grpbxRepairs, QStringLiteral("radbtnDates"), Text::dates, DatesButton);
    radbtnAllRepairs->setChecked(true);

    DateFromTo = new TDateFromTo97(grpbxRepairs);
    DateFromTo->setObjectName(QStringLiteral("DateFromTo"));
    setUpDateRange(*DateFromTo, FirstDate);
    DateFromTo->move(DateFromToAt);

    const ScopeChoice scope = scopeChoice(this, ScopeBox);
    grpbxScope = scope.box;
    radbtnCurrentRec = scope.currentRec;
    radbtnAllRecs = scope.allRecs;
    lblCurrentAuto = scope.currentAuto;

    spdbtnRunReport = runReportButton(this, Text::runReport, RunButton);

    // a click on either of the first two buttons, or an arrow key moving between them
    for (QRadioButton* variant : {radbtnAllRepairs, radbtnDates}) {
        connectGuarded(variant, &QRadioButton::clicked, this, [this] { radbtnAllRepairsClick(); });
    }
    connectGuarded(spdbtnRunReport, &QToolButton::clicked, this,
                   [this] { expbtnRunReportClick(); });

    // made with the date range disabled
    DateFromTo->setEnabled(false);

    DialogFrame::centreOnScreen(this, ClientSize + DialogFrame::FrameAllowance);
}

TfrmRepairReportParams::~TfrmRepairReportParams() = default;

void TfrmRepairReportParams::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (!event->spontaneous())
        guarded([this] { FormShow(); });
}

void TfrmRepairReportParams::FormShow() {
    showCurrentAuto(*lblCurrentAuto, m_data.tblAuto);
}

void TfrmRepairReportParams::radbtnAllRepairsClick() {
    DateFromTo->setEnabled(!radbtnAllRepairs->isChecked());
}

void TfrmRepairReportParams::prepareRepairQuery(Query& query, bool dates, bool allVehicles) const {
    query.close();
    query.clearSql();
    const std::span<const std::u16string_view> lines =
        !dates        ? std::span<const std::u16string_view>(AllRepairsLines)
        : allVehicles ? std::span<const std::u16string_view>(AllVehiclesDatesLines)
                      : std::span<const std::u16string_view>(CurrentDatesLines);
    for (std::u16string_view line : lines)
        query.addSql(text(line));
    if (dates) {
        query.setParam(QStringLiteral("startdate"), DateFromTo->dateFrom());
        query.setParam(QStringLiteral("enddate"), DateFromTo->dateTo());
    }
}

void TfrmRepairReportParams::expbtnRunReportClick() {
    TQRReport* report = nullptr;
    {
        const BusyCursor busy;
        const bool dates = !radbtnAllRepairs->isChecked();
        const QString title =
            dates ? Text::betweenTitle + DateText::dateToText(DateFromTo->dateFrom()) +
                        Text::andTitle + DateText::dateToText(DateFromTo->dateTo())
                  : Text::allRepairsTitle;
        if (radbtnCurrentRec->isChecked()) {
            TfrmQRRepairCurrent& window = m_current();
            window.qrlblReportType->setCaption(title);
            prepareRepairQuery(window.qryRepairCurrent, dates, false);
            window.qryRepairCurrent.open();
            report = &window.qrRepairCurrent;
        } else {
            TfrmQrRepairAll& window = m_all();
            // the vehicles as they are now, those added or changed since the last run included
            window.qryRepairAllAutos.close();
            window.qryRepairAllAutos.open();
            window.qrlblReportType->setCaption(title);
            prepareRepairQuery(window.qryRepairAll, dates, true);
            window.qryRepairAll.open();
            report = &window.qrRepairAll;
        }
    }
    if (preview)
        preview(*report);
    accept();
}
