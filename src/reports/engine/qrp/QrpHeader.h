#pragma once

#include <QByteArray>
#include <QtGlobal>

// The fixed 124-byte header of a report file.
struct QrpHeader {
    quint16 firstWord = 0;
    quint16 secondWord = 0;
    qint32 pageCount = 0;
    double moment = 0; // days since 1899-12-30 with the time of day as fraction
    quint8 compression = 0;

    bool hasFormatWords() const;
    // The header's bytes as written at offset 0; reserved bytes are zero.
    QByteArray bytes() const;
    // Reads the fields from at least 124 bytes.
    static QrpHeader fromBytes(const QByteArray& bytes);
    static QrpHeader forPages(qint32 pageCount, double moment);
};
