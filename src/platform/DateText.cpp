#include "platform/DateText.h"

#include "platform/Clock.h"
#include "platform/OdologError.h"

#include <QDate>
#include <QTime>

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

qsizetype runLength(const QString& s, qsizetype at) {
    qsizetype n = 1;
    while (at + n < s.size() && s.at(at + n) == s.at(at))
        ++n;
    return n;
}

QString number(int value, int width) {
    return QString::number(value).rightJustified(width, u'0');
}

QString dayPart(const QDate& date, qsizetype n, const LocaleSettings& loc) {
    const int weekday = date.dayOfWeek() % 7; // Sunday first
    switch (n) {
    case 1:
        return QString::number(date.day());
    case 2:
        return number(date.day(), 2);
    case 3:
        return loc.shortDayNames.value(weekday);
    default:
        return loc.longDayNames.value(weekday);
    }
}

QString monthPart(const QDate& date, qsizetype n, const LocaleSettings& loc) {
    switch (n) {
    case 1:
        return QString::number(date.month());
    case 2:
        return number(date.month(), 2);
    case 3:
        return loc.shortMonthNames.value(date.month() - 1);
    default:
        return loc.longMonthNames.value(date.month() - 1);
    }
}

QString yearPart(const QDate& date, qsizetype n) {
    if (n <= 2)
        return number(date.year() % 100, 2);
    return number(date.year(), 4);
}

} // namespace

QString format(double dayNumber, const QString& pattern, const LocaleSettings& loc) {
    const QDate date = Clock::toDate(dayNumber);
    QString out;
    for (qsizetype i = 0; i < pattern.size();) {
        const QChar c = pattern.at(i);
        if (c == u'\'') {
            const qsizetype end = pattern.indexOf(u'\'', i + 1);
            const qsizetype stop = end < 0 ? pattern.size() : end;
            out += pattern.mid(i + 1, stop - i - 1);
            i = stop + 1;
            continue;
        }
        const qsizetype n = runLength(pattern, i);
        if (c == u'd' || c == u'D')
            out += dayPart(date, n, loc);
        else if (c == u'M' || c == u'm')
            out += monthPart(date, n, loc);
        else if (c == u'y' || c == u'Y')
            out += yearPart(date, n);
        else
            out += pattern.mid(i, n);
        i += n;
    }
    return out;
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
