// Printing a live report and stored pages onto a printer that writes a PDF
// file (and onto a real cups-pdf queue where one exists), the print dialog's
// settings, no printer at all, and the progress window.
#include "platform/PrintingSystem.h"
#include "reports/engine/output/EmfPageTarget.h"
#include "reports/engine/output/ReportPages.h"
#include "reports/engine/output/SampleReport.h"
#include "reports/engine/qrp/QrpPageStream.h"
#include "reports/engine/RunControl.h"
#include "reports/engine/ui/ReportPrinter.h"
#include "reports/engine/ui/TQRProgressForm.h"
#include "reports/engine/ui/TQRStandardPreview.h"
#include "support/Pinned.h"
#include "support/ScriptedMessages.h"

#include <QAction>
#include <QDirIterator>
#include <QLabel>
#include <QPageSize>
#include <QPrinter>
#include <QPrinterInfo>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QShortcut>
#include <QTemporaryDir>
#include <QtTest>

class TestPrinting : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void liveReportPrintsEveryPage();
    void printDialogSettingsApplyToNextPrint();
    void cancelledPrintDialogStoresNothing();
    void storedPagesPrintOneSheetEach();
    void storedPagesPrintOnTheirPaper_data();
    void storedPagesPrintOnTheirPaper();
    void noPrinterDoesNothing();
    void progressStepsOf5Only_data();
    void progressStepsOf5Only();
    void progressWindowLooks();
    void progressCancelStopsJob();
    void printRunTakesInputOnlyInProgressWindow();
    void printRunWithoutProgressTakesNoInput();
    void realCupsPdfQueue();

private:
    std::unique_ptr<PinnedLocale> m_locale;
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<FixedPrintingSystem> m_printers;
    PrintingSystem* m_previous = nullptr;
    ReportPrinter::Factory m_previousFactory;
    QString m_pdf;
    int m_jobs = 0;
};

namespace {

// Pages of a PDF file as Qt writes it: one page object each.
int pdfPages(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return -1;
    static const QRegularExpression page(QStringLiteral("/Type\\s*/Page(?!s)"));
    int n = 0;
    auto it = page.globalMatch(QString::fromLatin1(file.readAll()));
    while (it.hasNext()) {
        it.next();
        ++n;
    }
    return n;
}

// The size of every page of a PDF file as Qt writes it, in points.
QList<QSize> pdfPageSizes(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    static const QRegularExpression box(
        QStringLiteral("/MediaBox\\s*\\[\\s*0\\s+0\\s+([0-9.]+)\\s+([0-9.]+)\\s*\\]"));
    QList<QSize> sizes;
    auto it = box.globalMatch(QString::fromLatin1(file.readAll()));
    while (it.hasNext()) {
        const auto m = it.next();
        sizes << QSize(int(std::lround(m.captured(1).toDouble())),
                       int(std::lround(m.captured(2).toDouble())));
    }
    return sizes;
}

// Pages of any PDF file, as pdfinfo reads them; -1 when it cannot tell.
int pdfPagesWithPoppler(const QString& path) {
    QProcess info;
    info.start(QStringLiteral("pdfinfo"), {path});
    if (!info.waitForFinished(10000) || info.exitCode() != 0)
        return -1;
    static const QRegularExpression pages(QStringLiteral("^Pages:\\s+(\\d+)"),
                                          QRegularExpression::MultilineOption);
    const auto m = pages.match(QString::fromLocal8Bit(info.readAllStandardOutput()));
    return m.hasMatch() ? m.captured(1).toInt() : -1;
}

// Stands for the main window: a button that would move a cursor the run walks.
struct OtherWindow {
    QWidget window;
    QPushButton* button = new QPushButton(QStringLiteral("Next vehicle"), &window);
    int clicks = 0;
    OtherWindow() {
        window.resize(300, 200);
        button->setGeometry(10, 10, 200, 40);
        QObject::connect(button, &QPushButton::clicked, [this] { ++clicks; });
        window.show();
    }
    // A click as the window system delivers it, blocked where a modal window is open.
    void clickAsUser() {
        QTest::mouseClick(window.windowHandle(), Qt::LeftButton, Qt::NoModifier,
                          button->geometry().center());
    }
};

TQRProgressForm* shownProgressForm() {
    const QWidgetList windows = QApplication::topLevelWidgets();
    for (QWidget* w : windows) {
        auto* form = qobject_cast<TQRProgressForm*>(w);
        if (form != nullptr && form->isVisible())
            return form;
    }
    return nullptr;
}

struct LiveWindow {
    SampleReport sample;
    QrpPageStream stream;
    TQRStandardPreview window;
    explicit LiveWindow(int pages)
        : sample(pages) {
        EmfPageTarget target(stream);
        sample.report.run(target);
        window.setPages(std::make_shared<StreamPages>(stream), &sample.report);
    }
};

} // namespace

