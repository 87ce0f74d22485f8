#pragma once

#include "emf/EmfDocument.h"
#include "reports/engine/qrp/QrpPageResult.h"

#include <QList>

class QIODevice;

// Finds page records in a report file's layout on a random-access device:
// page 1 at offset 124, the last page at the offset in the last 4 bytes, any
// other page by walking from the record reached last, forwards through each
// record's offset of the next record or backwards through the start offset
// that closes the record before. Every offset is checked against the device's
// size and must move strictly forwards (or backwards), so no walk can loop,
// every record reached must hold the page expected there, and a page's drawing
// is read only once its record and then its metafile header have been checked
// (the drawing no larger than QrpFormat::maxDrawing).
class QrpWalker {
public:
    // `pageCount` pages lie in the first `size` bytes of `device`.
    QrpWalker(QIODevice* device, qint64 size, int pageCount);

    QrpPageResult page(int number);
    // The header of page `number`'s drawing, read without the rest of it; the
    // document of the result is empty but for the header.
    QrpPageResult pageHeader(int number);
    // Every record from page 1 forwards, each holding the next page number, the
    // last ending where the file ends; stops at the first fault (given in `error`).
    QList<QrpRecordInfo> records(QString* error = nullptr, qint64* errorOffset = nullptr);
    // Checks the ends of the file: the last 4 bytes give the start of a record of
    // the last page that ends where the file does, and page 1's record follows
    // the header. A file without pages ends with its header.
    bool checkEnds(QString* error, qint64* errorOffset);

private:
    struct Record {
        quint32 number = 0;
        qint64 start = 0;
        qint64 next = 0;
    };
    bool readRecord(qint64 start, Record& record, QString& error);
    bool readU32(qint64 at, quint32& value);
    bool find(int number, Record& record, QString& error, qint64& errorOffset);
    // Reads the header record of the drawing in `record` into `result.emf`.
    bool readDrawingHeader(const Record& record, QrpPageResult& result);

    QIODevice* m_device;
    qint64 m_size;
    int m_pageCount;
    Record m_current; // the record reached last; number 0 while none
};
