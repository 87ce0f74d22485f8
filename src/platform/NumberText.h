#pragma once

#include "platform/Locale.h"

#include <optional>
#include <QString>

// Numbers as text: the general format, fixed significant digits, currency, and
// reading numbers back.
namespace NumberText {

// A value as decimal digits: value = 0.digits x 10^point, so 123.45 is
// digits "12345" with point 3 and 0.0567 is "567" with point -1. Zero has no digits.
struct Decimal {
    bool negative = false;
    QString digits;
    int point = 0;
    bool isZero() const { return digits.isEmpty(); }
};

// The value rounded to `significant` digits, trailing zeros dropped.
Decimal toDecimal(double value, int significant = 15);
// Rounded half away from zero to `decimals` places after the point.
Decimal roundedTo(const Decimal& d, int decimals);
// The integer part's digits ("0" when there are none) and exactly `decimals` fraction digits.
QString integerDigits(const Decimal& d);
QString fractionDigits(const Decimal& d, int decimals);
// Groups an integer digit string in threes.
QString grouped(const QString& integerPart, QChar separator);

// General format: up to `precision` significant digits, no grouping, exponent
// notation (1.5E20, 1E-5) where the value has more integer digits than
// `precision` or is below 0.0001.
QString general(double value, int precision = 15, const LocaleSettings& loc = Locale::current());
// The locale's currency format with its currency decimals, after rounding to
// `precision` significant digits; exponent notation as general() above it.
QString currency(double value, int precision = 15, const LocaleSettings& loc = Locale::current());
// Fixed decimals, optionally grouped; the edit text of a money field.
QString fixed(double value, int decimals, bool groupThousands = false, int precision = 15,
              const LocaleSettings& loc = Locale::current());

// Reads a number written with the locale's decimal separator (an optional sign,
// optional exponent; surrounding blanks ignored).
std::optional<double> tryRead(const QString& text, const LocaleSettings& loc = Locale::current());
// As tryRead; throws ConvertError naming the field on failure.
double read(const QString& text, const QString& fieldName,
            const LocaleSettings& loc = Locale::current());
QString invalidNumberMessage(const QString& text, const QString& fieldName);

} // namespace NumberText
