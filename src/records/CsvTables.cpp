#include "records/CsvTables.h"

#include "platform/DateText.h"
#include "platform/Locale.h"
#include "platform/OdologError.h"
#include "storage/Database.h"
#include "storage/Schema.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QSet>
#include <QVariant>
#include <sqlite3.h>

namespace {

// Day numbers count from here.
const QDate Epoch(1899, 12, 30);
const qint64 FirstDay = Epoch.daysTo(QDate(1, 1, 1));
const qint64 LastDay = Epoch.daysTo(QDate(9999, 12, 31));
// The largest whole number a double holds exactly.
constexpr double MaxWhole = 9007199254740992.0;

QString utf8Text(QByteArrayView text) {
    return QString::fromUtf8(text);
}

QByteArrayView trimmed(QByteArrayView text) {
    while (!text.isEmpty() && (text.front() == ' ' || text.front() == '\t'))
        text = text.sliced(1);
    while (!text.isEmpty() && (text.back() == ' ' || text.back() == '\t'))
        text.chop(1);
    return text;
}

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// Digits only, 1 to `maxDigits` of them.
std::optional<int> readGroup(QByteArrayView text, int minDigits, int maxDigits) {
    if (text.size() < minDigits || text.size() > maxDigits)
        return std::nullopt;
    int value = 0;
    for (const char c : text) {
        if (!isDigit(c))
            return std::nullopt;
        value = value * 10 + (c - '0');
    }
    return value;
}

void appendPadded(QByteArray& out, int value, int width) {
    char digits[8];
    int n = 0;
    do {
        digits[n++] = char('0' + value % 10);
        value /= 10;
    } while (value > 0 && n < 8);
    for (int i = n; i < width; ++i)
        out.append('0');
    while (n > 0)
        out.append(digits[--n]);
}

bool isWhole(double v) {
    return std::isfinite(v) && v == std::trunc(v);
}

QString quotedText(QByteArrayView text) {
    QString s = QString::fromUtf8(text.first(std::min<qsizetype>(text.size(), 40)));
    if (text.size() > 40)
        s += u'\x2026';
    return u'\'' + s + u'\'';
}

// Which of the stored fields is the key the other files name.
bool isVehicleKey(const TableDef& table, const FieldDef& field) {
    return &table == &Schema::autoTable() && field.type == FieldType::AutoInc;
}

// The field of a task, repair or fuel entry that names its vehicle.
bool isVehicleLink(const TableDef& table, const FieldDef& field) {
    return &table != &Schema::autoTable() && !table.indexField.isEmpty() &&
           field.name.compare(table.indexField, Qt::CaseInsensitive) == 0;
}

QString orderBy(const TableDef& table) {
    return table.orderField.isEmpty() ? QStringLiteral("rowid") : u'"' + table.orderField + u'"';
}

class Stmt {
public:
    Stmt(Database& db, const QString& sql)
        : m_db(db) {
        const QByteArray utf8 = sql.toUtf8();
        if (sqlite3_prepare_v2(db.handle(), utf8.constData(), int(utf8.size()), &m_stmt, nullptr) !=
            SQLITE_OK)
            db.fail(sqlite3_extended_errcode(db.handle()));
    }
    ~Stmt() { sqlite3_finalize(m_stmt); }
    Stmt(const Stmt&) = delete;
    Stmt& operator=(const Stmt&) = delete;
    sqlite3_stmt* get() const { return m_stmt; }
    bool step() {
        const int rc = sqlite3_step(m_stmt);
        if (rc == SQLITE_ROW)
            return true;
        if (rc == SQLITE_DONE)
            return false;
        const int code = sqlite3_extended_errcode(m_db.handle());
        sqlite3_reset(m_stmt);
        m_db.fail(code);
    }

private:
    Database& m_db;
    sqlite3_stmt* m_stmt = nullptr;
};

} // namespace

// ---------------------------------------------------------------- the locale

QString CsvLocale::patternOf(DateFormat format) {
    switch (format) {
    case DateFormat::YearMonthDay:
        return QStringLiteral("yyyy-MM-dd");
    case DateFormat::MonthDayYear:
        return QStringLiteral("MM/dd/yyyy");
    case DateFormat::DayMonthYear:
        return QStringLiteral("dd/MM/yyyy");
    case DateFormat::DayMonthYearDot:
        return QStringLiteral("dd.MM.yyyy");
    }
    return QStringLiteral("yyyy-MM-dd");
}

