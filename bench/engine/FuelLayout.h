#pragma once

#include "reports/engine/PageTarget.h"

#include <algorithm>

class ReportRows;
class TQRReport;

// What the report benchmarks share: the all-vehicles fuel layout, a target
// that keeps nothing, and the resident memory.
namespace FuelLayout {

// The all-vehicles fuel report (landscape Letter; a page header with labels and
// system data; a detail band per vehicle with a new page per vehicle, 8 labels,
// 4 data texts, 8 headings and a line; a sub-detail per entry with 8 data texts,
// one masked; a footer with 3 averages and a sum, cleared after printing; a
// summary with a grand total), as its window builds it, over a vehicle query
// (automake, automodel, autoyear, currentmilage, autoid) and the vehicle's fuel
// entries (MPGDate, MilesTraveled, GallonsUsed, CostOfGas, OctaneLevel, MPG,
// CostPerMile, CostPerGallon).
void build(TQRReport& qr, ReportRows& autos, ReportRows& mpg);

// The resident memory in KB, read from a file kept open (cheap enough for every page end).
long currentRssKb();

// Keeps nothing but counts, and samples the resident memory at the end of every
// `samplePages`-th page (and of the first).
class CountingTarget : public PageTarget {
public:
    explicit CountingTarget(int samplePages = 1)
        : m_samplePages(samplePages) {}
    double dpi() const override { return 96.0; }
    void beginPage(const PageFormat&) override {}
    void endPage() override {
        if (pages++ % m_samplePages == 0)
            peakKb = std::max(peakKb, currentRssKb());
    }
    void drawText(const TextRun&) override { ++texts; }
    void drawLine(const QPointF&, const QPointF&, const QPen&) override {}
    void drawRect(const QRectF&, const QPen&, const QBrush&) override {}
    void drawEllipse(const QRectF&, const QPen&, const QBrush&) override {}
    long pages = 0;
    long texts = 0;
    long peakKb = 0;

private:
    int m_samplePages;
};

} // namespace FuelLayout
