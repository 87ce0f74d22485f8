#pragma once

#include <QColor>
#include <QPointF>
#include <QString>

// One text a metafile draws, as the player met it.
struct EmfText {
    QString text;
    QPointF position;                                       // the reference point of the text
    Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignTop; // what the reference point is
    QString family;
    double pixelHeight = 0; // character height, in the same units as the position
    int weight = 400;
    bool italic = false;
    bool underline = false;
    QColor colour;
};
