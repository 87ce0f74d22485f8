#pragma once

#include <functional>
#include <memory>
#include <QString>
#include <span>

class Database;
namespace OverdueScan {
class InBackground;
}
class QWidget;
class TfrmOdolog;
class TfrmSplash;

// Creates one of the windows of the start-up sequence (hidden). The main
// window owns it from then on.
using WindowFactory = std::unique_ptr<QWidget> (*)(TfrmOdolog& main);

// One row of the creation table, after the splash window is up.
struct CreationStep {
    const char* name;  // the window's instance name
    bool needsPrinter; // created only when a printer is installed
    int gauge;         // the gauge after it; 0 leaves the gauge as it is
    // Empty while the window is not built yet: it is skipped, its gauge step still happens.
    WindowFactory factory;
};

// Starts the program: the main window (which opens the tables and checks the
// printers), the backup manager, the splash window with its gauge, every
// window of the creation table, then the splash window's hide with its
// overdue scan.
class StartupSequence {
public:
    // The creation table, in order.
    static std::span<const CreationStep> creationTable();
    static WindowFactory backupManagerFactory();

    StartupSequence();
    ~StartupSequence();

    // Replaceable for tests: how the data store is reached, and the scan run
    // while the splash window is being hidden.
    std::function<std::unique_ptr<Database>()> openDatabase;
    // The default shows what the reading started at the beginning found.
    std::function<void(TfrmOdolog&)> overdueScan;
    // Told each step ("create frmMasterTask", "skip frmCalPick", "gauge 40", ...).
    std::function<void(const QString&)> trace;

    // False when start-up cannot go on; its message has been shown and no
    // window is left.
    bool run();

    TfrmOdolog* mainWindow() const { return m_main.get(); }
    TfrmSplash* splash() const { return m_splash; }

private:
    void note(const QString& what) const;
    void createWindow(const char* name, WindowFactory factory);
    void runSteps();

    // The overdue scan's reading, started before the windows are built.
    std::unique_ptr<OverdueScan::InBackground> m_scan;
    std::unique_ptr<TfrmOdolog> m_main;
    TfrmSplash* m_splash = nullptr;
};
