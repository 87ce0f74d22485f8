// The preview window over a live report and over report files: status line,
// paging and keys, zoom, saving, loading, the viewer, and closing mid-run.
#include "emf/EmfPlayer.h"
#include "emf/EmfWriter.h"
#include "platform/PrintingSystem.h"
#include "reports/engine/output/EmfPageTarget.h"
#include "reports/engine/output/SampleReport.h"
#include "reports/engine/qrp/QrpPageStream.h"
#include "reports/engine/ui/PreviewDriver.h"
#include "reports/engine/ui/PreviewTexts.h"
#include "reports/engine/ui/ReportPreview.h"
#include "reports/engine/ui/TQRPHandler.h"
#include "support/Pinned.h"
#include "support/ScriptedMessages.h"

#include <cmath>
#include <QAction>
#include <QActionGroup>
#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QtEndian>
#include <QToolButton>
#include <QtTest>

class TestPreview : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void toolbarButtonsAndHints();
    void workingUntilFirstPage();
    void previewPagesZoomsToWidth();
    void keys_data();
    void keys();
    void pageOutsideRangeIgnored();
    void zoomButtons();
    void zoomLimits_data();
    void zoomLimits();
    void zoomFollowsWindowSize();
    void gaugeOnlyBetween0And100_data();
    void gaugeOnlyBetween0And100();
    void shownPageIsDrawn();
    void pageDrawnInPartSaysSo();
    void savedFileShowsSamePages();
    void saveBeforeCompleteWritesNothing();
    void saveIntoUnwritablePlaceShowsError();
    void cancelledDialogsDoNothing();
    void loadOfMissingFileKeepsPages();
    void textExportFromSave();
    void viewerReportsUnreadableFile();
    void closingDuringRunStopsIt();
    void previewWhileRunningIsIgnored();
    void previewFromModalDialogTakesInput();
    void previewRunTakesInputOnlyInPreview();

private:
    std::unique_ptr<PinnedLocale> m_locale;
    std::unique_ptr<PinnedClock> m_clock;
    std::unique_ptr<QTemporaryDir> m_dir;
};

namespace {

// A window over a stream filled with `pages` pages of the sample report.
struct StreamWindow {
    SampleReport sample;
    QrpPageStream stream;
    TQRStandardPreview window;

    explicit StreamWindow(int pages)
        : sample(pages) {
        EmfPageTarget target(stream);
        sample.report.run(target);
        window.setPages(std::make_shared<StreamPages>(stream), &sample.report);
        window.resize(1000, 800);
        window.show();
    }
};

int widthZoom(const TQRStandardPreview& w) {
    const QSize view = w.findChild<QScrollArea*>(QStringLiteral("PageArea"))->maximumViewportSize();
    return int(std::lround(view.width() / 816.0 * 90));
}

int darkPixels(const QImage& image) {
    int dark = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qGray(image.pixel(x, y)) < 128)
                ++dark;
    return dark;
}

// Pixels of the dark red the preview writes its notes in.
int notePixels(const QImage& image) {
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QRgb p = image.pixel(x, y);
            if (qRed(p) > 90 && qGreen(p) < 40 && qBlue(p) < 40)
                ++n;
        }
    return n;
}

