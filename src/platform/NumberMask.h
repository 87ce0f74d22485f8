#pragma once

#include "platform/Locale.h"

#include <QString>

// Number masks of report data texts and expressions. "0" is a digit that always
// prints, "#" a digit that prints only when significant, "." the decimal point
// (printed as the locale's decimal separator), a "," anywhere before the point
// groups the integer part in threes with the locale's thousands separator; every
// other character prints as it stands. The value is rounded half away from zero
// to the decimals the mask shows; a negative value gets a leading "-".
namespace NumberMask {

QString format(double value, const QString& mask, const LocaleSettings& loc = Locale::current());
// The same into `out`, whose memory is used again when it is not shared.
void formatInto(QString& out, double value, const QString& mask,
                const LocaleSettings& loc = Locale::current());

} // namespace NumberMask
