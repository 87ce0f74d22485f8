#include "emf/EmfPlayer.h"
#include "FuzzEntries.h"
#include "reports/engine/qrp/QrpFile.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>

int FuzzEntries::qrp(const std::uint8_t* data, std::size_t size) {
    static QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("input.qrp"));
    {
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return 0;
        f.write(reinterpret_cast<const char*>(data), qint64(size));
    }
    QrpFile file;
    if (!file.open(path))
        return 0;
    const int count = file.pageCount();
    // Forwards and backwards across the file, as a reader paging through it would.
    const int order[] = {1, count, count / 2, 2, count - 1, count / 2 + 1, 1, count};
    QImage image(80, 100, QImage::Format_ARGB32_Premultiplied);
    for (int n : order) {
        QrpPageResult page = file.page(n);
        if (page.document.isEmpty())
            continue;
        image.fill(Qt::white);
        QPainter painter(&image);
        EmfPlayer(page.document).play(painter, QRectF(0, 0, 80, 100));
    }
    QString error;
    volatile qsizetype records = file.records(&error).size();
    (void)records;
    return 0;
}
