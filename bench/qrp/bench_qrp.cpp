// A 1,000-page report file: opening it and showing page 1, 500 and the last
// page (fetch, parse, draw at 96 dpi), beside reading the whole file once.
#include "emf/EmfPlayer.h"
#include "emf/EmfWriter.h"
#include "reports/engine/qrp/QrpFile.h"
#include "reports/engine/qrp/QrpPageStream.h"

#include <benchmark/benchmark.h>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>

namespace {

constexpr int pages = 1000;

// A page like a tasks report: a title, 45 rows of five columns, rules, a footer.
QByteArray reportPage(int number) {
    EmfWriter w;
    w.beginPage(QSize(816, 1056), 96);
    QFont title(QStringLiteral("Arial"));
    title.setPointSize(14);
    title.setBold(true);
    QFont body(QStringLiteral("Arial"));
    body.setPointSize(9);
    w.text({96, 48}, QStringLiteral("Tasks To Do for All Automobiles"), title, Qt::black);
    w.line({96, 76}, {720, 76}, QPen(Qt::black, 1));
    for (int row = 0; row < 45; ++row) {
        const int y = 90 + row * 20;
        w.text({96, y}, QStringLiteral("Oil change %1").arg(row), body, Qt::black);
        w.text({300, y}, QStringLiteral("3/%1/98").arg(row % 28 + 1), body, Qt::black);
        w.text({420, y}, QStringLiteral("%1").arg(40000 + row * 17), body, Qt::black,
               Qt::AlignRight | Qt::AlignTop);
        w.text({560, y}, QStringLiteral("%1").arg(row * 3), body, Qt::black,
               Qt::AlignRight | Qt::AlignTop);
        w.text({720, y}, QStringLiteral("$%1.50").arg(row * 7), body, Qt::black,
               Qt::AlignRight | Qt::AlignTop);
    }
    w.line({96, 1000}, {720, 1000}, QPen(Qt::black, 1));
    w.text({720, 1010}, QStringLiteral("Page %1").arg(number), body, Qt::black,
           Qt::AlignRight | Qt::AlignTop);
    return w.endPage();
}

struct Fixture {
    QTemporaryDir dir;
    QString path;
    qint64 size = 0;
    Fixture() {
        path = dir.filePath(QStringLiteral("thousand.qrp"));
        QrpPageStream stream;
        for (int i = 1; i <= pages; ++i)
            stream.addPage(reportPage(i));
        stream.finish(36000);
        stream.saveTo(path);
        size = stream.size();
        // A copy for timing other readers (cat) on the same file.
        const QString copy = qEnvironmentVariable("ODOLOG_BENCH_QRP_COPY");
        if (!copy.isEmpty())
            QFile::copy(path, copy);
    }
};

Fixture& fixture() {
    static Fixture f;
    return f;
}

long residentKb() {
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        return 0;
    const QList<QByteArray> fields = statm.readAll().split(' ');
    return fields.size() > 1 ? fields[1].toLong() * 4 : 0;
}

void openAndShow(benchmark::State& state) {
    Fixture& f = fixture();
    const int number = state.range(0) == 0 ? pages : int(state.range(0));
    QImage image(816, 1056, QImage::Format_ARGB32_Premultiplied);
    qint64 held = 0;
    for (auto _ : state) {
        QrpFile file;
        if (!file.open(f.path)) {
            state.SkipWithError("cannot open");
            break;
        }
        QrpPageResult page = file.page(number);
        image.fill(Qt::white);
        QPainter painter(&image);
        EmfPlayer(page.document).play(painter, QRectF(0, 0, 816, 1056));
        painter.end();
        held = page.emf.size();
        benchmark::DoNotOptimize(image.constBits());
    }
    state.counters["file_bytes"] = double(f.size);
    state.counters["page_bytes_held"] = double(held);
}

void pageOnly(benchmark::State& state) {
    Fixture& f = fixture();
    QrpFile file;
    file.open(f.path);
    const int number = state.range(0) == 0 ? pages : int(state.range(0));
    for (auto _ : state) {
        QrpPageResult page = file.page(number);
        benchmark::DoNotOptimize(page.emf.constData());
        file.page(1); // back to the start, so every fetch walks again
    }
}

// The whole file read once in 128 KiB blocks, as cat reads it.
void readWholeFile(benchmark::State& state) {
    Fixture& f = fixture();
    QByteArray block(128 * 1024, '\0');
    for (auto _ : state) {
        QFile file(f.path);
        file.open(QIODevice::ReadOnly);
        qint64 total = 0;
        for (qint64 n; (n = file.read(block.data(), block.size())) > 0;)
            total += n;
        benchmark::DoNotOptimize(total);
    }
    state.SetBytesProcessed(state.iterations() * f.size);
}

void memoryHeld(benchmark::State& state) {
    Fixture& f = fixture();
    for (auto _ : state) {
        const long before = residentKb();
        QrpFile file;
        file.open(f.path);
        QrpPageResult page = file.page(pages / 2);
        const long after = residentKb();
        state.counters["resident_growth_kb"] = double(after - before);
        state.counters["page_bytes_held"] = double(page.emf.size());
        state.counters["file_bytes"] = double(f.size);
    }
}

} // namespace

BENCHMARK(openAndShow)->Arg(1)->Arg(500)->Arg(0)->Unit(benchmark::kMillisecond);
BENCHMARK(pageOnly)->Arg(500)->Arg(0)->Unit(benchmark::kMicrosecond);
BENCHMARK(readWholeFile)->Unit(benchmark::kMillisecond);
BENCHMARK(memoryHeld)->Iterations(1);

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    fixture();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
