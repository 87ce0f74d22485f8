#include "reports/engine/ui/PrinterPageTarget.h"

#include "platform/OdologError.h"

#include <QFontMetricsF>
#include <QPageSize>
#include <QPrinter>

PrinterPageTarget::PrinterPageTarget(QPrinter& printer)
    : m_printer(printer)
    , m_dpi(printer.resolution()) {}

PrinterPageTarget::~PrinterPageTarget() {
    if (m_painter.isActive()) {
        m_printer.abort();
        m_painter.end();
    }
}

double PrinterPageTarget::dpi() const {
    return m_dpi;
}

void PrinterPageTarget::apply(QPrinter& printer, const ReportSettings& settings) {
    // Only a real queue takes a name; a printer writing a file keeps its format.
    if (printer.outputFormat() == QPrinter::NativeFormat && !settings.printer.printer.isEmpty())
        printer.setPrinterName(settings.printer.printer);
    const PageSetup& page = settings.page;
    const QSizeF portrait(std::min(page.sheetWidthMm(), page.sheetLengthMm()),
                          std::max(page.sheetWidthMm(), page.sheetLengthMm()));
    printer.setPageSize(QPageSize(portrait, QPageSize::Millimeter));
    printer.setPageOrientation(page.orientation == Orientation::Landscape ? QPageLayout::Landscape
                                                                          : QPageLayout::Portrait);
    printer.setFullPage(true); // the run's positions are measured from the sheet's corner
    printer.setCopyCount(std::max(1, settings.printer.copies));
    printer.setDocName(settings.title);
}

void PrinterPageTarget::beginRun(const ReportSettings& settings) {
    apply(m_printer, settings);
    m_dpi = m_printer.resolution();
    m_first = settings.printer.firstPage;
    m_last = settings.printer.lastPage;
    m_page = 0;
    m_printed = 0;
}

bool PrinterPageTarget::inRange(int page) const {
    if (m_first <= 0 && m_last <= 0)
        return true;
    return page >= std::max(1, m_first) && (m_last <= 0 || page <= m_last);
}

void PrinterPageTarget::endRun(bool complete) {
    m_active = false;
    if (!m_painter.isActive())
        return;
    if (!complete)
        m_printer.abort();
    m_painter.end();
}

void PrinterPageTarget::beginPage(const PageFormat& format) {
    (void)format;
    ++m_page;
    m_active = inRange(m_page);
    if (!m_active)
        return;
    if (!m_painter.isActive()) {
        if (!m_painter.begin(&m_printer))
            throw EngineError(
                QStringLiteral("The printer %1 cannot be used").arg(m_printer.printerName()));
    } else if (!m_printer.newPage()) {
        throw EngineError(
            QStringLiteral("The printer %1 took no new page").arg(m_printer.printerName()));
    }
    ++m_printed;
    m_painter.setRenderHint(QPainter::Antialiasing, true);
}

void PrinterPageTarget::endPage() {
    m_active = false;
}

void PrinterPageTarget::drawText(const TextRun& text) {
    if (!m_active)
        return;
    m_painter.save();
    if (!text.clip.isEmpty())
        m_painter.setClipRect(text.clip);
    m_painter.setFont(text.font);
    m_painter.setPen(text.colour);
    double x = text.origin.x();
    if (text.alignment & (Qt::AlignRight | Qt::AlignHCenter)) {
        const double width = QFontMetricsF(text.font, &m_printer).horizontalAdvance(text.text);
        x -= (text.alignment & Qt::AlignRight) ? width : width / 2;
    }
    m_painter.drawText(QPointF(x, text.origin.y() + text.ascent), text.text);
    m_painter.restore();
}

void PrinterPageTarget::drawLine(const QPointF& from, const QPointF& to, const QPen& pen) {
    if (!m_active || pen.style() == Qt::NoPen)
        return;
    m_painter.setPen(pen);
    m_painter.drawLine(from, to);
}

void PrinterPageTarget::drawRect(const QRectF& rect, const QPen& pen, const QBrush& brush) {
    if (!m_active)
        return;
    m_painter.setPen(pen);
    m_painter.setBrush(brush);
    m_painter.drawRect(rect);
}

void PrinterPageTarget::drawEllipse(const QRectF& rect, const QPen& pen, const QBrush& brush) {
    if (!m_active)
        return;
    m_painter.setPen(pen);
    m_painter.setBrush(brush);
    m_painter.drawEllipse(rect);
}
