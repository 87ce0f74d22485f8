#include "widgets/DtCal97.h"

#include "platform/Clock.h"
#include "widgets/CalendarAccessible.h"
#include "widgets/DateEntryFormat.h"

#include <cmath>
#include <QAccessible>
#include <QDate>
#include <qdrawutil.h>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPolygon>

namespace {

int daysInMonth(int year, int month) {
    static constexpr std::array<int, 12> lengths{31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return month == 2 && leap ? 29 : lengths[std::size_t(month - 1)];
}

QColor disabledOr(const QWidget* w, const QColor& c) {
    return w->isEnabled() ? c : w->palette().color(QPalette::Disabled, QPalette::WindowText);
}

} // namespace

TCalendar97::TCalendar97(QWidget* parent)
    : QWidget(parent)
    , m_colors(std::make_shared<TCalendarColors>())
    , m_dayNames(std::make_shared<TDayName>())
    , m_monthNames(std::make_shared<TMonthName>()) {
    CalendarAccessible::install();
    setAccessibleName(QStringLiteral("Calendar"));
    setFocusPolicy(Qt::NoFocus);
    setMouseTracking(true);
    setAttribute(Qt::WA_Hover);
    watch(m_colors.get());
    watch(m_dayNames.get());
    watch(m_monthNames.get());
    updateMetrics();
    m_date = Clock::now();
    takeDate(m_date);
    m_previousYear = m_year;
    m_previousMonth = m_month;
    buildCells();
}

TCalendar97::~TCalendar97() = default;

void TCalendar97::setColors(std::shared_ptr<TCalendarColors> colors) {
    Q_ASSERT(colors);
    disconnect(m_colors.get(), nullptr, this, nullptr);
    m_colors = std::move(colors);
    watch(m_colors.get());
    update();
}

void TCalendar97::setDayNames(std::shared_ptr<TDayName> names) {
    Q_ASSERT(names);
    disconnect(m_dayNames.get(), nullptr, this, nullptr);
    m_dayNames = std::move(names);
    watch(m_dayNames.get());
    update();
}

void TCalendar97::setMonthNames(std::shared_ptr<TMonthName> names) {
    Q_ASSERT(names);
    disconnect(m_monthNames.get(), nullptr, this, nullptr);
    m_monthNames = std::move(names);
    watch(m_monthNames.get());
    update();
}

void TCalendar97::setDate(double value) {
    if (value == m_date || !DateRange::contains(value))
        return;
    const int year = m_year;
    const int month = m_month;
    m_date = value;
    takeDate(value);
    if (year != m_year || month != m_month) {
        buildCells();
    } else {
        m_selected = cellOfDay(m_day);
        update();
    }
    notifySelection();
}

void TCalendar97::takeDate(double value) {
    const QDate d = Clock::toDate(value);
    m_year = d.year();
    m_month = d.month();
    m_day = d.day();
}

void TCalendar97::setStartOfWeek(int day) {
    Q_ASSERT(day >= 1 && day <= 7);
    m_startOfWeek = std::clamp(day, 1, 7);
    buildCells();
}

void TCalendar97::setTabStop(bool on) {
    m_tabStop = on;
    setFocusPolicy(on ? Qt::TabFocus : Qt::NoFocus);
    update();
}

void TCalendar97::setShowCancelBox(bool on) {
    m_showCancelBox = on;
    update();
}

int TCalendar97::cellDay(int cell) const {
    return cell >= 1 && cell <= cellCount ? m_cells[std::size_t(cell - 1)] : 0;
}

int TCalendar97::cellOfDay(int day) const {
    for (int cell = 1; cell <= cellCount; ++cell) {
        if (m_cells[std::size_t(cell - 1)] == day)
            return cell;
    }
    return 0;
}

int TCalendar97::weekdayOfColumn(int column) const {
    return (m_startOfWeek - 1 + column) % 7 + 1;
}

// The first day's cell follows from the weekday of the 1st and the first day
// of the week; the rest of the 42 cells stay blank.
void TCalendar97::buildCells() {
    Q_EMIT beforeNewMonth();
    const int w = QDate(m_year, m_month, 1).dayOfWeek(); // Monday 1 .. Sunday 7
    const int f = ((w - m_startOfWeek + 7) % 7) + 1;
    const int length = daysInMonth(m_year, m_month);
    for (int i = 1; i <= cellCount; ++i)
        m_cells[std::size_t(i - 1)] = i >= f && i <= f + length - 1 ? i - f + 1 : 0;
    m_selected = f + m_day - 1;
    update();
    Q_EMIT afterNewMonth();
}

void TCalendar97::moveBy(double days) {
    const double target = m_date + days;
    if (days == 0 || !DateRange::contains(target))
        return;
    m_previousYear = m_year;
    m_previousMonth = m_month;
    const int oldCell = m_selected;
    m_date = target;
    takeDate(target);
    if (m_year != m_previousYear || m_month != m_previousMonth) {
        buildCells();
    } else {
        m_selected = cellOfDay(m_day);
        updateCell(oldCell);
        updateCell(m_selected);
    }
    notifySelection();
    Q_EMIT dateChange();
}

void TCalendar97::moveToCell(int cell) {
    const int day = cellDay(cell);
    if (day > 0 && cell != m_selected)
        moveBy(day - m_day);
}

// Page Up and Page Down step by the length of the previous or the shown month,
// so that a day the target month lacks runs on into the month after it. A year
// step keeps the day and the month (29 February becomes 28 February).
void TCalendar97::navigate(NavButton button) {
    const QDate shown(m_year, m_month, m_day);
    switch (button) {
    case NavButton::MonthBack: {
        const QDate previous = QDate(m_year, m_month, 1).addMonths(-1);
        moveBy(-daysInMonth(previous.year(), previous.month()));
        break;
    }
    case NavButton::MonthForward:
        moveBy(daysInMonth(m_year, m_month));
        break;
    case NavButton::YearBack:
        if (m_year > 1)
            moveBy(double(shown.daysTo(shown.addYears(-1))));
        break;
    case NavButton::YearForward:
        if (m_year < 9999)
            moveBy(double(shown.daysTo(shown.addYears(1))));
        break;
    }
}

void TCalendar97::clickDay(int day) {
    const int cell = cellOfDay(day);
    if (cell == 0)
        return;
    moveToCell(cell);
    Q_EMIT dateClick();
}

void TCalendar97::cancel() {
    Q_EMIT keyCancel();
}

void TCalendar97::notifySelection() {
    if (QAccessible::isActive()) {
        QAccessibleEvent event(this, QAccessible::Selection);
        event.setChild(CalendarAccessible::childIndexOfCell(m_selected));
        QAccessible::updateAccessibility(&event);
    }
}

// Sizes follow the font: u from the average character width, r from the
// character height.
void TCalendar97::updateMetrics() {
    const QFontMetrics fm(font());
    Metrics& mt = m_metrics;
    mt.u = int(std::lround(1.6 * fm.averageCharWidth()));
    mt.r = int(std::lround(4.0 / 3.0 * fm.height()));
    mt.b = std::max(16, 3 * mt.u / 2);
    mt.m = mt.b / 8 + 1;
    setFixedSize(sizeHint());
}

QSize TCalendar97::sizeHint() const {
    const Metrics& mt = m_metrics;
    return {21 * mt.u + 4 * mt.m, 8 * mt.r + 2 * mt.m};
}

QRect TCalendar97::cellRect(int cell) const {
    if (cell < 1 || cell > cellCount)
        return {};
    const Metrics& mt = m_metrics;
    const int row = (cell - 1) / 7;
    const int column = (cell - 1) % 7;
    return {2 * mt.m + column * 3 * mt.u, mt.m + (2 + row) * mt.r, 3 * mt.u, mt.r};
}

QRect TCalendar97::buttonRect(NavButton button) const {
    const Metrics& mt = m_metrics;
    const int top = mt.m + std::max(0, (mt.r - mt.b) / 2);
    int left = 0;
    switch (button) {
    case NavButton::YearBack:
        left = mt.m;
        break;
    case NavButton::MonthBack:
        left = mt.m + mt.b;
        break;
    case NavButton::MonthForward:
        left = width() - mt.m - 2 * mt.b;
        break;
    case NavButton::YearForward:
        left = width() - mt.m - mt.b;
        break;
    }
    return {left, top, mt.b, mt.b};
}

QRect TCalendar97::cancelBoxRect() const {
    const Metrics& mt = m_metrics;
    return {width() - mt.m - mt.b, height() - mt.m - mt.b, mt.b, mt.b};
}

QRect TCalendar97::titleRect() const {
    const Metrics& mt = m_metrics;
    return {mt.m + 2 * mt.b, mt.m, width() - 2 * mt.m - 4 * mt.b, mt.r};
}

QString TCalendar97::title() const {
    return m_monthNames->name(m_month) + u' ' + QString::number(m_year);
}

int TCalendar97::cellAt(const QPoint& pos) const {
    for (int cell = 1; cell <= cellCount; ++cell) {
        if (cellRect(cell).contains(pos))
            return cell;
    }
    return 0;
}

bool TCalendar97::inCancelCorner(const QPoint& pos) const {
    return cancelBoxRect().contains(pos);
}

void TCalendar97::updateCell(int cell) {
    if (cell > 0)
        update(cellRect(cell));
}

void TCalendar97::setHover(int cell) {
    if (cell == m_hover)
        return;
    updateCell(m_hover);
    m_hover = cell;
    updateCell(m_hover);
}

bool TCalendar97::event(QEvent* e) {
    // The keys the calendar works with are its own, even inside a dialog that
    // binds them to shortcuts.
    if (e->type() == QEvent::ShortcutOverride) {
        auto* key = static_cast<QKeyEvent*>(e);
        switch (key->key()) {
        case Qt::Key_Left:
        case Qt::Key_Right:
        case Qt::Key_Up:
        case Qt::Key_Down:
        case Qt::Key_PageUp:
        case Qt::Key_PageDown:
        case Qt::Key_Home:
        case Qt::Key_End:
        case Qt::Key_Return:
        case Qt::Key_Enter:
        case Qt::Key_Escape:
            if (key->modifiers() == Qt::NoModifier || key->modifiers() == Qt::KeypadModifier) {
                e->accept();
                return true;
            }
            break;
        default:
            break;
        }
    }
    return QWidget::event(e);
}

void TCalendar97::keyPressEvent(QKeyEvent* e) {
    switch (e->key()) {
    case Qt::Key_Left:
        moveBy(-1);
        break;
    case Qt::Key_Right:
        moveBy(1);
        break;
    case Qt::Key_Up:
        moveBy(-7);
        break;
    case Qt::Key_Down:
        moveBy(7);
        break;
    case Qt::Key_PageUp:
        navigate(NavButton::MonthBack);
        break;
    case Qt::Key_PageDown:
        navigate(NavButton::MonthForward);
        break;
    case Qt::Key_End:
        navigate(NavButton::YearBack);
        break;
    case Qt::Key_Home:
        navigate(NavButton::YearForward);
        break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        Q_EMIT keyEnter();
        break;
    case Qt::Key_Escape:
        Q_EMIT keyCancel();
        break;
    default:
        QWidget::keyPressEvent(e);
        return;
    }
    e->accept();
}

void TCalendar97::mousePressEvent(QMouseEvent* e) {
    if (e->button() != Qt::LeftButton) {
        QWidget::mousePressEvent(e);
        return;
    }
    const QPoint pos = e->position().toPoint();
    setHover(0);
    // The buttons act when the mouse button goes down.
    for (NavButton b : {NavButton::YearBack, NavButton::MonthBack, NavButton::MonthForward,
                        NavButton::YearForward}) {
        if (buttonRect(b).contains(pos)) {
            navigate(b);
            return;
        }
    }
    if (inCancelCorner(pos)) {
        Q_EMIT keyCancel();
        return;
    }
    const int cell = cellAt(pos);
    if (cellDay(cell) > 0) {
        m_mouseOnDay = true;
        moveToCell(cell);
    }
}

void TCalendar97::mouseMoveEvent(QMouseEvent* e) {
    const int cell = cellAt(e->position().toPoint());
    if (e->buttons() & Qt::LeftButton) {
        if (m_mouseOnDay && cellDay(cell) > 0)
            moveToCell(cell);
        return;
    }
    setHover(cellDay(cell) > 0 ? cell : 0);
}

// A date click needs the press to have been on a day too: a press on a title
// button dragged onto a day picks nothing.
void TCalendar97::mouseReleaseEvent(QMouseEvent* e) {
    if (e->button() != Qt::LeftButton) {
        QWidget::mouseReleaseEvent(e);
        return;
    }
    const bool pressedOnDay = m_mouseOnDay;
    m_mouseOnDay = false;
    if (pressedOnDay && !hasFocus())
        setFocus(Qt::MouseFocusReason);
    const int cell = cellAt(e->position().toPoint());
    if (pressedOnDay && cellDay(cell) > 0) {
        moveToCell(cell);
        Q_EMIT dateClick();
    }
    setHover(cellDay(cell) > 0 ? cell : 0);
    Q_EMIT mouseUp();
}

void TCalendar97::leaveEvent(QEvent* e) {
    setHover(0);
    QWidget::leaveEvent(e);
}

void TCalendar97::focusInEvent(QFocusEvent* e) {
    updateCell(m_selected);
    QWidget::focusInEvent(e);
}

void TCalendar97::focusOutEvent(QFocusEvent* e) {
    updateCell(m_selected);
    QWidget::focusOutEvent(e);
    Q_EMIT killFocus();
}

void TCalendar97::changeEvent(QEvent* e) {
    if (e->type() == QEvent::FontChange)
        updateMetrics();
    if (e->type() == QEvent::EnabledChange)
        update();
    QWidget::changeEvent(e);
}

void TCalendar97::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const QPalette& pal = palette();
    p.fillRect(rect(), pal.color(QPalette::Button));
    qDrawShadePanel(&p, rect(), pal, false, 1, nullptr);
    const Metrics& mt = m_metrics;

