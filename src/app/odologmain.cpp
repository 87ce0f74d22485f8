#include "app/odologmain.h"

#include "app/AppIcons.h"
#include "app/odologtexts.h"
#include "app/PageControl.h"
#include "app/pages/AutoManagerPage.h"
#include "app/pages/PerformancePage.h"
#include "app/pages/RepairManagerPage.h"
#include "app/pages/TaskManagerPage.h"
#include "app/pages/ToDoListPage.h"
#include "dbaware/DbText.h"
#include "dialogs/backup.h"
#include "platform/Guarded.h"
#include "platform/Messages.h"
#include "platform/PrintingSystem.h"
#include "widgets/framework/DockableToolBar.h"
#include "widgets/framework/DropDownButton.h"

#include <array>
#include <QCloseEvent>
#include <QDir>
#include <QFrame>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QScreen>
#include <QTabBar>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// The window's outer size; the frame the window manager adds is taken as a
// 4-pixel border and a 19-pixel caption, which leaves this client area.
constexpr QSize OuterSize(612, 462);
constexpr QSize FrameAllowance(8, 27);
constexpr int HeaderHeight = 55;

struct HeaderBoxDef {
    const char16_t* caption;
    const char16_t* field;
    int width;
};

constexpr std::array<HeaderBoxDef, 5> HeaderBoxes{{
    {u"Make", u"AutoMake", 121},
    {u"Model", u"AutoModel", 153},
    {u"Year", u"AutoYear", 42},
    {u"Current Odometer", u"CurrentMilage", 97},
    {u"Date of Ownership", u"CurrentDate", 97},
}};

QString text(const char16_t* s) {
    return QString::fromUtf16(s);
}

} // namespace

TfrmOdolog::TfrmOdolog(std::unique_ptr<Database> database)
    : m_data(std::make_unique<OdologData>(std::move(database))) {
    setObjectName(QStringLiteral("frmOdolog"));
    setWindowTitle(OdologText::caption);
    setWindowIcon(AppIcons::program());
    setFont(QFont(QStringLiteral("Arial"), 8));

    buildMenus();
    buildToolBar();
    auto* central = new QWidget(this);
    auto* column = new QVBoxLayout(central);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    setCentralWidget(central);
    buildHeader();
    buildPages();
    column->addWidget(pnlHeader);
    column->addWidget(pgectlMain, 1);
    place();

    connectRecordKeeping();
    FormCreate();
}

TfrmOdolog::~TfrmOdolog() {
    // nothing the tables say while windows and pages go reaches this window
    for (const DataSource* source :
         {&m_data->ds_tblAuto, &m_data->ds_tblTask, &m_data->ds_tblRepair, &m_data->ds_tblMPG})
        disconnect(source, nullptr, this, nullptr);
    m_data->odometerRaised = nullptr;
    // the other windows and the pages go first: they work on the tables
    while (!m_windows.empty())
        m_windows.pop_back();
    delete takeCentralWidget();
}

void TfrmOdolog::place() {
    resize(OuterSize - FrameAllowance);
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->availableGeometry();
        move(area.center() - QPoint(OuterSize.width() / 2, OuterSize.height() / 2));
    }
}

void TfrmOdolog::buildToolBar() {
    Toolbar971 = new DockableToolBar(OdologText::toolBarCaption, this, Dock971);
    Toolbar971->setObjectName(QStringLiteral("Toolbar971"));
    Toolbar971->setAccessibleName(OdologText::toolBarCaption);
    Toolbar971->setHint(OdologText::toolBarHint);
    Toolbar971->setContextMenu(popmnuToolBar);
    QToolBar* bar = Toolbar971->toolBar();
    bar->setIconSize(QSize(24, 24));

    const PageRule& firstPage = PageRules::of(Page::AutoManager);
    struct ButtonDef {
        QToolButton** button;
        const char* name;
        const char16_t* accessibleName;
        QIcon (*icon)();
        QString hint;
    };
    const ButtonDef buttons[] = {
        {&tolbtnNew, "tolbtnNew", u"New", &AppIcons::recordNew, text(firstPage.newHint)},
        {&tolbtnSave, "tolbtnSave", u"Save", &AppIcons::recordSave, text(firstPage.saveHint)},
        {&tolbtnCancel, "tolbtnCancel", u"Cancel", &AppIcons::recordCancel, PageRules::cancelHint},
        {&tolbtnDelete, "tolbtnDelete", u"Delete", &AppIcons::recordDelete,
         text(firstPage.deleteHint)},
        {&tolbtnExit, "tolbtnExit", u"Exit", &AppIcons::exit, OdologText::exitHint},
    };
    for (const ButtonDef& def : buttons) {
        if (def.button == &tolbtnExit)
            bar->addSeparator();
        auto* button = new QToolButton(bar);
        button->setObjectName(QString::fromLatin1(def.name));
        button->setAccessibleName(text(def.accessibleName));
        button->setIcon(def.icon());
        button->setToolTip(def.hint);
        button->setAutoRaise(true);
        // the record buttons wait for the tables to open
        button->setEnabled(def.button == &tolbtnExit);
        bar->addWidget(button);
        *def.button = button;
    }
    connectGuarded(tolbtnExit, &QToolButton::clicked, this, [this] { tolbtnExitClick(); });
}

