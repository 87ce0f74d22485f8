#include "reports/engine/ReportSettings.h"

namespace {
QSizeF portraitSize(const PageSetup& p) {
    if (p.paperSize == PaperSize::Custom)
        return {p.customWidthMm, p.customLengthMm};
    return PaperSize::sizeMm(p.paperSize);
}
} // namespace

double PageSetup::sheetWidthMm() const {
    const QSizeF s = portraitSize(*this);
    return orientation == Orientation::Landscape ? s.height() : s.width();
}

double PageSetup::sheetLengthMm() const {
    const QSizeF s = portraitSize(*this);
    return orientation == Orientation::Landscape ? s.width() : s.height();
}
