#pragma once

#include "emf/EmfDocument.h"
#include "emf/EmfText.h"

#include <QList>
#include <QRectF>

class QPainter;

// Replays a parsed metafile onto a painter. The picture's frame (from the
// header) is stretched over the target rectangle. Records the player does not
// know, and records whose contents do not fit their size, are skipped.
class EmfPlayer {
public:
    struct Statistics {
        int played = 0;  // records acted on
        int skipped = 0; // unknown records, and known ones that do nothing here
        int damaged = 0; // records whose fields do not fit inside them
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
