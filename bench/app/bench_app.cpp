// Making another vehicle current through the quick-pick while the main
// window's five pages are bound to the tables, beside the raw SQLite reads of
// the same rows. The program's own windows, made by its start-up sequence on a
// data directory of 1,000 vehicles, each with 50 tasks, 20 repairs and 200
// fuel entries; shown on the offscreen platform, painted into its backing store.
#include "app/odologmain.h"
#include "app/StartupSequence.h"
#include "common/AnsweringMessages.h"
#include "common/BenchData.h"
#include "common/RawReads.h"
#include "dbaware/DbGrid.h"
#include "dialogs/autoquickpick.h"
#include "platform/PrintingSystem.h"
#include "platform/ui/QtPlatform.h"
#include "records/OdologData.h"
#include "storage/Database.h"

#include <benchmark/benchmark.h>
#include <cstdint>
#include <QApplication>
#include <QEvent>
#include <QKeyEvent>

namespace {

// Counts every event the application delivers, and the paints of one widget.
class EventWatch : public QObject {
public:
    QWidget* watched = nullptr;
    int64_t events = 0;
    int64_t paints = 0;

protected:
    bool eventFilter(QObject* object, QEvent* event) override {
        ++events;
        if (object == watched && event->type() == QEvent::Paint)
            ++paints;
        return false;
    }
};

EventWatch& watch() {
    static EventWatch w;
    return w;
}

// Delivers what is pending (posted events, the item views' delayed layouts,
// update requests and the paints they cause) until a pass delivers nothing.
int settle() {
    int passes = 0;
    while (passes < 100) {
        ++passes;
        const int64_t before = watch().events;
        QCoreApplication::sendPostedEvents();
        QApplication::processEvents(QEventLoop::AllEvents);
        if (watch().events == before)
            break;
    }
    return passes;
}

// The program as its start-up leaves it, with the quick-pick open beside the
// main window.
struct Program {
    AnsweringMessages messages;
    StartupSequence startup;
    TfrmOdolog* main = nullptr;
    TfrmAutoPick* pick = nullptr;

