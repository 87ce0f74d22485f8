#include "reports/engine/qrp/QrpHeader.h"

#include "reports/engine/qrp/QrpFormat.h"

#include <cstring>
#include <QtEndian>

bool QrpHeader::hasFormatWords() const {
    return firstWord == QrpFormat::firstWord && secondWord == QrpFormat::secondWord;
}

QByteArray QrpHeader::bytes() const {
    QByteArray out(QrpFormat::headerSize, '\0');
    char* d = out.data();
    qToLittleEndian(firstWord, d);
    qToLittleEndian(secondWord, d + 2);
    qToLittleEndian(pageCount, d + QrpFormat::pageCountAt);
    quint64 bits;
    std::memcpy(&bits, &moment, sizeof bits);
    qToLittleEndian(bits, d + QrpFormat::momentAt);
    d[QrpFormat::compressionAt] = char(compression);
    return out;
}

QrpHeader QrpHeader::fromBytes(const QByteArray& bytes) {
    Q_ASSERT(bytes.size() >= QrpFormat::headerSize);
    const char* d = bytes.constData();
    QrpHeader h;
    h.firstWord = qFromLittleEndian<quint16>(d);
    h.secondWord = qFromLittleEndian<quint16>(d + 2);
    h.pageCount = qFromLittleEndian<qint32>(d + QrpFormat::pageCountAt);
    quint64 bits = qFromLittleEndian<quint64>(d + QrpFormat::momentAt);
    std::memcpy(&h.moment, &bits, sizeof bits);
    h.compression = quint8(d[QrpFormat::compressionAt]);
    return h;
}

QrpHeader QrpHeader::forPages(qint32 pageCount, double moment) {
    QrpHeader h;
    h.firstWord = QrpFormat::firstWord;
    h.secondWord = QrpFormat::secondWord;
    h.pageCount = pageCount;
    h.moment = moment;
    return h;
}
