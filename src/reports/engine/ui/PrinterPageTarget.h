#pragma once

#include "reports/engine/PageTarget.h"

#include <QPainter>

class QPrinter;

// Draws a run straight onto a printer with a QPainter at the printer's
// resolution. The report's page set-up (paper, orientation) and printer
// settings (copies, first and last page) are applied before page 1; pages
// outside the range are laid out but not printed. The job ends when the run
// completes and is aborted when it is cancelled or fails.
class PrinterPageTarget : public PageTarget {
public:
    explicit PrinterPageTarget(QPrinter& printer);
    ~PrinterPageTarget() override;

    double dpi() const override;
    void beginRun(const ReportSettings& settings) override;
    void endRun(bool complete) override;
    void beginPage(const PageFormat& format) override;
    void endPage() override;
    void drawText(const TextRun& text) override;
    void drawLine(const QPointF& from, const QPointF& to, const QPen& pen) override;
    void drawRect(const QRectF& rect, const QPen& pen, const QBrush& brush) override;
    void drawEllipse(const QRectF& rect, const QPen& pen, const QBrush& brush) override;

    int printedPages() const { return m_printed; }

    // Puts a report's paper, orientation, copies, printer and job name on a printer.
    static void apply(QPrinter& printer, const ReportSettings& settings);

private:
    bool inRange(int page) const;

    QPrinter& m_printer;
    QPainter m_painter;
    double m_dpi;
    int m_first = 0;
    int m_last = 0;
    int m_page = 0;
    int m_printed = 0;
    bool m_active = false;
};
