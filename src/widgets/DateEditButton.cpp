#include "widgets/DateEditButton.h"

#include <QCoreApplication>
#include <qdrawutil.h>
#include <QKeyEvent>
#include <QPainter>
#include <QStyleOptionButton>

DateEditButton::DateEditButton(Glyph glyph, const QString& name, QWidget* parent)
    : QAbstractButton(parent)
    , m_glyph(glyph) {
    setAccessibleName(name);
    setToolTip(name);
    setCursor(Qt::ArrowCursor);
}

void DateEditButton::setGlyph(Glyph glyph) {
    m_glyph = glyph;
    update();
}

void DateEditButton::setButtonStyle(TButtonStyle style) {
    m_style = style;
    update();
}

namespace {

bool isEnterKey(const QKeyEvent* e) {
    const Qt::KeyboardModifiers mods = e->modifiers() & ~Qt::KeypadModifier;
    return (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && mods == Qt::NoModifier;
}

bool isSpaceKey(const QKeyEvent* e) {
    return e->key() == Qt::Key_Space || e->key() == Qt::Key_Select;
}

} // namespace

// Tab and Shift+Tab never come here: QWidget moves the focus before. Space is
// the press and release of QAbstractButton (Esc while it is down lets go).
void DateEditButton::keyPressEvent(QKeyEvent* e) {
    if (isSpaceKey(e) || (isDown() && e->key() == Qt::Key_Escape)) {
        QAbstractButton::keyPressEvent(e);
        e->accept(); // a repeated Space too
        return;
    }
    if (isEnterKey(e)) {
        e->accept();
        if (!e->isAutoRepeat())
            click();
        return;
    }
    e->ignore();
    Q_EMIT otherKey(e);
    if (!e->isAccepted())
        passBeyondEdit(e);
}

void DateEditButton::keyReleaseEvent(QKeyEvent* e) {
    if (isSpaceKey(e)) {
        QAbstractButton::keyReleaseEvent(e);
        e->accept();
        return;
    }
    passBeyondEdit(e);
}

// A key event left unaccepted would go on to the parent, the edit, and type
// there. It goes to the edit's parent instead, and on up to the window from
// there (a dialog's Esc still closes the dialog).
void DateEditButton::passBeyondEdit(QKeyEvent* e) {
    QWidget* edit = parentWidget();
    QWidget* beyond = edit && !edit->isWindow() ? edit->parentWidget() : nullptr;
    if (beyond) {
        e->accept(); // as a key event starts out; a handler ignores what it does not take
        QCoreApplication::sendEvent(beyond, e);
    }
    e->accept();
}

void DateEditButton::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const bool down = isDown();
    if (m_glyph == Glyph::DropDown && m_style != TButtonStyle::bsWin31) {
        QStyleOptionButton opt;
        opt.initFrom(this);
        opt.state |= down ? QStyle::State_Sunken : QStyle::State_Raised;
        style()->drawControl(QStyle::CE_PushButtonBevel, &opt, &p, this);
        QStyleOption arrow;
        arrow.initFrom(this);
        arrow.rect = rect().adjusted(3, 3, -3, -3);
        style()->drawPrimitive(QStyle::PE_IndicatorArrowDown, &arrow, &p, this);
        return;
    }
    p.fillRect(rect(), palette().color(QPalette::Button));
    if (m_style == TButtonStyle::bsWin31) {
        // The old flat look: a black outline, the face pushed in when down.
        p.setPen(palette().color(QPalette::WindowText));
        p.drawRect(rect().adjusted(0, 0, -1, -1));
        if (!down)
            qDrawShadePanel(&p, rect().adjusted(1, 1, -1, -1), palette(), false, 1, nullptr);
    } else {
        qDrawWinButton(&p, rect(), palette(), down, nullptr);
    }
    if (hasFocus()) {
        p.setPen(QPen(palette().color(QPalette::ButtonText), 1, Qt::DotLine));
        p.drawRect(rect().adjusted(3, 3, -4, -4));
    }
    const QRect inner = rect().adjusted(4, 4, -4, -4).translated(down ? 1 : 0, down ? 1 : 0);
    drawGlyph(p, inner);
}

void DateEditButton::drawGlyph(QPainter& p, const QRect& r) const {
    const QColor ink = isEnabled() ? palette().color(QPalette::ButtonText)
                                   : palette().color(QPalette::Disabled, QPalette::ButtonText);
    p.setRenderHint(QPainter::Antialiasing, false);
    const int side = std::min(r.width(), r.height());
    const QRect sq(r.center().x() - side / 2, r.center().y() - side / 2, side, side);
    switch (m_glyph) {
    case Glyph::Clear:
        p.setPen(QPen(isEnabled() ? QColor(128, 0, 0) : ink, 2));
        p.drawLine(sq.topLeft(), sq.bottomRight());
        p.drawLine(sq.topRight(), sq.bottomLeft());
        break;
    case Glyph::Validate: {
        p.setPen(QPen(isEnabled() ? QColor(0, 128, 0) : ink, 2));
        const QPoint a(sq.left(), sq.center().y());
        const QPoint b(sq.left() + side / 3, sq.bottom());
        p.drawLine(a, b);
        p.drawLine(b, sq.topRight());
        break;
    }
    case Glyph::Calendar: {
        // A leaf of a calendar: a frame with a dark header and a grid of days.
        p.setPen(ink);
        p.setBrush(isEnabled() ? QColor(Qt::white) : palette().color(QPalette::Button));
        p.drawRect(sq.adjusted(0, 0, -1, -1));
        p.fillRect(QRect(sq.left(), sq.top(), sq.width(), std::max(2, side / 4)),
                   isEnabled() ? QColor(0, 0, 128) : ink);
        const int top = sq.top() + std::max(2, side / 4) + 1;
        for (int y = top + 1; y < sq.bottom() - 1; y += 2) {
            for (int x = sq.left() + 2; x < sq.right() - 1; x += 2)
                p.drawPoint(x, y);
        }
        p.setBrush(Qt::NoBrush);
        break;
    }
    case Glyph::DropDown: {
        p.setPen(Qt::NoPen);
        p.setBrush(ink);
        const int h = std::max(2, side / 4);
        const QPoint c = sq.center();
        const QPoint tri[3] = {QPoint(c.x() - 2 * h, c.y() - h), QPoint(c.x() + 2 * h, c.y() - h),
                               QPoint(c.x(), c.y() + h)};
        p.drawPolygon(tri, 3);
        p.setBrush(Qt::NoBrush);
        break;
    }
    }
}
