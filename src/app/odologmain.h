#pragma once

#include "records/OverdueScan.h"
#include "records/PageRules.h"
#include "reports/engine/ui/TQRPHandler.h"

#include <functional>
#include <memory>
#include <QHash>
#include <QMainWindow>
#include <vector>

class AutoManagerPage;
class DbGrid;
class DbText;
class DockableToolBar;
class DropDownButton;
class PageControl;
class PerformancePage;
class QAction;
class QUrl;
class QFrame;
class QMenu;
class QToolButton;
class RepairManagerPage;
class TaskManagerPage;
class ToDoListPage;

// The main window: header with the current vehicle, the five record pages,
// the main menu and the dockable record toolbar with its page rules. It owns
// the data object (the store and the five tables) and every other window
// created at start-up; those receive the data object, never this window.
class TfrmOdolog : public QMainWindow {
    Q_OBJECT
    // First, so that it outlives the pages and windows that work on it.
    std::unique_ptr<OdologData> m_data;

public:
    // Opens the tables over `database`; throws the storage's error when they
    // cannot be opened (nothing is shown then).
    explicit TfrmOdolog(std::unique_ptr<Database> database);
    ~TfrmOdolog() override;

    OdologData& data() const { return *m_data; }

    // The window's own items.
    QString StartDirectory;
    bool HasPrinter = false;

    // The page the record toolbar works on, in tab order.
    using Page = RecordPage;
    Page currentPage() const;
    // A page switch made by the program: the page rules do not run.
    void showPageQuietly(Page page);
    // The page's widget and the grid of its table.
    QWidget* pageWidget(Page page) const;
    DbGrid* pageGrid(Page page) const;

    // Windows created at start-up live as long as this window.
    void adoptWindow(std::unique_ptr<QWidget> window);
    // The window of that type; there must be one (a missing one is a programming error).
    template <typename W> W& window() const {
        W* found = findWindow<W>();
        Q_ASSERT_X(found, "TfrmOdolog::window", "no such window was created");
        if (!found)
            throw std::logic_error("no such window was created");
        return *found;
    }
    template <typename W> W* findWindow() const {
        for (const auto& w : m_windows) {
            if (auto* found = dynamic_cast<W*>(w.get()))
                return found;
        }
        return nullptr;
    }

    // Filled by the report output work: shows a saved report file and returns
    // when its preview has been closed.
    std::function<void(const QString& fileName)> savedReportViewer = &viewSavedReport;
    // The overdue scan run while the splash window is being hidden: one
    // message per overdue task, then the first vehicle and its first task
    // current. The store is read here, or was read by `prepared` meanwhile.
    void startupOverdueScan(OverdueScan::InBackground* prepared = nullptr);

    QAction* menuItem(const QString& name) const { return m_items.value(name); }
    QMenu* reportsMenu() const { return Reports1; }
    // The file name the saved-report dialog proposes next.
    const QString& lastSavedReport() const { return m_lastSavedReport; }

    // Handlers of the menu and the toolbar.
    void Exit1Click();
    void BackupOdologDataFiles1Click();
    void ShowOdologToolBar1Click();
    void HideOdologToolBar1Click();
    void ReturnToolBartodefaultlocation1Click();
    void PrinterSetup1Click();
    void TasksToDoList1Click();
    void MajorRepairLogReport1Click();
    void MPGKMLReport1Click();
    void ViewSavedReports1Click();
    void Charts1Click();
    void Odolog201HelpManual1Click();
    void OdologHomePage1Click();
    void OdologFAQWebPage1Click();
    void OdologSuggestionsBugsCommentsFormWebPage1Click();
    void AboutOdolog971Click();
    void RemindMeAtLogin1Click();
    void ExplorerButton1Click();
    void tolbtnExitClick();
    // Tools: the entry checks (kept in the settings) and the calendar export.
    void EntryChecks1Click();
    void ExportDueDates1Click();
    // Tools: CSV export and import (odologtools.cpp).
    void ExportToCSV1Click();
    void ImportFromCSV1Click();

    // The record toolbar, on the table of the page showing.
    void tolbtnNewClick();
    void tolbtnSaveClick();
    void tolbtnCancelClick();
    void tolbtnDeleteClick();

    // The page rules: leaving (may keep the user on the page when a save
    // fails) and entering.
    bool pgectlMainChanging(int index);
    void pgectlMainChange(int index);

    // The ellipsis buttons of the task name, repair date and fuel date cells.
    void DBGrid1EditButtonClick();
    void DBGrid3EditButtonClick();
    void dbgMPGEditButtonClick();

    // The record toolbar's state rule, one for all four data sources.
    void ds_tblAutoStateChange();
    void ds_tblTaskStateChange();
    void ds_tblRepairStateChange();
    void ds_tblMPGStateChange();

    DockableToolBar* Toolbar971 = nullptr;
    QToolButton* tolbtnNew = nullptr;
    QToolButton* tolbtnSave = nullptr;
    QToolButton* tolbtnCancel = nullptr;
    QToolButton* tolbtnDelete = nullptr;
    QToolButton* tolbtnExit = nullptr;
    QMenu* popmnuToolBar = nullptr;
    QFrame* pnlHeader = nullptr;
    DropDownButton* ExplorerButton1 = nullptr;
    QList<DbText*> headerBoxes;
    PageControl* pgectlMain = nullptr;
    AutoManagerPage* TabSheet1 = nullptr;
    TaskManagerPage* TabSheet2 = nullptr;
    RepairManagerPage* TabSheet3 = nullptr;
    ToDoListPage* TabSheet4 = nullptr;
    PerformancePage* TabSheet5 = nullptr;

    // The dock strip the toolbar belongs in.
    static constexpr Qt::DockWidgetArea Dock971 = Qt::TopDockWidgetArea;

Q_SIGNALS:
    // The window was closed: the program ends.
    void closed();

protected:
    void closeEvent(QCloseEvent* event) override;
    // No menu of docks and toolbars of its own: the toolbar has its own menu.
    QMenu* createPopupMenu() override { return nullptr; }

private:
    void buildMenus();
    // The entry checks' menu mark and the data object follow the settings.
    void setUpDueTools();
    void buildToolBar();
    void buildHeader();
    void buildPages();
    void connectRecordKeeping();
    void FormCreate();
    void place();
    void applyRecordButtonRule(const DataSet& changed);
    void setRecordButtonHints(Page page);
    bool refuseReportOnNoVehicles(const QString& refusal);
    template <typename D> void showModal() { window<D>().exec(); }
    void openWebPage(const QUrl& address);
    // Asks about every record being entered; throws when a post fails.
    void settlePendingRecords();
    // Posts the row; a refusal is shown, the focus goes to the refused field's
    // control on the page, and false is returned.
    bool postOrShowRefusal(Table& table, Page page);
    void deleteOnPage(Page page);
    // The offer made after a vehicle's reading was raised.
    void tblAutoAfterPost(double driven);
    bool vehicleGridKeyPress(QKeyEvent* event);

    QMenu* Reports1 = nullptr;
    QHash<QString, QAction*> m_items;
    QString m_lastSavedReport;
    bool m_quietSwitch = false;
    // Declared last: destroyed before the data object they use.
    std::vector<std::unique_ptr<QWidget>> m_windows;
};
