#include "reports/engine/ui/TQRStandardPreview.h"

#include "emf/EmfPlayer.h"
#include "platform/Messages.h"
#include "reports/engine/output/ReportPages.h"
#include "reports/engine/TQRReport.h"
#include "reports/engine/ui/PreviewTexts.h"
#include "reports/engine/ui/ReportPrinter.h"

#include <cmath>
#include <QAction>
#include <QActionGroup>
#include <QCloseEvent>
#include <QFileInfo>
#include <QLabel>
#include <QPainter>
#include <QProgressBar>
#include <QScrollArea>
#include <QScrollBar>
#include <QShortcut>
#include <QStatusBar>
#include <QStyle>
#include <QToolBar>
#include <QToolButton>

namespace PreviewDetail {

// Draws the shown page, stretched over the widget (its size follows the zoom).
class PageView : public QWidget {
public:
    explicit PageView(const QrpPageResult& shown, QWidget* parent)
        : QWidget(parent)
        , m_shown(shown) {
        setObjectName(QStringLiteral("PageView"));
        setAccessibleName(QStringLiteral("Page"));
    }

    void paint(QPainter& painter, const QRect& area) const {
        painter.fillRect(area, Qt::white);
        if (m_shown.pageNumber == 0)
            return;
        EmfPlayer::Statistics drawn;
        if (!m_shown.document.isEmpty()) {
            painter.setRenderHint(QPainter::Antialiasing, true);
            painter.setRenderHint(QPainter::TextAntialiasing, true);
            drawn = EmfPlayer(m_shown.document).play(painter, QRectF(area));
        }
        // A damaged page, or one drawn in part (damaged records, or records too
        // costly to draw), says so where it would stand.
        const QString note = !m_shown.ok()       ? m_shown.error
                             : !drawn.complete() ? PreviewTexts::pageDrawnInPart()
                                                 : QString();
        if (!note.isEmpty()) {
            painter.setPen(Qt::darkRed);
            painter.drawText(area.adjusted(8, 8, -8, -8), Qt::AlignLeft | Qt::TextWordWrap, note);
        }
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        paint(painter, rect());
    }

private:
    const QrpPageResult& m_shown;
};

} // namespace PreviewDetail

namespace {

// Small glyphs for the buttons that have no standard icon.
QIcon drawnGlyph(const QString& mark, bool magnifier) {
    QPixmap pixmap(24, 24);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing, true);
    if (magnifier) {
        p.setPen(QPen(Qt::black, 2));
        p.drawEllipse(QRectF(2, 2, 15, 15));
        p.drawLine(QPointF(15, 15), QPointF(22, 22));
    } else {
        p.setPen(QPen(Qt::black, 1.5));
        p.setBrush(QColor(0xe0, 0xe0, 0xe0));
        p.drawRect(QRectF(2, 9, 20, 9));
        p.setBrush(Qt::white);
        p.drawRect(QRectF(6, 2, 12, 7));
        p.drawRect(QRectF(6, 15, 12, 7));
    }
    QFont font = p.font();
    font.setPixelSize(7);
    font.setBold(true);
    p.setFont(font);
    p.setPen(Qt::black);
    p.drawText(magnifier ? QRectF(2, 2, 15, 15) : QRectF(6, 15, 12, 7), Qt::AlignCenter, mark);
    return QIcon(pixmap);
}

} // namespace