QString CsvLocale::datePattern() const {
    return patternOf(dateFormat);
}

QList<CsvLocale::DateFormat> CsvLocale::dateFormats() {
    return {DateFormat::YearMonthDay, DateFormat::MonthDayYear, DateFormat::DayMonthYear,
            DateFormat::DayMonthYearDot};
}

CsvLocale CsvLocale::suggestedFor(const LocaleSettings& settings) {
    CsvLocale locale;
    locale.decimalSeparator = settings.decimalSeparator == u',' ? ',' : '.';
    switch (DateText::orderOf(settings.shortDateFormat)) {
    case DateText::Order::MonthDayYear:
        locale.dateFormat = DateFormat::MonthDayYear;
        break;
    case DateText::Order::DayMonthYear:
        locale.dateFormat =
            settings.dateSeparator == u'.' ? DateFormat::DayMonthYearDot : DateFormat::DayMonthYear;
        break;
    case DateText::Order::YearMonthDay:
        locale.dateFormat = DateFormat::YearMonthDay;
        break;
    }
    return locale;
}

// ---------------------------------------------------------------- value texts

namespace CsvText {

QByteArray number(double value, char decimalSeparator) {
    QByteArray out;
    appendNumber(out, value, decimalSeparator);
    return out;
}

void appendNumber(QByteArray& out, double value, char decimalSeparator) {
    if (std::isnan(value))
        return;
    if (std::isinf(value)) {
        out.append(value < 0 ? "-inf" : "inf");
        return;
    }
    // the shortest digits that read back as the same double
    char sci[40];
    const auto res = std::to_chars(sci, sci + sizeof sci, value, std::chars_format::scientific);
    const char* p = sci;
    const char* end = res.ptr;
    if (*p == '-') {
        out.append('-');
        ++p;
    }
    char digits[20];
    int count = 0;
    for (; p < end && *p != 'e'; ++p) {
        if (isDigit(*p))
            digits[count++] = *p;
    }
    int exponent = 0; // p at 'e'
    {
        const auto exp = std::from_chars(p + 1 + (p[1] == '+'), end, exponent);
        Q_ASSERT(exp.ec == std::errc());
        Q_UNUSED(exp);
    }
    if (count == 1 && digits[0] == '0') {
        out.append('0');
        return;
    }
    // value = d.ddd x 10^exponent
    if (exponent >= -6 && exponent < 21) {
        if (exponent < 0) {
            out.append('0');
            out.append(decimalSeparator);
            for (int i = -1; i > exponent; --i)
                out.append('0');
            out.append(digits, count);
        } else {
            const int whole = exponent + 1;
            for (int i = 0; i < whole; ++i)
                out.append(i < count ? digits[i] : '0');
            if (count > whole) {
                out.append(decimalSeparator);
                out.append(digits + whole, count - whole);
            }
        }
        return;
    }
    out.append(digits[0]);
    if (count > 1) {
        out.append(decimalSeparator);
        out.append(digits + 1, count - 1);
    }
    out.append('e');
    char exp[8];
    const auto written = std::to_chars(exp, exp + sizeof exp, exponent);
    out.append(exp, written.ptr - exp);
}

std::optional<double> readNumber(QByteArrayView text, char decimalSeparator) {
    text = trimmed(text);
    if (text.isEmpty())
        return std::nullopt;
    char buffer[64];
    if (text.size() >= qsizetype(sizeof buffer))
        return std::nullopt;
    qsizetype i = 0;
    int n = 0;
    if (text[i] == '-' || text[i] == '+') {
        if (text[i] == '-')
            buffer[n++] = '-';
        ++i;
    }
    const QByteArrayView rest = text.sliced(i);
    if (rest.compare("inf", Qt::CaseInsensitive) == 0) {
        const double inf = std::numeric_limits<double>::infinity();
        return n ? -inf : inf;
    }
    int mantissaDigits = 0;
    bool point = false;
    for (; i < text.size(); ++i) {
        const char c = text[i];
        if (isDigit(c)) {
            buffer[n++] = c;
            ++mantissaDigits;
        } else if (c == decimalSeparator && !point) {
            buffer[n++] = '.';
            point = true;
        } else {
            break;
        }
    }
    if (mantissaDigits == 0)
        return std::nullopt;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        buffer[n++] = 'e';
        ++i;
        if (i < text.size() && (text[i] == '-' || text[i] == '+'))
            buffer[n++] = text[i++];
        int expDigits = 0;
        for (; i < text.size() && isDigit(text[i]); ++i, ++expDigits)
            buffer[n++] = text[i];
        if (expDigits == 0)
            return std::nullopt;
    }
    if (i != text.size())
        return std::nullopt;
    double value = 0;
    const auto res = std::from_chars(buffer, buffer + n, value);
    if (res.ec != std::errc() || res.ptr != buffer + n)
        return std::nullopt;
    return value;
}

