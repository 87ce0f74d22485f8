#include "reports/engine/ui/ReportPreview.h"

#include "platform/Messages.h"
#include "reports/engine/output/EmfPageTarget.h"
#include "reports/engine/output/ReportPages.h"
#include "reports/engine/qrp/QrpPageStream.h"
#include "reports/engine/RunControl.h"
#include "reports/engine/TQRReport.h"
#include "reports/engine/ui/TQRStandardPreview.h"

#include <cmath>
#include <QCoreApplication>
#include <QEventLoop>
#include <QGuiApplication>
#include <QScreen>

namespace {

// Waits, with the event loop running, until the window has been closed.
void waitUntilClosed(TQRStandardPreview& window, const bool& closed) {
    if (closed)
        return;
    QEventLoop loop;
    QObject::connect(&window, &TQRStandardPreview::closed, &loop, &QEventLoop::quit);
    loop.exec();
}

// Maximised; also sized to the screen first, for window systems that leave
// maximising to a window manager that may not be there. The window is modal to
// the whole program: opened from a modal dialog (the report dialogs are) it is
// the one that takes input, where a window of its own would be blocked by the
// dialog; and while a run walks its queries' cursors nothing else can be used.
void showModal(TQRStandardPreview& window) {
    window.setWindowModality(Qt::ApplicationModal);
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        window.setGeometry(screen->availableGeometry());
    window.showMaximized();
    window.raise();
    window.activateWindow();
}

} // namespace

double previewDpi() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    const double dpi = screen != nullptr ? std::round(screen->logicalDotsPerInchY()) : 96.0;
    return dpi >= 48 && dpi <= 600 ? dpi : 96.0;
}

void previewReport(TQRReport& report) {
    if (report.isBusy())
        return;
    // The stream outlives the window, which reads from it.
    QrpPageStream stream;
    auto window = std::make_unique<TQRStandardPreview>();
    window->setWindowTitle(report.reportTitle());
    window->setPages(std::make_shared<StreamPages>(stream), &report);

    bool closed = false;
    RunControl control;
    QObject::connect(window.get(), &TQRStandardPreview::closed, [&] {
        closed = true;
        control.cancel();
    });
    control.processPendingInput = [] { QCoreApplication::processEvents(); };
    TQRStandardPreview* shown = window.get();
    control.onProgress = [shown](int percent) { shown->setProgress(percent); };

    EmfPageTarget target(stream, previewDpi());
    target.setPageAdded([shown](int) { shown->pagesAdded(); });
    showModal(*window);

    guarded([&] { report.run(target, &control); });
    window->setProgress(0);
    window->pagesAdded();
    waitUntilClosed(*window, closed);
}

void previewPages(std::shared_ptr<ReportPages> pages, const QString& caption) {
    auto window = std::make_unique<TQRStandardPreview>();
    window->setWindowTitle(caption);
    bool closed = false;
    QObject::connect(window.get(), &TQRStandardPreview::closed, [&] { closed = true; });
    window->setPages(std::move(pages), nullptr);
    window->setZoomMode(TQRStandardPreview::ZoomMode::Width);
    showModal(*window);
    waitUntilClosed(*window, closed);
}
