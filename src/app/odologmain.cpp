#include "app/odologmain.h"

#include "app/AppIcons.h"
#include "app/odologtexts.h"
#include "dbaware/DbText.h"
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
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// The window's outer size; the frame the window manager adds is taken as a
// 4-pixel border and a 19-pixel caption, which leaves this client area.
constexpr QSize OuterSize(612, 462);
constexpr QSize FrameAllowance(8, 27);
constexpr int HeaderHeight = 55;

struct PageDef {
    const char* name;
    const char16_t* caption;
    // the hints of New, Save and Delete while the page shows
    const char16_t* newHint;
    const char16_t* saveHint;
    const char16_t* deleteHint;
};

constexpr std::array<PageDef, 5> Pages{{
    {"TabSheet1", u"Auto Manager", u"New Automobile", u"Save Automobile", u"Delete Automobile"},
    {"TabSheet2", u"Task Manager", u"New Task", u"Save Task", u"Delete Task"},
    {"TabSheet3", u"Repair Manager", u"New Repair", u"Save Repair", u"Delete Repair"},
    {"TabSheet4", u"Tasks To Do List", u"", u"", u""},
    {"TabSheet5", u"Auto Performance Manager", u"New Calculatuion", u"Save Calculation",
     u"Delete Calculation"},
}};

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
    : m_database(std::move(database))
    , tblAuto(*m_database, Schema::autoTable(), QStringLiteral("tblAuto"))
    , ds_tblAuto(&tblAuto)
    , tblTask(*m_database, Schema::taskTable(), QStringLiteral("tblTask"))
    , ds_tblTask(&tblTask)
    , tblRepair(*m_database, Schema::repairTable(), QStringLiteral("tblRepair"))
    , ds_tblRepair(&tblRepair)
    , tblMPG(*m_database, Schema::mpgTable(), QStringLiteral("tblMPG"))
    , ds_tblMPG(&tblMPG) {
    setObjectName(QStringLiteral("frmOdolog"));
    setWindowTitle(OdologText::caption);
    setWindowIcon(AppIcons::program());
    setFont(QFont(QStringLiteral("Arial"), 8));
    ds_tblAuto.setObjectName(QStringLiteral("ds_tblAuto"));
    ds_tblTask.setObjectName(QStringLiteral("ds_tblTask"));
    ds_tblRepair.setObjectName(QStringLiteral("ds_tblRepair"));
    ds_tblMPG.setObjectName(QStringLiteral("ds_tblMPG"));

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

    linkTables();
    openTables();
    FormCreate();
}

