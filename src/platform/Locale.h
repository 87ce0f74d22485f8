#pragma once

#include <QString>
#include <QStringList>

// Where the currency symbol stands: $1, 1$, $ 1, 1 $.
enum class CurrencyPosition { Before, After, BeforeSpaced, AfterSpaced };

// The regional settings the program reads. Date formats use the letters d, M and
// y (as in M/d/yy, dd.MM.yyyy, dd-MMM-yy); time formats use Qt's letters.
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
};

class Locale {
public:
    // The settings in force: the system's, unless a test pinned others.
    static const LocaleSettings& current();
    static void pin(const LocaleSettings& settings);
    static void useSystem();

    static LocaleSettings fromSystem();
    // United States: M/d/yy, $1,234.50.
    static LocaleSettings enUS();
    // A German-style setting: dd.MM.yyyy, 1.234,50 € (symbol after the amount).
    static LocaleSettings germany();
};