// A Letter page at 96 dpi with a line of text; with `costly`, also a wide line
// zigzagging a thousand times across the page, which no page can afford to draw.
QByteArray letterPage(bool costly) {
    EmfWriter w;
    w.beginPage(QSize(816, 1056), 96);
    w.text({96, 400}, QStringLiteral("Vehicle"), QFont(QStringLiteral("Arial"), 10), Qt::black);
    QByteArray page = w.endPage();
    if (!costly)
        return page;
    auto u32 = [](quint32 v) {
        QByteArray b(4, '\0');
        qToLittleEndian(v, b.data());
        return b;
    };
    QByteArray zigzag = u32(4) + u32(28 + 8 * 1000) + QByteArray(16, '\0') + u32(1000);
    for (int i = 0; i < 1000; ++i)
        zigzag += u32(i % 2 ? 815 : 0) + u32(i % 2 ? 1055 : 0);
    const QByteArray pen = u32(95) + u32(52) + u32(77) + QByteArray(16, '\0') + u32(0x10000) +
                           u32(3) + QByteArray(16, '\0');
    const QByteArray select = u32(37) + u32(12) + u32(77);
    page.insert(page.size() - 20, pen + select + zigzag); // before the end-of-file record
    qToLittleEndian(quint32(page.size()), page.data() + 48);
    qToLittleEndian(qFromLittleEndian<quint32>(page.constData() + 52) + 3, page.data() + 52);
    return page;
}

QStringList pageTexts(const ReportPages& pages, int number) {
    QStringList texts;
    const QrpPageResult page = pages.page(number);
    const QList<EmfText> drawn = EmfPlayer(page.document).texts();
    for (const EmfText& t : drawn)
        texts << t.text;
    return texts;
}

} // namespace

void TestPreview::init() {
    m_locale = std::make_unique<PinnedLocale>();
    m_clock = std::make_unique<PinnedClock>(QDateTime(QDate(2024, 3, 5), QTime(12, 1)));
    m_dir = std::make_unique<QTemporaryDir>();
}

void TestPreview::cleanup() {
    m_dir.reset();
    m_clock.reset();
    m_locale.reset();
}

void TestPreview::toolbarButtonsAndHints() {
    TQRStandardPreview w;
    const QList<QPair<QString, QString>> buttons{
        {QStringLiteral("ZoomToFit"), QStringLiteral("Zoom to fit")},
        {QStringLiteral("ZoomTo100"), QStringLiteral("Zoom to 100%")},
        {QStringLiteral("ZoomToWidth"), QStringLiteral("Zoom to page width")},
        {QStringLiteral("FirstPage"), QStringLiteral("First Page")},
        {QStringLiteral("PrevPage"), QStringLiteral("Previous page")},
        {QStringLiteral("NextPage"), QStringLiteral("Next page")},
        {QStringLiteral("LastPage"), QStringLiteral("Last page")},
        {QStringLiteral("PrintSetup"), QStringLiteral("Printer setup")},
        {QStringLiteral("Print"), QStringLiteral("Print")},
        {QStringLiteral("Save"), QStringLiteral("Save")},
        {QStringLiteral("Load"), QStringLiteral("Load")},
    };
    for (const auto& [name, hint] : buttons) {
        QAction* a = w.action(name);
        QVERIFY2(a != nullptr, qPrintable(name));
        QCOMPARE(a->toolTip(), hint);
        auto* button = w.findChild<QToolButton*>(name + QStringLiteral("Button"));
        QVERIFY(button != nullptr);
        QCOMPARE(button->accessibleName(), hint);
        QVERIFY(button->autoRaise());
    }
    QAction* exit = w.action(QStringLiteral("Exit"));
    QCOMPARE(exit->text(), QStringLiteral("&Close"));
    QCOMPARE(exit->shortcut(), QKeySequence(Qt::Key_Escape));
    QVERIFY(w.action(QStringLiteral("ZoomToWidth"))->isChecked());
    QVERIFY(w.action(QStringLiteral("ZoomToFit"))->actionGroup()->isExclusive());
}

