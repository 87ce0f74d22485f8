#include "widgets/DtEdFT97.h"

#include "platform/Clock.h"
#include "widgets/DtEdit97.h"

#include <QEvent>
#include <QLabel>

TDateFromTo97::TDateFromTo97(QWidget* parent)
    : QFrame(parent)
    , m_fromLabel(new QLabel(QStringLiteral("Du"), this))
    , m_fromEdit(new TDateEdit97(this))
    , m_toLabel(new QLabel(QStringLiteral("Au"), this))
    , m_toEdit(new TDateEdit97(this)) {
    setFrameStyle(QFrame::Panel | QFrame::Raised);
    setAccessibleName(QStringLiteral("Date range"));
    m_fromLabel->setBuddy(m_fromEdit);
    m_toLabel->setBuddy(m_toEdit);
    m_fromEdit->setAccessibleName(m_fromLabel->text());
    m_toEdit->setAccessibleName(m_toLabel->text());
    m_fromEdit->setDate(Clock::today());
    m_toEdit->setDate(Clock::today());
    connect(m_fromEdit, &TDateEdit97::change, this, &TDateFromTo97::changeFrom);
    connect(m_toEdit, &TDateEdit97::change, this, &TDateFromTo97::changeTo);
    layOut();
}

double TDateFromTo97::dateFrom() const {
    return m_fromEdit->date();
}

void TDateFromTo97::setDateFrom(double value) {
    m_fromEdit->setDate(value);
    update();
}

double TDateFromTo97::dateTo() const {
    return m_toEdit->date();
}

void TDateFromTo97::setDateTo(double value) {
    m_toEdit->setDate(value);
    update();
}

QString TDateFromTo97::textFrom() const {
    return m_fromLabel->text();
}

void TDateFromTo97::setTextFrom(const QString& text) {
    m_fromLabel->setText(text);
    m_fromEdit->setAccessibleName(text);
    layOut();
}

QString TDateFromTo97::textTo() const {
    return m_toLabel->text();
}

void TDateFromTo97::setTextTo(const QString& text) {
    m_toLabel->setText(text);
    m_toEdit->setAccessibleName(text);
    layOut();
}

void TDateFromTo97::setPanelOrientation(TOrientation orientation) {
    if (orientation == m_orientation)
        return;
    m_orientation = orientation;
    layOut();
}

TDateOptions TDateFromTo97::options() const {
    return m_fromEdit->options();
}

void TDateFromTo97::setOptions(TDateOptions options) {
    m_fromEdit->setOptions(options);
    m_toEdit->setOptions(options);
}

TButtonStyle TDateFromTo97::buttonStyle() const {
    return m_fromEdit->buttonStyle();
}

void TDateFromTo97::setButtonStyle(TButtonStyle style) {
    m_fromEdit->setButtonStyle(style);
    m_toEdit->setButtonStyle(style);
}

TButtonDateStyle TDateFromTo97::buttonDateStyle() const {
    return m_fromEdit->buttonDateStyle();
}

void TDateFromTo97::setButtonDateStyle(TButtonDateStyle style) {
    m_fromEdit->setButtonDateStyle(style);
    m_toEdit->setButtonDateStyle(style);
}

TBorderStyle TDateFromTo97::buttonBorderStyle() const {
    return m_fromEdit->borderStyle();
}

void TDateFromTo97::setButtonBorderStyle(TBorderStyle style) {
    m_fromEdit->setBorderStyle(style);
    m_toEdit->setBorderStyle(style);
}

int TDateFromTo97::startOfWeek() const {
    return m_fromEdit->startOfWeek();
}

void TDateFromTo97::setStartOfWeek(int day) {
    m_fromEdit->setStartOfWeek(day);
    m_toEdit->setStartOfWeek(day);
}

QColor TDateFromTo97::colorError() const {
    return m_fromEdit->colorError();
}

void TDateFromTo97::setColorError(const QColor& colour) {
    m_fromEdit->setColorError(colour);
    m_toEdit->setColorError(colour);
    layOut();
}

std::shared_ptr<TCalendarColors> TDateFromTo97::colorCalendar() const {
    return m_fromEdit->colorCalendar();
}

void TDateFromTo97::setColorCalendar(std::shared_ptr<TCalendarColors> colors) {
    m_fromEdit->setColorCalendar(colors);
    m_toEdit->setColorCalendar(std::move(colors));
    layOut();
}

std::shared_ptr<TDayName> TDateFromTo97::dayNames() const {
    return m_fromEdit->dayNames();
}

void TDateFromTo97::setDayNames(std::shared_ptr<TDayName> names) {
    m_fromEdit->setDayNames(names);
    m_toEdit->setDayNames(std::move(names));
}

std::shared_ptr<TMonthName> TDateFromTo97::monthNames() const {
    return m_fromEdit->monthNames();
}

void TDateFromTo97::setMonthNames(std::shared_ptr<TMonthName> names) {
    m_fromEdit->setMonthNames(names);
    m_toEdit->setMonthNames(std::move(names));
}

std::shared_ptr<TButtonsShortCut> TDateFromTo97::shortCuts() const {
    return m_fromEdit->shortCuts();
}

void TDateFromTo97::setShortCuts(std::shared_ptr<TButtonsShortCut> keys) {
    m_fromEdit->setShortCuts(keys);
    m_toEdit->setShortCuts(std::move(keys));
}

void TDateFromTo97::changeEvent(QEvent* e) {
    QFrame::changeEvent(e);
    if (e->type() == QEvent::EnabledChange)
        update();
    if (e->type() == QEvent::FontChange)
        layOut();
}

// Distances in pixels. Horizontally the labels share the edits' height with
// their text centred, so that label and date stand on one line.
void TDateFromTo97::layOut() {
    const int editHeight = std::max(minimumEditHeight, m_fromEdit->sizeHint().height());
    for (QLabel* label : {m_fromLabel, m_toLabel}) {
        label->adjustSize();
        label->setAlignment(m_orientation == TOrientation::oHorizontal
                                ? Qt::AlignLeft | Qt::AlignVCenter
                                : Qt::AlignLeft | Qt::AlignTop);
    }
    const QSize fromText = m_fromLabel->sizeHint();
    const QSize toText = m_toLabel->sizeHint();
    if (m_orientation == TOrientation::oHorizontal) {
        const int labelHeight = std::max(editHeight, fromText.height());
        m_fromLabel->setGeometry(8, 8, fromText.width(), labelHeight);
        m_fromEdit->setGeometry(m_fromLabel->geometry().right() + 1 + 8, 8, editWidth, editHeight);
        m_toLabel->setGeometry(m_fromEdit->geometry().right() + 1 + 8, 8, toText.width(),
                               std::max(editHeight, toText.height()));
        m_toEdit->setGeometry(m_toLabel->geometry().right() + 1 + 8, 8, editWidth, editHeight);
    } else {
        m_fromLabel->setGeometry(8, 8, fromText.width(), fromText.height());
        m_fromEdit->setGeometry(16, m_fromLabel->geometry().bottom() + 1 + 8, editWidth,
                                editHeight);
        m_toLabel->setGeometry(8, m_fromEdit->geometry().bottom() + 1 + 8, toText.width(),
                               toText.height());
        m_toEdit->setGeometry(16, m_toLabel->geometry().bottom() + 1 + 8, editWidth, editHeight);
    }
    const QRect last = m_toEdit->geometry();
    setFixedSize(last.right() + 1 + 8, last.bottom() + 1 + 8);
}