void TestPrinting::init() {
    m_locale = std::make_unique<PinnedLocale>();
    m_dir = std::make_unique<QTemporaryDir>();
    m_printers = std::make_unique<FixedPrintingSystem>(QStringList{QStringLiteral("Office")});
    m_previous = PrintingSystem::setInstance(m_printers.get());
    m_pdf = m_dir->filePath(QStringLiteral("job.pdf"));
    m_jobs = 0;
    m_previousFactory = ReportPrinter::setFactory([this] {
        ++m_jobs;
        auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
        printer->setOutputFormat(QPrinter::PdfFormat);
        printer->setOutputFileName(m_pdf);
        return printer;
    });
}

void TestPrinting::cleanup() {
    ReportPrinter::setFactory(std::move(m_previousFactory));
    PrintingSystem::setInstance(m_previous);
    m_printers.reset();
    m_dir.reset();
    m_locale.reset();
}

void TestPrinting::liveReportPrintsEveryPage() {
    ScriptedMessages messages;
    LiveWindow live(3);
    live.window.action(QStringLiteral("Print"))->trigger();
    QCOMPARE(m_jobs, 1);
    QCOMPARE(pdfPages(m_pdf), 3);
    QVERIFY2(messages.clean(), qPrintable(messages.report()));
}

void TestPrinting::printDialogSettingsApplyToNextPrint() {
    ScriptedMessages messages;
    LiveWindow live(5);
    PrintOptions chosen;
    chosen.printerName = QStringLiteral("Office");
    chosen.copies = 2;
    chosen.landscape = false;
    chosen.allPages = false;
    chosen.fromPage = 2;
    chosen.toPage = 4;
    messages.expectPrint(MessageKind::Print, true, chosen);
    live.window.action(QStringLiteral("PrintSetup"))->trigger();
    const PrinterSettings& settings = live.sample.report.printerSettings();
    QCOMPARE(settings.copies, 2);
    QCOMPARE(settings.printer, QStringLiteral("Office"));
    QCOMPARE(settings.firstPage, 2);
    QCOMPARE(settings.lastPage, 4);
    live.window.action(QStringLiteral("Print"))->trigger();
    QCOMPARE(pdfPages(m_pdf), 3);

    // all pages again, landscape
    chosen.allPages = true;
    chosen.landscape = true;
    messages.expectPrint(MessageKind::Print, true, chosen);
    live.window.action(QStringLiteral("PrintSetup"))->trigger();
    QCOMPARE(live.sample.report.printerSettings().firstPage, 0);
    QCOMPARE(live.sample.report.printerSettings().lastPage, 0);
    QCOMPARE(live.sample.report.page().orientation, Orientation::Landscape);
    QVERIFY2(messages.clean(), qPrintable(messages.report()));
}

void TestPrinting::cancelledPrintDialogStoresNothing() {
    ScriptedMessages messages;
    LiveWindow live(2);
    PrintOptions chosen;
    chosen.copies = 7;
    chosen.allPages = false;
    chosen.fromPage = 2;
    chosen.toPage = 2;
    messages.expectPrint(MessageKind::Print, false, chosen);
    live.window.action(QStringLiteral("PrintSetup"))->trigger();
    QCOMPARE(live.sample.report.printerSettings().copies, 1);
    QCOMPARE(live.sample.report.printerSettings().firstPage, 0);
    QCOMPARE(m_jobs, 0);
    QVERIFY2(messages.clean(), qPrintable(messages.report()));
}

