#include "storage/Field.h"

#include "platform/DateText.h"
#include "platform/Locale.h"
#include "platform/NumberText.h"
#include "platform/OdologError.h"
#include "storage/DataSet.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <optional>

namespace {

// An amount as it may be typed: the currency symbol anywhere around it, and the
// grouping separator only where the locale groups: between groups of three
// digits left of the decimal separator ("1,234.50", "$1,234,567"; in Germany
// "1.234,50 €"). Anything else ("45,30", "1,5" here) is no amount.
std::optional<double> readAmount(const QString& input, const LocaleSettings& loc) {
    QString bare = input;
    if (!loc.currencySymbol.isEmpty())
        bare.remove(loc.currencySymbol);
    bare = bare.trimmed();
    const QChar group = loc.thousandSeparator;
    if (group.isNull() || group == loc.decimalSeparator || !bare.contains(group))
        return NumberText::tryRead(bare, loc);
    const qsizetype point = bare.indexOf(loc.decimalSeparator);
    const QString whole = point < 0 ? bare : bare.left(point);
    const QString rest = point < 0 ? QString() : bare.mid(point);
    if (rest.contains(group))
        return std::nullopt;
    qsizetype at = 0;
    if (at < whole.size() && (whole.at(at) == u'+' || whole.at(at) == u'-'))
        ++at;
    const QStringList groups = whole.mid(at).split(group);
    for (qsizetype i = 0; i < groups.size(); ++i) {
        const QString& g = groups.at(i);
        const bool sized = i == 0 ? g.size() >= 1 && g.size() <= 3 : g.size() == 3;
        if (!sized || !std::all_of(g.begin(), g.end(), [](QChar c) { return c.isDigit(); }))
            return std::nullopt;
    }
    QString plain = whole;
    plain.remove(group);
    return NumberText::tryRead(plain + rest, loc);
}

} // namespace

Field::Field(DataSet& owner, int index, FieldDef def)
    : m_owner(owner)
    , m_index(index)
    , m_def(std::move(def)) {}

QString Field::displayName() const {
    return m_def.displayLabel.isEmpty() ? m_def.name : m_def.displayLabel;
}

Qt::Alignment Field::alignment() const {
    if (m_def.alignment)
        return m_def.alignment;
    switch (m_def.type) {
    case FieldType::AutoInc:
    case FieldType::Integer:
    case FieldType::Number:
    case FieldType::Money:
        return Qt::AlignRight;
    case FieldType::Text:
    case FieldType::Date:
    case FieldType::Memo:
    case FieldType::Logical:
        break;
    }
    return Qt::AlignLeft;
}

QVariant Field::value() const {
    return m_owner.currentValue(m_index);
}

const QVariant& Field::valueRef() const {
    return m_owner.currentValueRef(m_index);
}

bool Field::isNull() const {
    const QVariant& v = valueRef();
    return !v.isValid() || v.isNull();
}

namespace {

// A stored number as it is held (a double, or a whole number read as one).
double numberIn(const QVariant& v) {
    if (v.metaType() == QMetaType::fromType<double>())
        return *static_cast<const double*>(v.constData());
    return v.toDouble();
}

} // namespace

QString Field::displayText(const QVariant& v) const {
    QString out;
    displayTextInto(v, out);
    return out;
}

void Field::displayTextInto(const QVariant& v, QString& out) const {
    // most values shown are stored numbers: told by their type at one look
    if (v.metaType() == QMetaType::fromType<double>() && !v.isNull()) {
        const double number = *static_cast<const double*>(v.constData());
        switch (m_def.type) {
        case FieldType::Number:
            NumberText::generalInto(out, number, m_def.precision);
            return;
        case FieldType::Money:
            NumberText::currencyInto(out, number, m_def.precision);
            return;
        case FieldType::Date: {
            const LocaleSettings& loc = Locale::current();
            DateText::formatInto(out, number, loc.shortDateFormat, loc);
            return;
        }
        case FieldType::AutoInc:
        case FieldType::Integer:
        case FieldType::Text:
        case FieldType::Memo:
        case FieldType::Logical:
            break;
        }
    }
    if (!v.isValid() || v.isNull()) {
        out.resize(0);
        return;
    }
    // text found in a column of another type is shown as it is, never as a number
    if (v.typeId() == QMetaType::QString) {
        out = v.toString();
        return;
    }
    switch (m_def.type) {
    case FieldType::AutoInc:
    case FieldType::Integer: {
        char digits[24];
        const auto r = std::to_chars(digits, digits + sizeof digits, qint64(v.toLongLong()));
        char16_t text[24];
        std::copy(digits, r.ptr, text);
        NumberText::assign(out, text, r.ptr - digits);
        return;
    }
    case FieldType::Number:
        NumberText::generalInto(out, numberIn(v), m_def.precision);
        return;
    case FieldType::Money:
        NumberText::currencyInto(out, numberIn(v), m_def.precision);
        return;
    case FieldType::Date: {
        const LocaleSettings& loc = Locale::current();
        DateText::formatInto(out, numberIn(v), loc.shortDateFormat, loc);
        return;
    }
    case FieldType::Logical:
        out = v.toBool() ? QStringLiteral("True") : QStringLiteral("False");
        return;
    case FieldType::Text:
    case FieldType::Memo:
        break;
    }
    out = v.toString();
}

