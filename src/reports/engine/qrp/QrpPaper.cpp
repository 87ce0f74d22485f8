#include "reports/engine/qrp/QrpPaper.h"

#include <cmath>

namespace {

constexpr double inch = 25.4;

// Portrait sizes in millimetres, numbered as the printer interface numbers them.
const QSizeF paperSizes[QrpPaper::count] = {
    {8.5 * inch, 11 * inch},      //  1 Letter
    {8.5 * inch, 11 * inch},      //  2 Letter small
    {11 * inch, 17 * inch},       //  3 Tabloid
    {17 * inch, 11 * inch},       //  4 Ledger
    {8.5 * inch, 14 * inch},      //  5 Legal
    {5.5 * inch, 8.5 * inch},     //  6 Statement
    {7.25 * inch, 10.5 * inch},   //  7 Executive
    {297, 420},                   //  8 A3
    {210, 297},                   //  9 A4
    {210, 297},                   // 10 A4 small
    {148, 210},                   // 11 A5
    {250, 354},                   // 12 B4
    {182, 257},                   // 13 B5
    {8.5 * inch, 13 * inch},      // 14 Folio
    {215, 275},                   // 15 Quarto
    {10 * inch, 14 * inch},       // 16 10 × 14 in
    {11 * inch, 17 * inch},       // 17 11 × 17 in
    {215.9, 279.0},               // 18 Note
    {3.875 * inch, 8.875 * inch}, // 19 Envelope #9
    {4.125 * inch, 9.5 * inch},   // 20 Envelope #10
    {4.5 * inch, 10.375 * inch},  // 21 Envelope #11
    {4.75 * inch, 11 * inch},     // 22 Envelope #12
    {5 * inch, 11.5 * inch},      // 23 Envelope #14
    {100, 100},                   // 24 C sheet, taken as 100 × 100 mm
    {100, 100},                   // 25 D sheet
    {100, 100},                   // 26 E sheet
};

// A tiny allowance keeps a size computed as 99.99999 mm in the 4 mm step of 100 mm.
int steps(double mm) {
    return int(std::floor(mm / 4.0 + 1e-6));
}

} // namespace

QSizeF QrpPaper::sizeMm(int number) {
    Q_ASSERT(number >= 1 && number <= count);
    return paperSizes[number - 1];
}

QrpPaper::Recognised QrpPaper::recognise(QSizeF pageMm) {
    Recognised result;
    const int w = steps(pageMm.width()), h = steps(pageMm.height());
    for (int i = 0; i < count; ++i) {
        const int pw = steps(paperSizes[i].width()), ph = steps(paperSizes[i].height());
        if (w == pw && h == ph)
            result = Recognised{i + 1, false};
        else if (w == ph && h == pw)
            result = Recognised{i + 1, true};
    }
    return result;
}

QSizeF QrpPaper::pageSizeMm(const EmfHeader& header) {
    // The frame in pixels divided by the pixels per inch, in millimetres.
    const QRectF px = header.frameInDevicePixels();
    return QSizeF(px.width() / header.pixelsPerMmX(), px.height() / header.pixelsPerMmY());
}