QByteArray date(double dayNumber, const CsvLocale& locale) {
    QByteArray out;
    appendDate(out, dayNumber, locale);
    return out;
}

void appendDate(QByteArray& out, double dayNumber, const CsvLocale& locale) {
    if (!isWhole(dayNumber) || dayNumber < double(FirstDay) || dayNumber > double(LastDay)) {
        appendNumber(out, dayNumber, locale.decimalSeparator);
        return;
    }
    const QDate d = Epoch.addDays(qint64(dayNumber));
    switch (locale.dateFormat) {
    case CsvLocale::DateFormat::YearMonthDay:
        appendPadded(out, d.year(), 4);
        out.append('-');
        appendPadded(out, d.month(), 2);
        out.append('-');
        appendPadded(out, d.day(), 2);
        break;
    case CsvLocale::DateFormat::MonthDayYear:
        appendPadded(out, d.month(), 2);
        out.append('/');
        appendPadded(out, d.day(), 2);
        out.append('/');
        appendPadded(out, d.year(), 4);
        break;
    case CsvLocale::DateFormat::DayMonthYear:
    case CsvLocale::DateFormat::DayMonthYearDot:
        appendPadded(out, d.day(), 2);
        out.append(locale.dateFormat == CsvLocale::DateFormat::DayMonthYear ? '/' : '.');
        appendPadded(out, d.month(), 2);
        out.append(locale.dateFormat == CsvLocale::DateFormat::DayMonthYear ? '/' : '.');
        appendPadded(out, d.year(), 4);
        break;
    }
}

std::optional<double> readDate(QByteArrayView text, const CsvLocale& locale) {
    text = trimmed(text);
    char separator = '-';
    switch (locale.dateFormat) {
    case CsvLocale::DateFormat::YearMonthDay:
        separator = '-';
        break;
    case CsvLocale::DateFormat::MonthDayYear:
    case CsvLocale::DateFormat::DayMonthYear:
        separator = '/';
        break;
    case CsvLocale::DateFormat::DayMonthYearDot:
        separator = '.';
        break;
    }
    const qsizetype first = text.indexOf(separator);
    const qsizetype second = first < 0 ? -1 : text.indexOf(separator, first + 1);
    if (first > 0 && second > first && text.indexOf(separator, second + 1) < 0) {
        const QByteArrayView a = text.first(first);
        const QByteArrayView b = text.sliced(first + 1, second - first - 1);
        const QByteArrayView c = text.sliced(second + 1);
        std::optional<int> year, month, day;
        switch (locale.dateFormat) {
        case CsvLocale::DateFormat::YearMonthDay:
            year = readGroup(a, 4, 4);
            month = readGroup(b, 1, 2);
            day = readGroup(c, 1, 2);
            break;
        case CsvLocale::DateFormat::MonthDayYear:
            month = readGroup(a, 1, 2);
            day = readGroup(b, 1, 2);
            year = readGroup(c, 4, 4);
            break;
        case CsvLocale::DateFormat::DayMonthYear:
        case CsvLocale::DateFormat::DayMonthYearDot:
            day = readGroup(a, 1, 2);
            month = readGroup(b, 1, 2);
            year = readGroup(c, 4, 4);
            break;
        }
        if (year && month && day && *year >= 1) {
            const QDate d(*year, *month, *day);
            if (d.isValid())
                return double(Epoch.daysTo(d));
        }
        return std::nullopt;
    }
    // a day number: only what a date cannot say (a time of day, a year outside 1 to 9999)
    if (const auto n = readNumber(text, locale.decimalSeparator);
        n && (!isWhole(*n) || *n < double(FirstDay) || *n > double(LastDay)))
        return n;
    return std::nullopt;
}

} // namespace CsvText

