#include "reports/engine/FastDates.h"

#include "platform/Clock.h"
#include "platform/DateText.h"
#include "reports/engine/FastNumbers.h"

#include <array>
#include <cmath>
#include <QDate>
#include <QVarLengthArray>
#include <vector>

namespace FastDates {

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

// Read as DateText::format reads it: quoted text, then runs of one letter.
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

// Date formats are few (the short date format, a mask or two): the last ones are kept.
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

using Text = QVarLengthArray<QChar, 32>;

void append(Text& out, const QString& s) {
    out.append(s.constData(), s.size());
}

// A number of at most four digits, zero-padded to `width`.
void appendNumber(Text& out, int value, int width) {
    char16_t digits[4];
    int n = 0;
    do {
        digits[n++] = char16_t(u'0' + value % 10);
        value /= 10;
    } while (value > 0 && n < 4);
    for (int i = n; i < width; ++i)
        out.append(u'0');
    while (n > 0)
        out.append(QChar(digits[--n]));
}

} // namespace

QString format(double dayNumber, const QString& pattern, const LocaleSettings& loc) {
    QString out;
    formatInto(out, dayNumber, pattern, loc);
    return out;
}

void formatInto(QString& result, double dayNumber, const QString& pattern,
                const LocaleSettings& loc) {
    // far-off or broken day numbers (negative years, invalid dates) go the long way
    if (!std::isfinite(dayNumber) || std::fabs(dayNumber) > 2.9e6) {
        result = DateText::format(dayNumber, pattern, loc);
        return;
    }
    const QDate date = Clock::toDate(dayNumber);
    int year = 0, month = 0, day = 0;
    date.getDate(&year, &month, &day);
    if (!date.isValid() || year < 1 || year > 9999) {
        result = DateText::format(dayNumber, pattern, loc);
        return;
    }
    const int weekday = date.dayOfWeek() % 7; // Sunday first
    Text out;
    for (const Token& t : compiled(pattern).tokens) {
        switch (t.kind) {
        case Token::Kind::Text:
            append(out, t.text);
            break;
        case Token::Kind::Day:
            if (t.length <= 2)
                appendNumber(out, day, int(t.length));
            else
                append(out, (t.length == 3 ? loc.shortDayNames : loc.longDayNames).value(weekday));
            break;
        case Token::Kind::Month:
            if (t.length <= 2)
                appendNumber(out, month, int(t.length));
            else
                append(out,
                       (t.length == 3 ? loc.shortMonthNames : loc.longMonthNames).value(month - 1));
            break;
        case Token::Kind::Year:
            if (t.length <= 2)
                appendNumber(out, year % 100, 2);
            else
                appendNumber(out, year, 4);
            break;
        }
    }
    FastNumbers::assign(result, reinterpret_cast<const char16_t*>(out.constData()), out.size());
}

QString dateToText(double dayNumber, const LocaleSettings& loc) {
    return format(dayNumber, loc.shortDateFormat, loc);
}

} // namespace FastDates
