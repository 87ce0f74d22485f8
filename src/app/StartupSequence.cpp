#include "app/StartupSequence.h"

#include "app/odologmain.h"
#include "app/splash.h"
#include "dialogs/aboutodolog.h"
#include "dialogs/autoquickpick.h"
#include "dialogs/backup.h"
#include "dialogs/calpick.h"
#include "dialogs/mastertask.h"
#include "platform/Clock.h"
#include "platform/Messages.h"
#include "records/OverdueScan.h"
#include "reports/mpgreportparams.h"
#include "reports/qrMPGAll.h"
#include "reports/qrMPGCurrent.h"
#include "reports/qrRepairAll.h"
#include "reports/qrRepaircurrent.h"
#include "reports/qrtaskall.h"
#include "reports/qrtaskcurrent.h"
#include "reports/repairreportsparams.h"
#include "reports/reportparams.h"
#include "storage/Database.h"

namespace {

// A dialog or report window that works on the main window's records.
template <typename D> std::unique_ptr<QWidget> dialogOnData(TfrmOdolog& main) {
    return std::make_unique<D>(main.data());
}

std::unique_ptr<QWidget> aboutBox(TfrmOdolog&) {
    return std::make_unique<TAboutBox>();
}

// The tasks report dialog is made before the two report windows it runs: it
// asks for them when a run starts.
std::unique_ptr<QWidget> tasksReportParams(TfrmOdolog& main) {
    TfrmOdolog* windows = &main;
    return std::make_unique<TfrmReportParams>(
        main.data(),
        [windows]() -> TfrmQRTaskCurrent& { return windows->window<TfrmQRTaskCurrent>(); },
        [windows]() -> TfrmQRTaskAll& { return windows->window<TfrmQRTaskAll>(); });
}

// The fuel report dialog, made likewise before its two report windows.
std::unique_ptr<QWidget> fuelReportParams(TfrmOdolog& main) {
    TfrmOdolog* windows = &main;
    return std::make_unique<TfrmMPGReportParams>(
        main.data(),
        [windows]() -> TfrmQRMPGCurrent& { return windows->window<TfrmQRMPGCurrent>(); },
        [windows]() -> TfrmQRMPGAll& { return windows->window<TfrmQRMPGAll>(); });
}

// The repair report dialog, likewise made before its two report windows.
std::unique_ptr<QWidget> repairReportParams(TfrmOdolog& main) {
    TfrmOdolog* windows = &main;
    return std::make_unique<TfrmRepairReportParams>(
        main.data(),
        [windows]() -> TfrmQRRepairCurrent& { return windows->window<TfrmQRRepairCurrent>(); },
        [windows]() -> TfrmQrRepairAll& { return windows->window<TfrmQrRepairAll>(); });
}

// The windows after the splash window, in creation order. A window without
// factory is not built yet.
constexpr CreationStep CreationTable[] = {
    {"frmMasterTask", false, 20, &dialogOnData<TfrmMasterTask>},
    {"frmAutoPick", false, 30, &dialogOnData<TfrmAutoPick>},
    {"frmCalPick", false, 40, &dialogOnData<TfrmCalPick>},
    {"AboutBox", false, 50, &aboutBox},
    {"frmReportParams", true, 60, &tasksReportParams},
    {"frmQRTaskCurrent", true, 70, &dialogOnData<TfrmQRTaskCurrent>},
    {"frmQRTaskAll", true, 75, &dialogOnData<TfrmQRTaskAll>},
    {"frmRepairReportParams", true, 80, &repairReportParams},
    {"frmQRRepairCurrent", true, 85, &dialogOnData<TfrmQRRepairCurrent>},
    {"frmQrRepairAll", true, 90, &dialogOnData<TfrmQrRepairAll>},
    {"frmMPGReportParams", true, 95, &fuelReportParams},
    {"frmQRMPGCurrent", true, 0, &dialogOnData<TfrmQRMPGCurrent>},
    {"frmQRMPGAll", true, 0, &dialogOnData<TfrmQRMPGAll>},
};

constexpr int SplashGauge = 10;
constexpr int FullGauge = 100;

} // namespace

std::span<const CreationStep> StartupSequence::creationTable() {
    return CreationTable;
}

WindowFactory StartupSequence::backupManagerFactory() {
    return &dialogOnData<TfrmBackup>;
}

StartupSequence::StartupSequence()
    : openDatabase([] { return Database::openAlias(); })
    , overdueScan([this](TfrmOdolog& main) { main.startupOverdueScan(m_scan.get()); }) {}

StartupSequence::~StartupSequence() = default;

void StartupSequence::note(const QString& what) const {
    if (trace)
        trace(what);
}

bool StartupSequence::run() {
    try {
        runSteps();
        return true;
    } catch (const std::exception& e) {
        // the windows made so far go with the main window
        m_splash = nullptr;
        m_main.reset();
        m_scan.reset();
        Messages::error(QString::fromUtf8(e.what()));
        return false;
    }
}

void StartupSequence::createWindow(const char* name, WindowFactory factory) {
    const QString instance = QString::fromLatin1(name);
    if (!factory) {
        note(QStringLiteral("skip ") + instance);
        return;
    }
    std::unique_ptr<QWidget> window = factory(*m_main);
    window->setObjectName(instance);
    window->hide();
    m_main->adoptWindow(std::move(window));
    note(QStringLiteral("create ") + instance);
}

void StartupSequence::runSteps() {
    std::unique_ptr<Database> database = openDatabase();
    // The scan reads the store on a connection of its own while the windows
    // are built; "now" is the moment start-up began.
    m_scan = std::make_unique<OverdueScan::InBackground>(database->directory(), Clock::now());
    m_main = std::make_unique<TfrmOdolog>(std::move(database));
    note(QStringLiteral("create frmOdolog"));
    createWindow("frmBackup", backupManagerFactory());

    auto splash = std::make_unique<TfrmSplash>();
    m_splash = splash.get();
    m_main->adoptWindow(std::move(splash));
    note(QStringLiteral("create frmSplash"));
    m_splash->show();
    auto step = [this](int value) {
        m_splash->stepGauge(value);
        note(QStringLiteral("gauge %1").arg(value));
    };
    step(SplashGauge);

    for (const CreationStep& window : creationTable()) {
        if (window.needsPrinter && !m_main->HasPrinter)
            continue;
        createWindow(window.name, window.factory);
        if (window.gauge > 0)
            step(window.gauge);
    }
    step(FullGauge);

    TfrmOdolog* main = m_main.get();
    m_splash->FormHide = [this, main] {
        note(QStringLiteral("overdue scan"));
        overdueScan(*main);
    };
    m_splash->hideSplash();
    note(QStringLiteral("hide frmSplash"));
}