// ---------------------------------------------------------------- export

namespace CsvTables {

const QList<File>& files() {
    static const QList<File> list{
        {&Schema::autoTable(), QStringLiteral("vehicles.csv")},
        {&Schema::taskTable(), QStringLiteral("tasks.csv")},
        {&Schema::repairTable(), QStringLiteral("repairs.csv")},
        {&Schema::mpgTable(), QStringLiteral("fuel.csv")},
        {&Schema::masterTaskTable(), QStringLiteral("mastertasks.csv")},
    };
    return list;
}

QString fileNameOf(const TableDef& table) {
    for (const File& f : files()) {
        if (f.table == &table)
            return f.fileName;
    }
    return {};
}

QStringList headerOf(const TableDef& table) {
    QStringList names;
    for (const FieldDef& f : table.storedFields())
        names << f.name;
    return names;
}

QStringList requiredHeaders(const TableDef& table) {
    QStringList names;
    for (const FieldDef& f : table.storedFields()) {
        if (f.required || isVehicleKey(table, f) || isVehicleLink(table, f))
            names << f.name;
    }
    return names;
}

QByteArray exportTable(Database& db, const TableDef& table, const CsvLocale& locale, int limit) {
    const QList<FieldDef> fields = table.storedFields();
    QStringList columns;
    for (const FieldDef& f : fields)
        columns << u'"' + f.name + u'"';
    Stmt select(db, QStringLiteral("SELECT %1 FROM \"%2\" ORDER BY %3 LIMIT %4")
                        .arg(columns.join(u','), table.name, orderBy(table))
                        .arg(limit));
    CsvWriter out(locale.fieldSeparator());
    for (const FieldDef& f : fields)
        out.field(f.name.toUtf8());
    out.endRecord();
    sqlite3_stmt* st = select.get();
    const int n = int(fields.size());
    while (select.step()) {
        for (int i = 0; i < n; ++i) {
            const int type = sqlite3_column_type(st, i);
            if (type == SQLITE_NULL) {
                out.emptyField();
                continue;
            }
            const FieldType fieldType = fields[i].type;
            if (type == SQLITE_TEXT || type == SQLITE_BLOB) {
                // text, or text a number column kept because it was no number
                const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(st, i));
                const int bytes = sqlite3_column_bytes(st, i);
                out.field(QByteArrayView(text, bytes), bytes == 0);
                continue;
            }
            switch (fieldType) {
            case FieldType::Date:
                CsvText::appendDate(out.plainField(), sqlite3_column_double(st, i), locale);
                break;
            case FieldType::AutoInc:
            case FieldType::Integer:
            case FieldType::Logical:
                if (type == SQLITE_INTEGER) {
                    char digits[24];
                    const auto end =
                        std::to_chars(digits, digits + sizeof digits, sqlite3_column_int64(st, i));
                    out.plainField().append(digits, end.ptr - digits);
                    break;
                }
                CsvText::appendNumber(out.plainField(), sqlite3_column_double(st, i),
                                      locale.decimalSeparator);
                break;
            case FieldType::Number:
            case FieldType::Money:
            case FieldType::Text:
            case FieldType::Memo:
                CsvText::appendNumber(out.plainField(), sqlite3_column_double(st, i),
                                      locale.decimalSeparator);
                break;
            }
        }
        out.endRecord();
    }
    return std::move(out.data());
}

ExportCounts exportTo(Database& db, const QString& directory, const CsvLocale& locale) {
    QList<QByteArray> contents;
    ExportCounts counts;
    {
        // one reading of all five tables
        Transaction reading(db);
        for (const File& f : files()) {
            contents << exportTable(db, *f.table, locale);
            Stmt count(db, QStringLiteral("SELECT count(*) FROM \"%1\"").arg(f.table->name));
            count.step();
            counts.rows << sqlite3_column_int(count.get(), 0);
        }
        reading.commit();
    }
    const QDir dir(directory);
    for (qsizetype i = 0; i < files().size(); ++i) {
        const QString path = dir.filePath(files().at(i).fileName);
        QSaveFile file(path);
        // written with a byte order mark, so that spreadsheets take the file as UTF-8
        if (!file.open(QIODevice::WriteOnly) || file.write("\xEF\xBB\xBF", 3) != 3 ||
            file.write(contents.at(i)) != contents.at(i).size() || !file.commit())
            throw OdologError(
                QStringLiteral("Cannot write the file '%1': %2").arg(path, file.errorString()));
    }
    return counts;
}

} // namespace CsvTables

