#include "platform/Locale.h"

#include <optional>
#include <QLocale>

namespace {
std::optional<LocaleSettings> g_pinned;
std::optional<LocaleSettings> g_system;

QChar firstSeparator(const QString& format) {
    for (QChar c : format) {
        if (!c.isLetter() && c != u'\'')
            return c;
    }
    return u'/';
}

// Takes the time zone out of a time format: Qt's long formats end with it
// ("h:mm:ss AP t", "H:mm:ss (t)", "t HH:mm:ss"), and a time printed on a report
// or shown by the program carries none. The blanks and brackets that stood
// around it go with it; quoted text stays as written.
QString withoutTimeZone(const QString& format) {
    QString out;
    bool quoted = false;
    for (qsizetype i = 0; i < format.size(); ++i) {
        const QChar c = format.at(i);
        if (c == u'\'') {
            quoted = !quoted;
            out += c;
            continue;
        }
        if (quoted || c != u't') {
            out += c;
            continue;
        }
        while (i + 1 < format.size() && format.at(i + 1) == u't')
            ++i;
        // what stood before the zone: blanks and an opening bracket
        while (!out.isEmpty() && (out.back().isSpace() || out.back() == u'(' || out.back() == u'['))
            out.chop(1);
        // and after it: a closing bracket and blanks, kept as one blank between
        qsizetype next = i + 1;
        while (next < format.size() &&
               (format.at(next) == u')' || format.at(next) == u']' || format.at(next).isSpace()))
            ++next;
        if (!out.isEmpty() && next < format.size())
            out += u' ';
        i = next - 1;
    }
    return out;
}

QStringList dayNames(const QLocale& loc, QLocale::FormatType type) {
    QStringList out;
    for (int d : {7, 1, 2, 3, 4, 5, 6})
        out << loc.dayName(d, type);
    return out;
}

QStringList monthNames(const QLocale& loc, QLocale::FormatType type, bool standalone) {
    QStringList out;
    for (int m = 1; m <= 12; ++m)
        out << (standalone ? loc.standaloneMonthName(m, type) : loc.monthName(m, type));
    return out;
}

void readCurrency(const QLocale& loc, LocaleSettings& s) {
    s.currencySymbol = loc.currencySymbol(QLocale::CurrencySymbol);
    const QString sample = loc.toCurrencyString(1.0);
    const int at = sample.indexOf(s.currencySymbol);
    const bool before = at == 0;
    const bool spaced = before ? sample.mid(s.currencySymbol.size(), 1).trimmed().isEmpty()
                               : at > 0 && sample.mid(at - 1, 1).trimmed().isEmpty();
    s.currencyPosition = before
                             ? (spaced ? CurrencyPosition::BeforeSpaced : CurrencyPosition::Before)
                             : (spaced ? CurrencyPosition::AfterSpaced : CurrencyPosition::After);
    const int dec = sample.indexOf(loc.decimalPoint());
    if (dec < 0) {
        s.currencyDecimals = 0;
    } else {
        int n = 0;
        for (int i = dec + 1; i < sample.size() && sample.at(i).isDigit(); ++i)
            ++n;
        s.currencyDecimals = n;
    }
}
} // namespace

const LocaleSettings& Locale::current() {
    if (g_pinned)
        return *g_pinned;
    if (!g_system)
        g_system = fromSystem();
    return *g_system;
}

void Locale::pin(const LocaleSettings& settings) {
    g_pinned = settings;
}

void Locale::useSystem() {
    g_pinned.reset();
}

LocaleSettings Locale::fromSystem() {
    return fromQLocale(QLocale::system());
}