    Program() {
        const QString dir = BenchData::sharedDirectory();
        startup.openDatabase = [dir] { return std::make_unique<Database>(dir); };
        if (!startup.run())
            qFatal("start-up failed: %s", qPrintable(messages.lastText()));
        main = startup.mainWindow();
        main->show();
        pick = &main->window<TfrmAutoPick>();
        pick->show();
        settle();
    }
};

Program* g_program = nullptr;

// A key pressed and released in the widget.
void pressKey(QWidget* widget, Qt::Key key) {
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QCoreApplication::sendEvent(widget, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier);
    QCoreApplication::sendEvent(widget, &release);
}

// Args: the page showing in the main window; 0 to pick the vehicle in the
// quick-pick's grid, 1 in the vehicle grid of the Auto Manager page; 0 to pick
// the vehicle 37 rows further on (wrapping) as a click on its row does, after
// the grid has been scrolled to it; 1 to press Down (Up once at the last
// vehicle, until the first).
void BM_PickVehicle(benchmark::State& state) {
    Program& p = *g_program;
    const auto page = TfrmOdolog::Page(state.range(0));
    const bool inVehiclePage = state.range(1) != 0;
    const bool byKey = state.range(2) != 0;
    DbGrid* picker =
        inVehiclePage ? p.main->pageGrid(TfrmOdolog::Page::AutoManager) : p.pick->DBGrid1;
    if (!picker) {
        state.SkipWithError("the quick-pick has no grid (TfrmAutoPick::DBGrid1 is not built)");
        return;
    }
    if (picker->dataSource() != &p.main->data().ds_tblAuto) {
        state.SkipWithError("the picking grid is not on the vehicle data source");
        return;
    }
    p.main->showPageQuietly(page);
    settle();
    DbGrid* shown = p.main->pageGrid(page);
    watch().watched = shown->viewport();

    Table& vehicles = p.main->data().tblAuto;
    Table& tasks = p.main->data().tblTask;
    const int count = vehicles.recordCount();
    int row = vehicles.currentRow();
    const int boxesBefore = p.messages.shown();
    const int64_t paintsBefore = watch().paints;
    int64_t passes = 0;
    int direction = 1;
    for (auto _ : state) {
        if (byKey) {
            if (row + direction < 0 || row + direction >= count)
                direction = -direction;
            row += direction;
            pressKey(picker, direction > 0 ? Qt::Key_Down : Qt::Key_Up);
        } else {
            row = (row + 37) % count;
            // as a click on the row does: the view's current index moves
            picker->setCurrentIndex(picker->model()->index(row, picker->currentColumn()));
        }
        passes += settle();
        if (vehicles.currentRow() != row ||
            tasks.field(QStringLiteral("AutoID"))->asNumber() !=
                vehicles.field(QStringLiteral("AutoID"))->asNumber()) {
            state.SkipWithError("the picked vehicle and its tasks did not become current");
            break;
        }
    }
    watch().watched = nullptr;
    const double n = double(state.iterations());
    state.counters["paintsOfShownGrid"] = double(watch().paints - paintsBefore) / n;
    state.counters["settlePasses"] = double(passes) / n;
    state.counters["rowsShown"] = tasks.recordCount() + p.main->data().tblRepair.recordCount() +
                                  p.main->data().tblMPG.recordCount();
    if (watch().paints == paintsBefore)
        state.SkipWithError("the page showing was not repainted");
    if (p.messages.shown() != boxesBefore)
        state.SkipWithError("a message box was shown while picking vehicles");
}

// Not a user's path but a yardstick: one repaint of the grid of the page
// showing, nothing changed. Showing another vehicle's rows costs at least this.
void BM_RepaintShownGrid(benchmark::State& state) {
    Program& p = *g_program;
    const auto page = TfrmOdolog::Page(state.range(0));
    p.main->showPageQuietly(page);
    settle();
    DbGrid* shown = p.main->pageGrid(page);
    watch().watched = shown->viewport();
    const int64_t paintsBefore = watch().paints;
    for (auto _ : state) {
        shown->viewport()->update();
        settle();
    }
    watch().watched = nullptr;
    state.counters["paintsOfShownGrid"] =
        double(watch().paints - paintsBefore) / double(state.iterations());
    if (watch().paints == paintsBefore)
        state.SkipWithError("the page showing was not repainted");
}

void BM_PickVehicleRaw(benchmark::State& state) {
    RawReads raw(BenchData::sharedDirectory());
    const int count = BenchData::sharedShape().vehicles;
    int row = 0;
    for (auto _ : state) {
        row = (row + 37) % count;
        benchmark::DoNotOptimize(raw.vehicle(row + 1));
    }
}

} // namespace

BENCHMARK(BM_PickVehicle)
    ->ArgNames({"page", "inVehiclePage", "byKey"})
    ->ArgsProduct({{0, 1, 2, 3, 4}, {0, 1}, {0, 1}})
    ->Unit(benchmark::kMicrosecond)
    ->UseRealTime()
    ->Repetitions(5)
    ->ReportAggregatesOnly();
BENCHMARK(BM_RepaintShownGrid)
    ->ArgName("page")
    ->DenseRange(0, 4)
    ->Unit(benchmark::kMicrosecond)
    ->UseRealTime()
    ->Repetitions(5)
    ->ReportAggregatesOnly();
BENCHMARK(BM_PickVehicleRaw)
    ->Unit(benchmark::kMicrosecond)
    ->UseRealTime()
    ->Repetitions(5)
    ->ReportAggregatesOnly();

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QtPlatform::install();
    // one printer, so that start-up shows no notice
    FixedPrintingSystem printer({QStringLiteral("Benchmark printer")});
    PrintingSystem::setInstance(&printer);
    app.installEventFilter(&watch());
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    {
        Program program;
        g_program = &program;
        benchmark::RunSpecifiedBenchmarks();
        g_program = nullptr;
    }
    benchmark::Shutdown();
    return 0;
}