// ---------------------------------------------------------------- import

QString CsvProblem::text() const {
    if (line <= 0)
        return QStringLiteral("%1: %2").arg(fileName, reason);
    return QStringLiteral("%1, line %2: %3").arg(fileName).arg(line).arg(reason);
}

CsvImport::CsvImport(const CsvLocale& locale)
    : m_locale(locale) {
    for (const CsvTables::File& f : CsvTables::files()) {
        Table t;
        t.def = f.table;
        t.fileName = f.fileName;
        t.fields = f.table->storedFields();
        m_tables << t;
    }
}

CsvImport::Table& CsvImport::tableFor(const TableDef& def) {
    for (Table& t : m_tables) {
        if (t.def == &def)
            return t;
    }
    Q_ASSERT_X(false, "CsvImport", "not one of the five tables");
    return m_tables.first();
}

const CsvImport::Table& CsvImport::table(const TableDef& def) const {
    return const_cast<CsvImport*>(this)->tableFor(def);
}

void CsvImport::problem(Table& t, int line, const QString& reason, int row) {
    m_problems << CsvProblem{t.fileName, line, reason};
    if (row >= 0) {
        QString& text = t.badRows[row];
        text = text.isEmpty() ? reason : text + QStringLiteral("; ") + reason;
    }
}

void CsvImport::readDirectory(const QString& directory) {
    const QDir dir(directory);
    for (const CsvTables::File& f : CsvTables::files()) {
        QFile file(dir.filePath(f.fileName));
        if (!file.exists())
            continue;
        if (!file.open(QIODevice::ReadOnly)) {
            Table& t = tableFor(*f.table);
            t.present = true;
            problem(t, 0, QStringLiteral("cannot be read: %1").arg(file.errorString()));
            continue;
        }
        const QByteArray contents = file.readAll();
        readTable(*f.table, f.fileName, contents);
    }
    checkLinks();
}

char CsvImport::separatorOf(QByteArrayView contents, const CsvLocale& locale) {
    int commas = 0, semicolons = 0;
    for (const char c : contents) {
        if (c == '\n' || c == '\r')
            break;
        commas += c == ',';
        semicolons += c == ';';
    }
    if (commas == semicolons)
        return locale.fieldSeparator();
    return semicolons > commas ? ';' : ',';
}

