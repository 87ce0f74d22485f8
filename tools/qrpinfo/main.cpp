// qrpinfo FILE [--png DIR]
// Prints a report file's header, each page record's number and offsets, and
// each page's texts with their positions, one line per text. With --png every
// page is also drawn into DIR as page-NNN.png. A plain metafile is one page.
// Exits 1 when the file is not a regular file, is not sound (every fault is
// reported with the byte where it lies), or a page could be drawn only in part.

#include "emf/EmfPlayer.h"
#include "emf/EmfReader.h"
#include "platform/Clock.h"
#include "platform/RegularFile.h"
#include "reports/engine/qrp/QrpFile.h"
#include "reports/engine/qrp/QrpFormat.h"

#include <cmath>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QTextStream>

namespace {

QTextStream& out() {
    static QTextStream s(stdout);
    return s;
}

QTextStream& err() {
    static QTextStream s(stderr);
    return s;
}

QString alignmentText(Qt::Alignment a) {
    QString h = (a & Qt::AlignRight)     ? QStringLiteral("right")
                : (a & Qt::AlignHCenter) ? QStringLiteral("centre")
                                         : QStringLiteral("left");
    QString v = (a & Qt::AlignBaseline) ? QStringLiteral("baseline")
                : (a & Qt::AlignBottom) ? QStringLiteral("bottom")
                                        : QStringLiteral("top");
    return h + u' ' + v;
}

QString number(double v) {
    return QString::number(v, 'g', 10);
}

void printTexts(const EmfDocument& document) {
    const QList<EmfText> texts = EmfPlayer(document).texts();
    for (const EmfText& t : texts) {
        QString text = t.text;
        text.replace(u'\\', QStringLiteral("\\\\"))
            .replace(u'"', QStringLiteral("\\\""))
            .replace(u'\n', QStringLiteral("\\n"));
        out() << "  text " << number(t.position.x()) << ' ' << number(t.position.y()) << " \""
              << text << "\" (" << (t.family.isEmpty() ? QStringLiteral("default font") : t.family)
              << ' ' << number(t.pixelHeight) << "px" << (t.weight >= 600 ? " bold" : "")
              << (t.italic ? " italic" : "") << ", " << t.colour.name() << ", "
              << alignmentText(t.alignment) << ")\n";
    }
}

// Draws the page into DIR; false when it cannot be written or was drawn only in
// part (damaged records, or records refused as too costly to draw).
bool savePng(const EmfDocument& document, const QString& dir, int page) {
    const EmfPlayer player(document);
    const QRectF picture = player.pictureRect();
    const QSize size(qBound(1, int(std::lround(picture.width())), 10000),
                     qBound(1, int(std::lround(picture.height())), 10000));
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    const EmfPlayer::Statistics drawn = player.play(painter, QRectF(QPointF(0, 0), QSizeF(size)));
    painter.end();
    const QString path =
        QDir(dir).filePath(QStringLiteral("page-%1.png").arg(page, 3, 10, QChar(u'0')));
    if (!image.save(path)) {
        err() << "qrpinfo: cannot write " << path << '\n';
        return false;
    }
    out() << "  png " << path << '\n';
    if (!drawn.complete()) {
        err() << "qrpinfo: page " << page << " is drawn in part: " << drawn.damaged
              << " of its records are damaged, " << drawn.refused
              << " of them refused as too costly to draw\n";
        return false;
    }
    return true;
}

bool isMetafile(QFile& file) {
    const QByteArray head = file.peek(44);
    return head.size() == 44 && head.startsWith(QByteArray("\x01\0\0\0", 4)) &&
           head.mid(40, 4) == " EMF";
}

int showMetafile(QFile& file, const QString& path, const QString& pngDir) {
    // A metafile larger than a report page may be is refused before it is read.
    if (file.size() > QrpFormat::maxDrawing) {
        err() << "qrpinfo: the metafile is " << file.size() << " bytes, more than the "
              << QrpFormat::maxDrawing << " a page may have\n";
        return 1;
    }
    EmfReadResult read = EmfReader::read(file.read(QrpFormat::maxDrawing));
    out() << "metafile " << path << '\n';
    const EmfHeader& h = read.document.header();
    out() << "header: " << h.records << " records, " << h.bytes << " bytes, " << h.handles
          << " handles, device " << h.devicePx.width() << 'x' << h.devicePx.height() << " px, "
          << h.deviceMm.width() << 'x' << h.deviceMm.height() << " mm\n";
    out() << "page 1\n";
    printTexts(read.document);
    bool ok = read.ok();
    if (!ok)
        err() << "qrpinfo: " << read.error << '\n';
    if (!pngDir.isEmpty() && !read.document.isEmpty())
        ok = savePng(read.document, pngDir, 1) && ok;
    return ok ? 0 : 1;
}

int showReport(const QString& path, const QString& pngDir) {
    QrpFile file;
    if (!file.open(path)) {
        err() << "qrpinfo: " << file.error();
        if (file.errorOffset() >= 0)
            err() << " (at byte " << file.errorOffset() << ')';
        err() << '\n';
        return 1;
    }
    const QrpHeader& h = file.header();
    out() << "report file " << path << '\n';
    out() << "format words: " << h.firstWord << ' ' << h.secondWord << '\n';
    out() << "page count: " << h.pageCount << '\n';
    out() << "moment: " << number(h.moment) << " ("
          << Clock::toDateTime(h.moment).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")) << ")\n";
    out() << "compression byte: " << h.compression << '\n';
    out() << "paper: " << file.paper().paper
          << (file.paper().landscape ? " landscape" : " portrait") << '\n';

