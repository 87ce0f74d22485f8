#include "reports/engine/ui/ReportPrinter.h"

#include "emf/EmfPlayer.h"
#include "platform/Messages.h"
#include "platform/OdologError.h"
#include "platform/PrintingSystem.h"
#include "reports/engine/output/ReportPages.h"
#include "reports/engine/output/TextExportTarget.h"
#include "reports/engine/RunControl.h"
#include "reports/engine/TQRReport.h"
#include "reports/engine/ui/PrinterPageTarget.h"
#include "reports/engine/ui/TQRProgressForm.h"

#include <optional>
#include <QCoreApplication>
#include <QPageSize>
#include <QPainter>
#include <QPointer>
#include <QPrinter>

namespace ReportPrinter {
namespace {

Factory& factory() {
    static Factory installed;
    return installed;
}

// Swallows every key, mouse, wheel, touch and shortcut event of the whole
// program while it lives: a run that shows no window of its own still lets the
// event loop run before every row (for paints and timers), and nothing the user
// does then may reach a window that could move a cursor the run is walking.
class UserInputBlocker : public QObject {
public:
    UserInputBlocker() {
        if (QCoreApplication* app = QCoreApplication::instance())
            app->installEventFilter(this); // without an application there is no input
    }
    ~UserInputBlocker() override {
        if (QCoreApplication* app = QCoreApplication::instance())
            app->removeEventFilter(this);
    }
    UserInputBlocker(const UserInputBlocker&) = delete;
    UserInputBlocker& operator=(const UserInputBlocker&) = delete;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        return event->isInputEvent() || event->type() == QEvent::Shortcut;
    }
};

// A run with the progress window: the window's Cancel sets the run's flag and
// input keeps flowing before every row. The progress window is modal, so its
// Cancel is all the user can reach while the run goes; without it no input is
// delivered at all until the run ends.
TQRReport::RunResult runWithProgress(TQRReport& report, PageTarget& target) {
    RunControl control;
    std::unique_ptr<TQRProgressForm> form;
    std::optional<UserInputBlocker> blocker;
    if (report.showProgress()) {
        form = std::make_unique<TQRProgressForm>();
        form->setRunControl(&control);
        form->showCentred();
    } else {
        blocker.emplace();
    }
    QPointer<TQRProgressForm> shown(form.get());
    control.onProgress = [shown](int percent) {
        if (shown)
            shown->setProgress(percent);
    };
    control.processPendingInput = [] { QCoreApplication::processEvents(); };
    return report.run(target, &control);
}

Outcome outcomeOf(TQRReport::RunResult result) {
    switch (result) {
    case TQRReport::RunResult::Completed:
        return Outcome::Done;
    case TQRReport::RunResult::Cancelled:
        return Outcome::Cancelled;
    case TQRReport::RunResult::Ignored:
        break;
    }
    return Outcome::Ignored;
}

} // namespace

Factory setFactory(Factory replacement) {
    Factory previous = std::move(factory());
    factory() = std::move(replacement);
    return previous;
}

std::unique_ptr<QPrinter> makePrinter() {
    if (factory())
        return factory()();
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    const QString name = PrintingSystem::instance().defaultPrinter();
    if (!name.isEmpty())
        printer->setPrinterName(name);
    return printer;
}

Outcome printReport(TQRReport& report) {
    if (!PrintingSystem::instance().hasPrinter() || report.isBusy())
        return Outcome::Ignored;
    std::unique_ptr<QPrinter> printer = makePrinter();
    PrinterPageTarget target(*printer);
    return outcomeOf(runWithProgress(report, target));
}

Outcome printPages(const ReportPages& pages, const QString& title) {
    if (!PrintingSystem::instance().hasPrinter() || pages.pageCount() < 1)
        return Outcome::Ignored;
    std::unique_ptr<QPrinter> printer = makePrinter();
    printer->setDocName(title);
    printer->setFullPage(true);
    // the paper recognised from page 1, lying as the stored pages do, so that
    // stretching keeps their size and shape; a size that matches no paper is
    // printed on the printer's own
    const QrpPageResult first = pages.page(1);
    if (!first.ok())
        throw EngineError(first.error);
    if (const QrpPaper::Recognised paper = pages.paper(); paper.paper > 0) {
        const QSizeF mm = QrpPaper::sizeMm(paper.paper);
        printer->setPageSize(
            QPageSize(QSizeF(std::min(mm.width(), mm.height()), std::max(mm.width(), mm.height())),
                      QPageSize::Millimeter));
    }
    const QRectF firstRect = EmfPlayer(first.document).pictureRect();
    printer->setPageOrientation(firstRect.width() > firstRect.height() ? QPageLayout::Landscape
                                                                       : QPageLayout::Portrait);

    RunControl control;
    TQRProgressForm form;
    form.setRunControl(&control);
    form.showCentred();
    QPainter painter;
    if (!painter.begin(printer.get()))
        throw EngineError(
            QStringLiteral("The printer %1 cannot be used").arg(printer->printerName()));
    const int count = pages.pageCount();
    for (int number = 1; number <= count; ++number) {
        QCoreApplication::processEvents();
        if (control.isCancelled()) {
            printer->abort();
            painter.end();
            return Outcome::Cancelled;
        }
        const QrpPageResult page = number == 1 ? first : pages.page(number);
        if (!page.ok()) {
            printer->abort();
            painter.end();
            throw EngineError(page.error);
        }
        if (number > 1)
            printer->newPage();
        const QRectF sheet(QPointF(0, 0), printer->paperRect(QPrinter::DevicePixel).size());
        EmfPlayer(page.document).play(painter, sheet);
        form.setProgress(number * 100 / count);
    }
    painter.end();
    return Outcome::Done;
}

bool printDialog(TQRReport& report, int generatedPages) {
    if (!PrintingSystem::instance().hasPrinter())
        return false;
    PrinterSettings& settings = report.printerSettings();
    PrintOptions options;
    options.printerName =
        settings.printer.isEmpty() ? PrintingSystem::instance().defaultPrinter() : settings.printer;
    options.copies = std::max(1, settings.copies);
    options.landscape = report.page().orientation == Orientation::Landscape;
    options.minPage = generatedPages > 0 ? 1 : 0;
    options.maxPage = generatedPages > 0 ? generatedPages : 9999;
    options.allPages = settings.firstPage <= 0 && settings.lastPage <= 0;
    options.fromPage = options.allPages ? options.minPage : settings.firstPage;
    options.toPage = options.allPages ? options.maxPage : settings.lastPage;
    if (!Messages::print(options))
        return false;
    settings.printer = options.printerName;
    settings.copies = std::max(1, options.copies);
    report.page().orientation = options.landscape ? Orientation::Landscape : Orientation::Portrait;
    settings.firstPage = options.allPages ? 0 : options.fromPage;
    settings.lastPage = options.allPages ? 0 : options.toPage;
    return true;
}

Outcome exportText(TQRReport& report, const QString& path) {
    if (report.isBusy())
        return Outcome::Ignored;
    const double points = report.font().pointSizeF();
    TextExportTarget target(path, points > 0 ? points : 10.0);
    return outcomeOf(runWithProgress(report, target));
}

} // namespace ReportPrinter
