#include "DialogFixture.h"
#include "dialogs/csvexport.h"
#include "dialogs/csvimport.h"
#include "dialogs/CsvLocaleChoice.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QtTest>

using namespace Qt::StringLiterals;
using DateFormat = CsvLocale::DateFormat;

Q_DECLARE_METATYPE(CsvLocale)

namespace {

CsvLocale localeOf(char decimal, DateFormat dates) {
    CsvLocale l;
    l.decimalSeparator = decimal;
    l.dateFormat = dates;
    return l;
}

const CsvLocale German = localeOf(',', DateFormat::DayMonthYearDot);

double dayOf(int y, int m, int d) {
    return double(QDate(1899, 12, 30).daysTo(QDate(y, m, d)));
}

QByteArray readAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void writeFile(const QString& path, const QByteArray& contents) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(contents);
}

// Files in the German form: semicolons, decimal commas, dd.MM.yyyy.
void writeGermanFiles(const QString& dir, const QByteArray& fuelRows) {
    writeFile(dir + u"/vehicles.csv"_s, "AutoID;AutoMake;AutoModel;AutoYear;CurrentMilage\r\n"
                                        "1;Honda;Civic, blue;1995;98500,5\r\n"
                                        "2;Ford;Taurus;1998;41250\r\n");
    writeFile(dir + u"/tasks.csv"_s, "TaskName;AutoID;Taskid\r\nOil Change;1;5\r\n");
    writeFile(dir + u"/fuel.csv"_s, "Autoid;MPGDate;MilesTraveled;GallonsUsed\r\n" + fuelRows);
    writeFile(dir + u"/mastertasks.csv"_s, "MasterTaskName\r\nOil Change\r\n");
}

const QByteArray GoodFuel = "1;01.01.2024;312,5;10,25\r\n"
                            "1;11.01.2024;300;10\r\n"
                            "2;05.01.2024;250;12\r\n";

int fileTab(const QString& fileName) {
    for (qsizetype i = 0; i < CsvTables::files().size(); ++i) {
        if (CsvTables::files().at(i).fileName == fileName)
            return int(i);
    }
    return -1;
}

int column(QTableWidget* grid, const QString& name) {
    for (int c = 0; c < grid->columnCount(); ++c) {
        if (grid->horizontalHeaderItem(c)->text() == name)
            return c;
    }
    return -1;
}

} // namespace