LocaleSettings Locale::fromQLocale(const QLocale& loc) {
    LocaleSettings s;
    s.shortDateFormat = loc.dateFormat(QLocale::ShortFormat);
    s.dateSeparator = firstSeparator(s.shortDateFormat);
    s.shortTimeFormat = withoutTimeZone(loc.timeFormat(QLocale::ShortFormat));
    s.longTimeFormat = withoutTimeZone(loc.timeFormat(QLocale::LongFormat));
    s.decimalSeparator = loc.decimalPoint().isEmpty() ? u'.' : loc.decimalPoint().at(0);
    s.thousandSeparator = loc.groupSeparator().isEmpty() ? u',' : loc.groupSeparator().at(0);
    readCurrency(loc, s);
    s.shortDayNames = dayNames(loc, QLocale::ShortFormat);
    s.longDayNames = dayNames(loc, QLocale::LongFormat);
    s.shortMonthNames = monthNames(loc, QLocale::ShortFormat, false);
    s.longMonthNames = monthNames(loc, QLocale::LongFormat, false);
    s.standaloneMonthNames = monthNames(loc, QLocale::LongFormat, true);
    return s;
}

LocaleSettings Locale::enUS() {
    LocaleSettings s;
    s.shortDateFormat = QStringLiteral("M/d/yy");
    s.dateSeparator = u'/';
    s.shortTimeFormat = QStringLiteral("h:mm AP");
    s.longTimeFormat = QStringLiteral("h:mm:ss AP");
    s.currencySymbol = QStringLiteral("$");
    s.currencyPosition = CurrencyPosition::Before;
    s.currencyDecimals = 2;
    s.decimalSeparator = u'.';
    s.thousandSeparator = u',';
    s.shortDayNames = {QStringLiteral("Sun"), QStringLiteral("Mon"), QStringLiteral("Tue"),
                       QStringLiteral("Wed"), QStringLiteral("Thu"), QStringLiteral("Fri"),
                       QStringLiteral("Sat")};
    s.longDayNames = {QStringLiteral("Sunday"),   QStringLiteral("Monday"),
                      QStringLiteral("Tuesday"),  QStringLiteral("Wednesday"),
                      QStringLiteral("Thursday"), QStringLiteral("Friday"),
                      QStringLiteral("Saturday")};
    s.longMonthNames = {
        QStringLiteral("January"), QStringLiteral("February"), QStringLiteral("March"),
        QStringLiteral("April"),   QStringLiteral("May"),      QStringLiteral("June"),
        QStringLiteral("July"),    QStringLiteral("August"),   QStringLiteral("September"),
        QStringLiteral("October"), QStringLiteral("November"), QStringLiteral("December")};
    for (const QString& m : s.longMonthNames)
        s.shortMonthNames << m.left(3);
    s.standaloneMonthNames = s.longMonthNames;
    return s;
}

LocaleSettings Locale::germany() {
    LocaleSettings s;
    s.shortDateFormat = QStringLiteral("dd.MM.yyyy");
    s.dateSeparator = u'.';
    s.shortTimeFormat = QStringLiteral("HH:mm");
    s.longTimeFormat = QStringLiteral("HH:mm:ss");
    s.currencySymbol = QStringLiteral("\u20AC");
    s.currencyPosition = CurrencyPosition::AfterSpaced;
    s.currencyDecimals = 2;
    s.decimalSeparator = u',';
    s.thousandSeparator = u'.';
    s.shortDayNames = {QStringLiteral("So"), QStringLiteral("Mo"), QStringLiteral("Di"),
                       QStringLiteral("Mi"), QStringLiteral("Do"), QStringLiteral("Fr"),
                       QStringLiteral("Sa")};
    s.longDayNames = {QStringLiteral("Sonntag"),    QStringLiteral("Montag"),
                      QStringLiteral("Dienstag"),   QStringLiteral("Mittwoch"),
                      QStringLiteral("Donnerstag"), QStringLiteral("Freitag"),
                      QStringLiteral("Samstag")};
    s.longMonthNames = {
        QStringLiteral("Januar"),  QStringLiteral("Februar"),  QStringLiteral("M\u00E4rz"),
        QStringLiteral("April"),   QStringLiteral("Mai"),      QStringLiteral("Juni"),
        QStringLiteral("Juli"),    QStringLiteral("August"),   QStringLiteral("September"),
        QStringLiteral("Oktober"), QStringLiteral("November"), QStringLiteral("Dezember")};
    for (const QString& m : s.longMonthNames)
        s.shortMonthNames << m.left(3);
    s.standaloneMonthNames = s.longMonthNames;
    return s;
}
