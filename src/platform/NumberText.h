#pragma once

#include "platform/Locale.h"

#include <optional>
#include <QString>

// Numbers as text: the general format, fixed decimals, currency, and reading
// numbers back. One implementation for the whole program: the data store's
// fields, the windows and the report engine (which converts every printed value
// of a report) all use it. The digits are written into fixed buffers; the
// "...Into" forms write into a string whose memory is used again.
namespace NumberText {

// A value as decimal digits: value = 0.digits x 10^point, so 123.45 is digits
// "12345" with point 3 and 0.0567 is "567" with point -1. ASCII digits, no
// trailing zeros; zero (and a value that is not finite) has none.
struct Decimal {
    bool negative = false;
    int count = 0;
    int point = 0;
    char digits[24] = {};
    bool isZero() const { return count == 0; }
    // The digit `index` places after the first (0 is the first), '0' beyond them.
    char digitAt(int index) const { return index >= 0 && index < count ? digits[index] : '0'; }
};

// The value correctly rounded to `significant` digits (1 to 17), ties going away
// from zero, trailing zeros dropped.
Decimal toDecimal(double value, int significant = 15);
// Rounded half away from zero to `decimals` places after the point.
Decimal roundedTo(const Decimal& d, int decimals);

// General format: up to `precision` significant digits, no grouping, exponent
// notation (1.5E20, 1E-5) where the value has more integer digits than
// `precision` or is below 0.0001; NAN, INF and -INF for values that are not finite.
QString general(double value, int precision = 15, const LocaleSettings& loc = Locale::current());
void generalInto(QString& out, double value, int precision = 15,
                 const LocaleSettings& loc = Locale::current());
// The locale's currency format with its currency decimals, after rounding to
// `precision` significant digits; exponent notation as general() above it.
QString currency(double value, int precision = 15, const LocaleSettings& loc = Locale::current());
void currencyInto(QString& out, double value, int precision = 15,
                  const LocaleSettings& loc = Locale::current());
// Fixed decimals, optionally grouped; the edit text of a money field.
QString fixed(double value, int decimals, bool groupThousands = false, int precision = 15,
              const LocaleSettings& loc = Locale::current());

// Replaces `out` by `n` UTF-16 units without a new allocation where its own suffices.
void assign(QString& out, const char16_t* text, qsizetype n);

// Reads a number written with the locale's decimal separator (an optional sign,
// optional exponent; surrounding blanks ignored).
std::optional<double> tryRead(const QString& text, const LocaleSettings& loc = Locale::current());
// As tryRead; throws ConvertError naming the field on failure.
double read(const QString& text, const QString& fieldName,
            const LocaleSettings& loc = Locale::current());
QString invalidNumberMessage(const QString& text, const QString& fieldName);

} // namespace NumberText
