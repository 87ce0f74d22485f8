#pragma once

#include "emf/EmfDocument.h"

#include <QList>
#include <QSizeF>

// The paper sizes as the report engine numbers them (1 Letter … 26 E sheet) and
// the recognition of a page's paper size and orientation from its size.
class QrpPaper {
public:
    struct Recognised {
        int paper = 0; // 0 when no size matches
        bool landscape = false;
    };

    // Portrait width and height in millimetres of paper size `number` (1 to 26).
    static QSizeF sizeMm(int number);
    static constexpr int count = 26;

    // Width and height in millimetres, each divided by 4 and truncated, compared
    // with every size likewise divided: equal selects the size in portrait,
    // exchanged in landscape. Every match is applied in table order, so the last
    // one stands (a Letter page ends as Note, whose 4 mm steps are the same).
    static Recognised recognise(QSizeF pageMm);
    // The page's size from its drawing's frame and resolution.
    static QSizeF pageSizeMm(const EmfHeader& header);
};