void TestPreview::workingUntilFirstPage() {
    ScriptedMessages messages;
    SampleReport sample(3);
    QStringList seen; // the status line at every row of the run
    sample.rows.setRowHook([&](MemoryRows&) {
        if (TQRStandardPreview* w = PreviewDriver::openPreview())
            seen << w->statusText();
    });
    QString atEnd;
    int zoom = 0;
    int expectedZoom = -1;
    bool maximised = false;
    PreviewDriver driver([&](TQRStandardPreview& w) {
        maximised = w.isMaximized();
        w.nextPage();
        atEnd = w.statusText();
        zoom = w.zoom();
        expectedZoom = widthZoom(w);
    });
    previewReport(sample.report);
    QVERIFY(!driver.timedOut());
    QCOMPARE(driver.acted(), 1);
    QVERIFY(seen.size() >= 30);
    QCOMPARE(seen.first(), QStringLiteral("Working..."));
    QVERIFY(seen.contains(QStringLiteral("Page 1 of 1")));
    QVERIFY(seen.contains(QStringLiteral("Page 1 of 2")));
    QCOMPARE(atEnd, QStringLiteral("Page 2 of 3"));
    QVERIFY(maximised);
    QCOMPARE(zoom, expectedZoom);
    QVERIFY(!sample.report.isBusy());
    QVERIFY2(messages.clean(), qPrintable(messages.report()));
}

void TestPreview::previewPagesZoomsToWidth() {
    StreamWindow live(2);
    live.window.setZoomMode(TQRStandardPreview::ZoomMode::Hundred);
    TQRStandardPreview w;
    w.resize(900, 700);
    w.setPages(std::make_shared<StreamPages>(live.stream), nullptr);
    w.setZoomMode(TQRStandardPreview::ZoomMode::Width);
    w.show();
    QCOMPARE(w.statusText(), QStringLiteral("Page 1 of 2"));
    QCOMPARE(w.zoom(), widthZoom(w));
}

void TestPreview::keys_data() {
    QTest::addColumn<int>("startPage");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<int>("page");
    const int none = Qt::NoModifier;
    const int ctrl = Qt::ControlModifier;
    QTest::newRow("Ctrl+Page Down from page 1") << 1 << int(Qt::Key_PageDown) << ctrl << 5;
    QTest::newRow("Page Up on page 1") << 1 << int(Qt::Key_PageUp) << none << 1;
    QTest::newRow("Page Down") << 2 << int(Qt::Key_PageDown) << none << 3;
    QTest::newRow("Page Down on the last") << 5 << int(Qt::Key_PageDown) << none << 5;
    QTest::newRow("Page Up") << 4 << int(Qt::Key_PageUp) << none << 3;
    QTest::newRow("Ctrl+Page Up") << 4 << int(Qt::Key_PageUp) << ctrl << 1;
    QTest::newRow("Ctrl+Shift+Page Up does nothing")
        << 4 << int(Qt::Key_PageUp) << int(Qt::ControlModifier | Qt::ShiftModifier) << 4;
    QTest::newRow("Home") << 3 << int(Qt::Key_Home) << none << 1;
    QTest::newRow("End") << 3 << int(Qt::Key_End) << none << 5;
}

void TestPreview::keys() {
    QFETCH(int, startPage);
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(int, page);
    StreamWindow s(5);
    QVERIFY(QTest::qWaitForWindowExposed(&s.window));
    s.window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&s.window));
    QVERIFY(s.window.showPage(startPage));
    QWidget* area = s.window.findChild<QScrollArea*>(QStringLiteral("PageArea"));
    area->setFocus();
    QTest::keyClick(area, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    QCOMPARE(s.window.pageNumber(), page);
    QCOMPARE(s.window.statusText(), QStringLiteral("Page %1 of 5").arg(page));
}

void TestPreview::pageOutsideRangeIgnored() {
    StreamWindow s(3);
    QVERIFY(s.window.showPage(2));
    QVERIFY(!s.window.showPage(0));
    QVERIFY(!s.window.showPage(4));
    QCOMPARE(s.window.pageNumber(), 2);
    auto* area = s.window.findChild<QScrollArea*>(QStringLiteral("PageArea"));
    s.window.setZoomMode(TQRStandardPreview::ZoomMode::Hundred);
    area->verticalScrollBar()->setValue(200);
    QVERIFY(area->verticalScrollBar()->value() > 0);
    s.window.action(QStringLiteral("NextPage"))->trigger();
    QCOMPARE(s.window.pageNumber(), 3);
    QCOMPARE(area->verticalScrollBar()->value(), 0); // back to the top-left corner
}

