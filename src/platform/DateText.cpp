#include "platform/DateText.h"

#include "platform/Clock.h"
#include "platform/NumberText.h"
#include "platform/OdologError.h"

#include <array>
#include <charconv>
#include <QDate>
#include <QTime>
#include <QVarLengthArray>
#include <vector>

namespace DateText {

Order orderOf(const QString& shortDateFormat) {
    const qsizetype d = shortDateFormat.indexOf(u'd', 0, Qt::CaseInsensitive);
    const qsizetype m = shortDateFormat.indexOf(u'M', 0, Qt::CaseInsensitive);
    const qsizetype y = shortDateFormat.indexOf(u'y', 0, Qt::CaseInsensitive);
    if (y >= 0 && (y < m || m < 0) && (y < d || d < 0))
        return Order::YearMonthDay;
    if (d >= 0 && m >= 0 && d < m)
        return Order::DayMonthYear;
    return Order::MonthDayYear;
}

namespace {

// One piece of a date format: a run of d, M or y letters, or text as it stands.
struct Token {
    enum class Kind { Text, Day, Month, Year };
    Kind kind = Kind::Text;
    qsizetype length = 0;
    QString text;
};

struct Compiled {
    bool used = false;
    QString pattern;
    std::vector<Token> tokens;
};

qsizetype runLength(const QString& s, qsizetype at) {
    qsizetype n = 1;
    while (at + n < s.size() && s.at(at + n) == s.at(at))
        ++n;
    return n;
}

// Text in single quotes as it stands (an unclosed quote runs to the end), then
// runs of one letter: d, M and y in either case are the date's parts.
Compiled compile(const QString& pattern) {
    Compiled c;
    c.used = true;
    c.pattern = pattern;
    for (qsizetype i = 0; i < pattern.size();) {
        const QChar ch = pattern.at(i);
        if (ch == u'\'') {
            const qsizetype end = pattern.indexOf(u'\'', i + 1);
            const qsizetype stop = end < 0 ? pattern.size() : end;
            c.tokens.push_back({Token::Kind::Text, 0, pattern.mid(i + 1, stop - i - 1)});
            i = stop + 1;
            continue;
        }
        const qsizetype n = runLength(pattern, i);
        Token t{Token::Kind::Text, n, {}};
        if (ch == u'd' || ch == u'D')
            t.kind = Token::Kind::Day;
        else if (ch == u'M' || ch == u'm')
            t.kind = Token::Kind::Month;
        else if (ch == u'y' || ch == u'Y')
            t.kind = Token::Kind::Year;
        else
            t.text = pattern.mid(i, n);
        c.tokens.push_back(std::move(t));
        i += n;
    }
    return c;
}

// Date formats are few (the short date format, a mask or two): the last ones
// read are kept, so that a format is read once and not for every date.
const Compiled& compiled(const QString& pattern) {
    thread_local std::array<Compiled, 4> cache;
    thread_local size_t next = 0;
    for (const Compiled& c : cache) {
        if (c.used && c.pattern == pattern)
            return c;
    }
    Compiled& slot = cache[next];
    next = (next + 1) % cache.size();
    slot = compile(pattern);
    return slot;
}

using Text = QVarLengthArray<char16_t, 48>;

void put(Text& out, const QString& s) {
    out.append(reinterpret_cast<const char16_t*>(s.constData()), s.size());
}

// A number padded with zeros on the left to `width` characters (a minus sign
// counting as one).
void putNumber(Text& out, int value, int width) {
    char digits[16];
    const auto r = std::to_chars(digits, digits + sizeof digits, value);
    for (qsizetype i = r.ptr - digits; i < width; ++i)
        out.append(u'0');
    for (const char* p = digits; p < r.ptr; ++p)
        out.append(char16_t(*p));
}

} // namespace

QString format(double dayNumber, const QString& pattern, const LocaleSettings& loc) {
    QString out;
    formatInto(out, dayNumber, pattern, loc);
    return out;
}

void formatInto(QString& result, double dayNumber, const QString& pattern,
                const LocaleSettings& loc) {
    // a day number beyond any calendar is no date: its parts are 0, its names empty
    const QDate date = Clock::toDate(dayNumber);
    int year = 0, month = 0, day = 0;
    date.getDate(&year, &month, &day);
    const int weekday = date.dayOfWeek() % 7; // Sunday first
    Text out;
    for (const Token& t : compiled(pattern).tokens) {
        switch (t.kind) {
        case Token::Kind::Text:
            put(out, t.text);
            break;
        case Token::Kind::Day:
            if (t.length <= 2)
                putNumber(out, day, int(t.length));
            else
                put(out, (t.length == 3 ? loc.shortDayNames : loc.longDayNames).value(weekday));
            break;
        case Token::Kind::Month:
            if (t.length <= 2)
                putNumber(out, month, int(t.length));
            else
                put(out,
                    (t.length == 3 ? loc.shortMonthNames : loc.longMonthNames).value(month - 1));
            break;
        case Token::Kind::Year:
            if (t.length <= 2)
                putNumber(out, year % 100, 2);
            else
                putNumber(out, year, 4);
            break;
        }
    }
    NumberText::assign(result, out.constData(), out.size());
}

QString formatTime(double dayNumber, const QString& pattern) {
    return Clock::toDateTime(dayNumber).time().toString(pattern);
}

QString dateToText(double dayNumber, const LocaleSettings& loc) {
    return format(dayNumber, loc.shortDateFormat, loc);
}

QString timeToText(double dayNumber, const LocaleSettings& loc) {
    return formatTime(dayNumber, loc.longTimeFormat);
}

QString dateTimeToText(double dayNumber, const LocaleSettings& loc) {
    return dateToText(dayNumber, loc) + u' ' + timeToText(dayNumber, loc);
}

QString invalidDateMessage(const QString& text) {
    return QStringLiteral("'%1' is not a valid date").arg(text);
}

namespace {

bool isSeparator(QChar c, const LocaleSettings& loc) {
    return c == loc.dateSeparator || c == u'/' || c == u'.' || c == u'-' || c == u' ';
}

// Splits "12/25/98" (or "25 Dec 1998") into its groups of digits or letters;
// empty on anything else.
QList<QString> dateGroups(const QString& text, const LocaleSettings& loc) {
    QList<QString> groups;
    QString current;
    auto kindOf = [](QChar c) {
        return c.isDigit() && c.unicode() < 128 ? 1 : c.isLetter() ? 2 : 0;
    };
    for (QChar c : text.trimmed()) {
        const int kind = kindOf(c);
        if (kind != 0 && (current.isEmpty() || kindOf(current.back()) == kind)) {
            current += c;
        } else if (kind != 0) {
            groups << current; // digits followed by letters without a separator
            current = c;
        } else if (isSeparator(c, loc) && !current.isEmpty()) {
            groups << current;
            current.clear();
        } else {
            return {};
        }
    }
    if (current.isEmpty())
        return {};
    groups << current;
    return groups;
}

// A month written as a name, short or long, in the locale's language; a long
// name in the form of a date or the stand-alone form of a title.
int monthFromName(const QString& name, const LocaleSettings& loc) {
    for (int m = 0; m < 12; ++m) {
        for (const QStringList* names :
             {&loc.shortMonthNames, &loc.longMonthNames, &loc.standaloneMonthNames}) {
            if (name.compare(names->value(m), Qt::CaseInsensitive) == 0)
                return m + 1;
        }
    }
    return 0;
}

} // namespace

std::optional<double> tryRead(const QString& text, const LocaleSettings& loc) {
    QList<QString> groups = dateGroups(text, loc);
    if (groups.isEmpty() || groups.size() > 3)
        return std::nullopt;
    for (QString& g : groups) {
        if (g.at(0).isLetter()) {
            const int month = monthFromName(g, loc);
            if (month == 0 || groups.size() == 1)
                return std::nullopt;
            g = QString::number(month);
        } else if (g.size() > 4) {
            return std::nullopt;
        }
    }
    const QDate today = Clock::toDate(Clock::today());
    int day = 0;
    int month = today.month();
    int year = today.year();
    QString yearText;
    const Order order = orderOf(loc.shortDateFormat);
    if (groups.size() == 1) {
        day = groups[0].toInt();
    } else if (groups.size() == 2) {
        const bool dayFirst = order == Order::DayMonthYear;
        day = groups[dayFirst ? 0 : 1].toInt();
        month = groups[dayFirst ? 1 : 0].toInt();
        if (order == Order::YearMonthDay) {
            month = groups[0].toInt();
            day = groups[1].toInt();
        }
    } else {
        switch (order) {
        case Order::MonthDayYear:
            month = groups[0].toInt();
            day = groups[1].toInt();
            yearText = groups[2];
            break;
        case Order::DayMonthYear:
            day = groups[0].toInt();
            month = groups[1].toInt();
            yearText = groups[2];
            break;
        case Order::YearMonthDay:
            yearText = groups[0];
            month = groups[1].toInt();
            day = groups[2].toInt();
            break;
        }
        year = yearText.toInt();
        if (yearText.size() <= 2)
            year += today.year() / 100 * 100;
    }
    if (year < 1 || year > 9999 || !QDate::isValid(year, month, day))
        return std::nullopt;
    return Clock::fromDate(QDate(year, month, day));
}

double read(const QString& text, const LocaleSettings& loc) {
    if (const auto value = tryRead(text, loc))
        return *value;
    throw ConvertError(invalidDateMessage(text));
}

} // namespace DateText
