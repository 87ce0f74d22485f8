#include "EmfCheck.h"

#include <QtEndian>

namespace {
quint32 u32(const QByteArray& b, qint64 at) {
    return qFromLittleEndian<quint32>(b.constData() + at);
}
} // namespace

QStringList emfStructureFaults(const QByteArray& bytes) {
    QStringList faults;
    if (bytes.size() < 108)
        return {QStringLiteral("shorter than a header")};
    const quint32 headerBytes = u32(bytes, 48);
    const quint32 headerRecords = u32(bytes, 52);
    const quint32 handles = qFromLittleEndian<quint16>(bytes.constData() + 56);
    if (u32(bytes, 0) != 1 || u32(bytes, 40) != 0x464D4520)
        faults << QStringLiteral("no header record first");
    if (headerBytes != quint32(bytes.size()))
        faults << QStringLiteral("header says %1 bytes, file has %2")
                      .arg(headerBytes)
                      .arg(bytes.size());
    const quint32 descChars = u32(bytes, 60), descOffset = u32(bytes, 64);
    if (descChars && qint64(descOffset) + 2 * qint64(descChars) > qint64(u32(bytes, 4)))
        faults << QStringLiteral("description outside the header");

    qint64 at = 0;
    quint32 count = 0, lastType = 0, highest = 0;
    QList<quint32> live;
    while (at < bytes.size()) {
        if (at + 8 > bytes.size()) {
            faults << QStringLiteral("record header cut at %1").arg(at);
            break;
        }
        const quint32 type = u32(bytes, at), size = u32(bytes, at + 4);
        if (size < 8 || size % 4 || at + size > bytes.size()) {
            faults << QStringLiteral("bad size %1 at %2").arg(size).arg(at);
            break;
        }
        ++count;
        lastType = type;
        auto inside = [&](quint32 offset, qint64 length, const char* what) {
            if (offset + length > size)
                faults
                    << QStringLiteral("%1 outside record at %2").arg(QLatin1String(what)).arg(at);
        };
        switch (type) {
        case 38:   // pen
        case 39:   // brush
        case 82: { // font
            const quint32 index = u32(bytes, at + 8);
            highest = qMax(highest, index);
            if (live.contains(index))
                faults << QStringLiteral("object %1 created twice").arg(index);
            live << index;
            break;
        }
        case 37:   // select
        case 40: { // delete
            const quint32 index = u32(bytes, at + 8);
            if (!(index & 0x80000000u)) {
                highest = qMax(highest, index);
                if (!live.contains(index))
                    faults
                        << QStringLiteral("object %1 used but not alive at %2").arg(index).arg(at);
                if (type == 40)
                    live.removeAll(index);
            }
            break;
        }
        case 84: { // wide text
            const quint32 chars = u32(bytes, at + 44);
            inside(u32(bytes, at + 48), 2 * qint64(chars), "string");
            if (u32(bytes, at + 72))
                inside(u32(bytes, at + 72), 4 * qint64(chars), "advances");
            break;
        }
        default:
            break;
        }
        at += size;
    }
    if (count != headerRecords)
        faults
            << QStringLiteral("header says %1 records, file has %2").arg(headerRecords).arg(count);
    if (handles < highest + 1)
        faults << QStringLiteral("handle count %1 below highest index %2 + 1")
                      .arg(handles)
                      .arg(highest);
    if (lastType != 14)
        faults << QStringLiteral("last record is not the end-of-file record");
    if (!live.isEmpty())
        faults << QStringLiteral("%1 objects never deleted").arg(live.size());
    return faults;
}
