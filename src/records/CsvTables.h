#pragma once

#include "records/CsvFile.h"

#include <optional>
#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <vector>

class Database;
struct FieldDef;
struct TableDef;
struct LocaleSettings;

// How numbers and dates are written in the files: chosen by the user, never
// taken silently from the system.
//
// With the decimal point, fields are separated by commas; with the decimal
// comma, by semicolons, as spreadsheets in the countries that write a decimal
// comma read and write their files (a comma-separated file there would need
// every number in quotes, and opens as one column in such a spreadsheet).
// An import takes the field separator from the header row instead (field
// names hold neither a comma nor a semicolon), so that it also reads a file a
// spreadsheet saved with the other separator.
struct CsvLocale {
    enum class DateFormat {
        YearMonthDay,   // 2026-12-24
        MonthDayYear,   // 12/24/2026
        DayMonthYear,   // 24/12/2026
        DayMonthYearDot // 24.12.2026
    };
    char decimalSeparator = '.'; // '.' or ','
    DateFormat dateFormat = DateFormat::YearMonthDay;

    char fieldSeparator() const { return decimalSeparator == ',' ? ';' : ','; }
    // The format in d/M/y letters: yyyy-MM-dd, MM/dd/yyyy, dd/MM/yyyy, dd.MM.yyyy.
    QString datePattern() const;

    static QList<DateFormat> dateFormats();
    static QString patternOf(DateFormat format);
    // The choice that matches the regional settings, offered first.
    static CsvLocale suggestedFor(const LocaleSettings& settings);

    bool operator==(const CsvLocale&) const = default;
};

// The value texts of the files. Numbers and money are written in the
// shortest form that reads back as the same double (123456789.125, 0.1,
// 1e-7), with the chosen decimal separator, no grouping and no currency
// symbol; positional notation from 1e-6 up to 1e21, exponent notation
// outside. Dates are written in the chosen format with a four-digit year; a
// stored date that carries a time of day (the program writes none) or lies
// outside the years 1 to 9999 is written as its day number (days since
// 30 December 1899) with the decimal separator, and read back as such. A
// logical is 1 or 0. A value that is not there is an empty field; an empty
// text is written as "".
namespace CsvText {
QByteArray number(double value, char decimalSeparator);
void appendNumber(QByteArray& out, double value, char decimalSeparator);
// An optional sign, digits with at most one decimal separator, an optional
// exponent (e or E); blanks around it are allowed. "inf" and "-inf" too.
std::optional<double> readNumber(QByteArrayView text, char decimalSeparator);
QByteArray date(double dayNumber, const CsvLocale& locale);
void appendDate(QByteArray& out, double dayNumber, const CsvLocale& locale);
std::optional<double> readDate(QByteArrayView text, const CsvLocale& locale);
} // namespace CsvText

// The five tables as files, one each: vehicles.csv, tasks.csv, repairs.csv,
// fuel.csv, mastertasks.csv. The header row holds the names of the table's
// stored fields, in the table's order.
namespace CsvTables {

struct File {
    const TableDef* table;
    QString fileName;
};
// The five, vehicles first.
const QList<File>& files();
QString fileNameOf(const TableDef& table);
QStringList headerOf(const TableDef& table);
// The headers a file must have: the required fields, the vehicle key in the
// vehicles file and the vehicle link in the others.
QStringList requiredHeaders(const TableDef& table);

// The table's rows as a file: the whole table, in key order (fuel entries in
// the order they were entered); with `limit` at or above 0, only the first rows.
QByteArray exportTable(Database& db, const TableDef& table, const CsvLocale& locale,
                       int limit = -1);

struct ExportCounts {
    QList<int> rows; // per file, in the order of files()
};
// Writes the five files into `directory` (each replaced as a whole, never
// half written), from one consistent reading of the store. Throws an
// OdologError naming the file that could not be written.
ExportCounts exportTo(Database& db, const QString& directory, const CsvLocale& locale);

} // namespace CsvTables

// One reason a row (or a file) cannot be imported.
struct CsvProblem {
    QString fileName;
    int line = 0; // 0: the file as a whole
    QString reason;
    // "fuel.csv, line 12: ..." or "fuel.csv: ..."
    QString text() const;
};

// An import: reads the files, checks every row, and, when nothing is wrong,
// writes all of them in one transaction; when anything is wrong it writes
// nothing.
//
// Checked: the header (every name a stored field of the table, each once, the
// required ones there), each row's column count, every value for its field's
// type under the chosen locale, empty required values, the keys (AutoID,
// Taskid, RepairID whole numbers, each once; master task names each once,
// with case counting), and that every task, repair and fuel entry names an
// AutoID of the vehicles file.
//
// Into a data directory whose vehicle, task, repair and fuel tables are all
// empty, the rows keep their keys. Into one that holds rows, the imported
// rows are added to them: every vehicle gets a new AutoID, and its tasks,
// repairs and fuel entries follow it; the tasks and repairs get new Taskid
// and RepairID too. A master task name that the list holds already is not
// added again (the list holds each name once).
class CsvImport {
public:
    explicit CsvImport(const CsvLocale& locale);

    const CsvLocale& locale() const { return m_locale; }

    // Reads the five files of `directory` that are there, then checks the
    // links between them.
    void readDirectory(const QString& directory);
    // The field separator of a file: the one of comma and semicolon that its
    // first line holds more of; the locale's when it holds neither.
    static char separatorOf(QByteArrayView contents, const CsvLocale& locale);
    // Reads one table's file from its bytes; `checkLinks` must follow once all are read.
    void readTable(const TableDef& table, const QString& fileName, QByteArrayView contents);
    void checkLinks();

    bool isOk() const { return m_problems.isEmpty(); }
    const QList<CsvProblem>& problems() const { return m_problems; }

    struct Table {
        const TableDef* def = nullptr;
        QString fileName;
        bool present = false;
        QList<FieldDef> fields; // the stored fields, each row holds one value per field
        QStringList header;     // as the file names them
        int rowCount() const { return int(lines.size()); }
        std::vector<int> lines; // the line each row starts on
        // one cell per stored field per row
        struct Cell {
            enum class Kind : unsigned char { Null, Number, Integer, Text } kind = Kind::Null;
            double number = 0;
            qint64 integer = 0;
            int text = -1; // index into texts
        };
        std::vector<Cell> cells;
        QList<QByteArray> texts;
        // rows with a problem, for the preview
        QHash<int, QString> badRows;
    };
    const Table& table(const TableDef& def) const;
    // The value of row `row` in the stored field `fieldIndex`, as the
    // program holds it: a double, a whole number, a text or nothing.
    QVariant value(const TableDef& def, int row, int fieldIndex) const;

    struct Result {
        bool keysKept = false;
        QList<int> rows;          // per file, in the order of CsvTables::files()
        int masterNamesKnown = 0; // master task names the list held already
    };
    // True when the vehicle, task, repair and fuel tables are all empty: an
    // import keeps the keys of the files.
    static bool keepsKeys(Database& db);

    // Writes the rows in one transaction. Throws an OdologError (and writes
    // nothing) when there are problems or the store refuses a row.
    Result apply(Database& db) const;

private:
    Table& tableFor(const TableDef& def);
    void problem(Table& t, int line, const QString& reason, int row = -1);

    CsvLocale m_locale;
    QList<Table> m_tables; // in the order of CsvTables::files()
    QList<CsvProblem> m_problems;
};
