// One start-up, run as a child process by bench_startup.
//
//   bench_startup_probe            the program's start-up, as main.cpp does it:
//                                  the application, the platform, the help
//                                  system, the start-up sequence (the data store
//                                  through its alias, the windows, the overdue
//                                  scan), the main window shown
//   bench_startup_probe --blank    the same application and platform with a
//                                  plain main window: a menu bar with one menu of
//                                  one entry and a label
//
// Either then runs one turn of the event loop and writes one line to standard
// output before it ends:
//   ready main=T app=T built=T shown=T turn=T boxes=N
// with T the monotonic clock in nanoseconds when main() began, the application
// was made, the windows were built (start-up sequence done), the main window
// was shown and the event loop had returned; N the boxes shown. The program's
// start-up then lists its steps, one a line, as the start-up sequence reports
// them ("create frmOdolog", "gauge 10", "overdue scan", ...):
//   step T text
// Both modes claim one printer and answer every box at once.
#include "app/HelpViewer.h"
#include "app/odologmain.h"
#include "app/StartupSequence.h"
#include "common/AnsweringMessages.h"
#include "platform/Help.h"
#include "platform/PrintingSystem.h"
#include "platform/ui/QtPlatform.h"

#include <cstdio>
#include <cstring>
#include <ctime>
#include <QApplication>
#include <QLabel>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QTimer>
#include <utility>
#include <vector>

namespace {

long long monotonicNs() {
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return (long long)ts.tv_sec * 1000000000LL + ts.tv_nsec;
}

struct Stamps {
    long long main = 0;
    long long app = 0;
    long long built = 0;
    long long shown = 0;
    long long turn = 0;
    std::vector<std::pair<long long, QString>> steps;
};

int oneTurn() {
    QTimer::singleShot(0, qApp, &QCoreApplication::quit);
    return QApplication::exec();
}

int runProgram(QApplication& app, Stamps& at) {
    HelpViewer help;
    Help::setInstance(&help);
    StartupSequence startup;
    startup.trace = [&at](const QString& what) { at.steps.emplace_back(monotonicNs(), what); };
    if (!startup.run())
        return 1;
    TfrmOdolog* main = startup.mainWindow();
    QObject::connect(main, &TfrmOdolog::closed, &app, &QCoreApplication::quit);
    at.built = monotonicNs();
    main->show();
    at.shown = monotonicNs();
    const int code = oneTurn();
    at.turn = monotonicNs();
    Help::setInstance(nullptr);
    return code;
}

int runBlank(Stamps& at) {
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Odolog"));
    QMenu* file = window.menuBar()->addMenu(QStringLiteral("&File"));
    file->addAction(QStringLiteral("E&xit"));
    window.setCentralWidget(new QLabel(QStringLiteral("Odolog"), &window));
    at.built = monotonicNs();
    window.show();
    at.shown = monotonicNs();
    const int code = oneTurn();
    at.turn = monotonicNs();
    return code;
}

} // namespace

int main(int argc, char** argv) {
    Stamps at;
    at.main = monotonicNs();
    const bool blank = argc > 1 && std::strcmp(argv[1], "--blank") == 0;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");

    QApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("odolog"));
    QGuiApplication::setDesktopFileName(QStringLiteral("odolog"));
    QtPlatform::install();
    AnsweringMessages messages;
    FixedPrintingSystem printer({QStringLiteral("Probe printer")});
    PrintingSystem::setInstance(&printer);
    at.app = monotonicNs();

    const int code = blank ? runBlank(at) : runProgram(app, at);
    std::printf("ready main=%lld app=%lld built=%lld shown=%lld turn=%lld boxes=%d\n", at.main,
                at.app, at.built, at.shown, at.turn, messages.shown());
    for (const auto& [when, what] : at.steps)
        std::printf("step %lld %s\n", when, qPrintable(what));
    std::fflush(stdout);
    return code;
}
