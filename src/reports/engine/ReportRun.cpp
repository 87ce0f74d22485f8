#include "reports/engine/ReportRun.h"

#include "platform/OdologError.h"
#include "reports/engine/ReportFont.h"
#include "reports/engine/ReportUnits.h"
#include "reports/engine/RunControl.h"
#include "reports/engine/TQRChildBand.h"
#include "reports/engine/TQRExpr.h"
#include "reports/engine/TQRShape.h"
#include "reports/engine/TQRSubDetail.h"

#include <cmath>

using namespace ReportUnits;

namespace {

// Exactly the same bounds (QRectF's own comparison allows a little).
bool sameBounds(const QRectF& a, const QRectF& b) {
    return a.left() == b.left() && a.top() == b.top() && a.width() == b.width() &&
           a.height() == b.height();
}

} // namespace

ReportRun::ReportRun(TQRReport& report, PageTarget& target, RunControl* control)
    : m_report(report)
    , m_target(target)
    , m_control(control)
    , m_metrics(target.dpi()) {}

ReportRun::~ReportRun() = default;

bool ReportRun::isPageBand(const TQRBand& band) const {
    return band.bandType() == BandType::PageHeader || band.bandType() == BandType::PageFooter;
}

double ReportRun::footerHeight() const {
    return m_pageFooter != nullptr && m_pageFooter->isEnabled() ? m_pageFooter->heightTenthsMm()
                                                                : 0.0;
}

// Where bands other than the page footer must end.
double ReportRun::pageBottom() const {
    return m_sheetLength - m_bottom - footerHeight();
}

void ReportRun::prepare() {
    const PageSetup& page = m_report.page();
    m_sheetWidth = fromMm(page.sheetWidthMm());
    m_sheetLength = fromMm(page.sheetLengthMm());
    m_top = fromMm(page.topMarginMm);
    m_bottom = fromMm(page.bottomMarginMm);
    m_left = fromMm(page.leftMarginMm);
    // one column: the bands span the printable width
    m_bandWidth = m_sheetWidth - m_left - fromMm(page.rightMarginMm);
    m_format.dpi = m_metrics.dpi();
    m_format.sizeMm = QSizeF(page.sheetWidthMm(), page.sheetLengthMm());
    m_format.sizePixels = QSizeF(px(m_sheetWidth), px(m_sheetLength));

    for (const auto& band : m_report.bands()) {
        TQRBand* b = band.get();
        auto first = [b](TQRBand*& slot) {
            if (slot == nullptr)
                slot = b;
        };
        switch (b->bandType()) {
        case BandType::Title:
            first(m_title);
            break;
        case BandType::PageHeader:
            first(m_pageHeader);
            break;
        case BandType::PageFooter:
            first(m_pageFooter);
            break;
        case BandType::Detail:
            first(m_detail);
            break;
        case BandType::Summary:
            first(m_summary);
            break;
        case BandType::SubDetail:
            if (auto* sub = dynamic_cast<TQRSubDetail*>(b))
                m_subDetails.push_back(sub);
            break;
        case BandType::GroupHeader:
        case BandType::GroupFooter:
        case BandType::ColumnHeader:
        case BandType::Overlay:
        case BandType::Child:
            break; // printed only through their owners, or not at all
        }
        for (const auto& item : b->items()) {
            item->beginRun();
            auto* expr = dynamic_cast<TQRExpr*>(item.get());
            if (expr == nullptr)
                continue;
            if (!expr->parsed())
                throw EngineError(QStringLiteral("%1: '%2' is not a valid expression")
                                      .arg(expr->name(), expr->expression()));
            expr->reset();
            if (expr->isAggregate())
                m_aggregates[expr->master()].push_back(expr);
        }
    }
    m_context = PrintContext{};
    m_context.reportTitle = m_report.reportTitle();
    m_context.queries = &m_report.queries();
    m_report.m_pageNumber = 0;
    m_report.m_detailNumber = 0;
}

