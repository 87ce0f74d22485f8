#include "reports/engine/FieldText.h"

#include "platform/DateText.h"
#include "platform/NumberMask.h"
#include "platform/NumberText.h"

#include <charconv>

namespace FieldText {

bool isNumeric(ReportFieldType type) {
    return type == ReportFieldType::Integer || type == ReportFieldType::Float ||
           type == ReportFieldType::Currency;
}

bool isDate(ReportFieldType type) {
    return type == ReportFieldType::Date || type == ReportFieldType::DateTime;
}

double toNumber(const QVariant& value, const LocaleSettings& loc) {
    if (value.isNull() || !value.isValid())
        return 0.0;
    switch (value.typeId()) {
    case QMetaType::QString:
        return NumberText::tryRead(value.toString(), loc).value_or(0.0);
    case QMetaType::Bool:
        return value.toBool() ? 1.0 : 0.0;
    case QMetaType::Double:
        return *static_cast<const double*>(value.constData());
    default:
        return value.toDouble();
    }
}

std::optional<double> numberOf(const QVariant& value, const LocaleSettings& loc) {
    // most values read are stored numbers: looked at once, without a conversion
    if (value.metaType() == QMetaType::fromType<double>()) {
        if (value.isNull())
            return std::nullopt;
        return *static_cast<const double*>(value.constData());
    }
    if (value.isNull() || !value.isValid())
        return std::nullopt;
    return toNumber(value, loc);
}

bool showsNumber(ReportFieldType type) {
    return type == ReportFieldType::Float || type == ReportFieldType::Currency || isDate(type);
}

void displayNumberInto(QString& out, ReportFieldType type, std::optional<double> number,
                       const LocaleSettings& loc) {
    if (!number) {
        out.resize(0);
        return;
    }
    switch (type) {
    case ReportFieldType::Float:
        NumberText::generalInto(out, *number, 15, loc);
        return;
    case ReportFieldType::Currency:
        NumberText::currencyInto(out, *number, 15, loc);
        return;
    case ReportFieldType::Date:
        DateText::formatInto(out, *number, loc.shortDateFormat, loc);
        return;
    case ReportFieldType::DateTime:
        out = DateText::dateTimeToText(*number, loc);
        return;
    case ReportFieldType::Text:
    case ReportFieldType::Memo:
    case ReportFieldType::Integer:
    case ReportFieldType::Boolean:
        break;
    }
    NumberText::generalInto(out, *number, 15, loc); // not a kind shown from its number
}

QString display(ReportFieldType type, const QVariant& value, const LocaleSettings& loc) {
    QString out;
    displayInto(out, type, value, loc);
    return out;
}

void displayInto(QString& out, ReportFieldType type, const QVariant& value,
                 const LocaleSettings& loc) {
    if (value.isNull() || !value.isValid()) {
        out.resize(0);
        return;
    }
    switch (type) {
    case ReportFieldType::Text:
    case ReportFieldType::Memo:
        out = value.toString();
        return;
    case ReportFieldType::Integer: {
        char digits[24];
        const auto r = std::to_chars(digits, digits + sizeof digits, qint64(value.toLongLong()));
        char16_t text[24];
        std::copy(digits, r.ptr, text);
        NumberText::assign(out, text, r.ptr - digits);
        return;
    }
    case ReportFieldType::Float:
    case ReportFieldType::Currency:
    case ReportFieldType::Date:
    case ReportFieldType::DateTime:
        displayNumberInto(out, type, toNumber(value, loc), loc);
        return;
    case ReportFieldType::Boolean:
        out = value.toBool() ? QStringLiteral("True") : QStringLiteral("False");
        return;
    }
    out = value.toString();
}

QString masked(ReportFieldType type, const QVariant& value, const QString& mask,
               const LocaleSettings& loc) {
    if (mask.isEmpty())
        return display(type, value, loc);
    if (isNumeric(type) || isDate(type))
        return maskedNumber(type, numberOf(value, loc), mask, loc);
    return display(type, value, loc);
}

QString maskedNumber(ReportFieldType type, std::optional<double> number, const QString& mask,
                     const LocaleSettings& loc) {
    QString out;
    maskedNumberInto(out, type, number, mask, loc);
    return out;
}

void maskedNumberInto(QString& out, ReportFieldType type, std::optional<double> number,
                      const QString& mask, const LocaleSettings& loc) {
    if (isDate(type)) {
        if (number)
            DateText::formatInto(out, *number, mask, loc);
        else
            out.resize(0);
        return;
    }
    NumberMask::formatInto(out, number.value_or(0.0), mask, loc); // an empty number counts as 0
}

} // namespace FieldText