void TestPrinting::storedPagesPrintOneSheetEach() {
    ScriptedMessages messages;
    LiveWindow live(4);
    TQRStandardPreview file;
    file.setPages(std::make_shared<StreamPages>(live.stream), nullptr);
    file.setWindowTitle(QStringLiteral("Saved tasks"));
    file.action(QStringLiteral("PrintSetup"))->trigger(); // nothing for stored pages
    file.action(QStringLiteral("Print"))->trigger();
    QCOMPARE(m_jobs, 1);
    QCOMPARE(pdfPages(m_pdf), 4);
    QVERIFY2(messages.clean(), qPrintable(messages.report()));
}

void TestPrinting::storedPagesPrintOnTheirPaper_data() {
    QTest::addColumn<int>("paper");
    QTest::addColumn<bool>("landscape");
    QTest::addColumn<bool>("fromFile");
    QTest::addColumn<QSize>("points");
    QTest::newRow("Letter") << PaperSize::Letter << false << false << QSize(612, 792);
    QTest::newRow("Letter, from a file") << PaperSize::Letter << false << true << QSize(612, 792);
    QTest::newRow("A4 landscape") << PaperSize::A4 << true << false << QSize(842, 595);
    QTest::newRow("A4 landscape, from a file") << PaperSize::A4 << true << true << QSize(842, 595);
    QTest::newRow("Legal") << 5 << false << true << QSize(612, 1008);
}

// Stored pages go onto the paper recognised from page 1, not the printer's own
// (Tabloid here), so that they are not stretched onto another size.
void TestPrinting::storedPagesPrintOnTheirPaper() {
    QFETCH(int, paper);
    QFETCH(bool, landscape);
    QFETCH(bool, fromFile);
    QFETCH(QSize, points);
    ScriptedMessages messages;
    ReportPrinter::setFactory([this] {
        ++m_jobs;
        auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
        printer->setOutputFormat(QPrinter::PdfFormat);
        printer->setOutputFileName(m_pdf);
        printer->setPageSize(QPageSize(QPageSize::Tabloid));
        return printer;
    });
    SampleReport sample(2);
    sample.report.page().paperSize = paper;
    sample.report.page().orientation = landscape ? Orientation::Landscape : Orientation::Portrait;
    QrpPageStream stream;
    EmfPageTarget target(stream);
    sample.report.run(target);
    std::shared_ptr<ReportPages> pages = std::make_shared<StreamPages>(stream);
    if (fromFile) {
        const QString saved = m_dir->filePath(QStringLiteral("saved.qrp"));
        QVERIFY(stream.saveTo(saved));
        QString error;
        pages = FilePages::open(saved, &error);
        QVERIFY2(pages != nullptr, qPrintable(error));
    }
    QCOMPARE(pages->paper().paper > 0, true);
    QCOMPARE(ReportPrinter::printPages(*pages, QStringLiteral("Saved")),
             ReportPrinter::Outcome::Done);
    QCOMPARE(m_jobs, 1);
    QCOMPARE(pdfPageSizes(m_pdf), QList<QSize>(pages->pageCount(), points));
    QVERIFY2(messages.clean(), qPrintable(messages.report()));
}

void TestPrinting::noPrinterDoesNothing() {
    ScriptedMessages messages;
    FixedPrintingSystem none;
    PrintingSystem::setInstance(&none);
    LiveWindow live(2);
    live.window.action(QStringLiteral("PrintSetup"))->trigger();
    live.window.action(QStringLiteral("Print"))->trigger();
    QCOMPARE(m_jobs, 0);
    QVERIFY(!QFile::exists(m_pdf));
    PrintingSystem::setInstance(m_printers.get());
    QVERIFY2(messages.clean(), qPrintable(messages.report()));
}

