// The main window's menus and the commands behind them that are not record keeping.
#include "app/odologmain.h"
#include "app/odologtexts.h"
#include "dialogs/aboutodolog.h"
#include "dialogs/autoquickpick.h"
#include "dialogs/backup.h"
#include "platform/Autostart.h"
#include "platform/Browser.h"
#include "platform/Guarded.h"
#include "platform/Help.h"
#include "platform/Messages.h"
#include "platform/WebPages.h"
#include "reports/mpgreportparams.h"
#include "reports/repairreportsparams.h"
#include "reports/reportparams.h"
#include "storage/Database.h"
#include "widgets/framework/DockableToolBar.h"

#include <QActionGroup>
#include <QCoreApplication>
#include <QDir>
#include <QMenu>
#include <QMenuBar>
#include <QUrl>

namespace {

enum MenuFlag : unsigned {
    Plain = 0,
    Checked = 1,   // checkable, checked at start
    RadioMark = 2, // the check shows as a radio mark
    Greyed = 4,    // can never be chosen
    Checkable = 8, // checkable, unchecked at start (the window sets it)
};

using Handler = void (TfrmOdolog::*)();

struct MenuEntry {
    const char* menu;        // the item of the menu it belongs to; empty: the toolbar menu
    const char16_t* caption; // "-" is a separator line
    const char* item;
    Handler handler;
    unsigned flags;
};

struct MenuTitle {
    const char* item;
    const char16_t* caption;
};

constexpr MenuTitle MainMenuTitles[] = {
    {"File1", u"File"},
    {"Preferences1", u"Preferences"},
    {"Reports1", u"Reporting Menu"},
    {"Tools1", u"Tools"},
    {"Help1", u"Help"},
};

constexpr MenuEntry MainMenuEntries[] = {
    {"File1", u"Backup Odolog DataFiles", "BackupOdologDataFiles1",
     &TfrmOdolog::BackupOdologDataFiles1Click, Plain},
    {"File1", u"-", "N1", nullptr, Plain},
    {"File1", u"E&xit", "Exit1", &TfrmOdolog::Exit1Click, Plain},
    {"Preferences1", u"Show Odolog ToolBar", "ShowOdologToolBar1",
     &TfrmOdolog::ShowOdologToolBar1Click, Checked | RadioMark},
    {"Preferences1", u"-", "N2", nullptr, Plain},
    {"Preferences1", u"Printer Setup", "PrinterSetup1", &TfrmOdolog::PrinterSetup1Click, Plain},
    {"Reports1", u"Tasks Report (To Do List)", "TasksToDoList1", &TfrmOdolog::TasksToDoList1Click,
     Plain},
    {"Reports1", u"Major Repair Log Report", "MajorRepairLogReport1",
     &TfrmOdolog::MajorRepairLogReport1Click, Plain},
    {"Reports1", u"MPG/KPL Report", "MPGKMLReport1", &TfrmOdolog::MPGKMLReport1Click, Plain},
    {"Reports1", u"-", "N3", nullptr, Plain},
    {"Reports1", u"View Saved Reports", "ViewSavedReports1", &TfrmOdolog::ViewSavedReports1Click,
     Plain},
    {"Tools1", u"Export to CSV\u2026", "ExportToCSV1", &TfrmOdolog::ExportToCSV1Click, Plain},
    {"Tools1", u"Import from CSV\u2026", "ImportFromCSV1", &TfrmOdolog::ImportFromCSV1Click, Plain},
    {"Tools1", u"-", "N7", nullptr, Plain},
    {"Tools1", u"Charts\u2026", "Charts1", &TfrmOdolog::Charts1Click, Plain},
    {"Tools1", u"Export Due Dates\u2026", "ExportDueDates1", &TfrmOdolog::ExportDueDates1Click,
     Plain},
    {"Tools1", u"-", "N6", nullptr, Plain},
    {"Tools1", u"Entry Checks", "EntryChecks1", &TfrmOdolog::EntryChecks1Click, Checkable},
    {"Tools1", u"Remind me at login", "RemindMeAtLogin1", &TfrmOdolog::RemindMeAtLogin1Click,
     Checkable},
    {"Help1", u"Odolog 2.01 Help Manual", "Odolog201HelpManual1",
     &TfrmOdolog::Odolog201HelpManual1Click, Plain},
    {"Help1", u"-", "N4", nullptr, Plain},
    {"Help1", u"Odolog Home Page (Web Page)", "OdologHomePage1", &TfrmOdolog::OdologHomePage1Click,
     Plain},
    {"Help1", u"Odolog F.A.Q. (Web Page)", "OdologFAQWebPage1", &TfrmOdolog::OdologFAQWebPage1Click,
     Plain},
    {"Help1", u"Odolog Suggestions/Bugs/Comments Form (Web Page)",
     "OdologSuggestionsBugsCommentsFormWebPage1",
     &TfrmOdolog::OdologSuggestionsBugsCommentsFormWebPage1Click, Plain},
    {"Help1", u"Quenmark Home Page (Web Page)", "QuenmarkHomePage1", nullptr, Greyed},
    {"Help1", u"-", "N5", nullptr, Plain},
    {"Help1", u"About...", "AboutOdolog971", &TfrmOdolog::AboutOdolog971Click, Plain},
};

constexpr MenuEntry ToolBarMenuEntries[] = {
    {"", u"Hide ToolBar", "HideOdologToolBar1", &TfrmOdolog::HideOdologToolBar1Click, Plain},
    {"", u"Return ToolBar to default location (Double-click the ToolBar)",
     "ReturnToolBartodefaultlocation1", &TfrmOdolog::ReturnToolBartodefaultlocation1Click, Plain},
};

QString text(const char16_t* s) {
    return QString::fromUtf16(s);
}

} // namespace

