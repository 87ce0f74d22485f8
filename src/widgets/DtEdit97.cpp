#include "widgets/DtEdit97.h"

#include "platform/Clock.h"
#include "widgets/DtCal97.h"
#include "widgets/DtPop97.h"

#include <cmath>
#include <QApplication>
#include <QFocusEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QStyleOptionFrame>
#include <QTimer>

namespace {

bool isAsciiDigit(QChar c) {
    return c >= u'0' && c <= u'9';
}

} // namespace

TDateEdit97::TDateEdit97(QWidget* parent)
    : QLineEdit(parent)
    , m_format(DateEntryFormat::fromLocale(Locale::current()))
    , m_colors(std::make_shared<TCalendarColors>())
    , m_dayNames(std::make_shared<TDayName>())
    , m_monthNames(std::make_shared<TMonthName>())
    , m_shortCuts(std::make_shared<TButtonsShortCut>()) {
    setAccessibleName(QStringLiteral("Date"));
    m_popupButton = makeButton(DateEditButton::Glyph::Calendar, QStringLiteral("Open calendar"));
    connect(m_popupButton, &QAbstractButton::clicked, this, &TDateEdit97::clickPopupButton);
    connect(this, &QLineEdit::textChanged, this, &TDateEdit97::change);
    connect(qApp, &QApplication::focusChanged, this,
            [this](QWidget* old, QWidget* now) { focusMoved(old, now); });

    m_popup = new TDtCalPop97(this);
    TCalendar97* calendar = m_popup->calendar();
    calendar->setColors(m_colors);
    calendar->setDayNames(m_dayNames);
    calendar->setMonthNames(m_monthNames);
    calendar->setStartOfWeek(m_startOfWeek);
    connect(m_popup, &TDtCalPop97::closed, this, &TDateEdit97::popupClosed);
    connect(m_popup, &TDtCalPop97::hidden, this, &TDateEdit97::popupHidden);
    updateButtons();
}

// The pop-up goes with the edit's children, after this part of the edit.
TDateEdit97::~TDateEdit97() {
    disconnect(m_popup, nullptr, this, nullptr);
}

DateEditButton* TDateEdit97::makeButton(DateEditButton::Glyph glyph, const QString& name) {
    auto* button = new DateEditButton(glyph, name, this);
    button->setButtonStyle(m_buttonStyle);
    connect(button, &DateEditButton::otherKey, this, [this](QKeyEvent* e) {
        if (handleShortcut(e))
            e->accept();
    });
    button->show();
    return button;
}

void TDateEdit97::setDate(double value) {
    m_date = value;
    m_dateValid = true;
    setText(m_format.displayText(value));
    setModified(true);
    setDateValid(true);
}

void TDateEdit97::setDateValid(bool valid) {
    m_dateValid = valid;
    QPalette p = palette();
    const QColor normal = QApplication::palette(this).color(QPalette::Text);
    p.setColor(QPalette::Active, QPalette::Text, valid ? normal : m_colorError);
    p.setColor(QPalette::Inactive, QPalette::Text, valid ? normal : m_colorError);
    setPalette(p);
}

void TDateEdit97::setOptions(TDateOptions options) {
    m_options = options;
    updateButtons();
}

// The clear and validate buttons come and go with their options; the pop-up
// button always exists and is enabled by doCanPopup.
void TDateEdit97::updateButtons() {
    if (m_options.testFlag(TDateOption::doCanClear) && !m_clearButton) {
        m_clearButton = makeButton(DateEditButton::Glyph::Clear, QStringLiteral("Clear date"));
        connect(m_clearButton, &QAbstractButton::clicked, this, &TDateEdit97::clickClearButton);
    } else if (!m_options.testFlag(TDateOption::doCanClear) && m_clearButton) {
        delete m_clearButton;
        m_clearButton = nullptr;
    }
    if (m_options.testFlag(TDateOption::doCanValidate) && !m_validateButton) {
        m_validateButton =
            makeButton(DateEditButton::Glyph::Validate, QStringLiteral("Validate date"));
        connect(m_validateButton, &QAbstractButton::clicked, this,
                &TDateEdit97::clickValidateButton);
    } else if (!m_options.testFlag(TDateOption::doCanValidate) && m_validateButton) {
        delete m_validateButton;
        m_validateButton = nullptr;
    }
    const Qt::FocusPolicy policy =
        m_options.testFlag(TDateOption::doButtonTabStop) ? Qt::TabFocus : Qt::NoFocus;
    for (DateEditButton* b : {m_clearButton, m_popupButton, m_validateButton}) {
        if (b)
            b->setFocusPolicy(policy);
    }
    m_popupButton->setEnabled(m_options.testFlag(TDateOption::doCanPopup));
    layoutButtons();
}

