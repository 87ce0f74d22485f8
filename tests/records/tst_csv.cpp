#include "platform/OdologError.h"
#include "records/CsvFile.h"
#include "records/CsvTables.h"
#include "records/SampleData.h"
#include "storage/Schema.h"
#include "support/TempDataDir.h"

#include <cstring>
#include <QRandomGenerator>
#include <QtTest>
#include <sqlite3.h>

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

const CsvLocale Iso = localeOf('.', DateFormat::YearMonthDay);
const CsvLocale German = localeOf(',', DateFormat::DayMonthYearDot);

// Every stored value of every table, with its storage class, exactly: doubles
// with 17 digits, texts as their bytes.
QStringList dump(Database& db) {
    QStringList out;
    for (const CsvTables::File& f : CsvTables::files()) {
        const TableDef& t = *f.table;
        QStringList columns;
        for (const FieldDef& field : t.storedFields())
            columns << u'"' + field.name + u'"';
        const QString order = t.orderField.isEmpty() ? u"rowid"_s : u'"' + t.orderField + u'"';
        Statement st(db.handle(),
                     u"SELECT %1 FROM \"%2\" ORDER BY %3"_s.arg(columns.join(u','), t.name, order));
        while (st.step()) {
            QStringList row{t.name};
            for (int i = 0; i < st.columnCount(); ++i) {
                const QVariant v = st.value(i);
                switch (v.typeId()) {
                case QMetaType::Double:
                    row << u"real:"_s + QString::number(v.toDouble(), 'g', 17);
                    break;
                case QMetaType::LongLong:
                    row << u"int:"_s + v.toString();
                    break;
                case QMetaType::QString:
                    row << u"text:"_s + v.toString();
                    break;
                default:
                    row << (v.isNull() ? u"null"_s : u"other"_s);
                }
            }
            out << row.join(u'|');
        }
    }
    return out;
}

int count(TempDataDir& dir, const char* table) {
    return dir.scalar(u"SELECT count(*) FROM "_s + QLatin1StringView(table)).toInt();
}

void exec(Database& db, const QString& sql, const QList<QVariant>& values) {
    Statement st(db.handle(), sql);
    for (qsizetype i = 0; i < values.size(); ++i)
        st.bind(int(i) + 1, values.at(i));
    st.step();
}

// Values that a careless writer or reader would change.
void addAwkwardRows(Database& db) {
    exec(db,
         u"INSERT INTO auto_12 (AutoID, AutoMake, AutoModel, AutoYear, CurrentMilage, "
         "CurrentDate, VIN, LicesnePlate, WarrantyInfo, AutoDetails, StateInsCompleted, "
         "StateInsDue) VALUES (?,?,?,?,?,?,?,?,?,?,?,?)"_s,
         {40, u"Mercedes, \"Benz\""_s, u"E 320\nEstate"_s, 0.1, 123456789.125, 45000.25,
          u" VIN with blanks "_s, u""_s, u"line one\r\nline two; \"three\""_s,
          u"\u0160koda \u00fc \u20ac, = +1"_s, QVariant(), -1.0});
    exec(db,
         u"INSERT INTO task_12 (TaskName, AutoID, Taskid, TaskDetails, TaskCompletedEveryMileage, "
         "LastCompletedMileage, TaskCompletedEveryTime, LastCompletedDate, Active) VALUES "
         "(?,?,?,?,?,?,?,?,?)"_s,
         {u"Check, \"quick\""_s, 40.0, 77, QVariant(), 1e-7, 0.30000000000000004, 5e-324,
          QVariant(), 0});
    exec(db,
         u"INSERT INTO repair_12 (RepairDate, RepairID, AutoID, RepairMileage, RepairDetails, "
         "RepairCosts) VALUES (?,?,?,?,?,?)"_s,
         {2958465.0, 9, 40.0, 1e300, u"\n"_s, 0.1});
    exec(db,
         u"INSERT INTO mpg_12 (Autoid, MPGDate, MilesTraveled, GallonsUsed, CostOfGas, "
         "OctaneLevel, CostPerGallon, CostPerMile, MPG) VALUES (?,?,?,?,?,?,?,?,?)"_s,
         {40.0, -693593.0, 1e21, 1e-7, 123456789.125, QVariant(), 2.0 / 3.0, -1.5e-300, 1e20});
    exec(db, u"INSERT INTO MasterTask_12 (MasterTaskName) VALUES (?)"_s, {u"oil change"_s});
    exec(db, u"INSERT INTO MasterTask_12 (MasterTaskName) VALUES (?)"_s, {u"a;b,\"c\""_s});
}

