#include "widgets/framework/DropDownButton.h"

#include <QPainter>
#include <QPolygon>
#include <QStyleOptionToolButton>
#include <QStylePainter>

DropDownButton::DropDownButton(QWidget* parent)
    : QToolButton(parent) {
    setAutoRaise(true);
    setToolButtonStyle(Qt::ToolButtonIconOnly);
    setFocusPolicy(Qt::TabFocus);
}

void DropDownButton::setDropDownMark(bool on) {
    m_mark = on;
    updateGeometry();
    update();
}

QSize DropDownButton::sizeHint() const {
    QSize size = QToolButton::sizeHint();
    if (m_mark)
        size.rwidth() += MarkWidth;
    return size;
}

void DropDownButton::paintEvent(QPaintEvent*) {
    QStylePainter p(this);
    QStyleOptionToolButton option;
    initStyleOption(&option);
    // The frame spans the whole button; the icon keeps to the left of the mark.
    p.drawPrimitive(QStyle::PE_PanelButtonTool, option);
    QStyleOptionToolButton label = option;
    if (m_mark)
        label.rect.setRight(label.rect.right() - MarkWidth);
    label.state &= ~(QStyle::State_Raised | QStyle::State_Sunken);
    p.drawControl(QStyle::CE_ToolButtonLabel, label);
    if (!m_mark)
        return;
    const QRect area(option.rect.right() - MarkWidth, option.rect.top(), MarkWidth,
                     option.rect.height());
    const QPoint c = area.center();
    const QPolygon mark(
        {QPoint(c.x() - 3, c.y() - 1), QPoint(c.x() + 3, c.y() - 1), QPoint(c.x(), c.y() + 2)});
    p.setPen(Qt::NoPen);
    p.setBrush(isEnabled() ? palette().color(QPalette::ButtonText)
                           : palette().color(QPalette::Disabled, QPalette::ButtonText));
    p.drawPolygon(mark);
}