TQRStandardPreview::TQRStandardPreview(QWidget* parent)
    : QMainWindow(parent)
    , m_zoomGroup(new QActionGroup(this))
    , m_area(new QScrollArea(this))
    , m_view(new PreviewDetail::PageView(m_shown, m_area))
    , m_gauge(new QProgressBar(this))
    , m_status(new QLabel(this)) {
    setObjectName(QStringLiteral("QRStandardPreview"));
    setAttribute(Qt::WA_DeleteOnClose, false);

    auto* bar = new QToolBar(this);
    bar->setObjectName(QStringLiteral("ToolBar"));
    bar->setAccessibleName(QStringLiteral("Preview toolbar"));
    bar->setMovable(false);
    bar->setFloatable(false);
    addToolBar(Qt::TopToolBarArea, bar);

    QStyle* s = style();
    m_zoomGroup->setExclusive(true);
    auto zoomButton = [this](const QString& name, const QString& hint, const QString& mark,
                             ZoomMode mode) {
        QAction* a = addButton(name, hint, drawnGlyph(mark, true));
        a->setCheckable(true);
        m_zoomGroup->addAction(a);
        connect(a, &QAction::triggered, this, [this, mode] { setZoomMode(mode); });
        return a;
    };
    zoomButton(QStringLiteral("ZoomToFit"), PreviewTexts::zoomToFit(), QStringLiteral("F"),
               ZoomMode::Fit);
    zoomButton(QStringLiteral("ZoomTo100"), PreviewTexts::zoomTo100(), QStringLiteral("1"),
               ZoomMode::Hundred);
    zoomButton(QStringLiteral("ZoomToWidth"), PreviewTexts::zoomToWidth(), QStringLiteral("W"),
               ZoomMode::Width)
        ->setChecked(true);
    bar->addSeparator();
    connect(addButton(QStringLiteral("FirstPage"), PreviewTexts::firstPage(),
                      s->standardIcon(QStyle::SP_MediaSkipBackward)),
            &QAction::triggered, this, &TQRStandardPreview::firstPage);
    connect(addButton(QStringLiteral("PrevPage"), PreviewTexts::prevPage(),
                      s->standardIcon(QStyle::SP_ArrowLeft)),
            &QAction::triggered, this, &TQRStandardPreview::prevPage);
    connect(addButton(QStringLiteral("NextPage"), PreviewTexts::nextPage(),
                      s->standardIcon(QStyle::SP_ArrowRight)),
            &QAction::triggered, this, &TQRStandardPreview::nextPage);
    connect(addButton(QStringLiteral("LastPage"), PreviewTexts::lastPage(),
                      s->standardIcon(QStyle::SP_MediaSkipForward)),
            &QAction::triggered, this, &TQRStandardPreview::lastPage);
    bar->addSeparator();
    connect(addButton(QStringLiteral("PrintSetup"), PreviewTexts::printSetup(),
                      drawnGlyph(QStringLiteral("?"), false)),
            &QAction::triggered, this, [this] { guarded([this] { printSetup(); }); });
    connect(addButton(QStringLiteral("Print"), PreviewTexts::print(), drawnGlyph({}, false)),
            &QAction::triggered, this, [this] { guarded([this] { print(); }); });
    bar->addSeparator();
    connect(addButton(QStringLiteral("Save"), PreviewTexts::save(),
                      s->standardIcon(QStyle::SP_DialogSaveButton)),
            &QAction::triggered, this, [this] { guarded([this] { save(); }); });
    connect(addButton(QStringLiteral("Load"), PreviewTexts::load(),
                      s->standardIcon(QStyle::SP_DialogOpenButton)),
            &QAction::triggered, this, [this] { guarded([this] { load(); }); });
    bar->addSeparator();
    auto* exit = new QAction(PreviewTexts::close(), this);
    exit->setObjectName(QStringLiteral("Exit"));
    exit->setShortcut(QKeySequence(Qt::Key_Escape));
    exit->setShortcutContext(Qt::WindowShortcut);
    connect(exit, &QAction::triggered, this, &QWidget::close);
    bar->addAction(exit);
    if (auto* button = qobject_cast<QToolButton*>(bar->widgetForAction(exit))) {
        button->setToolButtonStyle(Qt::ToolButtonTextOnly);
        button->setObjectName(QStringLiteral("ExitButton"));
        button->setAccessibleName(QStringLiteral("Close"));
    }

    m_area->setObjectName(QStringLiteral("PageArea"));
    m_area->setAccessibleName(QStringLiteral("Report page"));
    m_area->setAlignment(Qt::AlignCenter);
    m_area->setWidgetResizable(false);
    m_area->setBackgroundRole(QPalette::Dark);
    m_area->setWidget(m_view);
    m_area->viewport()->installEventFilter(this);
    setCentralWidget(m_area);

    m_gauge->setObjectName(QStringLiteral("Gauge"));
    m_gauge->setAccessibleName(QStringLiteral("Progress"));
    m_gauge->setRange(0, 100);
    m_gauge->setFixedWidth(100);
    m_gauge->setTextVisible(false);
    m_gauge->setVisible(false);
    m_status->setObjectName(QStringLiteral("StatusText"));
    statusBar()->addWidget(m_gauge);
    statusBar()->addPermanentWidget(m_status);

    addKey(QKeySequence(Qt::Key_PageUp), &TQRStandardPreview::prevPage);
    addKey(QKeySequence(Qt::CTRL | Qt::Key_PageUp), &TQRStandardPreview::firstPage);
    addKey(QKeySequence(Qt::Key_PageDown), &TQRStandardPreview::nextPage);
    addKey(QKeySequence(Qt::CTRL | Qt::Key_PageDown), &TQRStandardPreview::lastPage);
    addKey(QKeySequence(Qt::Key_Home), &TQRStandardPreview::firstPage);
    addKey(QKeySequence(Qt::Key_End), &TQRStandardPreview::lastPage);

    resizePage();
    refreshStatus();
}

