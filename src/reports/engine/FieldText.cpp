#include "reports/engine/FieldText.h"

#include "platform/DateText.h"
#include "platform/NumberText.h"
#include "reports/engine/FastDates.h"
#include "reports/engine/FastNumbers.h"
#include "reports/engine/NumberMask.h"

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
    default:
        return value.toDouble();
    }
}

QString display(ReportFieldType type, const QVariant& value, const LocaleSettings& loc) {
    if (value.isNull() || !value.isValid())
        return {};
    switch (type) {
    case ReportFieldType::Text:
    case ReportFieldType::Memo:
        return value.toString();
    case ReportFieldType::Integer:
        return QString::number(value.toLongLong());
    case ReportFieldType::Float:
        return FastNumbers::general(toNumber(value, loc), 15, loc);
    case ReportFieldType::Currency:
        return NumberText::currency(toNumber(value, loc), 15, loc);
    case ReportFieldType::Date:
        return FastDates::dateToText(toNumber(value, loc), loc);
    case ReportFieldType::DateTime:
        return DateText::dateTimeToText(toNumber(value, loc), loc);
    case ReportFieldType::Boolean:
        return value.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    }
    return value.toString();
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