void TestPrinting::progressStepsOf5Only_data() {
    QTest::addColumn<QList<int>>("reports");
    QTest::addColumn<int>("gauge");
    QTest::addColumn<QString>("info");
    QTest::newRow("45") << QList<int>{45} << 45 << QStringLiteral("45%  Completed");
    QTest::newRow("47 leaves 45") << QList<int>{45, 47} << 45 << QStringLiteral("45%  Completed");
    QTest::newRow("only odd steps") << QList<int>{3, 7, 33} << 0 << QString();
    QTest::newRow("100") << QList<int>{95, 99, 100} << 100 << QStringLiteral("100%  Completed");
}

void TestPrinting::progressStepsOf5Only() {
    QFETCH(QList<int>, reports);
    QFETCH(int, gauge);
    QFETCH(QString, info);
    TQRProgressForm form;
    for (int p : reports)
        form.setProgress(p);
    QCOMPARE(form.gaugeValue(), gauge);
    QCOMPARE(form.infoText(), info);
}

void TestPrinting::progressWindowLooks() {
    TQRProgressForm form;
    QCOMPARE(form.windowTitle(), QStringLiteral("Printing progress"));
    QCOMPARE(form.size(), QSize(147, 84));
    QVERIFY(form.windowFlags() & Qt::WindowStaysOnTopHint);
    auto* info = form.findChild<QLabel*>(QStringLiteral("Info"));
    QCOMPARE(info->geometry().top(), 28);
    QCOMPARE(info->width(), 145);
    QVERIFY(info->alignment() & Qt::AlignHCenter);
    auto* cancel = form.findChild<QPushButton*>(QStringLiteral("Cancel"));
    QCOMPARE(cancel->geometry(), QRect(36, 52, 75, 25));
    QCOMPARE(cancel->text(), QStringLiteral("Cancel"));
    QCOMPARE(form.findChild<QWidget*>(QStringLiteral("Gauge"))->geometry(), QRect(10, 10, 127, 15));
}

void TestPrinting::progressCancelStopsJob() {
    ScriptedMessages messages;
    SampleReport sample(6);
    QList<QString> infos;
    sample.rows.setRowHook([&](MemoryRows&) {
        const QWidgetList windows = QApplication::topLevelWidgets();
        for (QWidget* w : windows) {
            auto* form = qobject_cast<TQRProgressForm*>(w);
            if (form == nullptr || !form->isVisible())
                continue;
            if (!infos.contains(form->infoText()))
                infos << form->infoText();
            if (sample.report.detailNumber() == 31)
                form->findChild<QPushButton*>(QStringLiteral("Cancel"))->click();
        }
    });
    QCOMPARE(ReportPrinter::printReport(sample.report), ReportPrinter::Outcome::Cancelled);
    QVERIFY(sample.report.detailNumber() <= 32);
    // 60 rows: 5% steps show, the rows between them change nothing
    QVERIFY(infos.contains(QStringLiteral("5%  Completed")));
    QVERIFY(infos.contains(QStringLiteral("50%  Completed")));
    for (const QString& info : std::as_const(infos))
        QVERIFY2(info.isEmpty() || info.section(u'%', 0, 0).toInt() % 5 == 0, qPrintable(info));
    QVERIFY2(messages.clean(), qPrintable(messages.report()));
}

// While a report prints with its progress window, that window is modal: a click
// on another window goes nowhere, the progress window's Cancel still works.
void TestPrinting::printRunTakesInputOnlyInProgressWindow() {
    ScriptedMessages messages;
    OtherWindow other;
    QVERIFY(QTest::qWaitForWindowExposed(&other.window));
    other.clickAsUser();
    QCOMPARE(other.clicks, 1); // reachable before the run
    SampleReport sample(6);
    bool modal = false;
    sample.rows.setRowHook([&](MemoryRows&) {
        TQRProgressForm* form = shownProgressForm();
        if (form == nullptr)
            return;
        if (sample.report.detailNumber() == 10) {
            modal = QApplication::activeModalWidget() == form;
            other.clickAsUser();
        }
        if (sample.report.detailNumber() == 20) {
            auto* cancel = form->findChild<QPushButton*>(QStringLiteral("Cancel"));
            QTest::mouseClick(form->windowHandle(), Qt::LeftButton, Qt::NoModifier,
                              cancel->geometry().center());
        }
    });
    QCOMPARE(ReportPrinter::printReport(sample.report), ReportPrinter::Outcome::Cancelled);
    QVERIFY(modal);
    QCOMPARE(other.clicks, 1);
    QVERIFY(sample.report.detailNumber() <= 21);
    QCOMPARE(shownProgressForm(), nullptr);
    other.clickAsUser();
    QCOMPARE(other.clicks, 2); // and reachable again afterwards
    QVERIFY2(messages.clean(), qPrintable(messages.report()));
}