    for (NavButton b : {NavButton::YearBack, NavButton::MonthBack, NavButton::MonthForward,
                        NavButton::YearForward})
        drawButton(p, b);

    QFont bold = font();
    bold.setBold(true);
    p.setFont(bold);
    p.setPen(disabledOr(this, m_colors->colorTitle()));
    p.drawText(titleRect(), Qt::AlignCenter, title());

    p.setFont(font());
    p.setPen(disabledOr(this, pal.color(QPalette::ButtonText)));
    for (int column = 0; column < 7; ++column) {
        const QRect r(2 * mt.m + column * 3 * mt.u, mt.m + mt.r, 3 * mt.u, mt.r);
        p.drawText(r, Qt::AlignCenter, m_dayNames->name(weekdayOfColumn(column)));
    }
    const int lineY = mt.m + 2 * mt.r - 2;
    qDrawShadeLine(&p, mt.m, lineY, width() - mt.m, lineY, pal, true, 1, 0);

    for (int cell = 1; cell <= cellCount; ++cell)
        drawCell(p, cell);
    if (m_showCancelBox)
        drawCancelBox(p);
}

void TCalendar97::drawButton(QPainter& p, NavButton button) const {
    const QRect r = buttonRect(button);
    qDrawShadePanel(&p, r, palette(), false, 1, nullptr);
    const bool back = button == NavButton::YearBack || button == NavButton::MonthBack;
    const bool year = button == NavButton::YearBack || button == NavButton::YearForward;
    const int h = std::max(3, r.height() / 4); // half the triangle's height
    const int w = h;                           // its width
    const int total = year ? 2 * w : w;
    const int x0 = r.center().x() - total / 2 + (back ? 0 : 0);
    const int cy = r.center().y();
    p.setPen(Qt::NoPen);
    p.setBrush(disabledOr(this, m_colors->colorArrow()));
    for (int i = 0; i < (year ? 2 : 1); ++i) {
        const int x = x0 + i * w;
        QPolygon tri;
        if (back)
            tri << QPoint(x + w, cy - h) << QPoint(x + w, cy + h) << QPoint(x, cy);
        else
            tri << QPoint(x, cy - h) << QPoint(x, cy + h) << QPoint(x + w, cy);
        p.drawPolygon(tri);
    }
    p.setBrush(Qt::NoBrush);
}