void TfrmOdolog::buildMenus() {
    QMenuBar* bar = menuBar();
    bar->setObjectName(QStringLiteral("MainMenu1"));
    bar->setAccessibleName(QStringLiteral("Main Menu"));
    QHash<QString, QMenu*> menus;
    for (const MenuTitle& title : MainMenuTitles) {
        QMenu* menu = bar->addMenu(text(title.caption));
        menu->setObjectName(QString::fromLatin1(title.item));
        menus.insert(menu->objectName(), menu);
    }
    Reports1 = menus.value(QStringLiteral("Reports1"));
    popmnuToolBar = new QMenu(this);
    popmnuToolBar->setObjectName(QStringLiteral("popmnuToolBar"));

    auto* radioMarks = new QActionGroup(this);
    radioMarks->setExclusionPolicy(QActionGroup::ExclusionPolicy::ExclusiveOptional);
    auto add = [&](const MenuEntry& entry, QMenu* menu) {
        QAction* action = text(entry.caption) == u"-" ? menu->addSeparator()
                                                      : menu->addAction(text(entry.caption));
        action->setObjectName(QString::fromLatin1(entry.item));
        m_items.insert(action->objectName(), action);
        if (entry.flags & Checked) {
            action->setCheckable(true);
            action->setChecked(true);
        }
        if (entry.flags & Checkable)
            action->setCheckable(true);
        if (entry.flags & RadioMark)
            radioMarks->addAction(action);
        if (entry.flags & Greyed)
            action->setEnabled(false);
        if (const Handler handler = entry.handler) {
            connectGuarded(action, &QAction::triggered, this,
                           [this, handler] { (this->*handler)(); });
        }
    };
    for (const MenuEntry& entry : MainMenuEntries)
        add(entry, menus.value(QString::fromLatin1(entry.menu)));
    for (const MenuEntry& entry : ToolBarMenuEntries)
        add(entry, popmnuToolBar);
    menuItem(QStringLiteral("RemindMeAtLogin1"))->setChecked(Autostart::isInstalled());
    setUpDueTools();
}

void TfrmOdolog::Exit1Click() {
    if (Messages::confirm(OdologText::exitQuestion))
        close();
}

void TfrmOdolog::tolbtnExitClick() {
    Exit1Click();
}

void TfrmOdolog::BackupOdologDataFiles1Click() {
    showModal<TfrmBackup>();
}