class TestCsvDialogs : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void exportShowsTheExampleAsWritten_data() {
        QTest::addColumn<CsvLocale>("locale");
        QTest::addColumn<QString>("example");
        const QString header = u"Autoid%1MPGDate%1MilesTraveled%1GallonsUsed%1CostOfGas%1"
                               "OctaneLevel%1CostPerGallon%1CostPerMile%1MPG\n"_s;
        QTest::newRow("point, yyyy-MM-dd")
            << localeOf('.', DateFormat::YearMonthDay)
            << header.arg(QChar(u',')) + u"1,2026-12-04,312.5,10.25,29.99,,0.1,1e-7,\n"_s;
        QTest::newRow("point, MM/dd/yyyy")
            << localeOf('.', DateFormat::MonthDayYear)
            << header.arg(QChar(u',')) + u"1,12/04/2026,312.5,10.25,29.99,,0.1,1e-7,\n"_s;
        QTest::newRow("comma, dd/MM/yyyy")
            << localeOf(',', DateFormat::DayMonthYear)
            << header.arg(QChar(u';')) + u"1;04/12/2026;312,5;10,25;29,99;;0,1;1e-7;\n"_s;
        QTest::newRow("comma, dd.MM.yyyy")
            << German << header.arg(QChar(u';')) + u"1;04.12.2026;312,5;10,25;29,99;;0,1;1e-7;\n"_s;
    }
    void exportShowsTheExampleAsWritten() {
        QFETCH(CsvLocale, locale);
        QFETCH(QString, example);
        DialogData d;
        d.addVehicle(u"Honda"_s, u"Civic"_s, 1995, 98500);
        d.sql(u"INSERT INTO mpg_12 (Autoid, MPGDate, MilesTraveled, GallonsUsed, CostOfGas, "
              "CostPerGallon, CostPerMile) VALUES (1, %1, 312.5, 10.25, 29.99, 0.1, 1e-7)"_s.arg(
                  dayOf(2026, 12, 4)));
        d.open();
        CsvExportDialog dialog(*d.data);
        dialog.localeChoice->setLocale(locale);
        QCOMPARE(dialog.localeChoice->locale(), locale);
        QCOMPARE(dialog.exampleText(), example);
        QVERIFY2(d.messages.clean(), qPrintable(d.messages.report()));
    }

    void exportWritesTheFiveFiles() {
        DialogData d;
        d.addVehicle(u"Honda"_s, u"Civic, blue"_s, 1995, 98500.5);
        d.open();
        QTemporaryDir target;
        CsvExportDialog dialog(*d.data);
        dialog.localeChoice->setLocale(German);
        // no directory given yet: Export asks for one
        d.messages.expectFile(MessageKind::ChooseDirectory, target.path())
            .expect(MessageKind::Notice);
        dialog.btnExport->click();
        QVERIFY2(d.messages.clean(), qPrintable(d.messages.report()));
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QCOMPARE(d.messages.shown().last().text,
                 u"Exported 1 vehicles, 0 tasks, 0 repairs, 0 fuel entries and 0 master tasks to "
                 "'%1'."_s.arg(target.path()));
        for (const CsvTables::File& f : CsvTables::files())
            QVERIFY2(QFile::exists(target.filePath(f.fileName)), qPrintable(f.fileName));
        QCOMPARE(
            readAll(target.filePath(u"vehicles.csv"_s)),
            QByteArray("\xEF\xBB\xBF"
                       "AutoID;AutoMake;AutoModel;AutoYear;CurrentMilage;CurrentDate;VIN;"
                       "LicesnePlate;WarrantyInfo;AutoDetails;StateInsCompleted;StateInsDue\r\n"
                       "1;Honda;Civic, blue;1995;98500,5;;;;;;;\r\n"));
    }

    void exportAsksBeforeReplacingFiles() {
        DialogData d;
        d.addVehicle(u"Honda"_s, u"Civic"_s, 1995, 98500);
        d.open();
        QTemporaryDir target;
        writeFile(target.filePath(u"fuel.csv"_s), "kept");
        CsvExportDialog dialog(*d.data);
        dialog.edtDirectory->setText(target.path());
        d.messages.expect(MessageKind::Confirm, false);
        dialog.btnExport->click();
        QVERIFY2(d.messages.clean(), qPrintable(d.messages.report()));
        QCOMPARE(d.messages.shown().constFirst().text,
                 u"The directory '%1' holds fuel.csv already. Replace them?"_s.arg(target.path()));
        QCOMPARE(readAll(target.filePath(u"fuel.csv"_s)), QByteArray("kept"));
        QVERIFY(!QFile::exists(target.filePath(u"vehicles.csv"_s)));
    }

    void importPreviewShowsTheValuesAsRead() {
        DialogData d;
        d.open();
        QTemporaryDir source;
        writeGermanFiles(source.path(), GoodFuel);
        CsvImportDialog dialog(*d.data);
        dialog.localeChoice->setLocale(German);
        d.messages.expectFile(MessageKind::ChooseDirectory, source.path());
        dialog.btnBrowse->click();
        QVERIFY2(d.messages.clean(), qPrintable(d.messages.report()));

        QCOMPARE(dialog.tabPreview->tabText(fileTab(u"fuel.csv"_s)), u"fuel.csv (3)"_s);
        QCOMPARE(dialog.tabPreview->tabText(fileTab(u"repairs.csv"_s)),
                 u"repairs.csv (not there)"_s);
        QTableWidget* fuel = dialog.grdPreview.at(fileTab(u"fuel.csv"_s));
        QCOMPARE(fuel->rowCount(), 3);
        // parsed, and shown in the program's own forms (pinned to en_US here)
        QCOMPARE(fuel->item(1, column(fuel, u"MPGDate"_s))->text(), u"11 January 2024"_s);
        QCOMPARE(fuel->item(0, column(fuel, u"MilesTraveled"_s))->text(), u"312.5"_s);
        QCOMPARE(fuel->verticalHeaderItem(2)->text(), u"4"_s);
        QTableWidget* vehicles = dialog.grdPreview.at(fileTab(u"vehicles.csv"_s));
        QCOMPARE(vehicles->item(0, column(vehicles, u"AutoModel"_s))->text(), u"Civic, blue"_s);
        QCOMPARE(dialog.lblProblems->text(), u"Every row can be read."_s);
        QCOMPARE(dialog.lstProblems->count(), 0);

        // the same files read with the decimal point: the numbers with a fraction do not fit
        dialog.localeChoice->setLocale(localeOf('.', DateFormat::DayMonthYearDot));
        QCOMPARE(dialog.lstProblems->count(), 2);
        QCOMPARE(dialog.lstProblems->item(0)->text(),
                 u"vehicles.csv, line 2: CurrentMilage: '98500,5' is not a number written with "
                 "'.'"_s);
        QCOMPARE(dialog.lblProblems->text(),
                 u"2 problem(s): nothing will be imported until they are mended."_s);
        // and with the wrong date order, the rows are marked
        dialog.localeChoice->setLocale(localeOf(',', DateFormat::MonthDayYear));
        QCOMPARE(dialog.lstProblems->count(), 3);
        QCOMPARE(dialog.lstProblems->item(1)->text(),
                 u"fuel.csv, line 3: MPGDate: '11.01.2024' is not a date written as "
                 "MM/dd/yyyy"_s);
        QCOMPARE(fuel->item(1, 0)->toolTip(),
                 u"MPGDate: '11.01.2024' is not a date written as MM/dd/yyyy"_s);
        QVERIFY2(d.messages.clean(), qPrintable(d.messages.report()));
    }

    // A directory without any of the files says so before Import can be pressed.
    void importOfADirectoryWithoutTheFiles() {
        DialogData d;
        d.open();
        QTemporaryDir empty;
        CsvImportDialog dialog(*d.data);
        dialog.setDirectory(empty.path());
        QVERIFY(dialog.lblProblems->text().contains(u"holds none of the files"_s));
        QVERIFY(!dialog.btnImport->isEnabled());
        QVERIFY2(d.messages.clean(), qPrintable(d.messages.report()));
    }

    // Enter in the directory box shows the preview; it imports nothing and asks nothing.
    void enterInTheDirectoryReadsTheFiles() {
        DialogData d;
        d.open();
        QTemporaryDir source;
        writeGermanFiles(source.path(), GoodFuel);
        CsvImportDialog dialog(*d.data);
        dialog.localeChoice->setLocale(German);
        dialog.show();
        dialog.edtDirectory->setFocus();
        dialog.edtDirectory->setText(source.path());
        QTest::keyClick(dialog.edtDirectory, Qt::Key_Return);
        QCOMPARE(dialog.tabPreview->tabText(fileTab(u"fuel.csv"_s)), u"fuel.csv (3)"_s);
        QVERIFY(dialog.isVisible());
        QVERIFY2(d.messages.clean(), qPrintable(d.messages.report()));
        QCOMPARE(d.count(u"mpg_12"_s), 0);
    }

    void importListsTheBadRowsAndWritesNothing() {
        DialogData d;
        d.open();
        QTemporaryDir source;
        writeGermanFiles(source.path(), "1;01.01.2024;312,5;10,25\r\n"
                                        "1;11.01.2024;300.5;10\r\n"
                                        "7;05.01.2024;250;12\r\n"
                                        "2;15.01.2024;260;12\r\n");
        CsvImportDialog dialog(*d.data);
        dialog.localeChoice->setLocale(German);
        dialog.setDirectory(source.path());
        d.messages.expect(MessageKind::Error);
        dialog.btnImport->click();
        QVERIFY2(d.messages.clean(), qPrintable(d.messages.report()));
        QCOMPARE(d.messages.shown().constFirst().text,
                 u"Nothing was imported. These rows cannot be read:\n\n"
                 "fuel.csv, line 3: MilesTraveled: '300.5' is not a number written with ','\n"
                 "fuel.csv, line 4: Autoid 7 names a vehicle that is not in vehicles.csv"_s);
        QCOMPARE(dialog.result(), int(QDialog::Rejected));
        for (const char* table : {"auto_12", "task_12", "mpg_12", "MasterTask_12"})
            QCOMPARE(d.count(QString::fromLatin1(table)), 0);
        QCOMPARE(d.data->tblAuto.recordCount(), 0);
    }

    void theErrorBoxNamesTheFirstProblems() {
        DialogData d;
        d.open();
        QTemporaryDir source;
        QByteArray fuel;
        for (int i = 0; i < 30; ++i)
            fuel += "9;01.01.2024;1;1\r\n";
        writeGermanFiles(source.path(), fuel);
        CsvImportDialog dialog(*d.data);
        dialog.localeChoice->setLocale(German);
        dialog.setDirectory(source.path());
        QCOMPARE(dialog.lstProblems->count(), 30);
        d.messages.expect(MessageKind::Error);
        dialog.btnImport->click();
        QVERIFY2(d.messages.clean(), qPrintable(d.messages.report()));
        const QStringList lines = d.messages.shown().constFirst().text.split(u'\n');
        // the heading, a blank line, 25 problems, the count of the rest
        QCOMPARE(lines.size(), 28);
        QCOMPARE(lines.at(26),
                 u"fuel.csv, line 26: Autoid 9 names a vehicle that is not in vehicles.csv"_s);
        QCOMPARE(lines.last(), u"\u2026 and 5 more."_s);
    }

    void importedRowsShowInTheTables_data() {
        QTest::addColumn<bool>("emptyBefore");
        QTest::newRow("into an empty directory") << true;
        QTest::newRow("beside rows there") << false;
    }
    void importedRowsShowInTheTables() {
        QFETCH(bool, emptyBefore);
        DialogData d;
        if (!emptyBefore)
            d.addVehicle(u"Saab"_s, u"900"_s, 1990, 200000);
        d.open();
        QTemporaryDir source;
        writeGermanFiles(source.path(), GoodFuel);
        CsvImportDialog dialog(*d.data);
        dialog.localeChoice->setLocale(German);
        dialog.setDirectory(source.path());
        d.messages.expect(MessageKind::Confirm, true).expect(MessageKind::Notice);
        dialog.btnImport->click();
        QVERIFY2(d.messages.clean(), qPrintable(d.messages.report()));
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        const QString question = d.messages.shown().constFirst().text;
        QVERIFY2(question.startsWith(u"Import 2 vehicles, 1 tasks, 0 repairs, 3 fuel entries and 1 "
                                     "master tasks from '%1'?"_s.arg(source.path())),
                 qPrintable(question));
        QCOMPARE(question.contains(u"keep their numbers"_s), emptyBefore);
        QCOMPARE(d.messages.shown().last().text,
                 u"Imported 2 vehicles, 1 tasks, 0 repairs, 3 fuel entries and 1 master tasks."_s);

        OdologData& data = *d.data;
        QCOMPARE(data.tblAuto.recordCount(), emptyBefore ? 2 : 3);
        // the first vehicle current, its rows shown
        if (emptyBefore) {
            QCOMPARE(data.tblAuto.field(u"AutoModel"_s)->asString(), u"Civic, blue"_s);
            QCOMPARE(data.tblTask.recordCount(), 1);
            QCOMPARE(data.tblTask.field(u"Taskid"_s)->asNumber(), 5.0);
            QCOMPARE(data.tblMPG.recordCount(), 2);
        } else {
            data.tblAuto.moveTo(1);
            QCOMPARE(data.tblAuto.field(u"AutoID"_s)->asNumber(), 2.0);
            QCOMPARE(data.tblAuto.field(u"AutoModel"_s)->asString(), u"Civic, blue"_s);
            QCOMPARE(data.tblTask.recordCount(), 1);
            QCOMPARE(data.tblMPG.recordCount(), 2);
        }
        QCOMPARE(data.tblMasterTask.recordCount(), 1);
    }
};

QTEST_MAIN(TestCsvDialogs)
#include "tst_csvdialogs.moc"
