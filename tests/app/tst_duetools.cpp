#include "app/PageControl.h"
#include "AppFixture.h"
#include "dialogs/DueExportDialog.h"
#include "platform/Settings.h"
#include "support/ScriptedMessages.h"
#include "support/TempSettings.h"

#include <QComboBox>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTabBar>
#include <QTimer>
#include <QToolButton>
#include <QtTest>

using namespace Qt::StringLiterals;

namespace {

const QDateTime Morning(QDate(2026, 12, 24), QTime(9, 0));

const QString LowerReading = u"The new reading is lower than the last one (10250). Save anyway?"_s;

QMenu* toolsMenu(const TfrmOdolog& w) {
    for (QAction* a : w.menuBar()->actions()) {
        if (a->menu() && a->menu()->objectName() == u"Tools1")
            return a->menu();
    }
    return nullptr;
}

} // namespace

// The Tools menu's due-date entries on the main window, with a settings file
// of the test's own.
class TestDueTools : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init() {
        m_settings = std::make_unique<TempSettings>();
        m_dir = std::make_unique<TempDataDir>();
        m_clock = std::make_unique<PinnedClock>(Morning);
        addVehicleRow(*m_dir, u"Honda"_s); // reading 10250
    }
    void cleanup() {
        m_window.reset();
        m_clock.reset();
        m_dir.reset();
        m_settings.reset();
    }

    void entriesInTheToolsMenu() {
        TfrmOdolog& w = window();
        QMenu* tools = toolsMenu(w);
        QVERIFY(tools);
        QAction* checks = w.menuItem(u"EntryChecks1"_s);
        QAction* calendar = w.menuItem(u"ExportDueDates1"_s);
        QVERIFY(checks && calendar);
        QVERIFY(tools->actions().contains(checks));
        QVERIFY(tools->actions().contains(calendar));
        QCOMPARE(checks->text(), u"Entry Checks"_s);
        QCOMPARE(calendar->text(), u"Export Due Dates\u2026"_s);
        QVERIFY(checks->isCheckable());
        QVERIFY(!calendar->isCheckable());
    }

    // Off by default; the choice is kept in the settings for the next start.
    void entryChecksAreKept() {
        {
            TfrmOdolog& w = window();
            QAction* checks = w.menuItem(u"EntryChecks1"_s);
            QVERIFY(!checks->isChecked());
            QVERIFY(!w.data().entryChecks);
            checks->trigger();
            QVERIFY(checks->isChecked());
            QVERIFY(w.data().entryChecks);
            QVERIFY(Settings::entryChecks());
        }
        m_window.reset();
        TfrmOdolog& again = window();
        QVERIFY(again.menuItem(u"EntryChecks1"_s)->isChecked());
        QVERIFY(again.data().entryChecks);
        again.menuItem(u"EntryChecks1"_s)->trigger();
        QVERIFY(!again.data().entryChecks);
        QVERIFY(!Settings::entryChecks());
    }

    // A settings file that cannot be written: the error box, and the mark and
    // the checks stay as they were.
    void unwritableSettingsKeepTheMark() {
        TfrmOdolog& w = window();
        QVERIFY(QDir().mkpath(Settings::fileName())); // a directory in the file's place
        ScriptedMessages messages;
        messages.expect(MessageKind::Error);
        w.menuItem(u"EntryChecks1"_s)->trigger();
        QCOMPARE(messages.texts(), QStringList{u"The settings could not be saved to %1."_s.arg(
                                       Settings::fileName())});
        QVERIFY(!w.menuItem(u"EntryChecks1"_s)->isChecked());
        QVERIFY(!w.data().entryChecks);
        QVERIFY2(messages.clean(), qPrintable(messages.report()));
    }

    void loweredReadingWithChecksOff() {
        TfrmOdolog& w = window();
        ScriptedMessages messages;
        lowerTheReading(w);
        w.tolbtnSave->click();
        QCOMPARE(w.data().tblAuto.state(), DataSetState::Browse);
        QCOMPARE(m_dir->scalar(u"SELECT CurrentMilage FROM auto_12"_s).toDouble(), 9000.0);
        QVERIFY2(messages.clean(), qPrintable(messages.report()));
    }

    // No keeps the row open as typed, with no error box; Save again and Yes saves.
    void loweredReadingWithChecksOn() {
        Settings::setEntryChecks(true);
        TfrmOdolog& w = window();
        ScriptedMessages messages;
        lowerTheReading(w);
        messages.expect(MessageKind::Confirm, false);
        w.tolbtnSave->click();
        QCOMPARE(messages.texts(), QStringList{LowerReading});
        QCOMPARE(w.data().tblAuto.state(), DataSetState::Edit);
        QCOMPARE(w.data().tblAuto.field(u"CurrentMilage"_s)->text(), u"9000"_s);
        QVERIFY(w.tolbtnSave->isEnabled());
        QCOMPARE(m_dir->scalar(u"SELECT CurrentMilage FROM auto_12"_s).toDouble(), 10250.0);

        messages.clear();
        messages.expect(MessageKind::Confirm, true);
        w.tolbtnSave->click();
        QCOMPARE(messages.texts(), QStringList{LowerReading});
        QCOMPARE(w.data().tblAuto.state(), DataSetState::Browse);
        QCOMPARE(m_dir->scalar(u"SELECT CurrentMilage FROM auto_12"_s).toDouble(), 9000.0);
        QVERIFY2(messages.clean(), qPrintable(messages.report()));
    }

    // Leaving the page: Yes to saving, then No to the check keeps the user on
    // the page with the row open.
    void leavingThePageWithChecksOn() {
        Settings::setEntryChecks(true);
        TfrmOdolog& w = window();
        ScriptedMessages messages;
        lowerTheReading(w);
        messages.expect(MessageKind::Confirm, true).expect(MessageKind::Confirm, false);
        QTabBar* tabs = w.pgectlMain->tabBar();
        QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(1).center());
        QCOMPARE(messages.texts(),
                 (QStringList{u"Do you want to save your changes to this Auto record?"_s,
                              LowerReading}));
        QCOMPARE(w.currentPage(), TfrmOdolog::Page::AutoManager);
        QCOMPARE(w.data().tblAuto.state(), DataSetState::Edit);
        QCOMPARE(w.data().tblAuto.field(u"CurrentMilage"_s)->text(), u"9000"_s);
        QVERIFY2(messages.clean(), qPrintable(messages.report()));
    }

    // The menu entry opens the export dialog on the current vehicle.
    void exportEntryOpensTheDialog() {
        addVehicleRow(*m_dir, u"Volvo"_s);
        TfrmOdolog& w = window();
        w.data().tblAuto.next();
        QString shown;
        QTimer::singleShot(0, [&] {
            auto* dialog = qobject_cast<DueExportDialog*>(QApplication::activeModalWidget());
            if (!dialog)
                return;
            shown = dialog->cboVehicle->currentText();
            dialog->btnCancel->click();
        });
        w.menuItem(u"ExportDueDates1"_s)->trigger();
        QCOMPARE(shown, u"1995 Volvo Model"_s);
    }

private:
    void lowerTheReading(TfrmOdolog& w) {
        w.data().tblAuto.edit();
        w.data().tblAuto.field(u"CurrentMilage"_s)->setText(u"9000"_s);
        QCOMPARE(w.data().OldMileage, 10250.0);
    }

    TfrmOdolog& window() {
        m_window = std::make_unique<TfrmOdolog>(std::make_unique<Database>(m_dir->path()));
        m_window->show();
        m_window->activateWindow();
        if (!QTest::qWaitForWindowActive(m_window.get()))
            qWarning("window not active");
        return *m_window;
    }

    PinnedLocale m_locale;
    std::unique_ptr<TempSettings> m_settings;
    std::unique_ptr<TempDataDir> m_dir;
    std::unique_ptr<PinnedClock> m_clock;
    std::unique_ptr<TfrmOdolog> m_window;
};

QTEST_MAIN(TestDueTools)
#include "tst_duetools.moc"