// Runs when "Show Odolog ToolBar" is chosen, after the menu has flipped its
// check mark: the toolbar follows, so mark and toolbar change together.
void TfrmOdolog::ShowOdologToolBar1Click() {
    Toolbar971->setVisible(Toolbar971->isHidden());
}

// The same toggle as choosing "Show Odolog ToolBar".
void TfrmOdolog::HideOdologToolBar1Click() {
    menuItem(QStringLiteral("ShowOdologToolBar1"))->trigger();
}

void TfrmOdolog::ReturnToolBartodefaultlocation1Click() {
    Toolbar971->returnHome();
}

void TfrmOdolog::PrinterSetup1Click() {
    PrintOptions options;
    Messages::printerSetup(options); // what the user sets there is the system's affair
}

// Every report entry counts the vehicles, whatever it reports on; true when
// it refused. The repair and fuel report dialogs are not built yet, so those
// entries have nothing to open after the check.
bool TfrmOdolog::refuseReportOnNoVehicles(const QString& refusal) {
    if (m_data->tblAuto.recordCount() > 0)
        return false;
    Messages::notice(refusal);
    return true;
}

void TfrmOdolog::TasksToDoList1Click() {
    if (refuseReportOnNoVehicles(OdologText::noAutosToReport))
        return;
    showModal<TfrmReportParams>();
}

void TfrmOdolog::MajorRepairLogReport1Click() {
    if (refuseReportOnNoVehicles(OdologText::noRepairsToReport))
        return;
    showModal<TfrmRepairReportParams>();
}

void TfrmOdolog::MPGKMLReport1Click() {
    if (refuseReportOnNoVehicles(OdologText::noMPGToReport))
        return;
    showModal<TfrmMPGReportParams>();
}

void TfrmOdolog::ViewSavedReports1Click() {
    FileDialogRequest request;
    request.title = Messages::titleOf(MessageKind::OpenFile);
    request.filter = OdologText::savedReportFilter;
    request.defaultExtension = OdologText::savedReportExtension;
    request.directory = QDir::currentPath();
    request.fileName = m_lastSavedReport;
    const FileDialogResult chosen = Messages::openFile(request);
    if (!chosen.accepted)
        return;
    m_lastSavedReport = chosen.fileName;
    if (savedReportViewer)
        savedReportViewer(chosen.fileName);
}

void TfrmOdolog::Odolog201HelpManual1Click() {
    if (Help* help = Help::instance())
        help->showContents(OdologText::helpFile);
}

void TfrmOdolog::openWebPage(const QUrl& address) {
    if (Browser* browser = Browser::instance())
        browser->open(address);
}

void TfrmOdolog::OdologHomePage1Click() {
    openWebPage(WebPages::homePage());
}

void TfrmOdolog::OdologFAQWebPage1Click() {
    openWebPage(WebPages::faqPage());
}

void TfrmOdolog::OdologSuggestionsBugsCommentsFormWebPage1Click() {
    openWebPage(WebPages::feedbackPage());
}

void TfrmOdolog::AboutOdolog971Click() {
    showModal<TAboutBox>();
}

void TfrmOdolog::ExplorerButton1Click() {
    showModal<TfrmAutoPick>();
}

// The reminder runs this very program, wherever it is installed, on the data
// directory open now: named with --data when the alias names another one.
void TfrmOdolog::RemindMeAtLogin1Click() {
    QAction* item = menuItem(QStringLiteral("RemindMeAtLogin1"));
    const bool wanted = item->isChecked();
    // the mark says what is on disk, also when writing it fails
    item->setChecked(Autostart::isInstalled());
    if (wanted) {
        QStringList arguments{QStringLiteral("--check-due"), QStringLiteral("--notify")};
        const QString open = data().database().directory();
        const std::optional<QString> aliased = Database::definedAliasDirectory();
        if (!aliased || QDir(*aliased).absolutePath() != open)
            arguments << QStringLiteral("--data") << open;
        Autostart::install(QCoreApplication::applicationFilePath(), arguments);
    } else {
        Autostart::remove();
    }
    item->setChecked(Autostart::isInstalled());
}