void TfrmOdolog::buildHeader() {
    pnlHeader = new QFrame(centralWidget());
    pnlHeader->setObjectName(QStringLiteral("pnlHeader"));
    pnlHeader->setAccessibleName(QStringLiteral("Current Automobile"));
    pnlHeader->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    pnlHeader->setFixedHeight(HeaderHeight);
    auto* row = new QHBoxLayout(pnlHeader);
    row->setContentsMargins(6, 4, 6, 4);
    row->setSpacing(8);

    ExplorerButton1 = new DropDownButton(pnlHeader);
    ExplorerButton1->setObjectName(QStringLiteral("ExplorerButton1"));
    ExplorerButton1->setIcon(AppIcons::quickPick());
    ExplorerButton1->setIconSize(QSize(32, 32));
    ExplorerButton1->setToolTip(OdologText::quickPickHint);
    ExplorerButton1->setAccessibleName(OdologText::quickPickHint);
    connectGuarded(ExplorerButton1, &QToolButton::clicked, this,
                   [this] { ExplorerButton1Click(); });
    row->addWidget(ExplorerButton1);

    for (const HeaderBoxDef& def : HeaderBoxes) {
        auto* cell = new QVBoxLayout;
        cell->setSpacing(1);
        auto* caption = new QLabel(text(def.caption), pnlHeader);
        auto* box = new DbText(pnlHeader);
        box->setObjectName(QStringLiteral("dbt") + text(def.field));
        box->setAccessibleName(text(def.caption));
        box->setBold(true);
        box->setSkippedByTab(true);
        box->setFixedWidth(def.width);
        box->setDataSource(&m_data->ds_tblAuto);
        box->setFieldName(text(def.field));
        caption->setBuddy(box);
        cell->addWidget(caption);
        cell->addWidget(box);
        row->addLayout(cell);
        headerBoxes << box;
    }
    row->addStretch(1);
}

void TfrmOdolog::buildPages() {
    pgectlMain = new PageControl(centralWidget());
    pgectlMain->setObjectName(QStringLiteral("pgectlMain"));
    pgectlMain->setAccessibleName(QStringLiteral("Pages"));
    // the tab under the mouse is highlighted
    pgectlMain->tabBar()->setAttribute(Qt::WA_Hover);
    pgectlMain->tabBar()->setStyleSheet(QStringLiteral("QTabBar::tab:hover { color: #0000ff; }"));
    OdologData& d = *m_data;
    TabSheet1 = new AutoManagerPage(d, pgectlMain);
    TabSheet2 = new TaskManagerPage(d, pgectlMain);
    TabSheet3 = new RepairManagerPage(d, pgectlMain);
    TabSheet4 = new ToDoListPage(d, pgectlMain);
    TabSheet5 = new PerformancePage(d, pgectlMain);
    QWidget* const sheets[] = {TabSheet1, TabSheet2, TabSheet3, TabSheet4, TabSheet5};
    for (const PageRule& rule : PageRules::all()) {
        QWidget* page = sheets[size_t(rule.page)];
        page->setObjectName(text(rule.name));
        page->setAccessibleName(text(rule.caption));
        pgectlMain->addTab(page, text(rule.caption));
    }
    pgectlMain->setCurrentIndex(0);
}

void TfrmOdolog::FormCreate() {
    StartDirectory = QDir::currentPath();
    HasPrinter = PrintingSystem::instance().hasPrinter();
    if (!HasPrinter) {
        Messages::notice(OdologText::noPrinter);
        Reports1->menuAction()->setEnabled(false);
        menuItem(QStringLiteral("PrinterSetup1"))->setEnabled(false);
    }
}

void TfrmOdolog::adoptWindow(std::unique_ptr<QWidget> window) {
    Q_ASSERT(window && !window->objectName().isEmpty());
    // a data directory without data files: no backup can be made in this run
    if (auto* backup = qobject_cast<TfrmBackup*>(window.get())) {
        connect(backup, &TfrmBackup::dataFilesMissing, this,
                [this] { menuItem(QStringLiteral("BackupOdologDataFiles1"))->setEnabled(false); });
    }
    m_windows.push_back(std::move(window));
}

void TfrmOdolog::settlePendingRecords() {
    // the record on the page showing first, then the others in page order
    QList<const PageRule*> order;
    for (const PageRule& rule : PageRules::all()) {
        if (rule.table)
            (rule.page == currentPage() ? order.prepend(&rule) : order.append(&rule));
    }
    for (const PageRule* rule : order) {
        Table* table = rule->tableIn(*m_data);
        if (!table->isEditing())
            continue;
        if (Messages::confirm(text(rule->saveQuestion)))
            table->post();
        else
            table->cancel();
    }
}

void TfrmOdolog::closeEvent(QCloseEvent* event) {
    // Nothing typed is lost without a question; a failed post keeps the window open.
    if (!guarded([this] { settlePendingRecords(); })) {
        event->ignore();
        return;
    }
    event->accept();
    QMainWindow::closeEvent(event);
    Q_EMIT closed();
}