void TestPreview::zoomButtons() {
    StreamWindow s(1);
    const QSize view =
        s.window.findChild<QScrollArea*>(QStringLiteral("PageArea"))->maximumViewportSize();
    s.window.action(QStringLiteral("ZoomTo100"))->trigger();
    QCOMPARE(s.window.zoom(), 100);
    QCOMPARE(s.window.findChild<QWidget*>(QStringLiteral("PageView"))->size(), QSize(816, 1056));
    s.window.action(QStringLiteral("ZoomToFit"))->trigger();
    QCOMPARE(s.window.zoom(), int(std::min(std::lround(view.width() / 816.0 * 95),
                                           std::lround(view.height() / 1056.0 * 95))));
    QVERIFY(!s.window.action(QStringLiteral("ZoomTo100"))->isChecked());
    s.window.action(QStringLiteral("ZoomToWidth"))->trigger();
    QCOMPARE(s.window.zoom(), widthZoom(s.window));
    int down = 0;
    for (const char* name : {"ZoomToFit", "ZoomTo100", "ZoomToWidth"})
        down += s.window.action(QString::fromLatin1(name))->isChecked() ? 1 : 0;
    QCOMPARE(down, 1);
}

void TestPreview::zoomLimits_data() {
    QTest::addColumn<int>("percent");
    QTest::addColumn<int>("zoom");
    QTest::newRow("1 ignored") << 1 << 100;
    QTest::newRow("2") << 2 << 2;
    QTest::newRow("2000") << 2000 << 2000;
    QTest::newRow("2001 ignored") << 2001 << 100;
}

void TestPreview::zoomLimits() {
    QFETCH(int, percent);
    QFETCH(int, zoom);
    StreamWindow s(1);
    s.window.setZoomMode(TQRStandardPreview::ZoomMode::Hundred);
    s.window.setZoom(percent);
    QCOMPARE(s.window.zoom(), zoom);
}

void TestPreview::zoomFollowsWindowSize() {
    StreamWindow s(1);
    s.window.setZoomMode(TQRStandardPreview::ZoomMode::Width);
    const int before = s.window.zoom();
    s.window.resize(600, 800);
    QCoreApplication::sendPostedEvents();
    QTRY_VERIFY(s.window.zoom() < before);
    QCOMPARE(s.window.zoom(), widthZoom(s.window));
}

void TestPreview::gaugeOnlyBetween0And100_data() {
    QTest::addColumn<int>("percent");
    QTest::addColumn<bool>("visible");
    QTest::newRow("0") << 0 << false;
    QTest::newRow("1") << 1 << true;
    QTest::newRow("99") << 99 << true;
    QTest::newRow("100") << 100 << false;
}

void TestPreview::gaugeOnlyBetween0And100() {
    QFETCH(int, percent);
    QFETCH(bool, visible);
    StreamWindow s(1);
    s.window.setProgress(percent);
    QCOMPARE(s.window.gaugeVisible(), visible);
}

void TestPreview::shownPageIsDrawn() {
    StreamWindow s(2);
    s.window.setZoomMode(TQRStandardPreview::ZoomMode::Hundred);
    const QImage page = s.window.renderShownPage();
    QCOMPARE(page.size(), QSize(816, 1056));
    QVERIFY(darkPixels(page) > 500);
    // the area above the top margin is blank; the texts start below it
    QCOMPARE(darkPixels(page.copy(0, 0, 816, 20)), 0);
    const QImage grabbed =
        s.window.findChild<QWidget*>(QStringLiteral("PageView"))->grab().toImage();
    QVERIFY(darkPixels(grabbed) > 500);
}

