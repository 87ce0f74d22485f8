#include "DialogFixture.h"
#include "dialogs/DueExportDialog.h"

#include <QComboBox>
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>

using namespace Qt::StringLiterals;

namespace {

const QDateTime Morning(QDate(2026, 12, 24), QTime(9, 0));

// Two vehicles with one task each, due by time; the Volvo's is also
// projected (it is driven 45 a day).
struct ExportData : DialogData {
    PinnedClock clock{Morning};
    QTemporaryDir place;

    ExportData() {
        addVehicle(u"Honda"_s, u"Civic"_s, 1995, 32500);
        addVehicle(u"Volvo"_s, u"240"_s, 1990, 150000);
        const double today = Clock::fromDate(Morning.date());
        sql(u"INSERT INTO task_12 (Taskid, AutoID, TaskName, TaskCompletedEveryTime, "
            "LastCompletedDate, TaskCompletedEveryMileage, LastCompletedMileage) VALUES "
            "(1, 1, 'Oil Change', 3, %1, NULL, NULL), (2, 2, 'Belt', 6, %1, 5000, 148000)"_s.arg(
                today - 30));
        for (int ago = 80; ago >= 0; ago -= 10)
            sql(u"INSERT INTO mpg_12 (Autoid, MPGDate, MilesTraveled) VALUES (2, %1, 450)"_s.arg(
                today - ago));
        open();
    }
    QString file() const { return place.filePath(u"due.ics"_s); }
    QByteArray written() const {
        QFile f(file());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
};

} // namespace

class TestDueExport : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void listsTheVehiclesWithTheCurrentOneChosen();
    void exportsTheChoice_data();
    void exportsTheChoice();
    void cancelledFileDialogStaysOpen();
    void unwritableFileIsShown();
};

void TestDueExport::listsTheVehiclesWithTheCurrentOneChosen() {
    ExportData d;
    d.data->tblAuto.last();
    DueExportDialog dialog(*d.data);
    QCOMPARE(dialog.windowTitle(), u"Export Due Dates"_s);
    QStringList items;
    for (int i = 0; i < dialog.cboVehicle->count(); ++i)
        items << dialog.cboVehicle->itemText(i);
    QCOMPARE(items, (QStringList{u"All vehicles"_s, u"1995 Honda Civic"_s, u"1990 Volvo 240"_s}));
    QCOMPARE(dialog.cboVehicle->currentIndex(), 2);
    QCOMPARE(dialog.chosenVehicle(), QVariant(2));
    dialog.cboVehicle->setCurrentIndex(0);
    QVERIFY(!dialog.chosenVehicle().isValid());
    QVERIFY2(d.messages.clean(), qPrintable(d.messages.report()));
}

void TestDueExport::exportsTheChoice_data() {
    QTest::addColumn<int>("choice");
    QTest::addColumn<QList<QByteArray>>("uids");
    QTest::addColumn<QString>("notice");
    QTest::newRow("all") << 0
                         << QList<QByteArray>{"task-1-time@odolog", "task-2-time@odolog",
                                              "task-2-projected@odolog"}
                         << u"3 due dates written to %1."_s;
    QTest::newRow("the Honda") << 1 << QList<QByteArray>{"task-1-time@odolog"}
                               << u"1 due date written to %1."_s;
    QTest::newRow("the Volvo") << 2
                               << QList<QByteArray>{"task-2-time@odolog", "task-2-projected@odolog"}
                               << u"2 due dates written to %1."_s;
}

void TestDueExport::exportsTheChoice() {
    QFETCH(int, choice);
    QFETCH(QList<QByteArray>, uids);
    QFETCH(QString, notice);
    ExportData d;
    DueExportDialog dialog(*d.data);
    QVERIFY(showActive(&dialog));
    dialog.cboVehicle->setCurrentIndex(choice);
    d.messages.expectFile(MessageKind::SaveFile, d.file()).expect(MessageKind::Notice);
    dialog.btnExport->click();
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QCOMPARE(d.messages.fileRequests().size(), 1);
    const FileDialogRequest& asked = d.messages.fileRequests().first();
    QCOMPARE(asked.title, u"Export Due Dates"_s);
    QCOMPARE(asked.defaultExtension, u"ics"_s);
    QVERIFY(asked.filter.startsWith(u"iCalendar Files (*.ics)|*.ics"_s));
    QVERIFY(!asked.mustExist);
    QCOMPARE(d.messages.shown().size(), 2); // the file dialog, then the notice
    QCOMPARE(d.messages.shown().last().kind, MessageKind::Notice);
    QCOMPARE(d.messages.shown().last().text, notice.arg(d.file()));

    const QByteArray text = d.written();
    QVERIFY(text.startsWith("BEGIN:VCALENDAR\r\nVERSION:2.0\r\n"));
    QList<QByteArray> found;
    for (const QByteArray& line : text.split('\n')) {
        if (line.startsWith("UID:"))
            found << line.mid(4).chopped(1);
    }
    QCOMPARE(found, uids);
    // the stamp is the clock's moment, in UTC
    const QByteArray stamp = Morning.toUTC().toString(u"yyyyMMdd'T'HHmmss'Z'"_s).toLatin1();
    QVERIFY(text.contains("DTSTAMP:" + stamp + "\r\n"));
    QVERIFY2(d.messages.clean(), qPrintable(d.messages.report()));
}

void TestDueExport::cancelledFileDialogStaysOpen() {
    ExportData d;
    DueExportDialog dialog(*d.data);
    QVERIFY(showActive(&dialog));
    d.messages.expectFile(MessageKind::SaveFile, QString());
    dialog.btnExport->click();
    QVERIFY(dialog.isVisible());
    QVERIFY(!QFile::exists(d.file()));
    QVERIFY2(d.messages.clean(), qPrintable(d.messages.report()));
}

void TestDueExport::unwritableFileIsShown() {
    ExportData d;
    DueExportDialog dialog(*d.data);
    QVERIFY(showActive(&dialog));
    const QString nowhere = d.place.filePath(u"missing/due.ics"_s);
    d.messages.expectFile(MessageKind::SaveFile, nowhere).expect(MessageKind::Error);
    dialog.btnExport->click();
    QVERIFY(dialog.isVisible());
    QCOMPARE(d.messages.shown().size(), 2);
    const QString error = d.messages.shown().last().text;
    QCOMPARE(d.messages.shown().last().kind, MessageKind::Error);
    QVERIFY2(error.startsWith(u"The calendar could not be written to "_s + nowhere),
             qPrintable(error));
    QVERIFY2(d.messages.clean(), qPrintable(d.messages.report()));
}

QTEST_MAIN(TestDueExport)
#include "tst_dueexport.moc"