TQRReport::RunResult ReportRun::execute() {
    ReportFont::ensureArial();
    prepare();
    m_target.beginRun(m_report.settings());
    try {
        startPage();
        body();
        finishPage(true);
    } catch (const Cancelled&) {
        if (m_pageOpen)
            m_target.endPage();
        m_target.endRun(false);
        return TQRReport::RunResult::Cancelled;
    } catch (const OdologError&) {
        if (m_pageOpen)
            m_target.endPage();
        m_target.endRun(false);
        throw;
    } catch (const std::exception& e) {
        if (m_pageOpen)
            m_target.endPage();
        m_target.endRun(false);
        throw EngineError(QString::fromLocal8Bit(e.what()));
    }
    m_target.endRun(true);
    return TQRReport::RunResult::Completed;
}

void ReportRun::body() {
    ReportRows* rows = m_report.dataSet();
    bool hasRows = true; // a report without a data set prints its detail once
    m_context.detailCount = 1;
    if (rows != nullptr) {
        rows->first();
        hasRows = !rows->atEnd();
        m_context.detailCount = rows->recordCount();
    }
    if (!hasRows) {
        if (!m_report.printIfEmpty())
            return;
        printBand(m_title);
        detailRow();
        printBand(m_summary);
        return;
    }
    printBand(m_title);
    do {
        checkInput();
        m_report.m_detailNumber = ++m_context.detailNumber;
        addAggregates(nullptr);
        detailRow();
        if (rows != nullptr)
            rows->next();
        reportProgress();
    } while (rows != nullptr && !rows->atEnd());
    printBand(m_summary);
}

void ReportRun::detailRow() {
    runSubDetails(nullptr, true);
    printBand(m_detail);
    runSubDetails(nullptr, false);
}

void ReportRun::runSubDetails(const TQRSubDetail* master, bool before) {
    for (TQRSubDetail* sub : m_subDetails) {
        if (sub->master() == master && sub->printBefore() == before)
            subDetailLoop(*sub);
    }
}

void ReportRun::subDetailLoop(TQRSubDetail& band) {
    ReportRows* rows = band.dataSet();
    if (rows == nullptr || !band.isEnabled())
        return;
    rows->first();
    if (rows->atEnd()) {
        if (!band.printIfEmpty())
            return;
        printBand(&band);
    }
    while (!rows->atEnd()) {
        checkInput();
        addAggregates(&band);
        runSubDetails(&band, true);
        printBand(&band);
        runSubDetails(&band, false);
        rows->next();
    }
    printBand(band.footerBand());
}

void ReportRun::checkInput() {
    if (m_control == nullptr)
        return;
    if (m_control->processPendingInput)
        m_control->processPendingInput();
    if (m_control->isCancelled())
        throw Cancelled{};
}

void ReportRun::reportProgress() {
    if (m_control == nullptr || !m_control->onProgress)
        return;
    const int count = std::max(1, m_context.detailCount);
    m_control->onProgress(std::min(100, int(qint64(m_context.detailNumber) * 100 / count)));
}

void ReportRun::addAggregates(const TQRSubDetail* master) {
    const auto it = m_aggregates.find(master);
    if (it == m_aggregates.end())
        return;
    for (TQRExpr* expr : it->second)
        expr->addRow(m_report.queries());
}

void ReportRun::startPage() {
    if (m_report.m_pageNumber >= 1 && m_pageOpen)
        finishPage(false);
    m_report.m_pageNumber = ++m_context.pageNumber;
    m_target.beginPage(m_format);
    m_pageOpen = true;
    m_y = m_top;
    m_bandsOnPage = 0;
    if (m_pageHeader == nullptr || !m_pageHeader->isEnabled())
        return;
    if (m_context.pageNumber == 1 && !m_report.firstPageHeader())
        return;
    bool print = true;
    if (m_pageHeader->beforePrint())
        m_pageHeader->beforePrint()(*m_pageHeader, print);
    if (!print)
        return;
    const double height = layout(*m_pageHeader);
    printAt(*m_pageHeader, m_y, pageBottom());
    m_y += height;
}

void ReportRun::finishPage(bool last) {
    if (!m_pageOpen)
        return;
    if (m_pageFooter != nullptr && m_pageFooter->isEnabled() &&
        (!last || m_report.lastPageFooter())) {
        bool print = true;
        if (m_pageFooter->beforePrint())
            m_pageFooter->beforePrint()(*m_pageFooter, print);
        if (print) {
            layout(*m_pageFooter);
            printAt(*m_pageFooter, m_sheetLength - m_bottom - footerHeight(),
                    m_sheetLength - m_bottom);
        }
    }
    m_target.endPage();
    m_pageOpen = false;
}