void TCalendar97::drawCell(QPainter& p, int cell) const {
    const int day = cellDay(cell);
    if (day == 0)
        return;
    const QRect r = cellRect(cell);
    const int weekday = weekdayOfColumn((cell - 1) % 7);
    // No date of this program is ever marked, so ColorValid is never chosen.
    const QColor colour = weekday >= 6 ? m_colors->colorWeekEnd() : m_colors->colorDates();
    QFont f = font();
    if (cell == m_selected) {
        f.setBold(true);
        qDrawShadePanel(&p, r, palette(), true, 1, nullptr);
        if (hasFocus() && m_tabStop) {
            p.setPen(QPen(palette().color(QPalette::ButtonText), 1, Qt::DotLine));
            p.drawRect(r.adjusted(2, 2, -3, -3));
        }
    } else if (cell == m_hover && !m_mouseOnDay) {
        qDrawShadePanel(&p, r, palette(), false, 1, nullptr);
    }
    p.setFont(f);
    p.setPen(disabledOr(this, colour));
    p.drawText(r, Qt::AlignCenter, QString::number(day));
}

void TCalendar97::drawCancelBox(QPainter& p) const {
    const QRect r = cancelBoxRect();
    qDrawShadePanel(&p, r, palette(), false, 1, nullptr);
    const QRect cross =
        r.adjusted(r.width() / 4, r.height() / 4, -r.width() / 4 - 1, -r.height() / 4 - 1);
    p.setPen(QPen(disabledOr(this, QColor(128, 0, 0)), 2));
    p.drawLine(cross.topLeft(), cross.bottomRight());
    p.drawLine(cross.topRight(), cross.bottomLeft());
}