// A page whose drawing the player refused in part says so where it stands; a
// page drawn whole has no note.
void TestPreview::pageDrawnInPartSaysSo() {
    QrpPageStream stream;
    stream.addPage(letterPage(false));
    stream.addPage(letterPage(true));
    stream.finish(1);
    QVERIFY2(stream.page(2).ok(), qPrintable(stream.page(2).error)); // sound, but too costly
    TQRStandardPreview window;
    window.setPages(std::make_shared<StreamPages>(stream), nullptr);
    window.resize(1000, 800);
    window.show();
    window.setZoomMode(TQRStandardPreview::ZoomMode::Hundred);
    QVERIFY(window.showPage(1));
    const QImage whole = window.renderShownPage();
    QCOMPARE(notePixels(whole), 0);
    QVERIFY(darkPixels(whole) > 10);
    QVERIFY(window.showPage(2));
    const QImage inPart = window.renderShownPage();
    QVERIFY(notePixels(inPart.copy(0, 0, 816, 40)) > 20);
    QVERIFY(darkPixels(inPart.copy(0, 300, 816, 200)) > 10); // the rest of the page is drawn
}

void TestPreview::savedFileShowsSamePages() {
    ScriptedMessages messages;
    const QString path = m_dir->filePath(QStringLiteral("tasks.qrp"));
    SampleReport sample(3);
    QImage livePage2;
    PreviewDriver driver([&](TQRStandardPreview& w) {
        messages.expectFile(MessageKind::SaveFile, path, 1);
        w.action(QStringLiteral("Save"))->trigger();
        w.showPage(2);
        w.setZoomMode(TQRStandardPreview::ZoomMode::Width);
        livePage2 = w.renderShownPage();
    });
    previewReport(sample.report);
    QVERIFY(QFile::exists(path));
    QCOMPARE(messages.fileRequests().size(), 1);
    const FileDialogRequest request = messages.fileRequests().first();
    QCOMPARE(request.filter,
             QStringLiteral("Odolog Report file(*.QRP)|*.QRP|Text file (*.TXT)|*.TXT"));
    QCOMPARE(request.defaultExtension, QStringLiteral("QRP"));

    // the viewer shows the same pages, zoomed to page width
    QImage viewerPage2;
    int pages = 0;
    TQRStandardPreview::ZoomMode mode = TQRStandardPreview::ZoomMode::Hundred;
    int zoom = 0;
    int expectedZoom = -1;
    PreviewDriver viewer([&](TQRStandardPreview& w) {
        pages = w.pageCount();
        mode = w.zoomMode();
        zoom = w.zoom();
        expectedZoom = widthZoom(w);
        QVERIFY(!w.isLive());
        w.showPage(2);
        viewerPage2 = w.renderShownPage();
    });
    viewSavedReport(path);
    QCOMPARE(viewer.acted(), 1);
    QCOMPARE(pages, 3);
    QCOMPARE(mode, TQRStandardPreview::ZoomMode::Width);
    QCOMPARE(zoom, expectedZoom);
    QVERIFY(!livePage2.isNull());
    QCOMPARE(viewerPage2, livePage2);

    // and Load in a preview shows them too, from page 1
    StreamWindow other(1);
    messages.expectFile(MessageKind::OpenFile, path);
    other.window.action(QStringLiteral("Load"))->trigger();
    QCOMPARE(other.window.pageCount(), 3);
    QCOMPARE(other.window.statusText(), QStringLiteral("Page 1 of 3"));
    QVERIFY(!other.window.isLive());
    QCOMPARE(messages.fileRequests().last().filter,
             QStringLiteral("Odolog Report file (*.QRP)|*.QRP"));
    QVERIFY(pageTexts(*other.window.pages(), 3).contains(QStringLiteral("Item 21")));
    QVERIFY2(messages.clean(), qPrintable(messages.report()));
}

