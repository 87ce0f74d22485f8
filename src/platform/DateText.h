#pragma once

#include "platform/Locale.h"

#include <optional>
#include <QString>

// Dates as text: formatting with a format string of d/M/y letters, and reading
// text in the order of the short date format. One implementation for the whole
// program, quick enough for the report engine: a format is read once and the
// text written in one go.
namespace DateText {

// The order of day, month and year in a short date format.
enum class Order { MonthDayYear, DayMonthYear, YearMonthDay };
Order orderOf(const QString& shortDateFormat);

// d, dd, ddd (short day name), dddd (long day name), M, MM, MMM, MMMM, yy, yyyy;
// text in single quotes and every other character print as they stand.
QString format(double dayNumber, const QString& pattern,
               const LocaleSettings& loc = Locale::current());
// The same into `out`, whose memory is used again when it is not shared.
void formatInto(QString& out, double dayNumber, const QString& pattern,
                const LocaleSettings& loc = Locale::current());
// A time of day (the fraction of the day number) in Qt's time letters.
QString formatTime(double dayNumber, const QString& pattern);

// The standard conversions: the short date format, and date, blank, long time.
QString dateToText(double dayNumber, const LocaleSettings& loc = Locale::current());
QString dateTimeToText(double dayNumber, const LocaleSettings& loc = Locale::current());
QString timeToText(double dayNumber, const LocaleSettings& loc = Locale::current());

// Reads one, two or three groups of digits in the short date format's order; a
// missing year is this year, a missing month too when only the day is given;
// a year of at most two digits is taken in the current century.
std::optional<double> tryRead(const QString& text, const LocaleSettings& loc = Locale::current());
// As tryRead; throws ConvertError "'%s' is not a valid date" on failure.
double read(const QString& text, const LocaleSettings& loc = Locale::current());
QString invalidDateMessage(const QString& text);

} // namespace DateText
