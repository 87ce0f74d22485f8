#include "AppFixture.h"
#include "dbaware/DbGrid.h"
#include "dbaware/DbText.h"
#include "dialogs/csvexport.h"
#include "dialogs/csvimport.h"
#include "dialogs/CsvLocaleChoice.h"
#include "support/ScriptedMessages.h"

#include <functional>
#include <QAbstractItemModel>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

using namespace Qt::StringLiterals;

namespace {

// Works the dialog the action opens once its own event loop runs, then the
// action returns.
template <typename D> bool whileShown(QAction* action, const std::function<void(D&)>& work) {
    bool seen = false;
    QTimer::singleShot(0, [&] {
        if (auto* dialog = qobject_cast<D*>(QApplication::activeModalWidget())) {
            seen = true;
            work(*dialog);
            if (dialog->isVisible())
                dialog->reject();
        }
    });
    action->trigger();
    return seen;
}

void writeFile(const QString& path, const QByteArray& contents) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(contents);
}

} // namespace

class TestCsvTools : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init() {
        m_dir = std::make_unique<TempDataDir>();
        m_printers = std::make_unique<ClaimedPrinters>(true);
    }
    void cleanup() {
        m_window.reset();
        m_printers.reset();
        m_dir.reset();
    }

    void toolsMenuHoldsTheTwoEntries() {
        TfrmOdolog& w = window();
        QMenu* tools = w.menuBar()->findChild<QMenu*>(u"Tools1"_s);
        QVERIFY(tools);
        QAction* exportEntry = w.menuItem(u"ExportToCSV1"_s);
        QAction* importEntry = w.menuItem(u"ImportFromCSV1"_s);
        QVERIFY(exportEntry && importEntry);
        QCOMPARE(exportEntry->text(), u"Export to CSV\u2026"_s);
        QCOMPARE(importEntry->text(), u"Import from CSV\u2026"_s);
        const QList<QAction*> actions = tools->actions();
        QCOMPARE(actions.indexOf(importEntry), actions.indexOf(exportEntry) + 1);
    }

    void importedRowsShowInTheMainWindow() {
        TfrmOdolog& w = window();
        QTemporaryDir files;
        writeFile(files.filePath(u"vehicles.csv"_s),
                  "AutoID,AutoMake,AutoModel,AutoYear,CurrentMilage\r\n"
                  "7,Honda,Civic,1995,98500\r\n8,Ford,Taurus,1998,41250\r\n");
        writeFile(files.filePath(u"tasks.csv"_s), "TaskName,AutoID\r\nOil Change,7\r\n");
        ScriptedMessages messages;
        messages.expect(MessageKind::Confirm, true).expect(MessageKind::Notice);
        const bool shown =
            whileShown<CsvImportDialog>(w.menuItem(u"ImportFromCSV1"_s), [&](CsvImportDialog& d) {
                CsvLocale point;
                d.localeChoice->setLocale(point);
                d.setDirectory(files.path());
                d.btnImport->click();
            });
        QVERIFY(shown);
        QVERIFY2(messages.clean(), qPrintable(messages.report()));
        QCOMPARE(w.data().tblAuto.recordCount(), 2);
        QCOMPARE(w.headerBoxes.at(0)->text(), u"Honda"_s);
        QCOMPARE(w.pageGrid(TfrmOdolog::Page::AutoManager)->model()->rowCount(), 2);
        QCOMPARE(w.pageGrid(TfrmOdolog::Page::TaskManager)->model()->rowCount(), 1);
        QCOMPARE(w.data().tblAuto.field(u"AutoID"_s)->asNumber(), 7.0);
    }

    void aRowBeingEnteredIsSettledBeforeExport() {
        addVehicleRow(*m_dir, u"Honda"_s);
        TfrmOdolog& w = window();
        w.data().tblAuto.edit();
        w.data().tblAuto.field(u"AutoModel"_s)->setText(u"Accord"_s);
        ScriptedMessages messages;
        messages.expect(MessageKind::Confirm, true); // save the vehicle?
        QString example;
        QVERIFY(whileShown<CsvExportDialog>(
            w.menuItem(u"ExportToCSV1"_s), [&](CsvExportDialog& d) { example = d.exampleText(); }));
        QVERIFY2(messages.clean(), qPrintable(messages.report()));
        QVERIFY(!w.data().tblAuto.isEditing());
        QCOMPARE(m_dir->scalar(u"SELECT AutoModel FROM auto_12"_s).toString(), u"Accord"_s);
        QVERIFY(example.startsWith(u"Autoid"_s));
    }

private:
    TfrmOdolog& window() {
        m_window = std::make_unique<TfrmOdolog>(std::make_unique<Database>(m_dir->path()));
        return *m_window;
    }

    PinnedLocale m_locale;
    std::unique_ptr<TempDataDir> m_dir;
    std::unique_ptr<ClaimedPrinters> m_printers;
    std::unique_ptr<TfrmOdolog> m_window;
};

QTEST_MAIN(TestCsvTools)
#include "tst_csvtools.moc"