QString Field::text() const {
    return displayText(valueRef());
}

void Field::textInto(QString& out) const {
    displayTextInto(valueRef(), out);
}

QString Field::editText() const {
    if (m_def.type == FieldType::Money && !isNull() && value().typeId() != QMetaType::QString) {
        const double v = asNumber();
        const NumberText::Decimal d = NumberText::toDecimal(v, m_def.precision);
        if (d.point > m_def.precision)
            return NumberText::general(v, m_def.precision);
        return NumberText::fixed(v, Locale::current().currencyDecimals, false, m_def.precision);
    }
    return text();
}

double Field::asNumber() const {
    const QVariant v = value();
    if (!v.isValid() || v.isNull())
        return 0.0;
    if (v.typeId() == QMetaType::QString)
        return NumberText::read(v.toString(), displayName());
    return v.toDouble();
}

double Field::asDate() const {
    return std::floor(asNumber());
}

bool Field::asBool() const {
    return value().toBool();
}

QString Field::asString() const {
    if (m_def.type == FieldType::Text || m_def.type == FieldType::Memo)
        return value().toString();
    return text();
}

QVariant Field::parse(const QString& input) const {
    switch (m_def.type) {
    case FieldType::Text:
    case FieldType::Memo: {
        if (input.isEmpty())
            return QVariant();
        if (m_def.type == FieldType::Text && m_def.size > 0 && input.size() > m_def.size)
            return QVariant(input.left(m_def.size));
        return QVariant(input);
    }
    case FieldType::AutoInc:
    case FieldType::Integer: {
        if (input.trimmed().isEmpty())
            return QVariant();
        const double v = NumberText::read(input, displayName());
        if (v != std::floor(v) || std::fabs(v) > 2147483647.0)
            throw ConvertError(QStringLiteral("'%1' is not a valid integer value for field '%2'")
                                   .arg(input, displayName()));
        return QVariant(qlonglong(v));
    }
    case FieldType::Number:
        if (input.trimmed().isEmpty())
            return QVariant();
        return QVariant(NumberText::read(input, displayName()));
    case FieldType::Money: {
        if (input.trimmed().isEmpty())
            return QVariant();
        // the currency symbol and grouping may be typed along with the amount
        if (const auto v = readAmount(input, Locale::current()))
            return QVariant(*v);
        throw ConvertError(NumberText::invalidNumberMessage(input, displayName()));
    }
    case FieldType::Date:
        if (input.trimmed().isEmpty())
            return QVariant();
        return QVariant(DateText::read(input));
    case FieldType::Logical: {
        const QString t = input.trimmed().toLower();
        if (t.isEmpty())
            return QVariant();
        if (t == u"true" || t == u"t" || t == u"yes" || t == u"y" || t == u"1")
            return QVariant(true);
        if (t == u"false" || t == u"f" || t == u"no" || t == u"n" || t == u"0")
            return QVariant(false);
        throw ConvertError(QStringLiteral("'%1' is not a valid boolean value for field '%2'")
                               .arg(input, displayName()));
    }
    }
    return QVariant(input);
}

void Field::setText(const QString& text) {
    setValue(parse(text));
}

void Field::setNumber(double v) {
    switch (m_def.type) {
    case FieldType::Text:
    case FieldType::Memo:
        setValue(NumberText::general(v));
        return;
    case FieldType::AutoInc:
    case FieldType::Integer:
        setValue(QVariant(qlonglong(std::llround(v))));
        return;
    case FieldType::Date:
        setValue(QVariant(std::floor(v)));
        return;
    case FieldType::Number:
    case FieldType::Money:
    case FieldType::Logical:
        break;
    }
    setValue(QVariant(v));
}

void Field::setDate(double dayNumber) {
    if (m_def.type == FieldType::Text || m_def.type == FieldType::Memo)
        setValue(DateText::dateToText(dayNumber));
    else
        setValue(QVariant(std::floor(dayNumber)));
}

void Field::setBool(bool v) {
    setValue(QVariant(v));
}

void Field::setValue(const QVariant& v) {
    QVariant stored = v;
    if (m_def.type == FieldType::Text && m_def.size > 0 && v.typeId() == QMetaType::QString &&
        v.toString().size() > m_def.size)
        stored = v.toString().left(m_def.size);
    if (stored.typeId() == QMetaType::QString && stored.toString().isEmpty())
        stored = QVariant();
    m_owner.setCurrentValue(m_index, stored);
}

void Field::clear() {
    setValue(QVariant());
}
