// Odolog: the program entry.
#include "app/HelpViewer.h"
#include "app/odologmain.h"
#include "app/StartupSequence.h"
#include "platform/ui/QtPlatform.h"

#include <QApplication>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("odolog"));
    QGuiApplication::setDesktopFileName(QStringLiteral("odolog"));
    QtPlatform::install();
    HelpViewer help;
    Help::setInstance(&help);

    StartupSequence startup;
    if (!startup.run())
        return 1;
    TfrmOdolog* main = startup.mainWindow();
    QObject::connect(main, &TfrmOdolog::closed, &app, &QCoreApplication::quit);
    main->show();
    const int code = QApplication::exec();
    Help::setInstance(nullptr);
    return code;
}
