#include "emf/EmfPlayer.h"
#include "emf/EmfReader.h"
#include "FuzzEntries.h"

#include <QImage>
#include <QPainter>

int FuzzEntries::emf(const std::uint8_t* data, std::size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    EmfReadResult result = EmfReader::read(bytes);
    if (result.document.isEmpty())
        return 0;
    EmfPlayer player(result.document);
    QImage image(160, 120, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        player.play(painter, QRectF(0, 0, 160, 120));
    }
    volatile qsizetype texts = player.texts().size();
    (void)texts;
    return 0;
}
