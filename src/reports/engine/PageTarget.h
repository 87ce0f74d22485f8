#pragma once

#include "reports/engine/ReportSettings.h"

#include <QBrush>
#include <QColor>
#include <QFont>
#include <QPen>
#include <QRectF>
#include <QSizeF>
#include <QString>

// A page as the target receives it: the whole sheet in device pixels.
struct PageFormat {
    QSizeF sizePixels;
    double dpi = 96.0;
    QSizeF sizeMm;
};

// One line of text. `origin` is where the text is anchored, in device pixels of
// the sheet: its x is the left edge, the centre or the right edge of the text as
// `alignment` says (Qt::AlignLeft, Qt::AlignHCenter, Qt::AlignRight), its y the
// top of the line; `ascent` gives the baseline for targets that draw there. The
// text is clipped to `clip` unless that is empty. `font` carries its size in
// points; the target scales it to its own resolution.
struct TextRun {
    QString text;
    QPointF origin;
    Qt::Alignment alignment = Qt::AlignLeft;
    double ascent = 0.0;
    QFont font;
    QColor colour = Qt::black;
    QRectF clip;
};

// Where a run draws its pages: the preview's page stream, a printer, a text
// file, or a recording kept by tests. Every drawing call falls between
// beginPage and endPage; coordinates are device pixels of the whole sheet.
class PageTarget {
public:
    virtual ~PageTarget() = default;

    // The resolution text is measured and positions are converted at.
    virtual double dpi() const = 0;

    // The report's page set-up and printer settings, before page 1; and the end
    // of the run (complete, or stopped by a cancel or an error).
    virtual void beginRun(const ReportSettings& settings) { (void)settings; }
    virtual void endRun(bool complete) { (void)complete; }

    virtual void beginPage(const PageFormat& format) = 0;
    virtual void endPage() = 0;

    virtual void drawText(const TextRun& text) = 0;
    virtual void drawLine(const QPointF& from, const QPointF& to, const QPen& pen) = 0;
    virtual void drawRect(const QRectF& rect, const QPen& pen, const QBrush& brush) = 0;
    virtual void drawEllipse(const QRectF& rect, const QPen& pen, const QBrush& brush) = 0;

    // True while a run draws onto this target; a second run is refused.
    bool inUse() const { return m_inUse; }

private:
    friend class TQRReport;
    bool m_inUse = false;
};
