#include "widgets/framework/Gauge.h"

#include <algorithm>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFrame>

Gauge::Gauge(QWidget* parent)
    : QWidget(parent) {
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void Gauge::setRange(int minValue, int maxValue) {
    Q_ASSERT(minValue <= maxValue);
    m_min = minValue;
    m_max = maxValue;
    setProgress(m_progress);
    update();
}

void Gauge::setProgress(int value) {
    const int clamped = std::clamp(value, m_min, m_max);
    if (clamped == m_progress)
        return;
    const int shownBefore = percentDone();
    m_progress = clamped;
    if (percentDone() != shownBefore)
        update();
    Q_EMIT progressChanged(m_progress);
}

int Gauge::percentDone() const {
    if (m_max == m_min)
        return 0;
    return int(qint64(m_progress - m_min) * 100 / (m_max - m_min));
}

void Gauge::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const QRect all = rect();
    p.fillRect(all, Qt::white);

    QStyleOptionFrame frame;
    frame.initFrom(this);
    frame.lineWidth = 1;
    frame.state |= QStyle::State_Sunken;
    style()->drawPrimitive(QStyle::PE_Frame, &frame, &p, this);

    const QRect inside = all.adjusted(2, 2, -2, -2);
    const int filled = inside.width() * percentDone() / 100;
    const QRect bar(inside.left(), inside.top(), filled, inside.height());
    const QColor barColour(0, 0, 128);
    p.fillRect(bar, barColour);

    // The text is black over the white part and white over the bar.
    const QString text = QStringLiteral("%1%").arg(percentDone());
    p.setClipRect(inside);
    p.setPen(Qt::black);
    p.drawText(inside, Qt::AlignCenter, text);
    p.setClipRect(bar);
    p.setPen(Qt::white);
    p.drawText(inside, Qt::AlignCenter, text);
}
