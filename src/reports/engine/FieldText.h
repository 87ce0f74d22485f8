#pragma once

#include "platform/Locale.h"
#include "reports/engine/ReportRows.h"

#include <optional>
#include <QString>
#include <QVariant>

// How field values turn into printed text.
namespace FieldText {

bool isNumeric(ReportFieldType type);
bool isDate(ReportFieldType type);

// Kinds whose display form depends on their value as a number only (floating
// point, currency, dates).
bool showsNumber(ReportFieldType type);

// The display form: text as stored, dates in the short date format, floating
// point numbers in general format (15 significant digits), currency in the
// locale's currency format, integers plainly, an empty value as nothing.
QString display(ReportFieldType type, const QVariant& value,
                const LocaleSettings& loc = Locale::current());
// The same into `out`, whose memory is used again when it is not shared.
void displayInto(QString& out, ReportFieldType type, const QVariant& value,
                 const LocaleSettings& loc = Locale::current());

// The display form of a kind that showsNumber(), from the value as a number
// (nullopt for an empty value).
void displayNumberInto(QString& out, ReportFieldType type, std::optional<double> number,
                       const LocaleSettings& loc = Locale::current());

// With a mask: numbers through the number mask (an empty number counts as 0),
// dates through the mask as a date format; other kinds print their display form.
QString masked(ReportFieldType type, const QVariant& value, const QString& mask,
               const LocaleSettings& loc = Locale::current());

// The same from the value as a number (nullopt for an empty value), for kinds
// that are numbers or dates.
QString maskedNumber(ReportFieldType type, std::optional<double> number, const QString& mask,
                     const LocaleSettings& loc = Locale::current());
// The same into `out`, whose memory is used again when it is not shared.
void maskedNumberInto(QString& out, ReportFieldType type, std::optional<double> number,
                      const QString& mask, const LocaleSettings& loc = Locale::current());

// A value as a number: empty gives 0, text is read in the locale's format (0 when it is not a
// number).
double toNumber(const QVariant& value, const LocaleSettings& loc = Locale::current());

// toNumber(), or nullopt for an empty value.
std::optional<double> numberOf(const QVariant& value,
                               const LocaleSettings& loc = Locale::current());

} // namespace FieldText
