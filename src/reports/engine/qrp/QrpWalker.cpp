#include "reports/engine/qrp/QrpWalker.h"

#include "emf/EmfReader.h"
#include "reports/engine/qrp/QrpFormat.h"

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
        error =
            QStringLiteral("The page record at byte %1 holds page %2 where page %3 was expected")
                .arg(r.start)
                .arg(r.number)
                .arg(wanted);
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

QrpPageResult QrpWalker::page(int number) {
    QrpPageResult result;
    result.pageNumber = number;
    Record record;
    if (!find(number, record, result.error, result.errorOffset))
        return result;
    // The drawing's size is bounded by the checked record, itself inside the file.
    const qint64 drawingAt = record.start + 8;
    const qint64 drawingSize = record.next - record.start - QrpFormat::recordOverhead;
    if (!m_device->seek(drawingAt)) {
        result.error = QStringLiteral("Page %1 cannot be read").arg(number);
        result.errorOffset = drawingAt;
        return result;
    }
    result.emf = m_device->read(drawingSize);
    if (result.emf.size() != drawingSize) {
        result.error = QStringLiteral("Page %1 cannot be read").arg(number);
        result.errorOffset = drawingAt;
        return result;
    }
    EmfReadResult drawing = EmfReader::read(result.emf);
    result.document = drawing.document;
    if (!drawing.ok()) {
        result.error =
            QStringLiteral("The drawing of page %1 is damaged: %2").arg(number).arg(drawing.error);
        result.errorOffset = drawingAt + drawing.errorOffset;
    }
    return result;
}

QList<QrpRecordInfo> QrpWalker::records(QString* error, qint64* errorOffset) {
    QList<QrpRecordInfo> list;
    qint64 at = QrpFormat::headerSize;
    QString fault;
    for (int n = 1; n <= m_pageCount; ++n) {
        Record r;
        if (!readRecord(at, r, fault)) {
            if (error)
                *error = fault;
            if (errorOffset)
                *errorOffset = at;
            break;
        }
        list.append(QrpRecordInfo{r.number, r.start, r.next, r.start});
        at = r.next;
    }
    return list;
}

bool QrpWalker::checkEnds(QString* error, qint64* errorOffset) {
    if (m_pageCount == 0)
        return true;
    Record last;
    if (!find(m_pageCount, last, *error, *errorOffset))
        return false;
    Record first;
    return find(1, first, *error, *errorOffset);
}