TfrmOdolog::~TfrmOdolog() {
    // the other windows go first: they work on this window's tables
    while (!m_windows.empty())
        m_windows.pop_back();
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

    struct ButtonDef {
        QToolButton** button;
        const char* name;
        const char16_t* accessibleName;
        QIcon (*icon)();
        QString hint;
    };
    const ButtonDef buttons[] = {
        {&tolbtnNew, "tolbtnNew", u"New", &AppIcons::recordNew, text(Pages[0].newHint)},
        {&tolbtnSave, "tolbtnSave", u"Save", &AppIcons::recordSave, text(Pages[0].saveHint)},
        {&tolbtnCancel, "tolbtnCancel", u"Cancel", &AppIcons::recordCancel, OdologText::cancelHint},
        {&tolbtnDelete, "tolbtnDelete", u"Delete", &AppIcons::recordDelete,
         text(Pages[0].deleteHint)},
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
    connect(tolbtnExit, &QToolButton::clicked, this,
            [this] { guarded([this] { tolbtnExitClick(); }); });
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
    connect(ExplorerButton1, &QToolButton::clicked, this,
            [this] { guarded([this] { ExplorerButton1Click(); }); });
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
        box->setDataSource(&ds_tblAuto);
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
    pgectlMain = new QTabWidget(centralWidget());
    pgectlMain->setObjectName(QStringLiteral("pgectlMain"));
    pgectlMain->setAccessibleName(QStringLiteral("Pages"));
    // the tab under the mouse is highlighted
    pgectlMain->tabBar()->setAttribute(Qt::WA_Hover);
    pgectlMain->tabBar()->setStyleSheet(QStringLiteral("QTabBar::tab:hover { color: #0000ff; }"));
    QWidget** sheets[] = {&TabSheet1, &TabSheet2, &TabSheet3, &TabSheet4, &TabSheet5};
    for (size_t i = 0; i < Pages.size(); ++i) {
        auto* page = new QWidget(pgectlMain);
        page->setObjectName(QString::fromLatin1(Pages[i].name));
        page->setAccessibleName(text(Pages[i].caption));
        pgectlMain->addTab(page, text(Pages[i].caption));
        *sheets[i] = page;
    }
    pgectlMain->setCurrentIndex(0);
    connect(pgectlMain, &QTabWidget::currentChanged, this,
            [this](int index) { guarded([this, index] { pgectlMainChange(index); }); });
}

void TfrmOdolog::linkTables() {
    const QString autoId = QStringLiteral("AutoID");
    tblTask.setMasterSource(&ds_tblAuto, autoId, autoId);
    tblRepair.setMasterSource(&ds_tblAuto, autoId, autoId);
    tblMPG.setMasterSource(&ds_tblAuto, autoId, QStringLiteral("Autoid"));
    connect(&ds_tblAuto, &DataSource::stateChange, this, &TfrmOdolog::ds_tblAutoStateChange);
    connect(&ds_tblTask, &DataSource::stateChange, this, &TfrmOdolog::ds_tblTaskStateChange);
    connect(&ds_tblRepair, &DataSource::stateChange, this, &TfrmOdolog::ds_tblRepairStateChange);
    connect(&ds_tblMPG, &DataSource::stateChange, this, &TfrmOdolog::ds_tblMPGStateChange);
}

void TfrmOdolog::openTables() {
    tblAuto.open();
    tblTask.open();
    tblRepair.open();
    tblMPG.open();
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

TfrmOdolog::Page TfrmOdolog::currentPage() const {
    return Page(pgectlMain->currentIndex());
}

void TfrmOdolog::showPageQuietly(Page page) {
    m_quietSwitch = true;
    pgectlMain->setCurrentIndex(int(page));
    m_quietSwitch = false;
}

void TfrmOdolog::pgectlMainChange(int index) {
    if (m_quietSwitch || index < 0)
        return;
    setRecordButtonHints(Page(index));
}

void TfrmOdolog::setRecordButtonHints(Page page) {
    const PageDef& def = Pages.at(size_t(page));
    tolbtnNew->setToolTip(text(def.newHint));
    tolbtnSave->setToolTip(text(def.saveHint));
    tolbtnDelete->setToolTip(text(def.deleteHint));
}

// Whichever table changed state last decides, whatever page is showing.
void TfrmOdolog::applyRecordButtonRule(const DataSet& changed) {
    const bool entering = changed.isEditing();
    tolbtnNew->setEnabled(!entering);
    tolbtnSave->setEnabled(entering);
    tolbtnCancel->setEnabled(entering);
    tolbtnDelete->setEnabled(!entering);
}

void TfrmOdolog::ds_tblAutoStateChange() {
    guarded([this] { applyRecordButtonRule(tblAuto); });
}

void TfrmOdolog::ds_tblTaskStateChange() {
    guarded([this] { applyRecordButtonRule(tblTask); });
}

void TfrmOdolog::ds_tblRepairStateChange() {
    guarded([this] { applyRecordButtonRule(tblRepair); });
}

void TfrmOdolog::ds_tblMPGStateChange() {
    guarded([this] { applyRecordButtonRule(tblMPG); });
}

void TfrmOdolog::startupOverdueScan() {
    // The overdue tasks are announced here once the task rules exist.
}

void TfrmOdolog::adoptWindow(std::unique_ptr<QWidget> window) {
    Q_ASSERT(window && !window->objectName().isEmpty());
    m_windows.push_back(std::move(window));
}

QWidget* TfrmOdolog::findWindow(const QString& name) const {
    for (const auto& window : m_windows) {
        if (window->objectName() == name)
            return window.get();
    }
    return nullptr;
}

void TfrmOdolog::settlePendingRecords() {
    struct Pending {
        Page page;
        Table* table;
        const QString* question;
    };
    const Pending all[] = {
        {Page::AutoManager, &tblAuto, &OdologText::saveAutoQuestion},
        {Page::TaskManager, &tblTask, &OdologText::saveTaskQuestion},
        {Page::RepairManager, &tblRepair, &OdologText::saveRepairQuestion},
        {Page::Performance, &tblMPG, &OdologText::saveMPGQuestion},
    };
    // the record on the page showing first, then the others in page order
    QList<Pending> order;
    for (const Pending& p : all)
        (p.page == currentPage() ? order.prepend(p) : order.append(p));
    for (const Pending& p : order) {
        if (!p.table->isEditing())
            continue;
        if (Messages::confirm(*p.question))
            p.table->post();
        else
            p.table->cancel();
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
