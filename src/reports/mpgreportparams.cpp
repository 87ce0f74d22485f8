#include "reports/mpgreportparams.h"

#include "dialogs/DialogFrame.h"
#include "platform/BusyCursor.h"
#include "platform/DateText.h"
#include "platform/Guarded.h"
#include "records/OdologData.h"
#include "reports/engine/TQRLabel.h"
#include "reports/engine/ui/ReportPreview.h"
#include "reports/qrMPGAll.h"
#include "reports/qrMPGCurrent.h"
#include "reports/ReportDialogParts.h"
#include "storage/Field.h"
#include "storage/Query.h"
#include "widgets/DtEdFT97.h"
#include "widgets/DtMisc97.h"

#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>
#include <QShowEvent>
#include <QToolButton>

namespace {

using namespace ReportDialogParts;

namespace Text {
const QString caption = QStringLiteral("Run the MPG/KPL Report");
const QString allMPG = QStringLiteral("Show All MPG/KPL Entries");
const QString dates = QStringLiteral("Show MPG/KPL Entries between (dates)");
const QString runReport = QStringLiteral("Run MPG/KPL Report");
const QString from = QStringLiteral("From");
const QString to = QStringLiteral("To");
const QString allEntriesTitle = QStringLiteral("For All MPG/KPL Entries");
const QString datesTitle = QStringLiteral("For MPG/KPL Entries between ");
const QString datesTitleAnd = QStringLiteral(" and ");
// The names of controls without a caption of their own.
const QString entriesName = QStringLiteral("MPG/KPL entries to report on");
} // namespace Text

QString text(std::u16string_view s) {
    return QStringView(s.data(), qsizetype(s.size())).toString();
}

// The fuel query's SQL, line by line; the blank that ends the first line of the
// date variant keeps the words apart when the lines are joined.
// clang-format off
constexpr std::u16string_view AllEntriesLines[] = {
    u"select * from mpg_12 where autoid = :autoid",
};

constexpr std::u16string_view DatesLines[] = {
    u"select * from mpg_12 where autoid = :autoid ",
    u"and mpgdate between :startdate and :enddate",
};
// clang-format on

// Both dates of the range when the program starts: 9 February 1998.
constexpr double FirstRangeDay = 35835;

// The dialog's client area and its controls, in pixels.
constexpr QSize ClientSize(387, 248);
constexpr QRect InnerPanel(0, 0, 387, 248);
constexpr QRect EntriesBox(2, 2, 383, 112);
constexpr QRect ScopeBox(2, 114, 383, 64);
constexpr QRect AllMPGButton(8, 16, 169, 17);
constexpr QRect DatesButton(8, 40, 233, 17);
constexpr QPoint DateFromToAt(38, 64);
constexpr QRect RunButton(102, 192, 180, 40);

} // namespace

TfrmMPGReportParams::TfrmMPGReportParams(OdologData& odologData, CurrentReport current,
                                         AllReport all, QWidget* parent)
    : QDialog(parent, DialogFrame::FixedDialog)
    , preview(&previewReport)
    , m_data(odologData)
    , m_current(std::move(current))
    , m_all(std::move(all)) {
    setObjectName(QStringLiteral("frmMPGReportParams"));
    setWindowTitle(Text::caption);
    setAccessibleName(Text::caption);
    setFixedSize(ClientSize);

    pnlInner = new QFrame(this);
    pnlInner->setObjectName(QStringLiteral("pnlInner"));
    pnlInner->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    pnlInner->setLineWidth(1);
    pnlInner->setGeometry(InnerPanel);

    grpbxEntries =
        groupBox(pnlInner, QStringLiteral("grpbxEntries"), Text::entriesName, EntriesBox);
    radbtnAllMPG =
        radioButton(grpbxEntries, QStringLiteral("radbtnAllMPG"), Text::allMPG, AllMPGButton);
    radbtnDates =
        radioButton(grpbxEntries, QStringLiteral("radbtnDates"), Text::dates, DatesButton);
    radbtnAllMPG->setChecked(true);

    DateFromTo = new TDateFromTo97(grpbxEntries);
    DateFromTo->setObjectName(QStringLiteral("DateFromTo"));
    setUpDateRange(*DateFromTo, FirstRangeDay);
    DateFromTo->move(DateFromToAt);

    const ScopeChoice scope = scopeChoice(pnlInner, ScopeBox);
    grpbxScope = scope.box;
    radbtnCurrentRec = scope.currentRec;
    radbtnAllRecs = scope.allRecs;
    lblCurrentAuto = scope.currentAuto;

    spdbtnRunReport = runReportButton(pnlInner, Text::runReport, RunButton);

    // either of the entries' buttons clicked (or moved to with an arrow key)
    for (QRadioButton* choice : {radbtnAllMPG, radbtnDates}) {
        connectGuarded(choice, &QRadioButton::toggled, this, [this](bool checked) {
            if (checked)
                radbtnAllMPGClick();
        });
    }
    connectGuarded(spdbtnRunReport, &QToolButton::clicked, this,
                   [this] { expbtnRunReportClick(); });

    // the range is used only once its button is checked
    DateFromTo->setEnabled(false);

    DialogFrame::centreOnScreen(this, ClientSize + DialogFrame::FrameAllowance);
}

TfrmMPGReportParams::~TfrmMPGReportParams() = default;

void TfrmMPGReportParams::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (!event->spontaneous())
        guarded([this] { FormShow(); });
}

void TfrmMPGReportParams::FormShow() {
    showCurrentAuto(*lblCurrentAuto, m_data.tblAuto);
}

void TfrmMPGReportParams::radbtnAllMPGClick() {
    DateFromTo->setEnabled(!radbtnAllMPG->isChecked());
}

void TfrmMPGReportParams::prepareFuelQuery(Query& query, bool dates) const {
    query.close();
    query.clearSql();
    if (!dates) {
        for (std::u16string_view line : AllEntriesLines)
            query.addSql(text(line));
        return;
    }
    for (std::u16string_view line : DatesLines)
        query.addSql(text(line));
    query.setParam(QStringLiteral("startdate"), DateFromTo->dateFrom());
    query.setParam(QStringLiteral("enddate"), DateFromTo->dateTo());
}

void TfrmMPGReportParams::expbtnRunReportClick() {
    TQRReport* report = nullptr;
    {
        const BusyCursor busy;
        const bool dates = !radbtnAllMPG->isChecked();
        const QString title =
            dates ? Text::datesTitle + DateText::dateToText(DateFromTo->dateFrom()) +
                        Text::datesTitleAnd + DateText::dateToText(DateFromTo->dateTo())
                  : Text::allEntriesTitle;
        if (radbtnCurrentRec->isChecked()) {
            TfrmQRMPGCurrent& window = m_current();
            window.qrlblReportType->setCaption(title);
            prepareFuelQuery(window.qryMPGCurrent, dates);
            window.qryMPGCurrent.open();
            report = &window.qrMPGCurrent;
        } else {
            TfrmQRMPGAll& window = m_all();
            // the vehicles as they are now, those added or changed since the last run included
            window.qryMPGAllAutos.close();
            window.qryMPGAllAutos.open();
            window.qrlblReportType->setCaption(title);
            prepareFuelQuery(window.qryMPGAll, dates);
            window.qryMPGAll.open();
            report = &window.qrMPGAll;
        }
    }
    if (preview)
        preview(*report);
    accept();
}
