#include "reports/engine/qrp/QrpWalker.h"

#include "emf/EmfReader.h"
#include "reports/engine/qrp/QrpFormat.h"

#include <algorithm>
#include <QIODevice>
#include <QtEndian>

QrpWalker::QrpWalker(QIODevice* device, qint64 size, int pageCount)
    : m_device(device)
    , m_size(size)
    , m_pageCount(pageCount) {}

bool QrpWalker::readU32(qint64 at, quint32& value) {
    if (at < 0 || at + 4 > m_size || !m_device->seek(at))
        return false;
    char b[4];
    if (m_device->read(b, 4) != 4)
        return false;
    value = qFromLittleEndian<quint32>(b);
    return true;
}

// A record is sound when it starts after the header, its next offset lies past
// its own fixed fields and inside the file, and its closing start offset names it.
bool QrpWalker::readRecord(qint64 start, Record& record, QString& error) {
    if (start < QrpFormat::headerSize || start + QrpFormat::recordOverhead > m_size) {
        error = QStringLiteral("A page record at byte %1 lies outside the file").arg(start);
        return false;
    }
    quint32 number = 0, next = 0, closing = 0;
    if (!readU32(start, number) || !readU32(start + 4, next)) {
        error = QStringLiteral("The page record at byte %1 cannot be read").arg(start);
        return false;
    }
    if (qint64(next) < start + QrpFormat::recordOverhead || qint64(next) > m_size) {
        error =
            QStringLiteral("The page record at byte %1 gives its end as byte %2, outside the file")
                .arg(start)
                .arg(next);
        return false;
    }
    if (!readU32(qint64(next) - 4, closing) || qint64(closing) != start) {
        error = QStringLiteral("The page record at byte %1 does not end with its own start offset")
                    .arg(start);
        return false;
    }
    record = Record{number, start, qint64(next)};
    return true;
}

namespace {

QString wrongPage(qint64 start, quint32 held, quint32 wanted) {
    return QStringLiteral("The page record at byte %1 holds page %2 where page %3 was expected")
        .arg(start)
        .arg(held)
        .arg(wanted);
}

} // namespace

bool QrpWalker::find(int number, Record& record, QString& error, qint64& errorOffset) {
    if (number < 1 || number > m_pageCount) {
        error = QStringLiteral("The report has no page %1").arg(number);
        errorOffset = QrpFormat::pageCountAt;
        return false;
    }
    auto fail = [&](qint64 at) {
        errorOffset = at;
        m_current = Record{};
        return false;
    };
    auto expect = [&](const Record& r, quint32 wanted) {
        if (r.number == wanted)
            return true;
        error = wrongPage(r.start, r.number, wanted);
        return false;
    };

    Record at;
    if (number == 1 || m_current.number == 0) {
        if (!readRecord(QrpFormat::headerSize, at, error) || !expect(at, 1))
            return fail(QrpFormat::headerSize);
    } else {
        at = m_current;
    }
    if (number == m_pageCount && at.number != quint32(number)) {
        quint32 last = 0;
        if (!readU32(m_size - 4, last) || !readRecord(last, at, error) ||
            !expect(at, quint32(number)))
            return fail(m_size - 4);
    }
    // At most page-count steps, each strictly forwards or backwards.
    while (at.number < quint32(number)) {
        Record next;
        if (!readRecord(at.next, next, error) || !expect(next, at.number + 1))
            return fail(at.next);
        at = next;
    }
    while (at.number > quint32(number)) {
        quint32 previousStart = 0;
        Record previous;
        if (!readU32(at.start - 4, previousStart) ||
            qint64(previousStart) + QrpFormat::recordOverhead > at.start) {
            error = QStringLiteral(
                        "The page record at byte %1 does not lead back to the page before it")
                        .arg(at.start);
            return fail(at.start - 4);
        }
        if (!readRecord(previousStart, previous, error) || !expect(previous, at.number - 1))
            return fail(previousStart);
        if (previous.next != at.start) {
            error = QStringLiteral("The page record at byte %1 does not lead to the one at byte %2")
                        .arg(previous.start)
                        .arg(at.start);
            return fail(previous.start);
        }
        at = previous;
    }
    m_current = at;
    record = at;
    return true;
}

bool QrpWalker::readDrawingHeader(const Record& record, QrpPageResult& result) {
    const int number = int(record.number);
    const qint64 drawingAt = record.start + 8;
    const qint64 drawingSize = record.next - record.start - QrpFormat::recordOverhead;
    auto fail = [&](QString error, qint64 at) {
        result.error = std::move(error);
        result.errorOffset = at;
        return false;
    };
    if (drawingSize > QrpFormat::maxDrawing)
        return fail(QStringLiteral("The drawing of page %1 would be %2 bytes, more than the %3 a "
                                   "page may have")
                        .arg(number)
                        .arg(drawingSize)
                        .arg(QrpFormat::maxDrawing),
                    record.start + 4);
    // The header record's own size says how much to read for it.
    quint32 headerSize = 0;
    qint64 want = std::min<qint64>(drawingSize, 8);
    if (drawingSize >= 8 && readU32(drawingAt + 4, headerSize) && headerSize >= 8 &&
        headerSize <= drawingSize)
        want = headerSize;
    if (!m_device->seek(drawingAt))
        return fail(QStringLiteral("Page %1 cannot be read").arg(number), drawingAt);
    result.emf = m_device->read(want);
    if (result.emf.size() != want)
        return fail(QStringLiteral("Page %1 cannot be read").arg(number), drawingAt);
    const EmfReadResult header = EmfReader::readHeader(result.emf);
    result.document = header.document;
    if (!header.ok())
        return fail(
            QStringLiteral("The drawing of page %1 is damaged: %2").arg(number).arg(header.error),
            drawingAt + header.errorOffset);
    return true;
}