    QString walkError;
    qint64 walkErrorOffset = -1;
    const QList<QrpRecordInfo> records = file.records(&walkError, &walkErrorOffset);
    bool ok = true;
    for (const QrpRecordInfo& r : records) {
        out() << "page " << r.pageNumber << ": record at " << r.start << ", next at " << r.next
              << ", closing start " << r.trailer << ", drawing " << r.drawingSize() << " bytes\n";
        QrpPageResult page = file.page(int(r.pageNumber));
        if (!page.ok()) {
            err() << "qrpinfo: " << page.error << " (at byte " << page.errorOffset << ")\n";
            ok = false;
        }
        printTexts(page.document);
        if (!pngDir.isEmpty() && !page.document.isEmpty())
            ok = savePng(page.document, pngDir, int(r.pageNumber)) && ok;
    }
    if (!walkError.isEmpty()) {
        err() << "qrpinfo: " << walkError << " (at byte " << walkErrorOffset << ")\n";
        ok = false;
    }
    return ok ? 0 : 1;
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen"); // a command-line tool needs no display
    QGuiApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    QString pngDir;
    const qsizetype png = args.indexOf(QStringLiteral("--png"));
    if (png >= 0) {
        if (png + 1 >= args.size()) {
            err() << "usage: qrpinfo FILE [--png DIR]\n";
            return 2;
        }
        pngDir = args.at(png + 1);
        args.remove(png, 2);
        if (!QDir().mkpath(pngDir)) {
            err() << "qrpinfo: cannot create " << pngDir << '\n';
            return 1;
        }
    }
    if (args.size() != 1) {
        err() << "usage: qrpinfo FILE [--png DIR]\n";
        return 2;
    }
    const QString path = args.first();
    if (!QFileInfo::exists(path)) {
        err() << "qrpinfo: " << path << ": no such file\n";
        return 1;
    }
    QFile file;
    QString error;
    if (!RegularFile::open(file, path, &error)) {
        err() << "qrpinfo: " << error << '\n';
        return 1;
    }
    if (isMetafile(file))
        return showMetafile(file, path, pngDir);
    file.close();
    return showReport(path, pngDir);
}
