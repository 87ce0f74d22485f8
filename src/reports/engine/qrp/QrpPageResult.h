#pragma once

#include "emf/EmfDocument.h"

#include <QByteArray>
#include <QString>

// One page fetched from a page stream or a report file: its metafile bytes
// and parsed drawing, or why it could not be had and at which byte.
struct QrpPageResult {
    int pageNumber = 0;
    QByteArray emf;
    EmfDocument document; // complete, or up to a damaged record of the drawing
    QString error;
    qint64 errorOffset = -1;

    bool ok() const { return error.isEmpty(); }
};

// Where one page record lies.
struct QrpRecordInfo {
    quint32 pageNumber = 0;
    qint64 start = 0;   // where the record starts
    qint64 next = 0;    // the record's offset of the next record
    qint64 trailer = 0; // the record's closing start offset
    qint64 drawingSize() const { return next - start - 12; }
};
