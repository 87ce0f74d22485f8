#include "emf/EmfReader.h"

#include "emf/EmfRecordType.h"

#include <optional>
#include <QFile>
#include <QFileInfo>

namespace {

constexpr quint32 emfSignature = 0x464D4520; // " EMF"
constexpr quint32 minimumHeaderSize = 88;

EmfReadResult failure(EmfDocument document, QString error, qint64 offset) {
    EmfReadResult result;
    result.document = std::move(document);
    result.error = std::move(error);
    result.errorOffset = offset;
    return result;
}

QString describe(qint64 offset) {
    return QStringLiteral(" (at byte %1)").arg(offset);
}

QString readDescription(const EmfBytes& header, quint32 chars, quint32 offset) {
    if (chars == 0 || offset < minimumHeaderSize)
        return {};
    auto text = header.slice(offset, qint64(chars) * 2);
    if (!text)
        return {};
    QString description;
    description.reserve(qsizetype(chars));
    for (quint32 i = 0; i < chars; ++i) {
        char16_t c = char16_t(quint8((*text)[2 * i]) | (quint8((*text)[2 * i + 1]) << 8));
        description.append(c == 0 ? QChar(u'|') : QChar(c));
    }
    while (description.endsWith(u'|'))
        description.chop(1);
    return description;
}

bool readHeader(const EmfBytes& record, EmfHeader& h) {
    auto rect = [&](qint64 at) {
        return QRect(QPoint(*record.i32(at), *record.i32(at + 4)),
                     QPoint(*record.i32(at + 8), *record.i32(at + 12)));
    };
    if (!record.holds(0, minimumHeaderSize))
        return false;
    h.bounds = rect(8);
    h.frame = rect(24);
    h.version = *record.u32(44);
    h.bytes = *record.u32(48);
    h.records = *record.u32(52);
    h.handles = *record.u16(56);
    h.devicePx = QSize(*record.i32(72), *record.i32(76));
    h.deviceMm = QSize(*record.i32(80), *record.i32(84));
    h.headerSize = quint32(record.size());
    h.description = readDescription(record, *record.u32(60), *record.u32(64));
    // The micrometre size follows the pixel-format fields in newer headers; it is
    // present only when the description and pixel format start after it.
    if (record.holds(100, 8)) {
        quint32 descOffset = *record.u32(64);
        quint32 pixelOffset = *record.u32(92);
        bool descAfter = *record.u32(60) == 0 || descOffset >= 108;
        bool pixelAfter = *record.u32(88) == 0 || pixelOffset >= 108;
        if (descAfter && pixelAfter)
            h.deviceUm = QSize(*record.i32(100), *record.i32(104));
    }
    return true;
}

} // namespace

double EmfHeader::pixelsPerMmX() const {
    if (deviceUm.width() > 0 && devicePx.width() > 0)
        return devicePx.width() * 1000.0 / deviceUm.width();
    if (deviceMm.width() > 0 && devicePx.width() > 0)
        return double(devicePx.width()) / deviceMm.width();
    return 96.0 / 25.4;
}

double EmfHeader::pixelsPerMmY() const {
    if (deviceUm.height() > 0 && devicePx.height() > 0)
        return devicePx.height() * 1000.0 / deviceUm.height();
    if (deviceMm.height() > 0 && devicePx.height() > 0)
        return double(devicePx.height()) / deviceMm.height();
    return 96.0 / 25.4;
}

QRectF EmfHeader::frameInDevicePixels() const {
    double sx = pixelsPerMmX() / 100.0;
    double sy = pixelsPerMmY() / 100.0;
    return QRectF(QPointF(frame.left() * sx, frame.top() * sy),
                  QPointF(frame.right() * sx, frame.bottom() * sy));
}

namespace {

// Checks the header record at the start of `bytes` and reads it into `header`;
// an error when it is not sound.
std::optional<EmfReadResult> checkHeader(const QByteArray& bytes, EmfHeader& header) {
    const EmfBytes file(bytes);
    auto type = file.u32(0);
    auto size = file.u32(4);
    if (!type || !size)
        return failure(
            {}, QStringLiteral("The file is too short to be an enhanced metafile") + describe(0),
            0);
    if (*type != EmfRecordType::Header || *size < minimumHeaderSize || file.u32(40) != emfSignature)
        return failure({}, QStringLiteral("The file is not an enhanced metafile") + describe(0), 0);
    if (*size % 4 != 0 || !file.holds(0, *size))
        return failure(
            {},
            QStringLiteral("The header record's size %1 does not fit the file").arg(*size) +
                describe(0),
            0);
    readHeader(EmfBytes(bytes.first(*size)), header);
    return std::nullopt;
}

} // namespace

EmfReadResult EmfReader::readHeader(const QByteArray& bytes) {
    EmfHeader header;
    if (auto failed = checkHeader(bytes, header))
        return *failed;
    EmfReadResult result;
    result.document = EmfDocument({}, header, {});
    return result;
}

EmfReadResult EmfReader::read(const QByteArray& bytes) {
    const EmfBytes file(bytes);
    EmfHeader header;
    QList<EmfRecord> records;
    if (auto failed = checkHeader(bytes, header))
        return *failed;

    // Records are counted by what the file holds, never by what the header
    // claims, so a lying header cannot make us reserve memory.
    qint64 offset = 0;
    while (true) {
        auto recordType = file.u32(offset);
        auto recordSize = file.u32(offset + 4);
        if (!recordType || !recordSize) {
            EmfDocument partial(bytes, header, records);
            return failure(std::move(partial),
                           QStringLiteral("The file ends before its end-of-file record") +
                               describe(offset),
                           offset);
        }
        if (*recordSize < 8 || *recordSize % 4 != 0 || !file.holds(offset, *recordSize)) {
            EmfDocument partial(bytes, header, records);
            return failure(
                std::move(partial),
                QStringLiteral(
                    "Record of type %1 has a size of %2 bytes that does not fit the file")
                        .arg(*recordType)
                        .arg(*recordSize) +
                    describe(offset),
                offset);
        }
        if (offset > 0 && *recordType == EmfRecordType::Header) {
            EmfDocument partial(bytes, header, records);
            return failure(std::move(partial),
                           QStringLiteral("A second header record") + describe(offset), offset);
        }
        records.append(EmfRecord{*recordType, quint32(offset), *recordSize});
        offset += *recordSize;
        if (*recordType == EmfRecordType::Eof)
            break;
    }
    return EmfReadResult{EmfDocument(bytes, header, records), {}, -1};
}

EmfReadResult EmfReader::readFile(const QString& path, qint64 maxBytes) {
    // The type is looked at before opening: opening a named pipe would wait for a writer.
    const QFileInfo info(path);
    if (info.exists() && !info.isFile())
        return failure({}, QStringLiteral("%1 is not a regular file").arg(path), 0);
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return failure({}, file.errorString(), 0);
    if (file.size() > maxBytes)
        return failure({},
                       QStringLiteral("The file is %1 bytes, more than the %2 a drawing may have")
                           .arg(file.size())
                           .arg(maxBytes),
                       0);
    return read(file.read(maxBytes));
}
