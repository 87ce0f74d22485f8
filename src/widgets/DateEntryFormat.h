#pragma once

#include "platform/Locale.h"

#include <array>
#include <optional>
#include <QString>

// The formats a date edit works with, worked out once from the locale.
//
// Masked entry needs a short date format that is purely numeric: three parts of
// d, M and y letters joined by one separator. A locale whose short format names
// the month or the day of the week, or uses a blank or several different
// separators (the plain C locale gives "d MMM yyyy"), gets a numeric form in the
// same day-month-year order instead, joined by its separator when that is a
// punctuation mark, else by "/": "d MMM yyyy" becomes "d/MM/yyyy".
class DateEntryFormat {
public:
    static DateEntryFormat fromLocale(const LocaleSettings& locale);

    // Inserts y, M and d letters until the year has 4 digits and the month and
    // the day 2: M/d/yy gives MM/dd/yyyy, dd-MMM-yy gives dd-MMM-yyyy.
    static QString widen(const QString& format);
    // The numeric form described above; a numeric format comes back unchanged.
    static QString numericForm(const QString& format, QChar separator, QChar* usedSeparator);

    // The short date format in use (numeric) and its separator.
    const QString& shortFormat() const { return m_locale.shortDateFormat; }
    QChar separator() const { return m_locale.dateSeparator; }
    const QString& widenedFormat() const { return m_widened; }
    // The digits-only form used while a masked edit has the focus: MMddyyyy for M/d/yy.
    const QString& maskFormat() const { return m_mask; }
    // The locale with the numeric short format, for reading and writing dates.
    const LocaleSettings& locale() const { return m_locale; }

    // The text a date edit shows for a date (empty for 0): the short format for
    // years before 2000 or when that format is longer than 8 characters, else
    // the widened format.
    QString displayText(double date) const;
    // The date as digits in the mask format (empty for 0).
    QString maskedText(double date) const;
    // Puts separators between the digits by the widths of the short format's
    // parts (4 for the year, 2 otherwise); characters beyond them are dropped.
    QString insertSeparators(const QString& digits) const;
    // The text read with the short-date rules; a year of at most two digits is
    // taken in the current century.
    std::optional<double> read(const QString& text) const;

private:
    LocaleSettings m_locale;
    QString m_widened;
    QString m_mask;
    std::array<int, 3> m_widths{2, 2, 4};
};

// Dates the date controls can show: years 1 to 9999.
namespace DateRange {
bool contains(double date);
} // namespace DateRange
