#pragma once

#include "reports/engine/PaperSize.h"

#include <QString>

enum class Orientation { Portrait, Landscape };

// Paper, orientation, margins (millimetres) and columns of a report.
struct PageSetup {
    int paperSize = PaperSize::Letter;
    // Used when paperSize is PaperSize::Custom (portrait width and length).
    double customWidthMm = 215.9;
    double customLengthMm = 279.4;
    Orientation orientation = Orientation::Portrait;
    double topMarginMm = 6.35;
    double bottomMarginMm = 6.35;
    double leftMarginMm = 6.35;
    double rightMarginMm = 6.35;
    int columns = 1;
    double columnGapMm = 0.0;

    // The sheet as it lies, in millimetres (landscape swaps width and length).
    double sheetWidthMm() const;
    double sheetLengthMm() const;
};

enum class Duplex { None, LongSide, ShortSide };

// What the print job uses; first and last page 0 mean all pages.
struct PrinterSettings {
    int copies = 1;
    QString printer;
    int firstPage = 0;
    int lastPage = 0;
    int outputBin = 0;
    Duplex duplex = Duplex::None;
};

// All a target learns of a report before its first page.
struct ReportSettings {
    QString title;
    PageSetup page;
    PrinterSettings printer;
    bool showProgress = true;
};
