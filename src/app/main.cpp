// Odolog: the program entry.
#include "app/CommandLine.h"
#include "app/DueCheck.h"
#include "app/FirstRun.h"
#include "app/HelpViewer.h"
#include "app/odologmain.h"
#include "app/SingleInstance.h"
#include "app/StandaloneViewer.h"
#include "app/StartupSequence.h"
#include "platform/Messages.h"
#include "platform/TerminationSignal.h"
#include "platform/ui/QtPlatform.h"
#include "storage/Database.h"

#include <QApplication>
#include <QDir>
#include <QTextStream>
#include <QTimer>

namespace {

constexpr int ClosingBoxesMs = 100;

QStringList argumentsOf(int argc, char** argv) {
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    return arguments;
}

void nameApplication() {
    QCoreApplication::setApplicationName(QStringLiteral("odolog"));
    QCoreApplication::setApplicationVersion(QStringLiteral("2.01"));
}

void bringToFront(QWidget* window) {
    window->setWindowState(window->windowState() & ~Qt::WindowMinimized);
    window->show();
    window->raise();
    window->activateWindow();
    QWidget* modal = QApplication::activeModalWidget();
    if (modal)
        modal->raise();
    // where the window system keeps the focus where it is, the entry blinks
    QApplication::alert(modal ? modal : window);
}

void closeActiveBox() {
    if (QWidget* modal = QApplication::activeModalWidget())
        modal->close();
}

// A termination signal before the main window is up ends the start-up: each
// box it still shows is closed as it comes up. Once the window is up, the
// signal quits as the window's own close would: a pending record is settled
// first, and a refusal keeps the program running.
class QuitOnSignal {
public:
    QuitOnSignal() {
        m_closeBoxes.setInterval(ClosingBoxesMs);
        QObject::connect(&m_closeBoxes, &QTimer::timeout, &closeActiveBox);
        QObject::connect(&m_signal, &TerminationSignal::received, [this] { received(); });
    }

    bool startupEnded() const { return m_startupEnded; }
    void windowIsUp(QWidget* window) { m_window = window; }

private:
    void received() {
        if (!m_window) {
            m_startupEnded = true;
            closeActiveBox();
            m_closeBoxes.start();
            return;
        }
        for (int tries = 0; QWidget* modal = QApplication::activeModalWidget(); ++tries) {
            if (tries > 8 || !modal->close())
                break;
        }
        m_window->close();
    }

    TerminationSignal m_signal;
    QTimer m_closeBoxes;
    QWidget* m_window = nullptr;
    bool m_startupEnded = false;
};

int runProgram(QApplication& app, const CommandLine& line) {
    HelpViewer help;
    Help::setInstance(&help);
    struct HelpReset {
        ~HelpReset() { Help::setInstance(nullptr); }
    } helpReset;

    QuitOnSignal quit;
    const std::optional<QString> directory = FirstRun::chooseDataDirectory(line.dataDirectory);
    if (quit.startupEnded())
        return 0;
    if (!directory)
        return 1;
    SingleInstance instance(*directory);
    if (!instance.claim()) {
        if (instance.activateRunning())
            return 0;
        Messages::error(QStringLiteral("Odolog is already running on the data directory %1, "
                                       "but it does not answer.")
                            .arg(QDir::toNativeSeparators(*directory)));
        return 1;
    }
    // The program works in the directory whose files it opens, as the
    // backup manager and the file dialogs expect.
    QDir::setCurrent(*directory);

    StartupSequence startup;
    startup.openDatabase = [dir = *directory] { return std::make_unique<Database>(dir); };
    if (!startup.run())
        return 1;
    if (quit.startupEnded())
        return 0;
    TfrmOdolog* main = startup.mainWindow();
    quit.windowIsUp(main);
    QObject::connect(main, &TfrmOdolog::closed, &app, &QCoreApplication::quit);
    QObject::connect(&instance, &SingleInstance::activationRequested, main,
                     [main] { bringToFront(main); });
    main->show();
    return QApplication::exec();
}

int runViewer(QApplication&, const CommandLine& line) {
    TerminationSignal termination;
    QObject::connect(&termination, &TerminationSignal::received, &closeActiveBox);
    return viewReportAlone(line.reportFile);
}

int runWindowed(int argc, char** argv, const CommandLine& line) {
    // a logout while the window system is reached still ends the run cleanly
    TerminationSignal::catchFromNow();
    QApplication app(argc, argv);
    nameApplication();
    QGuiApplication::setDesktopFileName(QStringLiteral("odolog"));
    QtPlatform::install();
    if (line.action == CommandLine::Action::ViewReport)
        return runViewer(app, line);
    return runProgram(app, line);
}

} // namespace

int main(int argc, char** argv) {
    const CommandLine line = CommandLine::parse(argumentsOf(argc, argv));
    switch (line.action) {
    case CommandLine::Action::ShowVersion:
        QTextStream(stdout) << CommandLine::version() << '\n';
        return 0;
    case CommandLine::Action::ShowHelp:
        QTextStream(stdout) << CommandLine::usage();
        return 0;
    case CommandLine::Action::UsageError:
        QTextStream(stderr) << "odolog: " << line.error << "\n\n" << CommandLine::usage();
        return 2;
    case CommandLine::Action::CheckDue: {
        QCoreApplication app(argc, argv);
        nameApplication();
        return DueCheck::run(line);
    }
    case CommandLine::Action::ViewReport:
    case CommandLine::Action::Run:
        break;
    }
    return runWindowed(argc, argv, line);
}