QrpPageResult QrpWalker::page(int number) {
    QrpPageResult result;
    result.pageNumber = number;
    Record record;
    if (!find(number, record, result.error, result.errorOffset))
        return result;
    // The drawing's size is bounded by the checked record, itself inside the file,
    // and its header is checked before the rest is read.
    if (!readDrawingHeader(record, result)) {
        result.emf.clear();
        result.document = {};
        return result;
    }
    const qint64 drawingAt = record.start + 8;
    const qint64 drawingSize = record.next - record.start - QrpFormat::recordOverhead;
    const qint64 rest = drawingSize - result.emf.size();
    const QByteArray more = m_device->read(rest);
    if (more.size() != rest) {
        result.error = QStringLiteral("Page %1 cannot be read").arg(number);
        result.errorOffset = drawingAt + result.emf.size();
        result.emf.clear();
        result.document = {};
        return result;
    }
    result.emf += more;
    EmfReadResult drawing = EmfReader::read(result.emf);
    result.document = drawing.document;
    if (!drawing.ok()) {
        result.error =
            QStringLiteral("The drawing of page %1 is damaged: %2").arg(number).arg(drawing.error);
        result.errorOffset = drawingAt + drawing.errorOffset;
    } else if (qint64(result.document.header().bytes) != drawingSize) {
        result.error =
            QStringLiteral(
                "The drawing of page %1 gives its size as %2 bytes where its page record holds %3")
                .arg(number)
                .arg(result.document.header().bytes)
                .arg(drawingSize);
        result.errorOffset = drawingAt + 48;
    }
    return result;
}

QrpPageResult QrpWalker::pageHeader(int number) {
    QrpPageResult result;
    result.pageNumber = number;
    Record record;
    if (find(number, record, result.error, result.errorOffset))
        readDrawingHeader(record, result);
    return result;
}

QList<QrpRecordInfo> QrpWalker::records(QString* error, qint64* errorOffset) {
    QList<QrpRecordInfo> list;
    qint64 at = QrpFormat::headerSize;
    QString fault;
    auto fail = [&](qint64 offset) {
        if (error)
            *error = fault;
        if (errorOffset)
            *errorOffset = offset;
        return list;
    };
    for (int n = 1; n <= m_pageCount; ++n) {
        Record r;
        if (!readRecord(at, r, fault))
            return fail(at);
        if (r.number != quint32(n)) {
            fault = wrongPage(r.start, r.number, quint32(n));
            return fail(at);
        }
        list.append(QrpRecordInfo{r.number, r.start, r.next, r.start});
        at = r.next;
    }
    if (m_pageCount > 0 && at != m_size) {
        fault =
            QStringLiteral("The last page record ends at byte %1, but the file goes on to byte %2")
                .arg(at)
                .arg(m_size);
        return fail(at);
    }
    return list;
}

bool QrpWalker::checkEnds(QString* error, qint64* errorOffset) {
    if (m_pageCount == 0) {
        if (m_size == QrpFormat::headerSize)
            return true;
        *error = QStringLiteral("The report file has no pages, but goes on after its header to "
                                "byte %1")
                     .arg(m_size);
        *errorOffset = QrpFormat::headerSize;
        return false;
    }
    // The last 4 bytes give where the last page record starts.
    const qint64 trailerAt = m_size - 4;
    quint32 lastStart = 0;
    if (!readU32(trailerAt, lastStart)) {
        *error = QStringLiteral("The end of the report file cannot be read");
        *errorOffset = trailerAt;
        return false;
    }
    auto fail = [&](QString message, qint64 at) {
        *error = std::move(message);
        *errorOffset = at;
        m_current = Record{};
        return false;
    };
    const QString trailer =
        QStringLiteral("The last 4 bytes of the file (at byte %1) should give where the last page "
                       "record starts, but give %2")
            .arg(trailerAt)
            .arg(lastStart);
    if (qint64(lastStart) < QrpFormat::headerSize)
        return fail(trailer + QStringLiteral(", inside the %1-byte header; page 1's record "
                                             "starts at byte %1")
                                  .arg(QrpFormat::headerSize),
                    trailerAt);
    if (qint64(lastStart) + QrpFormat::recordOverhead > m_size)
        return fail(trailer + QStringLiteral(", outside the file"), trailerAt);
    if (m_pageCount == 1 && qint64(lastStart) != QrpFormat::headerSize)
        return fail(trailer + QStringLiteral(" where the only page record starts at byte %1")
                                  .arg(QrpFormat::headerSize),
                    trailerAt);
    Record last;
    QString fault;
    if (!readRecord(lastStart, last, fault))
        return fail(fault, lastStart);
    if (last.number != quint32(m_pageCount))
        return fail(wrongPage(last.start, last.number, quint32(m_pageCount)), lastStart);
    if (last.next != m_size)
        return fail(
            QStringLiteral("The last page record (at byte %1) ends at byte %2, but the file "
                           "goes on to byte %3")
                .arg(last.start)
                .arg(last.next)
                .arg(m_size),
            last.next);
    m_current = last;
    Record first;
    return find(1, first, *error, *errorOffset);
}
