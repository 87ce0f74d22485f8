#pragma once

#include "platform/Locale.h"
#include "platform/NumberText.h"

// The number conversions the run does for every printed value, made quick:
// the same results as NumberText::toDecimal and NumberText::general, with the
// digits taken from std::to_chars instead of a formatted string.
namespace FastNumbers {

NumberText::Decimal toDecimal(double value, int significant = 15);
QString general(double value, int precision = 15, const LocaleSettings& loc = Locale::current());

} // namespace FastNumbers
