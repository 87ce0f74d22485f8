#include "dialogs/calpick.h"

#include "dialogs/DialogFrame.h"
#include "platform/Guarded.h"
#include "records/OdologData.h"
#include "storage/Field.h"
#include "widgets/DtCal97.h"

#include <cmath>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QVBoxLayout>

namespace {

const std::array<QString, 7> DayNames = {
    QStringLiteral("Mo"), QStringLiteral("Tu"), QStringLiteral("We"), QStringLiteral("Th"),
    QStringLiteral("Fr"), QStringLiteral("Sa"), QStringLiteral("Su"),
};

const std::array<QString, 12> MonthNames = {
    QStringLiteral("January"), QStringLiteral("February"), QStringLiteral("March"),
    QStringLiteral("April"),   QStringLiteral("May"),      QStringLiteral("June"),
    QStringLiteral("July"),    QStringLiteral("August"),   QStringLiteral("September"),
    QStringLiteral("October"), QStringLiteral("November"), QStringLiteral("December"),
};

// 9 February 1998, the day the calendar shows until a day is picked.
constexpr double FirstShown = 35835;

constexpr QSize ClientSize(180, 143);

} // namespace

TfrmCalPick::TfrmCalPick(OdologData& odologData, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint)
    , m_data(odologData) {
    setObjectName(QStringLiteral("frmCalPick"));

    CalPick = new TCalendar97(this);
    CalPick->setObjectName(QStringLiteral("CalPick"));
    CalPick->setFont(QFont(QStringLiteral("Arial"), 8));
    CalPick->colors()->setColor(TCalendarColors::Role::ColorValid, Qt::blue);
    CalPick->dayNames()->setNames(DayNames);
    CalPick->monthNames()->setNames(MonthNames);
    CalPick->setStartOfWeek(1);
    CalPick->setShowCancelBox(false);
    CalPick->setTabStop(false);
    CalPick->setFocusPolicy(Qt::NoFocus);
    CalPick->setDate(FirstShown);
    setAccessibleName(CalPick->accessibleName());
    // The calendar sizes itself from its font; where the font's metrics make it
    // larger than the window, the window grows rather than cut it off.
    const QSize client = ClientSize.expandedTo(CalPick->size());
    setFixedSize(client);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(CalPick, 0, Qt::AlignCenter);

    // Enter and Esc of the calendar (keyEnter, keyCancel) are left unhandled.
    connectGuarded(CalPick, &TCalendar97::dateClick, this, [this] { CalPickDateClick(); });

    DialogFrame::centreOnScreen(this, client);
}

void TfrmCalPick::CalPickDateClick() {
    // the date fields keep the day only
    const double day = std::floor(CalPick->date());
    try {
        if (RepairMode)
            m_data.tblRepair.field(QStringLiteral("RepairDate"))->setDate(day);
        else if (MPGMode)
            m_data.tblMPG.field(QStringLiteral("MPGDate"))->setDate(day);
    } catch (...) {
        // the click is the window's only way out: it closes whatever the field said
        accept();
        throw;
    }
    accept();
}

void TfrmCalPick::reject() {}

void TfrmCalPick::keyPressEvent(QKeyEvent* event) {
    // Esc would reject and Enter would look for a default button: neither applies here
    event->accept();
}

void TfrmCalPick::closeEvent(QCloseEvent* event) {
    // the user's close request (the window manager's close key) is refused; the
    // program closing its windows as it quits is not
    if (event->spontaneous()) {
        event->ignore();
        return;
    }
    done(QDialog::Rejected);
    event->accept();
}