// Without a progress window there is nothing to click during the run: no key
// or click reaches any window until it ends.
void TestPrinting::printRunWithoutProgressTakesNoInput() {
    ScriptedMessages messages;
    OtherWindow other;
    QVERIFY(QTest::qWaitForWindowExposed(&other.window));
    int keys = 0;
    auto* shortcut = new QShortcut(QKeySequence(Qt::Key_Down), &other.window);
    shortcut->setContext(Qt::ApplicationShortcut);
    QObject::connect(shortcut, &QShortcut::activated, [&] { ++keys; });
    SampleReport sample(3);
    sample.report.setShowProgress(false);
    bool anyForm = false;
    sample.rows.setRowHook([&](MemoryRows&) {
        anyForm = anyForm || shownProgressForm() != nullptr;
        if (sample.report.detailNumber() == 10) {
            QTest::mouseClick(other.button, Qt::LeftButton);
            other.clickAsUser();
            QTest::keyClick(other.window.windowHandle(), Qt::Key_Down);
        }
    });
    QCOMPARE(ReportPrinter::printReport(sample.report), ReportPrinter::Outcome::Done);
    QCOMPARE(pdfPages(m_pdf), 3);
    QVERIFY(!anyForm);
    QCOMPARE(other.clicks, 0);
    QCOMPARE(keys, 0);
    other.clickAsUser();
    QTest::keyClick(other.window.windowHandle(), Qt::Key_Down);
    QCOMPARE(other.clicks, 1);
    QCOMPARE(keys, 1);
    QVERIFY2(messages.clean(), qPrintable(messages.report()));
}

void TestPrinting::realCupsPdfQueue() {
    QString queue;
    const QStringList names = QPrinterInfo::availablePrinterNames();
    for (const QString& name : names)
        if (name.contains(QStringLiteral("PDF"), Qt::CaseInsensitive))
            queue = name;
    if (queue.isEmpty())
        QSKIP("no cups-pdf queue on this machine");
    const QString out = qEnvironmentVariable("ODOLOG_CUPS_PDF_DIR");
    if (out.isEmpty() || !QDir(out).exists())
        QSKIP("ODOLOG_CUPS_PDF_DIR does not name the queue's output directory");
    const QDateTime started = QDateTime::currentDateTime().addSecs(-1);
    ReportPrinter::setFactory({}); // the real printer, not a file
    FixedPrintingSystem system({queue});
    PrintingSystem::setInstance(&system);
    SampleReport sample(3);
    sample.report.setReportTitle(QStringLiteral("odolog-cups-test"));
    sample.report.printerSettings().printer = queue;
    QCOMPARE(ReportPrinter::printReport(sample.report), ReportPrinter::Outcome::Done);
    QString pdf;
    QTRY_VERIFY_WITH_TIMEOUT(
        [&] {
            QDirIterator it(out, {QStringLiteral("*.pdf")}, QDir::Files,
                            QDirIterator::Subdirectories);
            while (it.hasNext()) {
                const QFileInfo info(it.nextFileInfo());
                if (info.lastModified() >= started &&
                    info.fileName().contains(QStringLiteral("odolog")))
                    pdf = info.filePath();
            }
            return !pdf.isEmpty();
        }(),
        30000);
    QTRY_COMPARE_WITH_TIMEOUT(pdfPagesWithPoppler(pdf), 3, 10000);
}

QTEST_MAIN(TestPrinting)
#include "tst_printing.moc"