// Saving before the run is complete would write nothing: Save is offered only
// once every page is there, and the status line's accessible name carries what it shows.
void TestPreview::saveBeforeCompleteWritesNothing() {
    ScriptedMessages messages;
    QrpPageStream stream;
    EmfWriter writer;
    writer.beginPage(QSize(816, 1056), 96);
    stream.addPage(writer.endPage());
    TQRStandardPreview w;
    w.setPages(std::make_shared<StreamPages>(stream), nullptr);
    QAction* save = w.action(QStringLiteral("Save"));
    QVERIFY(!save->isEnabled());
    save->trigger(); // no dialog: the responder fails on one
    const QString path = m_dir->filePath(QStringLiteral("early.qrp"));
    QVERIFY(!QFile::exists(path));

    // during a live run too, until its last page
    SampleReport sample(3);
    QList<bool> enabledDuringRun;
    QStringList namesDuringRun;
    sample.rows.setRowHook([&](MemoryRows&) {
        if (TQRStandardPreview* shown = PreviewDriver::openPreview()) {
            enabledDuringRun << shown->action(QStringLiteral("Save"))->isEnabled();
            namesDuringRun
                << shown->findChild<QLabel*>(QStringLiteral("StatusText"))->accessibleName();
        }
    });
    bool enabledAfter = false;
    QString nameAfter;
    PreviewDriver driver([&](TQRStandardPreview& shown) {
        enabledAfter = shown.action(QStringLiteral("Save"))->isEnabled();
        shown.nextPage();
        nameAfter = shown.findChild<QLabel*>(QStringLiteral("StatusText"))->accessibleName();
    });
    previewReport(sample.report);
    QCOMPARE(driver.acted(), 1);
    QCOMPARE(enabledDuringRun.size(), 30);
    QVERIFY(!enabledDuringRun.contains(true));
    QVERIFY(enabledAfter);
    QCOMPARE(namesDuringRun.first(), QStringLiteral("Working..."));
    QVERIFY(namesDuringRun.contains(QStringLiteral("Page 1 of 2")));
    QCOMPARE(nameAfter, QStringLiteral("Page 2 of 3"));
    QVERIFY2(messages.clean(), qPrintable(messages.report()));
}

void TestPreview::saveIntoUnwritablePlaceShowsError() {
    ScriptedMessages messages;
    StreamWindow s(2);
    const QString path = QStringLiteral("/proc/odolog-report.qrp");
    messages.expectFile(MessageKind::SaveFile, path, 1).expect(MessageKind::Error);
    s.window.action(QStringLiteral("Save"))->trigger();
    QVERIFY(!QFile::exists(path));
    QCOMPARE(messages.shown().size(), 2);
    QCOMPARE(messages.shown().last().kind, MessageKind::Error);
    QVERIFY(!messages.shown().last().text.isEmpty());
    QVERIFY2(messages.clean(), qPrintable(messages.report()));
}

void TestPreview::cancelledDialogsDoNothing() {
    ScriptedMessages messages;
    StreamWindow s(3);
    s.window.showPage(2);
    messages.expectFile(MessageKind::SaveFile, QString());
    s.window.action(QStringLiteral("Save"))->trigger();
    messages.expectFile(MessageKind::OpenFile, QString());
    s.window.action(QStringLiteral("Load"))->trigger();
    QCOMPARE(s.window.pageNumber(), 2);
    QCOMPARE(s.window.pageCount(), 3);
    QVERIFY(s.window.isLive());
    QCOMPARE(QDir(m_dir->path()).entryList(QDir::Files), QStringList{});
    QCOMPARE(messages.shown().size(), 2); // the two dialogs, nothing after them
    QVERIFY2(messages.clean(), qPrintable(messages.report()));
}

