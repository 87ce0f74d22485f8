#pragma once

#include "emf/EmfDocument.h"
#include "emf/EmfText.h"

#include <QList>
#include <QRectF>

class QPainter;

// Replays a parsed metafile onto a painter. The picture's frame (from the
// header) is stretched over the target rectangle. Records the player does not
// know, and records whose contents do not fit their size, are skipped.
//
// Drawing a page has a bounded cost. One painter call cannot be interrupted, so
// every shape, text and image is weighed before it is drawn (see EmfCost): what
// lies outside the visible part of the device is cut away first, then a record
// that alone would cost more than a record may, or more than what is left of the
// page's allowance, is refused and counted as damaged. Both allowances grow
// with the visible area (from that of a page at 96 dpi up to that of a page at
// about 300 dpi), so a page draws in a fraction of a second at any size.
class EmfPlayer {
public:
    struct Statistics {
        int played = 0;  // records acted on
        int skipped = 0; // unknown records, and known ones that do nothing here
        int damaged = 0; // records whose fields do not fit inside them, or refused
        int refused = 0; // of the damaged: records left undrawn as too costly to draw

        // True when every record was drawn as recorded (the page is not damaged).
        bool complete() const { return damaged == 0; }
    };

    explicit EmfPlayer(const EmfDocument& document)
        : m_document(document) {}

    Statistics play(QPainter& painter, const QRectF& target) const;

    // The texts the drawing shows, in drawing order, with positions and heights
    // in device pixels of the drawing's reference device (for a page our writer
    // recorded: the page's own pixels).
    QList<EmfText> texts() const;

    // The drawing's size in device pixels of its reference device.
    QRectF pictureRect() const;

private:
    const EmfDocument& m_document;
};
