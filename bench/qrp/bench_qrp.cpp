// Report files and the page stream: opening a 1,000-page report file and
// showing page 1, 500 and the last (fetched and drawn at 100 %), beside reading
// the same file once with cat; and generating a 250-page preview, with the
// bytes of pages held in memory.
#include "emf/EmfPlayer.h"
#include "reports/engine/output/EmfPageTarget.h"
#include "reports/engine/output/ReportPages.h"
#include "reports/engine/output/SampleReport.h"
#include "reports/engine/qrp/QrpPageStream.h"

#include <benchmark/benchmark.h>
#include <fstream>
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QTemporaryDir>

namespace {

long residentKb() {
    std::ifstream statm("/proc/self/statm");
    long size = 0;
    long resident = 0;
    statm >> size >> resident;
    return resident * 4;
}

// One 1,000-page report file for the whole run.
const QString& thousandPages() {
    static QTemporaryDir dir;
    static QString path;
    if (path.isEmpty()) {
        SampleReport sample(1000);
        QrpPageStream stream;
        EmfPageTarget target(stream);
        sample.report.run(target);
        path = dir.filePath(QStringLiteral("thousand.qrp"));
        stream.saveTo(path);
    }
    return path;
}

void show(const ReportPages& pages, int number) {
    const QrpPageResult page = pages.page(number);
    QImage image(816, 1056, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    EmfPlayer(page.document).play(painter, QRectF(0, 0, 816, 1056));
    benchmark::DoNotOptimize(image.constBits());
}

void BM_ReadFileWithCat(benchmark::State& state) {
    const QString& path = thousandPages();
    for (auto _ : state) {
        QProcess cat;
        cat.setStandardOutputFile(QProcess::nullDevice());
        cat.start(QStringLiteral("cat"), {path});
        cat.waitForFinished();
    }
    state.counters["fileMB"] = double(QFileInfo(path).size()) / 1e6;
}

void BM_OpenAndShowPage(benchmark::State& state) {
    const QString& path = thousandPages();
    const int number = int(state.range(0));
    long growth = 0;
    for (auto _ : state) {
        const long before = residentKb();
        QString error;
        std::unique_ptr<FilePages> pages = FilePages::open(path, &error);
        if (!pages) {
            state.SkipWithError(qPrintable(error));
            return;
        }
        show(*pages, number);
        growth = std::max(growth, residentKb() - before);
    }
    state.counters["heldKB"] = double(growth);
}

void BM_OpenShowFirstMiddleLast(benchmark::State& state) {
    const QString& path = thousandPages();
    for (auto _ : state) {
        std::unique_ptr<FilePages> pages = FilePages::open(path, nullptr);
        show(*pages, 1);
        show(*pages, 500);
        show(*pages, pages->pageCount());
    }
}

void BM_Preview250Pages(benchmark::State& state) {
    qint64 inMemory = 0;
    long growth = 0;
    for (auto _ : state) {
        SampleReport sample(250);
        const long before = residentKb();
        QrpPageStream stream;
        EmfPageTarget target(stream);
        target.setPageAdded([&](int) {
            if (stream.isInMemory())
                inMemory = std::max(inMemory, stream.size());
        });
        sample.report.run(target);
        growth = std::max(growth, residentKb() - before);
        state.counters["streamMB"] = double(stream.size()) / 1e6;
    }
    state.counters["maxInMemoryBytes"] = double(inMemory);
    state.counters["rssGrowthKB"] = double(growth);
}

} // namespace

BENCHMARK(BM_ReadFileWithCat)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenAndShowPage)->Arg(1)->Arg(500)->Arg(1000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenShowFirstMiddleLast)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Preview250Pages)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