void TestPreview::loadOfMissingFileKeepsPages() {
    ScriptedMessages messages;
    StreamWindow s(3);
    s.window.showPage(3);
    messages.expectFile(MessageKind::OpenFile, m_dir->filePath(QStringLiteral("missing.qrp")))
        .expect(MessageKind::Notice);
    s.window.action(QStringLiteral("Load"))->trigger();
    QVERIFY(!messages.fileRequests().last().mustExist); // the dialog lets the name through
    QCOMPARE(messages.shown().last().text, QStringLiteral("File does not exist"));
    QCOMPARE(messages.shown().last().kind, MessageKind::Notice);
    QCOMPARE(s.window.pageCount(), 3);
    QCOMPARE(s.window.pageNumber(), 3);
    QVERIFY(s.window.isLive());
    QVERIFY2(messages.clean(), qPrintable(messages.report()));
}

void TestPreview::textExportFromSave() {
    ScriptedMessages messages;
    SampleReport sample(2, 12);
    QrpPageStream stream;
    EmfPageTarget target(stream);
    sample.report.run(target);
    TQRStandardPreview w;
    w.setPages(std::make_shared<StreamPages>(stream), &sample.report);
    const QString path = m_dir->filePath(QStringLiteral("sample.txt"));
    messages.expectFile(MessageKind::SaveFile, path, 2);
    w.action(QStringLiteral("Save"))->trigger();
    QFile exported(path);
    QVERIFY(exported.open(QIODevice::ReadOnly));
    QFile golden(qEnvironmentVariable("ODOLOG_SOURCE_DIR") +
                 QStringLiteral("/tests/reports/engine/output/golden/sample.txt"));
    QVERIFY(golden.open(QIODevice::ReadOnly));
    QCOMPARE(exported.readAll(), golden.readAll());

    // a loaded file has no report to run: nothing is exported
    TQRStandardPreview file;
    file.setPages(std::make_shared<StreamPages>(stream), nullptr);
    const QString other = m_dir->filePath(QStringLiteral("other.txt"));
    messages.expectFile(MessageKind::SaveFile, other, 2);
    file.action(QStringLiteral("Save"))->trigger();
    QVERIFY(!QFile::exists(other));
    QVERIFY2(messages.clean(), qPrintable(messages.report()));
}

void TestPreview::viewerReportsUnreadableFile() {
    ScriptedMessages messages;
    messages.expect(MessageKind::Error);
    PreviewDriver driver([](TQRStandardPreview&) {});
    TQRPHandler viewer;
    viewer.setFileName(m_dir->filePath(QStringLiteral("gone.qrp")));
    QVERIFY(!viewer.hasPages());
    viewer.preview(); // no window opens
    QCOMPARE(driver.acted(), 0);
    QCOMPARE(messages.shown().size(), 1);
    QCOMPARE(messages.shown().first().text, QStringLiteral("No such file or directory"));

    // a file that is not a report file
    const QString junk = m_dir->filePath(QStringLiteral("junk.qrp"));
    QFile f(junk);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(QByteArray(300, 'x'));
    f.close();
    messages.expect(MessageKind::Error);
    viewer.setFileName(junk);
    QVERIFY(!viewer.hasPages());
    QVERIFY2(messages.clean(), qPrintable(messages.report()));
}

void TestPreview::closingDuringRunStopsIt() {
    ScriptedMessages messages;
    SampleReport sample(50);
    sample.rows.setRowHook([&](MemoryRows&) {
        if (sample.report.detailNumber() == 25)
            if (TQRStandardPreview* w = PreviewDriver::openPreview())
                w->close();
    });
    previewReport(sample.report);
    QVERIFY(!sample.report.isBusy());
    QVERIFY(sample.report.detailNumber() < 30);
    QCOMPARE(PreviewDriver::openPreview(), nullptr);
    QVERIFY2(messages.clean(), qPrintable(messages.report()));
}