// Five small, good files; each test spoils one of them.
QHash<QString, QByteArray> goodFiles() {
    return {
        {u"vehicles.csv"_s, "AutoID,AutoMake,AutoModel,AutoYear,CurrentMilage,CurrentDate\r\n"
                            "1,Honda,Civic,1995,98500.5,2020-03-01\r\n"
                            "2,Ford,\"Taurus\nWagon\",1998,41250,\r\n"},
        {u"tasks.csv"_s, "TaskName,AutoID,Taskid,Active\r\n"
                         "Oil Change,1,5,1\r\n"
                         "Oil Change,2,6,0\r\n"},
        {u"repairs.csv"_s, "RepairDate,RepairID,AutoID,RepairCosts\r\n"
                           "2024-05-01,3,2,189.99\r\n"},
        {u"fuel.csv"_s, "Autoid,MPGDate,MilesTraveled,GallonsUsed\r\n"
                        "1,2024-01-01,300,10.5\r\n"
                        "1,2024-01-11,310,10\r\n"
                        "2,2024-01-05,250,12.25\r\n"
                        "2,2024-01-15,260,12\r\n"
                        "1,2024-01-21,305,9.75\r\n"},
        {u"mastertasks.csv"_s, "MasterTaskName\r\nOil Change\r\nWiper Blades\r\n"},
    };
}

CsvImport readFiles(const QHash<QString, QByteArray>& files, const CsvLocale& locale = Iso) {
    CsvImport import(locale);
    for (const CsvTables::File& f : CsvTables::files()) {
        if (files.contains(f.fileName))
            import.readTable(*f.table, f.fileName, files.value(f.fileName));
    }
    import.checkLinks();
    return import;
}

QStringList problemTexts(const CsvImport& import) {
    QStringList out;
    for (const CsvProblem& p : import.problems())
        out << p.text();
    return out;
}

} // namespace