void ReportRun::newPage() {
    finishPage(false);
    startPage();
}

void ReportRun::printBand(TQRBand* band) {
    if (band == nullptr || !band->isEnabled())
        return;
    bool print = true;
    if (band->beforePrint())
        band->beforePrint()(*band, print);
    if (!print)
        return;
    const bool ignoresForce = band->bandType() == BandType::Title || isPageBand(*band);
    if (band->forceNewPage() && !ignoresForce) {
        if (m_context.pageNumber == 1 && !m_forcedOnFirstPage)
            m_forcedOnFirstPage = true;
        else
            newPage();
    }
    double height = layout(*band);
    // a band that does not fit moves to the next page, unless the page holds
    // nothing but its header: then it prints here, clipped
    if (height > pageBottom() - m_y && m_bandsOnPage > 0) {
        newPage();
        height = layout(*band);
    }
    printAt(*band, m_y, pageBottom());
    m_y += height;
    ++m_bandsOnPage;
    if (band->childBand() != nullptr && band->childBand() != band)
        printBand(band->childBand());
}

double ReportRun::layout(TQRBand& band) {
    m_placedCount = 0;
    double height = band.heightTenthsMm();
    for (const auto& owned : band.items()) {
        TQRPrintable* item = owned.get();
        if (!item->isEnabled() || item->isShape())
            continue;
        if (m_placedCount == m_placed.size())
            m_placed.emplace_back();
        Placed& p = m_placed[m_placedCount++];
        p.item = item;
        p.font = nullptr;
        p.lines.clear();
        p.oneLine = false;
        const QRectF& bounds = item->boundsTenthsMm();
        if (!sameBounds(bounds, p.boundsSeen)) {
            p.boundsSeen = bounds;
            p.boxPx = itemBoxPx(*item, 0.0, px(bounds.height()));
        }
        p.heightPx = p.boxPx.height();
        QString& text = p.text; // written over, its memory used again
        item->printTextInto(m_context, text);
        if (!text.isEmpty()) {
            if (p.fontSeen == nullptr || p.fontIdSeen != item->fontId()) {
                p.fontSeen = &m_metrics.font(item->font(), item->fontId());
                p.fontIdSeen = item->fontId();
            }
            p.font = p.fontSeen;
            const double spacing = std::max(1.0, p.font->lineSpacing);
            // the lines that fit, needed only for a text of more than one line
            auto maxLines = [&] {
                if (item->autoStretch())
                    return qsizetype(-1);
                return std::max<qsizetype>(1, qsizetype(std::floor(p.heightPx / spacing + 1e-6)));
            };
            const bool wraps = item->wordWrap() && !item->autoSize();
            const double widthPx = wraps ? p.boxPx.width() : 0.0;
            // most texts are a single line: kept as they are, without a list
            if (wraps ? m_metrics.wrapsToItself(*p.font, text, widthPx) : !text.contains(u'\n')) {
                p.oneLine = true;
            } else if (wraps) {
                p.lines = m_metrics.wrap(*p.font, text, widthPx, maxLines());
            } else {
                p.lines = TextMetrics::paragraphs(text, maxLines());
            }
            if (item->autoStretch()) {
                const double lineCount = p.oneLine ? 1.0 : double(p.lines.size());
                p.heightPx = std::max(p.heightPx, lineCount * spacing);
                height = std::max(height, item->boundsTenthsMm().top() +
                                              fromDevice(p.heightPx, m_metrics.dpi()));
            }
        }
    }
    return height;
}

void ReportRun::printAt(TQRBand& band, double top, double limit) {
    const double topPx = px(top);
    const double limitPx = px(limit);
    for (const auto& owned : band.items()) {
        if (owned->isShape() && owned->isEnabled())
            drawShape(static_cast<const TQRShape&>(*owned), topPx, limitPx);
    }
    for (size_t i = 0; i < m_placedCount; ++i)
        drawText(m_placed[i], topPx, limitPx);
    for (const auto& owned : band.items()) {
        if (owned->isEnabled())
            owned->afterPrint();
    }
}