void TestPreview::previewWhileRunningIsIgnored() {
    ScriptedMessages messages;
    SampleReport sample(2);
    int windowsDuringRun = 0;
    sample.rows.setRowHook([&](MemoryRows&) {
        if (sample.report.detailNumber() == 5) {
            previewReport(sample.report); // returns at once
            for (QWidget* w : QApplication::topLevelWidgets())
                if (qobject_cast<TQRStandardPreview*>(w) && w->isVisible())
                    ++windowsDuringRun;
        }
    });
    PreviewDriver driver([](TQRStandardPreview&) {});
    previewReport(sample.report);
    QCOMPARE(windowsDuringRun, 1);
    QCOMPARE(driver.acted(), 1);
    QVERIFY2(messages.clean(), qPrintable(messages.report()));
}

// A report dialog is modal: the preview it opens must still take keys and
// clicks, delivered as the window system delivers them, and "preview" returns
// only once the window has been closed.
void TestPreview::previewFromModalDialogTakesInput() {
    ScriptedMessages messages;
    SampleReport sample(3);
    QDialog dialog;
    dialog.setWindowTitle(QStringLiteral("Report parameters"));
    int pageAfterEnd = 0;
    bool hiddenByClick = false;
    bool returnedWhileOpen = false;
    bool returned = false;
    QTimer::singleShot(0, &dialog, [&] {
        PreviewDriver driver([&](TQRStandardPreview& w) {
            QWindow* window = w.windowHandle();
            QTest::keyClick(window, Qt::Key_End);
            pageAfterEnd = w.pageNumber();
            returnedWhileOpen = returned;
            auto* close = w.findChild<QToolButton*>(QStringLiteral("ExitButton"));
            const QPoint at = close->mapTo(&w, close->rect().center());
            QTest::mouseClick(window, Qt::LeftButton, Qt::NoModifier, at);
            hiddenByClick = !w.isVisible();
        });
        previewReport(sample.report);
        returned = true;
        QCOMPARE(driver.acted(), 1);
        dialog.accept();
    });
    QCOMPARE(dialog.exec(), int(QDialog::Accepted));
    QVERIFY(returned);
    QVERIFY(!returnedWhileOpen);
    QCOMPARE(pageAfterEnd, 3);
    QVERIFY(hiddenByClick);
    QVERIFY2(messages.clean(), qPrintable(messages.report()));
}

// While the preview's run walks the report's rows, the preview is the only
// window that takes input: a click on another window (the main window, whose
// grids move the cursors the run walks) goes nowhere, the preview's keys work.
void TestPreview::previewRunTakesInputOnlyInPreview() {
    ScriptedMessages messages;
    QWidget other;
    other.resize(300, 200);
    auto* button = new QPushButton(QStringLiteral("Next vehicle"), &other);
    button->setGeometry(10, 10, 200, 40);
    int clicks = 0;
    connect(button, &QPushButton::clicked, [&] { ++clicks; });
    other.show();
    QVERIFY(QTest::qWaitForWindowExposed(&other));
    auto clickOther = [&] {
        QTest::mouseClick(other.windowHandle(), Qt::LeftButton, Qt::NoModifier,
                          button->geometry().center());
    };
    SampleReport sample(5);
    int pageAfterEnd = 0;
    int pagesThen = 0;
    sample.rows.setRowHook([&](MemoryRows&) {
        if (sample.report.detailNumber() != 25)
            return;
        TQRStandardPreview* w = PreviewDriver::openPreview();
        if (w == nullptr)
            return;
        clickOther();
        QTest::keyClick(w->windowHandle(), Qt::Key_End);
        pageAfterEnd = w->pageNumber();
        pagesThen = w->pageCount();
    });
    PreviewDriver driver([&](TQRStandardPreview&) { clickOther(); });
    previewReport(sample.report);
    QCOMPARE(driver.acted(), 1);
    QCOMPARE(clicks, 0); // neither during the run nor while the preview was open
    QVERIFY(pagesThen >= 2);
    QCOMPARE(pageAfterEnd, pagesThen);
    clickOther();
    QCOMPARE(clicks, 1);
    QVERIFY2(messages.clean(), qPrintable(messages.report()));
}

QTEST_MAIN(TestPreview)
#include "tst_preview.moc"