class TestCsv : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // ------------------------------------------------------------ the file format

    void writerQuotesWhatMustBeQuoted_data() {
        QTest::addColumn<QByteArray>("value");
        QTest::addColumn<char>("separator");
        QTest::addColumn<QByteArray>("written");
        QTest::newRow("plain") << QByteArray("abc") << ',' << QByteArray("abc");
        QTest::newRow("comma") << QByteArray("a,b") << ',' << QByteArray("\"a,b\"");
        QTest::newRow("comma under semicolons") << QByteArray("a,b") << ';' << QByteArray("a,b");
        QTest::newRow("semicolon") << QByteArray("a;b") << ';' << QByteArray("\"a;b\"");
        QTest::newRow("quotes doubled")
            << QByteArray("say \"hi\"") << ',' << QByteArray("\"say \"\"hi\"\"\"");
        QTest::newRow("line end") << QByteArray("a\r\nb") << ',' << QByteArray("\"a\r\nb\"");
        QTest::newRow("leading blank") << QByteArray(" a") << ',' << QByteArray("\" a\"");
    }
    void writerQuotesWhatMustBeQuoted() {
        QFETCH(QByteArray, value);
        QFETCH(char, separator);
        QFETCH(QByteArray, written);
        CsvWriter w(separator);
        w.field("x");
        w.field(value);
        w.endRecord();
        QCOMPARE(w.data(), QByteArray("x") + separator + written + "\r\n");
        CsvReader r(w.data(), separator);
        QVERIFY(r.next());
        QCOMPARE(r.fieldCount(), 2);
        QCOMPARE(r.field(1).toByteArray(), value);
        QVERIFY(r.error().isEmpty());
        QVERIFY(!r.next());
    }

    void readerCountsPhysicalLines_data() {
        QTest::addColumn<QByteArray>("data");
        QTest::addColumn<QList<int>>("lines");
        QTest::addColumn<QList<int>>("fields");
        QTest::newRow("CR LF") << QByteArray("a,b\r\nc,d\r\n") << QList<int>{1, 2}
                               << QList<int>{2, 2};
        QTest::newRow("LF, no last line end")
            << QByteArray("a,b\nc,d") << QList<int>{1, 2} << QList<int>{2, 2};
        QTest::newRow("CR alone") << QByteArray("a\rb\r") << QList<int>{1, 2} << QList<int>{1, 1};
        QTest::newRow("quoted newlines count") << QByteArray("h\r\n\"x\r\ny\nz\",q\r\nnext\r\n")
                                               << QList<int>{1, 2, 5} << QList<int>{1, 2, 1};
        QTest::newRow("blank lines skipped")
            << QByteArray("a\r\n\r\n\nb\r\n") << QList<int>{1, 4} << QList<int>{1, 1};
        QTest::newRow("trailing separator")
            << QByteArray("a,\r\n,\r\n") << QList<int>{1, 2} << QList<int>{2, 2};
        QTest::newRow("byte order mark") << QByteArray("\xEF\xBB\xBF"
                                                       "a,b\r\n")
                                         << QList<int>{1} << QList<int>{2};
    }
    void readerCountsPhysicalLines() {
        QFETCH(QByteArray, data);
        QFETCH(QList<int>, lines);
        QFETCH(QList<int>, fields);
        CsvReader r(data);
        QList<int> seenLines, seenFields;
        while (r.next()) {
            QVERIFY2(r.error().isEmpty(), qPrintable(r.error()));
            seenLines << r.line();
            seenFields << r.fieldCount();
        }
        QCOMPARE(seenLines, lines);
        QCOMPARE(seenFields, fields);
    }

    void readerKeepsQuotedContents() {
        CsvReader r(QByteArrayView("\"\",,\"a\"\"b\",\"x\ny\"\r\n"));
        QVERIFY(r.next());
        QCOMPARE(r.fieldCount(), 4);
        QVERIFY(r.quoted(0));
        QCOMPARE(r.field(0).size(), 0);
        QVERIFY(!r.quoted(1));
        QCOMPARE(r.field(2).toByteArray(), QByteArray("a\"b"));
        QCOMPARE(r.field(3).toByteArray(), QByteArray("x\ny"));
    }

    void readerReportsMalformedRecords_data() {
        QTest::addColumn<QByteArray>("data");
        QTest::addColumn<QString>("error");
        QTest::addColumn<int>("nextLine"); // the record after it, 0 for none
        QTest::newRow("quote inside") << QByteArray("a\"b,c\r\nok\r\n")
                                      << u"a quote inside a field that is not quoted"_s << 2;
        QTest::newRow("text after quote")
            << QByteArray("\"a\"b,c\r\nok\r\n") << u"text after a closing quote"_s << 2;
        QTest::newRow("never closed")
            << QByteArray("\"a,b\r\nc\r\n") << u"a quoted field is not closed"_s << 0;
    }
    void readerReportsMalformedRecords() {
        QFETCH(QByteArray, data);
        QFETCH(QString, error);
        QFETCH(int, nextLine);
        CsvReader r(data);
        QVERIFY(r.next());
        QCOMPARE(r.error(), error);
        QCOMPARE(r.next(), nextLine > 0);
        if (nextLine > 0) {
            QCOMPARE(r.line(), nextLine);
            QVERIFY(r.error().isEmpty());
        }
    }

    // ------------------------------------------------------------ value texts

    void numbersInShortestForm_data() {
        QTest::addColumn<double>("value");
        QTest::addColumn<QByteArray>("point");
        QTest::addColumn<QByteArray>("comma");
        QTest::newRow("0.1") << 0.1 << QByteArray("0.1") << QByteArray("0,1");
        QTest::newRow("1e-7") << 1e-7 << QByteArray("1e-7") << QByteArray("1e-7");
        QTest::newRow("0.000001") << 0.000001 << QByteArray("0.000001") << QByteArray("0,000001");
        QTest::newRow("123456789.125")
            << 123456789.125 << QByteArray("123456789.125") << QByteArray("123456789,125");
        QTest::newRow("whole") << 150000.0 << QByteArray("150000") << QByteArray("150000");
        QTest::newRow("negative") << -2.5 << QByteArray("-2.5") << QByteArray("-2,5");
        QTest::newRow("zero") << 0.0 << QByteArray("0") << QByteArray("0");
        QTest::newRow("1e21") << 1e21 << QByteArray("1e21") << QByteArray("1e21");
        QTest::newRow("1e20") << 1e20 << QByteArray("100000000000000000000")
                              << QByteArray("100000000000000000000");
        QTest::newRow("2/3") << 2.0 / 3.0 << QByteArray("0.6666666666666666")
                             << QByteArray("0,6666666666666666");
        QTest::newRow("tiny") << 5e-324 << QByteArray("5e-324") << QByteArray("5e-324");
        QTest::newRow("huge, fraction")
            << 1.7976931348623157e308 << QByteArray("1.7976931348623157e308")
            << QByteArray("1,7976931348623157e308");
    }
    void numbersInShortestForm() {
        QFETCH(double, value);
        QFETCH(QByteArray, point);
        QFETCH(QByteArray, comma);
        QCOMPARE(CsvText::number(value, '.'), point);
        QCOMPARE(CsvText::number(value, ','), comma);
        QCOMPARE(CsvText::readNumber(point, '.'), std::optional<double>(value));
        QCOMPARE(CsvText::readNumber(comma, ','), std::optional<double>(value));
    }

    void everyDoubleReadsBackExactly() {
        QRandomGenerator random(2026);
        for (int i = 0; i < 50000; ++i) {
            quint64 bits = random.generate64();
            double value;
            std::memcpy(&value, &bits, sizeof value);
            if (!std::isfinite(value))
                continue;
            for (const char separator : {'.', ','}) {
                const QByteArray text = CsvText::number(value, separator);
                const std::optional<double> back = CsvText::readNumber(text, separator);
                QVERIFY2(back.has_value(), text.constData());
                QVERIFY2(std::memcmp(&*back, &value, sizeof value) == 0, text.constData());
            }
        }
    }

    void numbersOfTheChosenLocaleOnly_data() {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<char>("separator");
        QTest::addColumn<bool>("read");
        QTest::addColumn<double>("value");
        QTest::newRow("point under point") << QByteArray("1.5") << '.' << true << 1.5;
        QTest::newRow("comma under comma") << QByteArray("1,5") << ',' << true << 1.5;
        QTest::newRow("point under comma") << QByteArray("1.5") << ',' << false << 0.0;
        QTest::newRow("comma under point") << QByteArray("1,5") << '.' << false << 0.0;
        QTest::newRow("grouping") << QByteArray("1,234.5") << '.' << false << 0.0;
        QTest::newRow("exponent") << QByteArray("2,5E+3") << ',' << true << 2500.0;
        QTest::newRow("blanks around") << QByteArray(" 7 ") << '.' << true << 7.0;
        QTest::newRow("plus sign") << QByteArray("+7") << '.' << true << 7.0;
        QTest::newRow("leading point") << QByteArray(".5") << '.' << true << 0.5;
        QTest::newRow("currency symbol") << QByteArray("$5") << '.' << false << 0.0;
        QTest::newRow("two points") << QByteArray("1.2.3") << '.' << false << 0.0;
        QTest::newRow("bare exponent") << QByteArray("1e") << '.' << false << 0.0;
        QTest::newRow("text") << QByteArray("abc") << '.' << false << 0.0;
    }
    void numbersOfTheChosenLocaleOnly() {
        QFETCH(QByteArray, text);
        QFETCH(char, separator);
        QFETCH(bool, read);
        QFETCH(double, value);
        const auto got = CsvText::readNumber(text, separator);
        QCOMPARE(got.has_value(), read);
        if (read)
            QCOMPARE(*got, value);
    }

    void datesInEachFormat_data() {
        QTest::addColumn<CsvLocale>("locale");
        QTest::addColumn<QByteArray>("written");
        QTest::addColumn<QByteArray>("alsoRead");   // how a spreadsheet may write it back
        QTest::addColumn<QByteArray>("refused");    // another order's text
        QTest::addColumn<QByteArray>("impossible"); // no such day
        QTest::newRow("yyyy-MM-dd") << Iso << QByteArray("2026-02-05") << QByteArray("2026-2-5")
                                    << QByteArray("05.02.2026") << QByteArray("2026-02-30");
        QTest::newRow("MM/dd/yyyy")
            << localeOf('.', DateFormat::MonthDayYear) << QByteArray("02/05/2026")
            << QByteArray("2/5/2026") << QByteArray("2/5/26") << QByteArray("13/05/2026");
        QTest::newRow("dd/MM/yyyy")
            << localeOf(',', DateFormat::DayMonthYear) << QByteArray("05/02/2026")
            << QByteArray("5/2/2026") << QByteArray("2026-02-05") << QByteArray("30/02/2026");
        QTest::newRow("dd.MM.yyyy")
            << German << QByteArray("05.02.2026") << QByteArray(" 5.2.2026 ")
            << QByteArray("05/02/2026") << QByteArray("29.02.2025");
    }
    void datesInEachFormat() {
        QFETCH(CsvLocale, locale);
        QFETCH(QByteArray, written);
        QFETCH(QByteArray, alsoRead);
        QFETCH(QByteArray, refused);
        QFETCH(QByteArray, impossible);
        const double day = double(QDate(1899, 12, 30).daysTo(QDate(2026, 2, 5)));
        QCOMPARE(CsvText::date(day, locale), written);
        QCOMPARE(CsvText::readDate(written, locale), std::optional<double>(day));
        QCOMPARE(CsvText::readDate(alsoRead, locale), std::optional<double>(day));
        QVERIFY(!CsvText::readDate(refused, locale));
        QVERIFY(!CsvText::readDate(impossible, locale));
        // four-digit years, also for the first centuries
        const double early = double(QDate(1899, 12, 30).daysTo(QDate(33, 7, 4)));
        QVERIFY(CsvText::date(early, locale).contains("0033"));
        QCOMPARE(CsvText::readDate(CsvText::date(early, locale), locale),
                 std::optional<double>(early));
        // a whole number is no date; a time of day is kept as a day number
        QVERIFY(!CsvText::readDate("46000", locale));
        const QByteArray withTime = CsvText::date(46000.25, locale);
        QCOMPARE(withTime, CsvText::number(46000.25, locale.decimalSeparator));
        QCOMPARE(CsvText::readDate(withTime, locale), std::optional<double>(46000.25));
    }

    // ------------------------------------------------------------ tables

    void headerIsTheStoredFields() {
        QCOMPARE(CsvTables::headerOf(Schema::mpgTable()),
                 QStringList({u"Autoid"_s, u"MPGDate"_s, u"MilesTraveled"_s, u"GallonsUsed"_s,
                              u"CostOfGas"_s, u"OctaneLevel"_s, u"CostPerGallon"_s,
                              u"CostPerMile"_s, u"MPG"_s}));
        QVERIFY(!CsvTables::headerOf(Schema::taskTable()).contains(u"DUEDATE"_s));
        QCOMPARE(CsvTables::requiredHeaders(Schema::autoTable()),
                 QStringList({u"AutoID"_s, u"AutoMake"_s, u"AutoModel"_s, u"AutoYear"_s,
                              u"CurrentMilage"_s}));
        QCOMPARE(CsvTables::requiredHeaders(Schema::mpgTable()), QStringList({u"Autoid"_s}));
    }

    void roundTripIntoAnEmptyDirectory_data() {
        QTest::addColumn<CsvLocale>("locale");
        QTest::newRow("point, yyyy-MM-dd") << Iso;
        QTest::newRow("point, MM/dd/yyyy") << localeOf('.', DateFormat::MonthDayYear);
        QTest::newRow("comma, dd/MM/yyyy") << localeOf(',', DateFormat::DayMonthYear);
        QTest::newRow("comma, dd.MM.yyyy") << German;
    }
    void roundTripIntoAnEmptyDirectory() {
        QFETCH(CsvLocale, locale);
        TempDataDir from;
        SampleData::fill(from.db(), 46015);
        addAwkwardRows(from.db());
        QTemporaryDir files;
        const CsvTables::ExportCounts counts = CsvTables::exportTo(from.db(), files.path(), locale);
        QCOMPARE(counts.rows.size(), 5);
        QCOMPARE(counts.rows[0], 4);

        CsvImport import(locale);
        import.readDirectory(files.path());
        QVERIFY2(import.isOk(), qPrintable(problemTexts(import).join(u'\n')));
        TempDataDir into;
        const CsvImport::Result result = import.apply(into.db());
        QVERIFY(result.keysKept);
        QCOMPARE(result.rows, counts.rows);
        QCOMPARE(dump(into.db()), dump(from.db()));
        // and the files written from the copy are the same files
        QTemporaryDir again;
        CsvTables::exportTo(into.db(), again.path(), locale);
        for (const CsvTables::File& f : CsvTables::files()) {
            QFile a(QDir(files.path()).filePath(f.fileName)),
                b(QDir(again.path()).filePath(f.fileName));
            QVERIFY(a.open(QIODevice::ReadOnly) && b.open(QIODevice::ReadOnly));
            QCOMPARE(b.readAll(), a.readAll());
        }
    }

    void exportWritesTheChosenForms() {
        TempDataDir from;
        addAwkwardRows(from.db());
        const QByteArray vehicles = CsvTables::exportTable(from.db(), Schema::autoTable(), German);
        QVERIFY(vehicles.startsWith("AutoID;AutoMake;AutoModel;AutoYear;CurrentMilage;"));
        // 0.1, 123456789.125, a day number with a time, an empty text, no value, 1899-12-29
        QVERIFY2(vehicles.contains(";0,1;123456789,125;45000,25;\" VIN with blanks \";\"\";"),
                 vehicles.constData());
        QVERIFY2(vehicles.endsWith(";;29.12.1899\r\n"), vehicles.constData());
        const QByteArray tasks = CsvTables::exportTable(from.db(), Schema::taskTable(), Iso);
        QVERIFY2(tasks.contains(",1e-7,0.30000000000000004,5e-324,,0\r\n"), tasks.constData());
    }

    void oneBadRowImportsNothing() {
        QHash<QString, QByteArray> files = goodFiles();
        // the third of five entries, which starts on line 4
        files[u"fuel.csv"_s].replace("2,2024-01-05,250,12.25", "2,2024-01-05,250,12,25");
        const CsvImport import = readFiles(files);
        QCOMPARE(problemTexts(import),
                 QStringList{u"fuel.csv, line 4: 5 fields where the header has 4"_s});
        TempDataDir into;
        try {
            import.apply(into.db());
            QFAIL("an import with a bad row went through");
        } catch (const OdologError& e) {
            QVERIFY(e.message().contains(u"nothing was imported"_s));
        }
        for (const char* table : {"auto_12", "task_12", "repair_12", "mpg_12", "MasterTask_12"})
            QCOMPARE(count(into, table), 0);
    }

    void aRefusedRowInTheStoreRollsBackTheRest() {
        // the files are fine, the store refuses the last vehicle: none of it stays
        const CsvImport import = readFiles(goodFiles());
        QVERIFY(import.isOk());
        TempDataDir into;
        into.sql(u"CREATE TRIGGER no_ford BEFORE INSERT ON auto_12 WHEN NEW.AutoMake = 'Ford' "
                 "BEGIN SELECT RAISE(ABORT, 'no Fords'); END"_s);
        QVERIFY_THROWS_EXCEPTION(OdologError, import.apply(into.db()));
        for (const char* table : {"auto_12", "task_12", "repair_12", "mpg_12", "MasterTask_12"})
            QCOMPARE(count(into, table), 0);
    }

    void badRowsAreListedWithTheirLine_data() {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QByteArray>("from");
        QTest::addColumn<QByteArray>("to");
        QTest::addColumn<QString>("problem");
        // the second vehicle's model spans two lines: line numbers count them
        QTest::newRow("bad number")
            << u"vehicles.csv"_s << QByteArray("41250") << QByteArray("41 250")
            << u"vehicles.csv, line 3: CurrentMilage: '41 250' is not a "
               "number written with '.'"_s;
        QTest::newRow("bad date") << u"fuel.csv"_s << QByteArray("2024-01-11")
                                  << QByteArray("11/01/2024")
                                  << u"fuel.csv, line 3: MPGDate: '11/01/2024' is not a date "
                                     "written as yyyy-MM-dd"_s;
        QTest::newRow("no such day")
            << u"repairs.csv"_s << QByteArray("2024-05-01") << QByteArray("2023-02-29")
            << u"repairs.csv, line 2: RepairDate: '2023-02-29' is not a "
               "date written as yyyy-MM-dd"_s;
        QTest::newRow("unknown vehicle")
            << u"tasks.csv"_s << QByteArray("Oil Change,2,6") << QByteArray("Oil Change,7,6")
            << u"tasks.csv, line 3: AutoID 7 names a vehicle that is not in vehicles.csv"_s;
        QTest::newRow("duplicate master")
            << u"mastertasks.csv"_s << QByteArray("Wiper Blades") << QByteArray("Oil Change")
            << u"mastertasks.csv, line 3: the master task name 'Oil "
               "Change' appears twice (first on line 2)"_s;
        QTest::newRow("duplicate key")
            << u"tasks.csv"_s << QByteArray(",2,6,") << QByteArray(",2,5,")
            << u"tasks.csv, line 3: the Taskid 5 appears twice (first "
               "on line 2)"_s;
        QTest::newRow("vehicle key not whole")
            << u"vehicles.csv"_s << QByteArray("\n2,Ford") << QByteArray("\n2.5,Ford")
            << u"vehicles.csv, line 3: AutoID: '2.5' is not a whole number of 1 or more"_s;
        QTest::newRow("required empty")
            << u"vehicles.csv"_s << QByteArray("1,Honda,") << QByteArray("1,,")
            << u"vehicles.csv, line 2: AutoMake is empty; it is "
               "required"_s;
        QTest::newRow("required empty text")
            << u"mastertasks.csv"_s << QByteArray("Wiper Blades") << QByteArray("\"\"")
            << u"mastertasks.csv, line 3: MasterTaskName is empty; it is required"_s;
        QTest::newRow("too few fields")
            << u"repairs.csv"_s << QByteArray(",189.99") << QByteArray("")
            << u"repairs.csv, line 2: 3 fields where the header has "
               "4"_s;
        QTest::newRow("logical") << u"tasks.csv"_s << QByteArray(",5,1") << QByteArray(",5,yes")
                                 << u"tasks.csv, line 2: Active: 'yes' is not 1 or 0"_s;
        QTest::newRow("unclosed quote")
            << u"mastertasks.csv"_s << QByteArray("Wiper Blades") << QByteArray("\"Wiper Blades")
            << u"mastertasks.csv, line 3: a quoted field is not "
               "closed"_s;
    }
    void badRowsAreListedWithTheirLine() {
        QFETCH(QString, file);
        QFETCH(QByteArray, from);
        QFETCH(QByteArray, to);
        QFETCH(QString, problem);
        QHash<QString, QByteArray> files = goodFiles();
        QVERIFY(files[file].contains(from));
        files[file].replace(from, to);
        const CsvImport import = readFiles(files);
        // the first, in file order (a vehicle refused takes its rows' link with it)
        QVERIFY(!import.isOk());
        QCOMPARE(problemTexts(import).constFirst(), problem);
    }

    void everyBadRowIsListed() {
        QHash<QString, QByteArray> files = goodFiles();
        files[u"fuel.csv"_s] = "Autoid,MPGDate,MilesTraveled\r\n"
                               "1,2024-01-01,x\r\n"
                               "1,2024-01-02,1\r\n"
                               "9,2024-01-03,1\r\n"
                               "1,2024-13-03,1\r\n";
        const CsvImport import = readFiles(files);
        QCOMPARE(problemTexts(import),
                 QStringList({u"fuel.csv, line 2: MilesTraveled: 'x' is not a number written "
                              "with '.'"_s,
                              u"fuel.csv, line 4: Autoid 9 names a vehicle that is not in "
                              "vehicles.csv"_s,
                              u"fuel.csv, line 5: MPGDate: '2024-13-03' is not a date written as "
                              "yyyy-MM-dd"_s}));
    }

    void refusedHeaders_data() {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QByteArray>("header");
        QTest::addColumn<QString>("problem");
        QTest::newRow("unknown") << u"repairs.csv"_s
                                 << QByteArray("RepairDate,RepairID,AutoID,RepairCost")
                                 << u"repairs.csv, line 1: unknown column 'RepairCost' (the "
                                    "columns are: RepairDate, RepairID, AutoID, RepairMileage, "
                                    "RepairDetails, RepairCosts)"_s;
        QTest::newRow("calculated")
            << u"tasks.csv"_s << QByteArray("TaskName,AutoID,Taskid,DUEDATE")
            << u"tasks.csv, line 1: unknown column 'DUEDATE' (the columns "
               "are: TaskName, AutoID, Taskid, TaskDetails, "
               "TaskCompletedEveryMileage, LastCompletedMileage, "
               "TaskCompletedEveryTime, LastCompletedDate, Active)"_s;
        QTest::newRow("missing required")
            << u"repairs.csv"_s << QByteArray("RepairID,AutoID,RepairCosts,RepairMileage")
            << u"repairs.csv, line 1: the required column 'RepairDate' is missing"_s;
        QTest::newRow("missing link")
            << u"fuel.csv"_s << QByteArray("MPGDate,MilesTraveled,GallonsUsed,CostOfGas")
            << u"fuel.csv, line 1: the required column 'Autoid' is "
               "missing"_s;
        QTest::newRow("twice") << u"mastertasks.csv"_s
                               << QByteArray("MasterTaskName,mastertaskname")
                               << u"mastertasks.csv, line 1: the column 'mastertaskname' appears "
                                  "twice"_s;
    }
    void refusedHeaders() {
        QFETCH(QString, file);
        QFETCH(QByteArray, header);
        QFETCH(QString, problem);
        QHash<QString, QByteArray> files = goodFiles();
        QByteArray& contents = files[file];
        contents = header + contents.mid(contents.indexOf("\r\n"));
        const CsvImport import = readFiles(files);
        QVERIFY(problemTexts(import).contains(problem));
        QVERIFY(!import.isOk());
    }

    void columnsInAnyOrderAndCase() {
        QHash<QString, QByteArray> files = goodFiles();
        files[u"repairs.csv"_s] = "repaircosts,AUTOID,RepairDate\r\n12.5,1,2024-05-01\r\n";
        const CsvImport import = readFiles(files);
        QVERIFY2(import.isOk(), qPrintable(problemTexts(import).join(u'\n')));
        TempDataDir into;
        import.apply(into.db());
        QCOMPARE(into.scalar(u"SELECT RepairCosts FROM repair_12"_s).toDouble(), 12.5);
        QCOMPARE(into.scalar(u"SELECT RepairID FROM repair_12"_s).toInt(), 1);
    }

    void theChosenLocaleReadsItsFiles() {
        QHash<QString, QByteArray> files;
        files[u"vehicles.csv"_s] =
            "AutoID;AutoMake;AutoModel;AutoYear;CurrentMilage;CurrentDate\r\n"
            "1;Honda;Civic, blue;1995;98500,5;01.03.2020\r\n";
        const CsvImport german = readFiles(files, German);
        QVERIFY2(german.isOk(), qPrintable(problemTexts(german).join(u'\n')));
        QCOMPARE(german.value(Schema::autoTable(), 0, 4), QVariant(98500.5));
        QCOMPARE(german.value(Schema::autoTable(), 0, 2), QVariant(u"Civic, blue"_s));
        QCOMPARE(german.value(Schema::autoTable(), 0, 5),
                 QVariant(double(QDate(1899, 12, 30).daysTo(QDate(2020, 3, 1)))));
        // the same file under the decimal point: the numbers and dates do not fit
        const CsvImport point = readFiles(files, Iso);
        QCOMPARE(problemTexts(point),
                 QStringList{u"vehicles.csv, line 2: CurrentMilage: '98500,5' is not a number "
                             "written with '.'; CurrentDate: '01.03.2020' is not a date written "
                             "as yyyy-MM-dd"_s});
    }

    void theSeparatorComesFromTheHeader_data() {
        QTest::addColumn<QByteArray>("file");
        QTest::newRow("semicolons, decimal comma")
            << QByteArray("AutoID;AutoMake;AutoModel;AutoYear;CurrentMilage\r\n"
                          "1;Honda;Civic;1995;98500,5\r\n");
        QTest::newRow("commas, numbers quoted")
            << QByteArray("AutoID,AutoMake,AutoModel,AutoYear,CurrentMilage\r\n"
                          "1,Honda,Civic,1995,\"98500,5\"\r\n");
    }
    void theSeparatorComesFromTheHeader() {
        QFETCH(QByteArray, file);
        const CsvImport import = readFiles({{u"vehicles.csv"_s, file}}, German);
        QVERIFY2(import.isOk(), qPrintable(problemTexts(import).join(u'\n')));
        QCOMPARE(import.value(Schema::autoTable(), 0, 4), QVariant(98500.5));
        QCOMPARE(CsvImport::separatorOf("MasterTaskName\r\na,b;c\r\n", German), ';');
        QCOMPARE(CsvImport::separatorOf("MasterTaskName\r\na,b;c\r\n", Iso), ',');
    }

    void keysAreRemappedIntoARepository() {
        TempDataDir into;
        SampleData::fill(into.db(), 46015); // vehicles 1 to 3, tasks 1 to 10, repairs 1 to 5
        const QStringList before = dump(into.db());
        const int fuelBefore = count(into, "mpg_12");
        const CsvImport import = readFiles(goodFiles());
        QVERIFY(import.isOk());
        const CsvImport::Result result = import.apply(into.db());
        QVERIFY(!result.keysKept);
        QCOMPARE(result.rows, QList<int>({2, 2, 1, 5, 0}));
        QCOMPARE(result.masterNamesKnown, 2); // both names were there
        // the rows there before are untouched
        for (const QString& row : before)
            QVERIFY2(dump(into.db()).contains(row), qPrintable(row));
        // the new vehicles 4 and 5 in file order, their rows following them
        QCOMPARE(into.scalar(u"SELECT group_concat(AutoID || '=' || AutoModel, ' ') FROM "
                             "(SELECT * FROM auto_12 WHERE AutoID > 3 ORDER BY AutoID)"_s)
                     .toString(),
                 u"4=Civic 5=Taurus\nWagon"_s);
        QCOMPARE(into.scalar(u"SELECT group_concat(Taskid || ':' || CAST(AutoID AS INTEGER) || ':' "
                             "|| Active, ' ') FROM (SELECT * FROM task_12 WHERE Taskid > 10 "
                             "ORDER BY Taskid)"_s)
                     .toString(),
                 u"11:4:1 12:5:0"_s);
        QCOMPARE(into.scalar(u"SELECT RepairID || ':' || CAST(AutoID AS INTEGER) FROM repair_12 "
                             "WHERE RepairID > 5"_s)
                     .toString(),
                 u"6:5"_s);
        QCOMPARE(into.scalar(u"SELECT group_concat(CAST(Autoid AS INTEGER), ' ') FROM (SELECT * "
                             "FROM mpg_12 ORDER BY rowid LIMIT -1 OFFSET %1)"_s.arg(fuelBefore))
                     .toString(),
                 u"4 4 5 5 4"_s);
        QCOMPARE(into.scalar(u"SELECT count(*) FROM MasterTask_12 WHERE MasterTaskName = 'Oil "
                             "Change'"_s)
                     .toInt(),
                 1);
        QCOMPARE(into.scalar(u"SELECT count(*) FROM MasterTask_12 WHERE MasterTaskName = 'Wiper "
                             "Blades'"_s)
                     .toInt(),
                 1);
    }

    void keysKeptLeaveRoomForRowsWithout() {
        QHash<QString, QByteArray> files = goodFiles();
        files[u"tasks.csv"_s] = "TaskName,AutoID,Taskid\r\nA,1,\r\nB,1,1\r\nC,2,\r\n";
        const CsvImport import = readFiles(files);
        QVERIFY(import.isOk());
        TempDataDir into;
        QVERIFY(import.apply(into.db()).keysKept);
        QCOMPARE(into.scalar(u"SELECT group_concat(TaskName || Taskid, ' ') FROM (SELECT * FROM "
                             "task_12 ORDER BY Taskid)"_s)
                     .toString(),
                 u"B1 A2 C3"_s);
        QCOMPARE(into.scalar(u"SELECT group_concat(AutoID, ' ') FROM auto_12"_s).toString(),
                 u"1 2"_s);
    }
};

QTEST_GUILESS_MAIN(TestCsv)
#include "tst_csv.moc"