QRect TDateEdit97::clientRect() const {
    int frame = 0;
    if (hasFrame()) {
        QStyleOptionFrame opt;
        initStyleOption(&opt);
        frame = style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &opt, this);
    }
    return rect().adjusted(frame, frame, -frame, -frame);
}

// Each button is as high as the client area and 2 pixels wider; from the right:
// validate, pop-up, clear. They lie over the text, which is not narrowed.
void TDateEdit97::layoutButtons() {
    const QRect c = clientRect();
    const int h = c.height();
    const int w = h + 2;
    int left = c.left() + c.width() - h - 2;
    if (m_validateButton) {
        m_validateButton->setGeometry(left, c.top(), w, h);
        left -= w;
    }
    m_popupButton->setGeometry(left, c.top(), w, h);
    left -= w;
    if (m_clearButton)
        m_clearButton->setGeometry(left, c.top(), w, h);
}

void TDateEdit97::resizeEvent(QResizeEvent* e) {
    QLineEdit::resizeEvent(e);
    layoutButtons();
}

void TDateEdit97::setColorError(const QColor& colour) {
    m_colorError = colour;
    setDateValid(m_dateValid);
}

void TDateEdit97::setColorCalendar(std::shared_ptr<TCalendarColors> colors) {
    Q_ASSERT(colors);
    m_colors = std::move(colors);
    m_popup->calendar()->setColors(m_colors);
}

void TDateEdit97::setDayNames(std::shared_ptr<TDayName> names) {
    Q_ASSERT(names);
    m_dayNames = std::move(names);
    m_popup->calendar()->setDayNames(m_dayNames);
}

void TDateEdit97::setMonthNames(std::shared_ptr<TMonthName> names) {
    Q_ASSERT(names);
    m_monthNames = std::move(names);
    m_popup->calendar()->setMonthNames(m_monthNames);
}

void TDateEdit97::setShortCuts(std::shared_ptr<TButtonsShortCut> keys) {
    Q_ASSERT(keys);
    m_shortCuts = std::move(keys);
}

void TDateEdit97::setStartOfWeek(int day) {
    m_startOfWeek = std::clamp(day, 1, 7);
    m_popup->calendar()->setStartOfWeek(m_startOfWeek);
}

void TDateEdit97::setButtonStyle(TButtonStyle style) {
    m_buttonStyle = style;
    for (DateEditButton* b : {m_clearButton, m_popupButton, m_validateButton}) {
        if (b)
            b->setButtonStyle(style);
    }
}

void TDateEdit97::setButtonDateStyle(TButtonDateStyle style) {
    m_buttonDateStyle = style;
    m_popupButton->setGlyph(style == TButtonDateStyle::btsDropDown
                                ? DateEditButton::Glyph::DropDown
                                : DateEditButton::Glyph::Calendar);
}

TBorderStyle TDateEdit97::borderStyle() const {
    return hasFrame() ? TBorderStyle::bsSingle : TBorderStyle::bsNone;
}

void TDateEdit97::setBorderStyle(TBorderStyle style) {
    setFrame(style == TBorderStyle::bsSingle);
    layoutButtons();
}

std::optional<double> TDateEdit97::textAsDate(const QString& text) const {
    if (m_date != 0 && text == m_format.displayText(m_date))
        return std::floor(m_date);
    return m_format.read(text);
}