QRectF ReportRun::itemBoxPx(const TQRPrintable& item, double bandTopPx, double heightPx) const {
    const QRectF& b = item.boundsTenthsMm();
    return QRectF(px(m_left + b.left()), bandTopPx + px(b.top()), px(b.width()), heightPx);
}

void ReportRun::drawText(Placed& p, double bandTopPx, double limitPx) {
    const TQRPrintable& item = *p.item;
    QRectF box(p.boxPx.left(), bandTopPx + p.boxPx.top(), p.boxPx.width(), p.heightPx);
    const Qt::Alignment a = item.alignment();
    const bool right = a & Qt::AlignRight;
    const bool centre = a & Qt::AlignHCenter;
    double x;
    if (item.alignToBand()) {
        const double bandLeft = px(m_left);
        const double bandRight = px(m_left + m_bandWidth);
        x = right ? bandRight : centre ? (bandLeft + bandRight) / 2 : bandLeft;
        box.moveLeft(right ? x - box.width() : centre ? x - box.width() / 2 : x);
    } else {
        x = right ? box.right() : centre ? box.center().x() : box.left();
    }
    QRectF clip = box;
    if (item.autoSize()) { // the width follows the text
        clip.setLeft(0.0);
        clip.setRight(m_format.sizePixels.width());
    }
    clip.setBottom(std::min(clip.bottom(), limitPx));
    if (clip.height() <= 0)
        return;
    static const QColor white(Qt::white);
    if (item.colour() != white && item.colour().alpha() > 0)
        m_target.drawRect(box.intersected(clip), Qt::NoPen, QBrush(item.colour()));
    if (p.font == nullptr)
        return;
    const double spacing = p.font->lineSpacing;
    const qsizetype count = p.oneLine ? 1 : p.lines.size();
    for (qsizetype i = 0; i < count; ++i) {
        const double lineTop = box.top() + double(i) * spacing;
        if (lineTop >= clip.bottom())
            break;
        QString& line = p.oneLine ? p.text : p.lines[i];
        if (line.isEmpty())
            continue;
        TextRun& run = m_run;
        // lent to the run and taken back, without touching its reference count
        run.text.swap(line);
        run.origin = QPointF(x, lineTop);
        run.alignment = right ? Qt::AlignRight : centre ? Qt::AlignHCenter : Qt::AlignLeft;
        run.ascent = p.font->ascent;
        if (m_runFontId != item.fontId()) { // the id changes whenever the font does
            run.font = item.font();
            m_runFontId = item.fontId();
        }
        run.colour = item.fontColour();
        run.clip = clip;
        m_target.drawText(run);
        line.swap(run.text);
    }
}

void ReportRun::drawShape(const TQRShape& shape, double bandTopPx, double limitPx) {
    const QRectF box = itemBoxPx(shape, bandTopPx, px(shape.boundsTenthsMm().height()));
    if (box.top() >= limitPx)
        return;
    const QPen& pen = shape.pen();
    const double midX = box.center().x();
    const double midY = box.center().y();
    switch (shape.shape()) {
    case ShapeKind::HorizontalLine:
        m_target.drawLine({box.left(), midY}, {box.right(), midY}, pen);
        break;
    case ShapeKind::VerticalLine:
        m_target.drawLine({midX, box.top()}, {midX, std::min(box.bottom(), limitPx)}, pen);
        break;
    case ShapeKind::TopAndBottomLines:
        m_target.drawLine(box.topLeft(), box.topRight(), pen);
        if (box.bottom() <= limitPx)
            m_target.drawLine(box.bottomLeft(), box.bottomRight(), pen);
        break;
    case ShapeKind::RightAndLeftLines: {
        const double bottom = std::min(box.bottom(), limitPx);
        m_target.drawLine(box.topLeft(), {box.left(), bottom}, pen);
        m_target.drawLine(box.topRight(), {box.right(), bottom}, pen);
        break;
    }
    case ShapeKind::Rectangle:
        m_target.drawRect(box, pen, shape.brush());
        break;
    case ShapeKind::Circle:
        m_target.drawEllipse(box, pen, shape.brush());
        break;
    }
}
