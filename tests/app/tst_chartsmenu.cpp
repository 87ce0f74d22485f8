#include "AppFixture.h"
#include "dialogs/charts.h"
#include "support/ScriptedMessages.h"

#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

using namespace Qt::StringLiterals;

// Tools > "Charts…" opens the charts of the current vehicle, with or without a printer.
class TestChartsMenu : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void opensOnTheCurrentVehicle_data() {
        QTest::addColumn<bool>("printer");
        QTest::newRow("with a printer") << true;
        QTest::newRow("without a printer") << false;
    }
    void opensOnTheCurrentVehicle() {
        QFETCH(bool, printer);
        TempDataDir dir;
        ClaimedPrinters printers(printer);
        PinnedLocale locale;
        ScriptedMessages messages;
        if (!printer)
            messages.expect(MessageKind::Notice); // start-up says there is no printer
        addVehicleRow(dir, u"Honda"_s);
        addVehicleRow(dir, u"Volvo"_s);
        TfrmOdolog w(std::make_unique<Database>(dir.path()));
        w.data().tblAuto.next();

        QMenu* tools = nullptr;
        for (QAction* a : w.menuBar()->actions()) {
            if (a->text() == u"Tools"_s)
                tools = a->menu();
        }
        QVERIFY(tools);
        QAction* charts = w.menuItem(u"Charts1"_s);
        QVERIFY(charts && tools->actions().contains(charts));
        QCOMPARE(charts->text(), u"Charts\u2026"_s);
        QVERIFY(charts->isEnabled());

        // twice: the window made the first time is the one shown the second
        QList<QWidget*> shown;
        QStringList vehicles;
        for (int round = 0; round < 2; ++round) {
            QTimer::singleShot(0, &w, [&] {
                auto* dialog = qobject_cast<TfrmCharts*>(QApplication::activeModalWidget());
                shown << dialog;
                if (dialog) {
                    vehicles << dialog->lblVehicle->text();
                    dialog->btnClose->click();
                }
            });
            charts->trigger();
            if (round == 0)
                w.data().tblAuto.first();
        }
        QCOMPARE(shown.size(), 2);
        QVERIFY(shown.at(0) && shown.at(0) == shown.at(1));
        QCOMPARE(w.findWindow<TfrmCharts>(), shown.at(0));
        QCOMPARE(vehicles, (QStringList{u"Automobile: 1995 Volvo Model"_s,
                                        u"Automobile: 1995 Honda Model"_s}));
        QVERIFY2(messages.clean(), qPrintable(messages.report()));
    }
};

QTEST_MAIN(TestChartsMenu)
#include "tst_chartsmenu.moc"
