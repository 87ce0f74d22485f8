#include "reports/engine/RecordingTarget.h"

RecordingTarget::RecordingTarget(double dpi)
    : m_dpi(dpi) {}

void RecordingTarget::beginRun(const ReportSettings& settings) {
    m_pages.clear();
    m_complete = false;
    m_settings = settings;
    ++m_runs;
}

void RecordingTarget::endRun(bool complete) {
    m_complete = complete;
}

void RecordingTarget::beginPage(const PageFormat& format) {
    Q_ASSERT(!m_pageOpen);
    m_pages.append(RecordedPage{format, {}, {}, {}});
    m_pageOpen = true;
}

void RecordingTarget::endPage() {
    Q_ASSERT(m_pageOpen);
    m_pageOpen = false;
}

RecordedPage& RecordingTarget::open() {
    Q_ASSERT(m_pageOpen);
    return m_pages.last();
}

void RecordingTarget::drawText(const TextRun& text) {
    open().texts.append(text);
}

void RecordingTarget::drawLine(const QPointF& from, const QPointF& to, const QPen& pen) {
    open().lines.append({from, to, pen});
}

void RecordingTarget::drawRect(const QRectF& rect, const QPen&, const QBrush&) {
    open().shapes.append({rect, false});
}

void RecordingTarget::drawEllipse(const QRectF& rect, const QPen&, const QBrush&) {
    open().shapes.append({rect, true});
}

QStringList RecordingTarget::texts(int number) const {
    QStringList out;
    if (number < 1 || number > m_pages.size())
        return out;
    for (const TextRun& t : m_pages.at(number - 1).texts)
        out << t.text;
    return out;
}