void CsvImport::readTable(const TableDef& def, const QString& fileName, QByteArrayView contents) {
    Table& t = tableFor(def);
    t.fileName = fileName;
    t.present = true;
    t.header.clear();
    t.lines.clear();
    t.cells.clear();
    t.texts.clear();
    t.badRows.clear();

    CsvReader reader(contents, separatorOf(contents, m_locale));
    if (!reader.next()) {
        problem(t, 0, QStringLiteral("the file is empty: it has no header row"));
        return;
    }
    // the header: which stored field each column fills
    const int headerLine = reader.line();
    const int columns = reader.fieldCount();
    std::vector<int> target(size_t(columns), -1);
    QList<int> seen(t.fields.size(), 0);
    bool headerOk = reader.error().isEmpty();
    if (!headerOk)
        problem(t, headerLine, reader.error());
    for (int c = 0; c < columns; ++c) {
        const QString name = utf8Text(trimmed(reader.field(c)));
        t.header << name;
        int found = -1;
        for (qsizetype i = 0; i < t.fields.size(); ++i) {
            if (t.fields[i].name.compare(name, Qt::CaseInsensitive) == 0)
                found = int(i);
        }
        if (found < 0) {
            problem(t, headerLine,
                    QStringLiteral("unknown column '%1' (the columns are: %2)")
                        .arg(name, CsvTables::headerOf(def).join(QStringLiteral(", "))));
            headerOk = false;
        } else if (seen[found]++) {
            problem(t, headerLine, QStringLiteral("the column '%1' appears twice").arg(name));
            headerOk = false;
        }
        target[size_t(c)] = found;
    }
    for (const QString& required : CsvTables::requiredHeaders(def)) {
        bool there = false;
        for (qsizetype i = 0; i < t.fields.size(); ++i)
            there = there || (seen[i] && t.fields[i].name == required);
        if (!there) {
            problem(t, headerLine,
                    QStringLiteral("the required column '%1' is missing").arg(required));
            headerOk = false;
        }
    }
    if (!headerOk)
        return;

    const int width = int(t.fields.size());
    // keys seen so far, with the line they were on
    QHash<qint64, int> keys;
    QHash<QByteArray, int> names;
    int keyField = -1;
    int nameField = -1;
    for (int i = 0; i < width; ++i) {
        if (t.fields[i].type == FieldType::AutoInc)
            keyField = i;
        if (&def == &Schema::masterTaskTable() && t.fields[i].type == FieldType::Text)
            nameField = i;
    }
    using Cell = Table::Cell;
    QStringList reasons;
    while (reader.next()) {
        const int row = t.rowCount();
        const int line = reader.line();
        t.lines.push_back(line);
        const size_t base = t.cells.size();
        t.cells.resize(base + size_t(width));
        reasons.clear();
        if (!reader.error().isEmpty()) {
            problem(t, line, reader.error(), row);
            continue;
        }
        if (reader.fieldCount() != columns) {
            problem(t, line,
                    QStringLiteral("%1 fields where the header has %2")
                        .arg(reader.fieldCount())
                        .arg(columns),
                    row);
            continue;
        }
        for (int c = 0; c < columns; ++c) {
            const int f = target[size_t(c)];
            const FieldDef& field = t.fields[f];
            Cell& cell = t.cells[base + size_t(f)];
            const QByteArrayView text = reader.field(c);
            const bool isText = field.type == FieldType::Text || field.type == FieldType::Memo;
            if (text.isEmpty() && !(isText && reader.quoted(c)))
                continue; // nothing there
            if (isText) {
                cell.kind = Cell::Kind::Text;
                cell.text = int(t.texts.size());
                t.texts << text.toByteArray();
                continue;
            }
            if (trimmed(text).isEmpty())
                continue;
            switch (field.type) {
            case FieldType::Number:
            case FieldType::Money:
                if (const auto v = CsvText::readNumber(text, m_locale.decimalSeparator)) {
                    cell.kind = Cell::Kind::Number;
                    cell.number = *v;
                } else {
                    reasons << QStringLiteral("%1: %2 is not a number written with '%3'")
                                   .arg(field.name, quotedText(text))
                                   .arg(QChar::fromLatin1(m_locale.decimalSeparator));
                }
                break;
            case FieldType::Date:
                if (const auto v = CsvText::readDate(text, m_locale)) {
                    cell.kind = Cell::Kind::Number;
                    cell.number = *v;
                } else {
                    reasons << QStringLiteral("%1: %2 is not a date written as %3")
                                   .arg(field.name, quotedText(text), m_locale.datePattern());
                }
                break;
            case FieldType::AutoInc:
            case FieldType::Integer: {
                const auto v = CsvText::readNumber(text, m_locale.decimalSeparator);
                if (v && isWhole(*v) && std::abs(*v) <= MaxWhole &&
                    (field.type != FieldType::AutoInc || *v >= 1)) {
                    cell.kind = Cell::Kind::Integer;
                    cell.integer = qint64(*v);
                } else {
                    reasons << QStringLiteral("%1: %2 is not a whole number%3")
                                   .arg(field.name, quotedText(text),
                                        field.type == FieldType::AutoInc
                                            ? QStringLiteral(" of 1 or more")
                                            : QString());
                }
                break;
            }
            case FieldType::Logical: {
                const QByteArrayView v = trimmed(text);
                if (v == "1" || v.compare("true", Qt::CaseInsensitive) == 0) {
                    cell.kind = Cell::Kind::Integer;
                    cell.integer = 1;
                } else if (v == "0" || v.compare("false", Qt::CaseInsensitive) == 0) {
                    cell.kind = Cell::Kind::Integer;
                    cell.integer = 0;
                } else {
                    reasons
                        << QStringLiteral("%1: %2 is not 1 or 0").arg(field.name, quotedText(text));
                }
                break;
            }
            case FieldType::Text:
            case FieldType::Memo:
                break;
            }
        }
        for (int f = 0; f < width; ++f) {
            const FieldDef& field = t.fields[f];
            const bool needed =
                field.required || isVehicleKey(def, field) || isVehicleLink(def, field);
            // a bad value is reported as such, not as missing as well; an empty
            // text ("") is as empty as no text
            const Cell& cell = t.cells[base + size_t(f)];
            const bool empty = cell.kind == Cell::Kind::Null ||
                               (cell.kind == Cell::Kind::Text && t.texts.at(cell.text).isEmpty());
            if (needed && empty &&
                !std::any_of(reasons.cbegin(), reasons.cend(),
                             [&](const QString& r) { return r.startsWith(field.name + u':'); }))
                reasons << QStringLiteral("%1 is empty; it is required").arg(field.name);
        }
        if (keyField >= 0) {
            const Cell& key = t.cells[base + size_t(keyField)];
            if (key.kind == Cell::Kind::Integer) {
                const auto it = keys.constFind(key.integer);
                if (it != keys.cend())
                    reasons << QStringLiteral("the %1 %2 appears twice (first on line %3)")
                                   .arg(t.fields[keyField].name)
                                   .arg(key.integer)
                                   .arg(*it);
                else
                    keys.insert(key.integer, line);
            }
        }
        if (nameField >= 0) {
            const Cell& name = t.cells[base + size_t(nameField)];
            if (name.kind == Cell::Kind::Text) {
                const QByteArray& n = t.texts.at(name.text);
                const auto it = names.constFind(n);
                if (it != names.cend())
                    reasons << QStringLiteral("the master task name %1 appears twice (first on "
                                              "line %2)")
                                   .arg(quotedText(n))
                                   .arg(*it);
                else
                    names.insert(n, line);
            }
        }
        if (!reasons.isEmpty())
            problem(t, line, reasons.join(QStringLiteral("; ")), row);
    }
}