TQRStandardPreview::~TQRStandardPreview() = default;

QAction* TQRStandardPreview::addButton(const QString& name, const QString& hint,
                                       const QIcon& icon) {
    auto* a = new QAction(icon, hint, this);
    a->setObjectName(name);
    a->setToolTip(hint);
    a->setStatusTip(hint);
    auto* bar = findChild<QToolBar*>(QStringLiteral("ToolBar"));
    bar->addAction(a);
    if (QWidget* button = bar->widgetForAction(a)) {
        button->setObjectName(name + QStringLiteral("Button"));
        button->setAccessibleName(hint);
    }
    return a;
}

void TQRStandardPreview::addKey(const QKeySequence& key, void (TQRStandardPreview::*slot)()) {
    auto* shortcut = new QShortcut(key, this);
    shortcut->setContext(Qt::WindowShortcut);
    connect(shortcut, &QShortcut::activated, this, slot);
}

QAction* TQRStandardPreview::action(const QString& name) const {
    return findChild<QAction*>(name);
}

void TQRStandardPreview::setPages(std::shared_ptr<ReportPages> pages, TQRReport* report) {
    m_pages = std::move(pages);
    m_report = report;
    m_pageNumber = 0;
    m_shown = QrpPageResult{};
    if (pageCount() > 0) {
        m_pageNumber = 1;
        fetchShown();
        applyZoomMode();
    }
    resizePage();
    refreshStatus();
}

int TQRStandardPreview::pageCount() const {
    return m_pages ? m_pages->pageCount() : 0;
}

void TQRStandardPreview::pagesAdded() {
    if (m_pageNumber == 0 && pageCount() > 0) {
        m_pageNumber = 1;
        fetchShown();
        m_mode = ZoomMode::Width;
        action(QStringLiteral("ZoomToWidth"))->setChecked(true);
        applyZoomMode();
        m_view->update();
    }
    refreshStatus();
}

void TQRStandardPreview::setProgress(int percent) {
    m_gauge->setValue(std::clamp(percent, 0, 100));
    m_gauge->setVisible(percent > 0 && percent < 100);
}

bool TQRStandardPreview::gaugeVisible() const {
    return !m_gauge->isHidden();
}

QString TQRStandardPreview::statusText() const {
    return m_status->text();
}

void TQRStandardPreview::refreshStatus() {
    const QString text = m_pageNumber == 0 ? PreviewTexts::working()
                                           : PreviewTexts::pageOf(m_pageNumber, pageCount());
    m_status->setText(text);
    m_status->setAccessibleName(text); // what assistive technology reads is what it shows
    // saving before the run is complete would write nothing: it is offered only then
    action(QStringLiteral("Save"))->setEnabled(m_pages != nullptr && m_pages->isComplete());
}

void TQRStandardPreview::fetchShown() {
    m_shown = m_pages ? m_pages->page(m_pageNumber) : QrpPageResult{};
    m_shown.pageNumber = m_pageNumber;
}

bool TQRStandardPreview::showPage(int number) {
    if (number < 1 || number > pageCount())
        return false;
    m_pageNumber = number;
    fetchShown();
    applyZoomMode(); // pages of a report may differ in size
    m_area->horizontalScrollBar()->setValue(0);
    m_area->verticalScrollBar()->setValue(0);
    m_view->update();
    refreshStatus();
    return true;
}

void TQRStandardPreview::firstPage() {
    showPage(1);
}

void TQRStandardPreview::prevPage() {
    showPage(m_pageNumber - 1);
}

void TQRStandardPreview::nextPage() {
    showPage(m_pageNumber + 1);
}

