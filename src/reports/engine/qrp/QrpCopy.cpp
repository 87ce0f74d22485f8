#include "reports/engine/qrp/QrpCopy.h"

#include "platform/OdologError.h"
#include "reports/engine/qrp/QrpFormat.h"

#include <QIODevice>
#include <QSaveFile>

void QrpCopy::save(QIODevice& source, qint64 size, const QString& path) {
    QSaveFile target(path);
    target.setDirectWriteFallback(false);
    if (!target.open(QIODevice::WriteOnly))
        throw EngineError(target.errorString());
    if (!source.seek(0))
        throw EngineError(source.errorString());
    QByteArray block(QrpFormat::copyBlock, '\0');
    qint64 left = size;
    while (left > 0) {
        const qint64 want = qMin<qint64>(left, QrpFormat::copyBlock);
        const qint64 got = source.read(block.data(), want);
        if (got != want)
            throw EngineError(source.errorString());
        if (target.write(block.constData(), got) != got)
            throw EngineError(target.errorString());
        left -= got;
    }
    if (!target.commit())
        throw EngineError(target.errorString());
}
