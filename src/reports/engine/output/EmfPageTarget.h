#pragma once

#include "emf/EmfWriter.h"
#include "reports/engine/PageTarget.h"

#include <functional>

class QrpPageStream;

// Records every page of a run as a metafile into a page stream; at the end of a
// complete run the stream is finished with the moment of completion. Text is
// anchored at its baseline (the line's top plus the ascent the run measured),
// so the drawing matches the run's own metrics; each text is clipped to its
// item's box.
class EmfPageTarget : public PageTarget {
public:
    explicit EmfPageTarget(QrpPageStream& stream, double dpi = 96.0);

    // Called after each page has been stored, with the number of pages stored.
    void setPageAdded(std::function<void(int pages)> handler) { m_pageAdded = std::move(handler); }

    double dpi() const override { return m_dpi; }
    void endRun(bool complete) override;
    void beginPage(const PageFormat& format) override;
    void endPage() override;
    void drawText(const TextRun& text) override;
    void drawLine(const QPointF& from, const QPointF& to, const QPen& pen) override;
    void drawRect(const QRectF& rect, const QPen& pen, const QBrush& brush) override;
    void drawEllipse(const QRectF& rect, const QPen& pen, const QBrush& brush) override;

    // The device pixels a rectangle of the run covers (left and top rounded down,
    // right and bottom up; inclusive as the writer takes it).
    static QRect pixelsOf(const QRectF& rect);

private:
    QrpPageStream& m_stream;
    double m_dpi;
    EmfWriter m_writer;
    std::function<void(int)> m_pageAdded;
};
