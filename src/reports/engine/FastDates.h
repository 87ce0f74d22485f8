#pragma once

#include "platform/Locale.h"

#include <QString>

// The date conversions the run does for every printed date, made quick: the
// same text as DateText::format and DateText::dateToText, with the format
// parsed once and the text written in one go.
namespace FastDates {

QString format(double dayNumber, const QString& pattern,
               const LocaleSettings& loc = Locale::current());
QString dateToText(double dayNumber, const LocaleSettings& loc = Locale::current());
// The same into `out`, whose memory is used again when it is not shared.
void formatInto(QString& out, double dayNumber, const QString& pattern,
                const LocaleSettings& loc = Locale::current());

} // namespace FastDates
