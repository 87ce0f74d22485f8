// odolog-dategallery: one window holding each date control with its defaults,
// on the system locale. Start it with --popup to open the date edit's pop-up
// calendar right away (for a screenshot).

#include "platform/ui/QtPlatform.h"
#include "widgets/DtCal97.h"
#include "widgets/DtEdFT97.h"
#include "widgets/DtEdit97.h"

#include <QApplication>
#include <QFormLayout>
#include <QLabel>
#include <QTimer>
#include <QVBoxLayout>
#include <QWidget>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QtPlatform::install();

    QWidget window;
    window.setWindowTitle(QStringLiteral("Odolog date controls"));
    auto* form = new QFormLayout(&window);
    form->setLabelAlignment(Qt::AlignRight | Qt::AlignTop);

    auto* calendar = new TCalendar97;
    calendar->setAccessibleName(QStringLiteral("Calendar"));
    calendar->setTabStop(true);
    form->addRow(QStringLiteral("Month calendar"), calendar);

    auto* edit = new TDateEdit97;
    edit->setAccessibleName(QStringLiteral("Date edit"));
    edit->setFixedWidth(TDateFromTo97::editWidth);
    form->addRow(QStringLiteral("Date edit"), edit);

    auto* range = new TDateFromTo97;
    range->setAccessibleName(QStringLiteral("Date range"));
    form->addRow(QStringLiteral("Date range"), range);

    auto* vertical = new TDateFromTo97;
    vertical->setAccessibleName(QStringLiteral("Date range (vertical)"));
    vertical->setPanelOrientation(TOrientation::oVertical);
    form->addRow(QStringLiteral("Date range, vertical"), vertical);

    window.show();
    if (app.arguments().contains(QStringLiteral("--popup")))
        QTimer::singleShot(300, edit, [edit] {
            edit->setFocus();
            edit->clickPopupButton();
        });
    return app.exec();
}