void CsvImport::checkLinks() {
    const Table& vehicles = tableFor(Schema::autoTable());
    QSet<qint64> known;
    int keyField = -1;
    for (int i = 0; i < int(vehicles.fields.size()); ++i) {
        if (vehicles.fields[i].type == FieldType::AutoInc)
            keyField = i;
    }
    const size_t vehicleWidth = size_t(vehicles.fields.size());
    for (int r = 0; r < vehicles.rowCount(); ++r) {
        const Table::Cell& c = vehicles.cells[size_t(r) * vehicleWidth + size_t(keyField)];
        if (c.kind == Table::Cell::Kind::Integer)
            known.insert(c.integer);
    }
    const QString vehiclesFile = vehicles.fileName;
    for (Table& t : m_tables) {
        if (t.def == &Schema::autoTable() || t.def->indexField.isEmpty())
            continue;
        int link = -1;
        for (int i = 0; i < int(t.fields.size()); ++i) {
            if (isVehicleLink(*t.def, t.fields[i]))
                link = i;
        }
        const size_t width = size_t(t.fields.size());
        for (int r = 0; r < t.rowCount(); ++r) {
            const Table::Cell& c = t.cells[size_t(r) * width + size_t(link)];
            if (c.kind != Table::Cell::Kind::Number)
                continue;
            if (isWhole(c.number) && std::abs(c.number) <= MaxWhole &&
                known.contains(qint64(c.number)))
                continue;
            problem(
                t, t.lines[size_t(r)],
                QStringLiteral("%1 %2 names a vehicle that is not in %3")
                    .arg(t.fields[link].name,
                         QString::fromLatin1(CsvText::number(c.number, m_locale.decimalSeparator)),
                         vehiclesFile),
                r);
        }
    }
    // in file order, then by line
    QHash<QString, int> order;
    for (qsizetype i = 0; i < m_tables.size(); ++i)
        order.insert(m_tables[i].fileName, int(i));
    std::stable_sort(m_problems.begin(), m_problems.end(),
                     [&](const CsvProblem& a, const CsvProblem& b) {
                         const int fa = order.value(a.fileName), fb = order.value(b.fileName);
                         return fa != fb ? fa < fb : a.line < b.line;
                     });
}

QVariant CsvImport::value(const TableDef& def, int row, int fieldIndex) const {
    const Table& t = table(def);
    const Table::Cell& c = t.cells[size_t(row) * size_t(t.fields.size()) + size_t(fieldIndex)];
    switch (c.kind) {
    case Table::Cell::Kind::Null:
        return {};
    case Table::Cell::Kind::Number:
        return QVariant(c.number);
    case Table::Cell::Kind::Integer:
        return QVariant(c.integer);
    case Table::Cell::Kind::Text:
        return QVariant(QString::fromUtf8(t.texts.at(c.text)));
    }
    return {};
}

