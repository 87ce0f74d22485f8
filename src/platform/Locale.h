#pragma once

#include <QString>
#include <QStringList>

class QLocale;

// Where the currency symbol stands: $1, 1$, $ 1, 1 $.
enum class CurrencyPosition { Before, After, BeforeSpaced, AfterSpaced };

// The regional settings the program reads. Date formats use the letters d, M and
// y (as in M/d/yy, dd.MM.yyyy, dd-MMM-yy); time formats use Qt's letters, without
// the time zone ("h:mm:ss AP" where Qt's long format is "h:mm:ss AP t").
struct LocaleSettings {
    QString shortDateFormat;
    QChar dateSeparator;
    QString shortTimeFormat;
    QString longTimeFormat;
    QString currencySymbol;
    CurrencyPosition currencyPosition = CurrencyPosition::Before;
    int currencyDecimals = 2;
    QChar decimalSeparator;
    QChar thousandSeparator;
    QStringList shortDayNames;   // Sunday first, 7 entries
    QStringList longDayNames;    // Sunday first, 7 entries
    QStringList shortMonthNames; // January first, 12 entries
    QStringList longMonthNames;  // January first, 12 entries
    // The full month names as a month stands alone, in a calendar's title
    // ("grudzień 2026"), where the language writes a month in a date in
    // another case ("24 grudnia 2026"). January first, 12 entries.
    QStringList standaloneMonthNames;
};

class Locale {
public:
    // The settings in force: the system's, unless a test pinned others.
    static const LocaleSettings& current();
    static void pin(const LocaleSettings& settings);
    static void useSystem();

    static LocaleSettings fromSystem();
    // The settings of a Qt locale: what fromSystem reads for the system's.
    static LocaleSettings fromQLocale(const QLocale& loc);
    // United States: M/d/yy, $1,234.50.
    static LocaleSettings enUS();
    // A German-style setting: dd.MM.yyyy, 1.234,50 € (symbol after the amount).
    static LocaleSettings germany();
};
