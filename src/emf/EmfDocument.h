#pragma once

#include "emf/EmfBytes.h"

#include <QByteArray>
#include <QList>
#include <QRect>
#include <QSize>
#include <QString>

// The header record of an enhanced metafile.
struct EmfHeader {
    QRect bounds; // inclusive, in device pixels of the reference device
    QRect frame;  // inclusive, in 0.01 mm
    quint32 version = 0;
    quint32 bytes = 0;   // size of the whole file as the header gives it
    quint32 records = 0; // number of records as the header gives it
    quint16 handles = 0; // size of the object table, index 0 included
    QString description;
    QSize devicePx; // reference device in pixels
    QSize deviceMm; // reference device in millimetres
    QSize deviceUm; // reference device in micrometres, when the header has it (else empty)
    quint32 headerSize = 0;

    // Pixels per millimetre of the reference device, micrometres preferred.
    double pixelsPerMmX() const;
    double pixelsPerMmY() const;
    // The frame converted to device pixels of the reference device.
    QRectF frameInDevicePixels() const;
};

// One record: where it starts in the file and its bytes (type and size included).
struct EmfRecord {
    quint32 type = 0;
    quint32 offset = 0;
    quint32 size = 0;
};

// A parsed metafile: the file's bytes, its header and the position of every record.
// A document read only partly (a damaged file) holds the records up to the damage.
class EmfDocument {
public:
    EmfDocument() = default;
    EmfDocument(QByteArray bytes, EmfHeader header, QList<EmfRecord> records)
        : m_bytes(std::move(bytes))
        , m_header(std::move(header))
        , m_records(std::move(records)) {}

    const QByteArray& bytes() const { return m_bytes; }
    const EmfHeader& header() const { return m_header; }
    const QList<EmfRecord>& records() const { return m_records; }
    bool isEmpty() const { return m_records.isEmpty(); }

    // The bytes of one record, for checked reads of its fields (offsets from the record's start).
    EmfBytes recordBytes(const EmfRecord& record) const {
        return EmfBytes(QByteArrayView(m_bytes).sliced(record.offset, record.size));
    }

private:
    QByteArray m_bytes;
    EmfHeader m_header;
    QList<EmfRecord> m_records;
};
