#include "reports/engine/output/EmfPageTarget.h"

#include "platform/Clock.h"
#include "reports/engine/qrp/QrpPageStream.h"

#include <cmath>

namespace {
QPoint rounded(const QPointF& p) {
    return QPoint(int(std::lround(p.x())), int(std::lround(p.y())));
}
} // namespace

EmfPageTarget::EmfPageTarget(QrpPageStream& stream, double dpi)
    : m_stream(stream)
    , m_dpi(dpi) {}

QRect EmfPageTarget::pixelsOf(const QRectF& rect) {
    const QRectF r = rect.normalized();
    const int left = int(std::floor(r.left() + 1e-6));
    const int top = int(std::floor(r.top() + 1e-6));
    const int right = std::max(left, int(std::ceil(r.right() - 1e-6)) - 1);
    const int bottom = std::max(top, int(std::ceil(r.bottom() - 1e-6)) - 1);
    return QRect(QPoint(left, top), QPoint(right, bottom));
}

void EmfPageTarget::endRun(bool complete) {
    if (m_writer.isRecording())
        m_writer.endPage(); // a page cut short by an error is not kept
    if (complete)
        m_stream.finish(Clock::now());
}

void EmfPageTarget::beginPage(const PageFormat& format) {
    const QSize size(int(std::lround(format.sizePixels.width())),
                     int(std::lround(format.sizePixels.height())));
    m_writer.beginPage(size, m_dpi);
}

void EmfPageTarget::endPage() {
    m_stream.addPage(m_writer.endPage());
    if (m_pageAdded)
        m_pageAdded(m_stream.pageCount());
}

void EmfPageTarget::drawText(const TextRun& text) {
    Qt::Alignment horizontal = Qt::AlignLeft;
    if (text.alignment & Qt::AlignRight)
        horizontal = Qt::AlignRight;
    else if (text.alignment & Qt::AlignHCenter)
        horizontal = Qt::AlignHCenter;
    const QPoint baseline = rounded(QPointF(text.origin.x(), text.origin.y() + text.ascent));
    const bool clipped = !text.clip.isEmpty();
    if (clipped)
        m_writer.pushClip(pixelsOf(text.clip));
    m_writer.text(baseline, text.text, text.font, text.colour, horizontal | Qt::AlignBaseline);
    if (clipped)
        m_writer.popClip();
}

void EmfPageTarget::drawLine(const QPointF& from, const QPointF& to, const QPen& pen) {
    m_writer.line(rounded(from), rounded(to), pen);
}

void EmfPageTarget::drawRect(const QRectF& rect, const QPen& pen, const QBrush& brush) {
    m_writer.rect(pixelsOf(rect), pen, brush);
}

void EmfPageTarget::drawEllipse(const QRectF& rect, const QPen& pen, const QBrush& brush) {
    m_writer.ellipse(pixelsOf(rect), pen, brush);
}
