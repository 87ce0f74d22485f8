#include "reports/engine/FieldText.h"

#include "platform/DateText.h"
#include "platform/NumberText.h"
#include "reports/engine/FastDates.h"
#include "reports/engine/FastNumbers.h"
#include "reports/engine/NumberMask.h"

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
        FastNumbers::assign(out, text, r.ptr - digits);
        return;
    }
    case ReportFieldType::Float:
        FastNumbers::generalInto(out, toNumber(value, loc), 15, loc);
        return;
    case ReportFieldType::Currency:
        out = NumberText::currency(toNumber(value, loc), 15, loc);
        return;
    case ReportFieldType::Date:
        FastDates::formatInto(out, toNumber(value, loc), loc.shortDateFormat, loc);
        return;
    case ReportFieldType::DateTime:
        out = DateText::dateTimeToText(toNumber(value, loc), loc);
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
    if (isNumeric(type))
        return NumberMask::format(toNumber(value, loc), mask, loc);
    if (isDate(type)) {
        if (value.isNull() || !value.isValid())
            return {};
        return FastDates::format(toNumber(value, loc), mask, loc);
    }
    return display(type, value, loc);
}

} // namespace FieldText
