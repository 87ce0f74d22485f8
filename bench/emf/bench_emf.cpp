// Drawing hostile pages: how long the player takes over a page built to keep the
// painter busy, into a thumbnail (160 x 120) and a Letter page at 96 dpi, beside
// the richest page our writer records drawn at 600 dpi. The pages are made here
// (a wide line zigzagging across the page, thousands of big glyphs, clip regions
// of ten thousand rectangles...) and taken from ../shared/reproducers when it is
// beside the project. Each result counts the records refused as too costly.
#include "emf/EmfPlayer.h"
#include "emf/EmfReader.h"
#include "emf/EmfWriter.h"

#include <benchmark/benchmark.h>
#include <cmath>
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QRandomGenerator>
#include <QtEndian>

namespace {

// --- a small metafile builder, 96 dpi Letter page in the text mapping mode ---

QByteArray u32(quint32 v) {
    QByteArray b(4, '\0');
    qToLittleEndian(v, b.data());
    return b;
}
QByteArray i32(qint32 v) {
    return u32(quint32(v));
}
QByteArray record(quint32 type, QByteArray body) {
    while (body.size() % 4)
        body += '\0';
    return u32(type) + u32(quint32(body.size()) + 8) + body;
}
QByteArray metafile(const QByteArray& records, int count) {
    QByteArray h = i32(0) + i32(0) + i32(815) + i32(1055) + i32(0) + i32(0) + i32(21590) +
                   i32(27940) + u32(0x464D4520) + u32(0x10000) + u32(0) + u32(quint32(count + 2)) +
                   u32(8) + u32(0) + u32(0) + u32(0) + i32(816) + i32(1056) + i32(216) + i32(279);
    QByteArray file = record(1, h) + records + record(14, u32(0) + u32(16) + u32(20));
    qToLittleEndian(quint32(file.size()), file.data() + 48);
    return file;
}
QByteArray widePen(quint32 width, quint32 style = 0) {
    return record(95, u32(1) + u32(0) + u32(0) + u32(0) + u32(0) + u32(0x10000 | style) +
                          u32(width) + u32(0) + u32(0) + u32(0) + u32(0)) +
           record(37, u32(1));
}
QByteArray blackFill() {
    return record(37, u32(0x80000004)) + record(37, u32(0x80000008));
}
QByteArray poly(quint32 type, const QList<QPoint>& points) {
    QByteArray body = i32(0) + i32(0) + i32(0) + i32(0) + u32(quint32(points.size()));
    for (const QPoint& p : points)
        body += i32(p.x()) + i32(p.y());
    return record(type, body);
}
QByteArray font(qint32 height, qint32 escapement = 0) {
    QByteArray face(64, '\0');
    face.replace(0, 10, QByteArray("A\0r\0i\0a\0l\0", 10));
    return record(82, u32(1) + i32(height) + i32(0) + i32(escapement) + i32(escapement) + i32(400) +
                          u32(0) + u32(0) + face) +
           record(37, u32(1));
}
QByteArray text(int x, int y, const QString& s) {
    QByteArray utf16;
    for (QChar c : s)
        utf16 += QByteArray(1, char(c.unicode() & 0xFF)) + QByteArray(1, char(c.unicode() >> 8));
    return record(84, i32(0) + i32(0) + i32(0) + i32(0) + u32(1) + u32(0x3F800000) +
                          u32(0x3F800000) + i32(x) + i32(y) + u32(quint32(s.size())) + u32(76) +
                          u32(0) + i32(0) + i32(0) + i32(0) + i32(0) + u32(0) + utf16);
}

struct Page {
    QString name;
    QByteArray bytes;
};

QList<Page> hostilePages() {
    QList<Page> pages;
    QRandomGenerator random(1);
    auto add = [&](const char* name, const QByteArray& records, int count) {
        pages.append({QString::fromLatin1(name), metafile(records, count)});
    };
    {
        QList<QPoint> zigzag;
        for (int i = 0; i < 1000; ++i)
            zigzag << (i % 2 ? QPoint(815, 1055) : QPoint(0, i % 7));
        add("wide zigzag", widePen(3) + poly(4, zigzag), 3);
    }
    {
        QByteArray r = widePen(2);
        for (int k = 0; k < 2000; ++k) {
            QList<QPoint> points;
            for (int i = 0; i < 14; ++i)
                points << (i % 2 ? QPoint(815, 1055 + k % 7) : QPoint(0, k % 7));
            r += poly(4, points);
        }
        add("2000 overlapping zigzags", r, 2002);
    }
    {
        QByteArray r = widePen(3);
        for (int k = 0; k < 400; ++k) {
            QList<QPoint> points;
            for (int i = 0; i < 12; ++i)
                points << QPoint(random.bounded(816), random.bounded(1056));
            r += poly(4, points);
        }
        add("400 scribbles", r, 402);
    }
    {
        QByteArray r = widePen(14);
        for (int k = 0; k < 50; ++k) {
            QList<QPoint> points;
            for (int i = 0; i < 1000; ++i)
                points << QPoint(random.bounded(-32768, 32767), random.bounded(-32768, 32767));
            r += poly(4, points);
        }
        add("wide lines far outside", r, 52);
    }
    {
        QByteArray r = widePen(3, 1);
        for (int k = 0; k < 500; ++k) {
            QList<QPoint> points;
            for (int i = 0; i < 40; ++i)
                points << QPoint(random.bounded(-32768, 32767), random.bounded(-32768, 32767));
            r += poly(4, points);
        }
        add("dashed lines far outside", r, 502);
    }
    {
        QByteArray r = blackFill();
        for (int k = 0; k < 300; ++k) {
            QList<QPoint> star;
            for (int i = 0; i < 40; ++i) {
                const double a = i * 2 * M_PI * 0.45;
                star << QPoint(408 + int(400 * std::cos(a)), 528 + int(400 * std::sin(a)));
            }
            r += poly(3, star);
        }
        add("300 filled stars", r, 302);
    }
    {
        QByteArray r = blackFill();
        for (int k = 0; k < 20000; ++k)
            r += record(43, i32(-10) + i32(-10) + i32(826 + k % 3) + i32(1066));
        add("20000 page fills", r, 20002);
    }
    {
        QByteArray r = font(-1000);
        for (int k = 0; k < 3000; ++k)
            r += text(0, 0, QStringLiteral("W"));
        add("3000 glyphs of 1000 px", r, 3002);
    }
    {
        QByteArray r = font(-900, 450);
        for (int k = 0; k < 3000; ++k)
            r += text(400, 500, QStringLiteral("WMW@"));
        add("3000 rotated texts of 900 px", r, 3002);
    }
    {
        QByteArray r = font(-300);
        for (int k = 0; k < 300; ++k)
            r += text(0, 300, QString(4000, QChar(0x0301)));
        add("300 texts of 4000 stacked marks", r, 302);
    }
    {
        QByteArray r;
        for (int k = 0; k < 20; ++k) {
            QByteArray rects;
            for (int i = 0; i < 10000; ++i)
                rects += i32((i * 7 + k) % 800) + i32((i * 13 + 2 * k) % 1000) +
                         i32((i * 7 + k) % 800 + 3) + i32((i * 13 + 2 * k) % 1000 + 2);
            const QByteArray region = u32(32) + u32(1) + u32(10000) + u32(160000) + i32(0) +
                                      i32(0) + i32(816) + i32(1056) + rects;
            r += record(75, u32(quint32(region.size())) + u32(k ? 3 : 5) + region);
        }
        add("20 clip regions of 10000 rectangles", r + blackFill(), 22);
    }
    {
        QByteArray rects;
        for (int i = 0; i < 2000; ++i)
            rects += i32((i * 7) % 800) + i32((i * 13) % 1000) + i32((i * 7) % 800 + 3) +
                     i32((i * 13) % 1000 + 2);
        const QByteArray region = u32(32) + u32(1) + u32(2000) + u32(32000) + i32(0) + i32(0) +
                                  i32(816) + i32(1056) + rects;
        QByteArray r = record(75, u32(quint32(region.size())) + u32(5) + region);
        for (int k = 0; k < 3000; ++k)
            r += record(33, {}) + record(34, i32(-1)) +
                 record(15, i32(k % 800) + i32(k % 1000) + u32(0));
        add("3000 saves and restores under a clip of 2000 rectangles", r, 9001);
    }
    const QDir reproducers(QStringLiteral(ODOLOG_SOURCE_DIR "/../shared/reproducers"));
    const QStringList names = reproducers.entryList({QStringLiteral("*.emf")}, QDir::Files);
    for (const QString& name : names) {
        QFile f(reproducers.filePath(name));
        if (f.open(QIODevice::ReadOnly))
            pages.append({name, f.readAll()});
    }
    return pages;
}

// The richest page our writer records, at 600 dpi (as EmfPlayer's tests draw it).
QByteArray richPage() {
    const double k = 600.0 / 96;
    auto px = [k](double v) { return int(std::lround(v * k)); };
    EmfWriter w;
    w.beginPage(QSize(px(816), px(1056)), 600);
    w.rect(QRect(0, 0, px(816), px(1056)), Qt::NoPen, QBrush(QColor(250, 250, 240)));
    w.rect(QRect(px(40), px(40), px(736), px(976)), QPen(Qt::black, px(5)), Qt::NoBrush);
    const QString line = QStringLiteral("Oil change 12/31/24 odometer 123,456.7 cost $1,234.56 "
                                        "next due 1/15/25 (every 3 months)");
    QFont f(QStringLiteral("Arial"));
    f.setPointSize(10);
    for (int i = 0; i < 60; ++i) {
        const int y = px(60 + 15 * i);
        w.text({px(48), y}, line, f, Qt::black);
        w.line({px(48), y + px(14)}, {px(768), y + px(14)}, QPen(Qt::black, 1 + i % 5));
    }
    return w.endPage();
}

void draw(benchmark::State& state, const QByteArray& bytes, QSize size) {
    const EmfReadResult read = EmfReader::read(bytes);
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    EmfPlayer::Statistics stats;
    for (auto _ : state) {
        image.fill(Qt::white);
        QPainter painter(&image);
        stats = EmfPlayer(read.document).play(painter, QRectF(QPointF(0, 0), QSizeF(size)));
        painter.end();
        benchmark::DoNotOptimize(image.constBits());
    }
    state.counters["records"] = double(read.document.records().size());
    state.counters["refused"] = double(stats.refused);
    state.counters["damaged"] = double(stats.damaged);
}

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QList<Page> pages = hostilePages();
    for (const Page& page : pages) {
        for (const QSize size : {QSize(160, 120), QSize(816, 1056)}) {
            const std::string name = QStringLiteral("BM_Draw/%1/%2x%3")
                                         .arg(page.name)
                                         .arg(size.width())
                                         .arg(size.height())
                                         .toStdString();
            benchmark::RegisterBenchmark(name.c_str(), draw, page.bytes, size)
                ->Unit(benchmark::kMillisecond)
                ->Iterations(3);
        }
    }
    const QByteArray ours = richPage();
    benchmark::RegisterBenchmark("BM_Draw/our richest page at 600 dpi/5100x6600", draw, ours,
                                 QSize(5100, 6600))
        ->Unit(benchmark::kMillisecond)
        ->Iterations(3);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
