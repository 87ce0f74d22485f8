#pragma once

#include "reports/engine/ui/TQRPHandler.h"
#include "storage/Database.h"
#include "storage/DataSource.h"
#include "storage/Table.h"

#include <functional>
#include <memory>
#include <QHash>
#include <QMainWindow>
#include <vector>

class DbText;
class DockableToolBar;
class DropDownButton;
class QAction;
class QFrame;
class QMenu;
class QTabWidget;
class QToolButton;

// The main window: header with the current vehicle, the five record pages,
// the main menu and the dockable record toolbar. It owns the data store, the
// four record tables and their data sources, and every other window created
// at start-up (which use its tables directly).
class TfrmOdolog : public QMainWindow {
    Q_OBJECT
    // First, so that it outlives the tables below.
    std::unique_ptr<Database> m_database;

public:
    // Opens the four tables over `database`; throws the storage's error when
    // they cannot be opened (nothing is shown then).
    explicit TfrmOdolog(std::unique_ptr<Database> database);
    ~TfrmOdolog() override;

    Database& database() const { return *m_database; }

    // The window's own items.
    QString StartDirectory;
    bool HasPrinter = false;
    double OldMileage = -1;

    // The page the record toolbar works on, in tab order.
    enum class Page { AutoManager, TaskManager, RepairManager, ToDoList, Performance };
    Page currentPage() const;
    // A page switch made by the program: the page rules do not run.
    void showPageQuietly(Page page);

    // Windows created at start-up live as long as this window; looked up by
    // their instance name (frmMasterTask, AboutBox, ...).
    void adoptWindow(std::unique_ptr<QWidget> window);
    QWidget* findWindow(const QString& name) const;

    // Filled by the report output work: shows a saved report file and returns
    // when its preview has been closed.
    std::function<void(const QString& fileName)> savedReportViewer = &viewSavedReport;
    // The overdue scan run while the splash window is being hidden.
    void startupOverdueScan();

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
    void Odolog201HelpManual1Click();
    void OdologHomePage1Click();
    void OdologFAQWebPage1Click();
    void OdologSuggestionsBugsCommentsFormWebPage1Click();
    void AboutOdolog971Click();
    void ExplorerButton1Click();
    void tolbtnExitClick();

    // The record toolbar's state rule, one for all four data sources.
    void ds_tblAutoStateChange();
    void ds_tblTaskStateChange();
    void ds_tblRepairStateChange();
    void ds_tblMPGStateChange();

    Table tblAuto;
    DataSource ds_tblAuto;
    Table tblTask;
    DataSource ds_tblTask;
    Table tblRepair;
    DataSource ds_tblRepair;
    Table tblMPG;
    DataSource ds_tblMPG;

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
    QTabWidget* pgectlMain = nullptr;
    QWidget* TabSheet1 = nullptr;
    QWidget* TabSheet2 = nullptr;
    QWidget* TabSheet3 = nullptr;
    QWidget* TabSheet4 = nullptr;
    QWidget* TabSheet5 = nullptr;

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
    void buildToolBar();
    void buildHeader();
    void buildPages();
    void linkTables();
    void openTables();
    void FormCreate();
    void place();
    void applyRecordButtonRule(const DataSet& changed);
    void setRecordButtonHints(Page page);
    void pgectlMainChange(int index);
    void refuseReportOnNoVehicles(const QString& refusal, const QString& dialog);
    void showModal(const QString& windowName);
    void openWebPage(const QString& address);
    // Asks about every record being entered; throws when a post fails.
    void settlePendingRecords();

    QMenu* Reports1 = nullptr;
    QHash<QString, QAction*> m_items;
    QString m_lastSavedReport;
    bool m_quietSwitch = false;
    // Declared last: destroyed before the tables they use.
    std::vector<std::unique_ptr<QWidget>> m_windows;
};
