#include "reports/engine/FieldText.h"

#include "platform/DateText.h"
#include "platform/NumberText.h"
#include "reports/engine/FastNumbers.h"
#include "reports/engine/NumberMask.h"

namespace FieldText {

bool isNumeric(FieldType type) {
    return type == FieldType::Integer || type == FieldType::Float || type == FieldType::Currency;
}

bool isDate(FieldType type) {
    return type == FieldType::Date || type == FieldType::DateTime;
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

QString display(FieldType type, const QVariant& value, const LocaleSettings& loc) {
    if (value.isNull() || !value.isValid())
        return {};
    switch (type) {
    case FieldType::Text:
    case FieldType::Memo:
        return value.toString();
    case FieldType::Integer:
        return QString::number(value.toLongLong());
    case FieldType::Float:
        return FastNumbers::general(toNumber(value, loc), 15, loc);
    case FieldType::Currency:
        return NumberText::currency(toNumber(value, loc), 15, loc);
    case FieldType::Date:
        return DateText::dateToText(toNumber(value, loc), loc);
    case FieldType::DateTime:
        return DateText::dateTimeToText(toNumber(value, loc), loc);
    case FieldType::Boolean:
        return value.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    }
    return value.toString();
}

QString masked(FieldType type, const QVariant& value, const QString& mask,
               const LocaleSettings& loc) {
    if (mask.isEmpty())
        return display(type, value, loc);
    if (isNumeric(type))
        return NumberMask::format(toNumber(value, loc), mask, loc);
    if (isDate(type)) {
        if (value.isNull() || !value.isValid())
            return {};
        return DateText::format(toNumber(value, loc), mask, loc);
    }
    return display(type, value, loc);
}

} // namespace FieldText