void TQRStandardPreview::lastPage() {
    showPage(pageCount());
}

QSizeF TQRStandardPreview::pageSize() const {
    if (m_shown.pageNumber > 0 && !m_shown.document.isEmpty()) {
        const QRectF r = EmfPlayer(m_shown.document).pictureRect();
        if (r.width() > 0 && r.height() > 0)
            return r.size();
    }
    return QSizeF(816, 1056); // a Letter sheet at 96 dpi until a page exists
}

QSize TQRStandardPreview::viewSize() const {
    return m_area->maximumViewportSize();
}

bool TQRStandardPreview::setZoom(int percent) {
    if (percent < 2 || percent > 2000)
        return false;
    m_zoom = percent;
    resizePage();
    return true;
}

void TQRStandardPreview::setZoomMode(ZoomMode mode) {
    m_mode = mode;
    const char* names[] = {"ZoomToFit", "ZoomTo100", "ZoomToWidth"};
    action(QString::fromLatin1(names[int(mode)]))->setChecked(true);
    applyZoomMode();
}

void TQRStandardPreview::applyZoomMode() {
    const QSizeF page = pageSize();
    const QSize view = viewSize();
    switch (m_mode) {
    case ZoomMode::Fit:
        setZoom(int(std::min(std::lround(view.width() / page.width() * 95),
                             std::lround(view.height() / page.height() * 95))));
        break;
    case ZoomMode::Hundred:
        setZoom(100);
        break;
    case ZoomMode::Width:
        setZoom(int(std::lround(view.width() / page.width() * 90)));
        break;
    }
}

void TQRStandardPreview::resizePage() {
    const QSizeF page = pageSize();
    m_view->resize(std::max(1, int(std::lround(page.width() * m_zoom / 100.0))),
                   std::max(1, int(std::lround(page.height() * m_zoom / 100.0))));
    m_view->update();
}

QImage TQRStandardPreview::renderShownPage() const {
    QImage image(m_view->size(), QImage::Format_RGB32);
    QPainter painter(&image);
    m_view->paint(painter, QRect(QPoint(0, 0), m_view->size()));
    return image;
}

bool TQRStandardPreview::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_area->viewport() && event->type() == QEvent::Resize)
        applyZoomMode(); // the chosen way of zooming follows the window's size
    return QMainWindow::eventFilter(watched, event);
}

void TQRStandardPreview::closeEvent(QCloseEvent* event) {
    QMainWindow::closeEvent(event);
    if (event->isAccepted())
        Q_EMIT closed();
}

void TQRStandardPreview::printSetup() {
    if (m_report == nullptr)
        return; // the pages of a file have no report to set up
    ReportPrinter::printDialog(*m_report, m_pages && m_pages->isComplete() ? pageCount() : 0);
}

void TQRStandardPreview::print() {
    if (m_report != nullptr)
        ReportPrinter::printReport(*m_report);
    else if (m_pages)
        ReportPrinter::printPages(*m_pages, windowTitle());
}

void TQRStandardPreview::save() {
    FileDialogRequest request;
    request.filter = PreviewTexts::saveFilter();
    request.defaultExtension = PreviewTexts::reportExtension();
    const FileDialogResult chosen = Messages::saveFile(request);
    if (!chosen.accepted || chosen.fileName.isEmpty() || !m_pages)
        return;
    if (chosen.filterIndex == 2) {
        if (m_report != nullptr)
            ReportPrinter::exportText(*m_report, chosen.fileName);
        return;
    }
    m_pages->saveTo(chosen.fileName); // nothing is written before the run is complete
}

void TQRStandardPreview::load() {
    FileDialogRequest request;
    request.filter = PreviewTexts::loadFilter();
    request.defaultExtension = PreviewTexts::reportExtension();
    request.mustExist = false; // a missing file is told below, and the pages stay
    const FileDialogResult chosen = Messages::openFile(request);
    if (!chosen.accepted || chosen.fileName.isEmpty())
        return;
    if (!QFileInfo(chosen.fileName).isFile()) {
        Messages::notice(PreviewTexts::fileDoesNotExist());
        return;
    }
    QString error;
    std::unique_ptr<FilePages> file = FilePages::open(chosen.fileName, &error);
    if (!file) {
        Messages::error(error);
        return;
    }
    setPages(std::move(file), nullptr);
}