// The leaving conversion. The edit's own display of its date, and its masked
// digits, are left alone (so a time of day a pop-up pick put there stays); any
// other text holding the separator (pasted) is read as it stands; digits
// receive their separators.
bool TDateEdit97::convertText() {
    const QString t = text();
    if (t.contains(m_format.separator()) && m_date != 0 && t == m_format.displayText(m_date)) {
        setDateValid(true);
        return true;
    }
    if (m_options.testFlag(TDateOption::doIsMasked) && m_date != 0 && DateRange::contains(m_date) &&
        t == m_format.maskedText(m_date)) {
        setDate(m_date);
        return true;
    }
    if (t.isEmpty()) {
        if (m_options.testFlag(TDateOption::doEmptyAsToday))
            setDate(m_date); // the previous date stays, and shows again
        else
            setDate(0);
        return true;
    }
    std::optional<double> value;
    if (t.contains(m_format.separator())) {
        value = m_format.read(t);
    } else if (t.size() >= 6) {
        QString candidate = t;
        if (m_options.testFlag(TDateOption::doIsMasked)) {
            candidate = m_format.insertSeparators(t);
            setText(candidate);
        }
        value = m_format.read(candidate);
    }
    if (!value) {
        setDateValid(false);
        return false;
    }
    setDate(*value);
    return true;
}

// A date outside the years 1 to 9999 (only a field can hold one) has no masked
// form; it stays as shown, so that passing through the edit leaves it alone.
void TDateEdit97::showMasked() {
    if (m_options.testFlag(TDateOption::doIsMasked) && text().contains(m_format.separator()) &&
        (m_date == 0 || DateRange::contains(m_date)))
        setText(m_format.maskedText(m_date));
    selectAll();
}

// Entering and leaving are moves of the focus between the controls of a
// window. A pop-up (its context menu) or another window (a message box,
// another program) taking the focus for a while is neither: the edit stays
// entered, and leaves only when another control of its window gets the focus.
// The edit's own calendar is the exception: it stands for the edit while it is
// open, so opening it leaves the edit and closing it enters the edit again
// (see clickPopupButton).
namespace {
bool isSwitchOnly(Qt::FocusReason reason) {
    return reason == Qt::PopupFocusReason || reason == Qt::ActiveWindowFocusReason;
}
} // namespace

void TDateEdit97::focusInEvent(QFocusEvent* e) {
    QLineEdit::focusInEvent(e);
    if (m_entered || m_popupOpen)
        return;
    m_entered = true;
    const bool byMouse = e->reason() == Qt::MouseFocusReason ||
                         QGuiApplication::mouseButtons().testFlag(Qt::LeftButton);
    entering();
    m_keepSelectionOnPress = byMouse;
}

void TDateEdit97::focusOutEvent(QFocusEvent* e) {
    QLineEdit::focusOutEvent(e);
    m_keepSelectionOnPress = false;
    if (!m_entered || isSwitchOnly(e->reason()))
        return;
    m_entered = false;
    leaving();
}

// The focus went from another window (or none) straight to another control of
// this one.
void TDateEdit97::focusMoved(QWidget* old, QWidget* now) {
    const bool fromElsewhere = !old || old->window() != window();
    if (m_entered && fromElsewhere && now && now != this && now->window() == window()) {
        m_entered = false;
        leaving();
    }
}

void TDateEdit97::entering() {
    showMasked();
    Q_EMIT enter();
}

void TDateEdit97::leaving() {
    const bool ok = convertText();
    if (!ok && m_options.testFlag(TDateOption::doFocusOnError))
        QTimer::singleShot(0, this, [this] { setFocus(Qt::OtherFocusReason); });
    Q_EMIT exit();
}

// The press that brought the focus keeps the whole text selected, so that
// typing replaces it; the next press places the cursor.
void TDateEdit97::mousePressEvent(QMouseEvent* e) {
    clickAction();
    if (m_keepSelectionOnPress && e->button() == Qt::LeftButton) {
        m_keepSelectionOnPress = false;
        m_pressKeptSelection = true;
        e->accept();
        return;
    }
    m_keepSelectionOnPress = false;
    QLineEdit::mousePressEvent(e);
}

void TDateEdit97::mouseMoveEvent(QMouseEvent* e) {
    if (m_pressKeptSelection) {
        e->accept();
        return;
    }
    QLineEdit::mouseMoveEvent(e);
}

void TDateEdit97::mouseReleaseEvent(QMouseEvent* e) {
    if (m_pressKeptSelection) {
        m_pressKeptSelection = false;
        e->accept();
        return;
    }
    QLineEdit::mouseReleaseEvent(e);
}