bool CsvImport::keepsKeys(Database& db) {
    Stmt any(db, QStringLiteral("SELECT EXISTS (SELECT 1 FROM auto_12) OR EXISTS (SELECT 1 "
                                "FROM task_12) OR EXISTS (SELECT 1 FROM repair_12) OR "
                                "EXISTS (SELECT 1 FROM mpg_12)"));
    any.step();
    return sqlite3_column_int(any.get(), 0) == 0;
}

CsvImport::Result CsvImport::apply(Database& db) const {
    if (!isOk())
        throw OdologError(QStringLiteral("The files hold %1 problem(s); nothing was imported.")
                              .arg(m_problems.size()));
    Transaction transaction(db);
    Result result;
    result.keysKept = keepsKeys(db);
    QHash<qint64, qint64> newKey; // vehicle keys, file to store
    sqlite3* h = db.handle();
    for (const Table& t : m_tables) {
        const bool master = t.def == &Schema::masterTaskTable();
        QStringList columns;
        for (const FieldDef& f : t.fields)
            columns << u'"' + f.name + u'"';
        Stmt insert(db, QStringLiteral("INSERT %1 INTO \"%2\" (%3) VALUES (%4)")
                            .arg(master ? QStringLiteral("OR IGNORE") : QString(), t.def->name,
                                 columns.join(u','),
                                 QStringList(columns.size(), QStringLiteral("?")).join(u',')));
        sqlite3_stmt* st = insert.get();
        const int width = int(t.fields.size());
        int keyField = -1;
        int linkField = -1;
        qint64 nextKey = 1;
        for (int i = 0; i < width; ++i) {
            if (t.fields[i].type == FieldType::AutoInc)
                keyField = i;
            if (isVehicleLink(*t.def, t.fields[i]))
                linkField = i;
        }
        // keys kept: a row without one gets the next after the file's largest
        if (keyField >= 0 && result.keysKept) {
            for (int r = 0; r < t.rowCount(); ++r) {
                const Table::Cell& c = t.cells[size_t(r) * size_t(width) + size_t(keyField)];
                if (c.kind == Table::Cell::Kind::Integer)
                    nextKey = std::max(nextKey, c.integer + 1);
            }
        }
        const bool vehicles = t.def == &Schema::autoTable();
        int written = 0;
        for (int r = 0; r < t.rowCount(); ++r) {
            const Table::Cell* row = &t.cells[size_t(r) * size_t(width)];
            for (int i = 0; i < width; ++i) {
                const Table::Cell& c = row[i];
                int rc = SQLITE_OK;
                if (i == keyField) {
                    if (!result.keysKept)
                        rc = sqlite3_bind_null(st, i + 1);
                    else
                        rc = sqlite3_bind_int64(st, i + 1,
                                                c.kind == Table::Cell::Kind::Integer ? c.integer
                                                                                     : nextKey++);
                } else if (i == linkField && !result.keysKept) {
                    rc = sqlite3_bind_double(st, i + 1, double(newKey.value(qint64(c.number))));
                } else {
                    switch (c.kind) {
                    case Table::Cell::Kind::Null:
                        rc = sqlite3_bind_null(st, i + 1);
                        break;
                    case Table::Cell::Kind::Number:
                        rc = sqlite3_bind_double(st, i + 1, c.number);
                        break;
                    case Table::Cell::Kind::Integer:
                        rc = sqlite3_bind_int64(st, i + 1, c.integer);
                        break;
                    case Table::Cell::Kind::Text: {
                        const QByteArray& text = t.texts.at(c.text);
                        rc = sqlite3_bind_text(st, i + 1, text.constData(), int(text.size()),
                                               SQLITE_STATIC);
                        break;
                    }
                    }
                }
                if (rc != SQLITE_OK)
                    db.fail(sqlite3_extended_errcode(h));
            }
            insert.step();
            sqlite3_reset(st);
            if (sqlite3_changes(h) > 0)
                ++written;
            else if (master)
                ++result.masterNamesKnown;
            if (vehicles && !result.keysKept)
                newKey.insert(row[keyField].integer, sqlite3_last_insert_rowid(h));
        }
        result.rows << written;
    }
    transaction.commit();
    return result;
}
