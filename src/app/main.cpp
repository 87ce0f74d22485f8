#include "platform/Messages.h"
#include "platform/ui/QtPlatform.h"

#include <QApplication>
#include <QMainWindow>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationDisplayName(Messages::applicationTitle());
    QtPlatform::install();
    QMainWindow window;
    window.setWindowTitle(Messages::applicationTitle());
    window.resize(612, 462);
    window.show();
    return QApplication::exec();
}