bool TDateEdit97::handleShortcut(const QKeyEvent* e) {
    if (!isEnabled() || !shortcutsActive())
        return false;
    const TButtonsShortCut& keys = *m_shortCuts;
    const Qt::KeyboardModifiers mods = e->modifiers();
    const bool gate = (keys.keyAlt() && mods.testFlag(Qt::AltModifier)) ||
                      (keys.keyCtrl() && mods.testFlag(Qt::ControlModifier)) ||
                      (!keys.keyAlt() && !keys.keyCtrl());
    if (!gate)
        return false;
    const int key = e->key();
    if (keys.btnClear() != 0 && key == keys.btnClear()) {
        if (m_clearButton)
            clickClearButton();
    } else if (keys.btnPopup() != 0 && key == keys.btnPopup()) {
        clickPopupButton();
    } else if (keys.btnValidate() != 0 && key == keys.btnValidate()) {
        if (m_validateButton)
            clickValidateButton();
    } else {
        return false;
    }
    return true;
}

// Typed characters: digits, Backspace, Enter and Esc only. Ctrl+V and Ctrl+X
// count as characters and are dropped; keys such as Delete, the arrows and
// Shift+Insert work as usual.
bool TDateEdit97::isDiscardedKey(const QKeyEvent* e) const {
    const bool ctrl = e->modifiers().testFlag(Qt::ControlModifier);
    if (ctrl && (e->key() == Qt::Key_V || e->key() == Qt::Key_X))
        return true;
    const QString t = e->text();
    if (t.isEmpty())
        return false;
    const QChar c = t.at(0);
    if (c.unicode() < 0x20 || c.unicode() == 0x7f)
        return false; // control characters: Backspace, Enter, Esc and the Ctrl keys
    return !isAsciiDigit(c) || t.size() > 1;
}

void TDateEdit97::keyPressEvent(QKeyEvent* e) {
    handleShortcut(e);
    if (isDiscardedKey(e)) {
        e->accept();
        return;
    }
    QLineEdit::keyPressEvent(e);
}

void TDateEdit97::inputMethodEvent(QInputMethodEvent* e) {
    QString digits;
    for (QChar c : e->commitString()) {
        if (isAsciiDigit(c))
            digits += c;
    }
    if (digits == e->commitString() && e->preeditString().isEmpty()) {
        QLineEdit::inputMethodEvent(e);
        return;
    }
    QInputMethodEvent filtered;
    filtered.setCommitString(digits);
    QLineEdit::inputMethodEvent(&filtered);
}

void TDateEdit97::clickClearButton() {
    clickAction();
    m_date = 0;
    Q_EMIT validateClick();
    setDateValid(true);
    setText(QString());
    setModified(true);
    setFocus(Qt::OtherFocusReason);
}

void TDateEdit97::clickValidateButton() {
    clickAction();
    Q_EMIT validateClick();
}

void TDateEdit97::clickPopupButton() {
    clickAction();
    if (m_popup->isVisible()) {
        m_popup->dismiss();
        return;
    }
    Q_EMIT afterClick();
    // The calendar takes the edit's place: an entered edit is left (its text
    // converted, exit()) and entered again when the calendar closes. The data
    // field is written on the real leaving, or when the row is posted.
    m_enteredBeforePopup = m_entered;
    m_entered = false;
    m_keepSelectionOnPress = false;
    convertText();
    if (m_enteredBeforePopup)
        Q_EMIT exit();
    m_popup->setFont(font());
    double start = Clock::now();
    if (!text().isEmpty() && !m_options.testFlag(TDateOption::doPopupToday)) {
        const std::optional<double> value = textAsDate(text());
        if (value && DateRange::contains(*value))
            start = *value;
    }
    m_popup->calendar()->setDate(start);
    m_popupOpen = true;
    m_popup->popup(m_options.testFlag(TDateOption::doIsModal));
}

void TDateEdit97::popupClosed() {
    if (!m_popup->cancelled())
        setDate(m_popup->calendar()->date());
    Q_EMIT validateClick();
}

// Closed with a date or cancelled, the calendar hands the focus to the edit,
// which is entered as after a move of the focus: its masked digits, all
// selected, then enter(). Hidden by the pop-up button, it gives the focus back
// to where it was, and an edit that was entered is entered again.
void TDateEdit97::popupHidden() {
    m_popupOpen = false;
    const bool taken = !m_popup->dismissed();
    if (!hasFocus()) {
        if (taken)
            setFocus(Qt::OtherFocusReason); // enters through focusInEvent
        return;
    }
    if (!m_entered && (taken || m_enteredBeforePopup)) {
        m_entered = true;
        entering();
    }
}
