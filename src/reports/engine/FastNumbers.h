#pragma once

#include "platform/Locale.h"
#include "platform/NumberText.h"

// The number conversions the run does for every printed value, made quick:
// the same results as NumberText::toDecimal and NumberText::general, with the
// digits taken from std::to_chars into a fixed buffer instead of a formatted string.
namespace FastNumbers {

// A value as decimal digits without allocating: value = 0.digits x 10^point,
// as NumberText::Decimal (ASCII digits, no trailing zeros; zero has none).
struct Digits {
    bool negative = false;
    int count = 0;
    int point = 0;
    char digits[24] = {};
    bool isZero() const { return count == 0; }
};

// The value rounded to `significant` digits, correctly rounded like the
// platform's conversion, ties going away from zero. The same digits as the
// platform's for up to 15 digits (every such decimal survives a round trip
// through a normal double); above that, and for subnormal numbers, the
// shortest round-trip digits.
Digits toDigits(double value, int significant = 15);
// Rounded half away from zero to `decimals` places after the point, as NumberText::roundedTo.
Digits roundedTo(const Digits& d, int decimals);

NumberText::Decimal toDecimal(double value, int significant = 15);
QString general(double value, int precision = 15, const LocaleSettings& loc = Locale::current());
// The same into `out`, whose memory is used again when it is not shared.
void generalInto(QString& out, double value, int precision = 15,
                 const LocaleSettings& loc = Locale::current());

// Replaces `out` by `n` UTF-16 units without a new allocation where its own suffices.
void assign(QString& out, const char16_t* text, qsizetype n);

} // namespace FastNumbers
