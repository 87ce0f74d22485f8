#include "platform/NumberText.h"

#include "platform/OdologError.h"

#include <cmath>
#include <QRegularExpression>

namespace NumberText {

Decimal toDecimal(double value, int significant) {
    Decimal d;
    if (value == 0.0 || !std::isfinite(value))
        return d;
    d.negative = value < 0;
    significant = std::clamp(significant, 1, 17);
    // "1.2345000000000e+02": the mantissa's digits and the exponent
    const QString e = QString::number(std::fabs(value), 'e', significant - 1);
    const qsizetype ePos = e.indexOf(u'e');
    QString digits = e.left(ePos);
    digits.remove(u'.');
    while (digits.endsWith(u'0'))
        digits.chop(1);
    d.digits = digits;
    d.point = e.mid(ePos + 1).toInt() + 1;
    return d;
}

Decimal roundedTo(const Decimal& d, int decimals) {
    const qsizetype keep = qsizetype(d.point) + decimals;
    if (keep >= d.digits.size())
        return d;
    Decimal r;
    r.negative = d.negative;
    r.point = d.point;
    if (keep < 0) {
        r.negative = false; // nothing is left: zero has no sign
        return r;
    }
    QString digits = d.digits.left(keep);
    if (d.digits.at(keep) >= u'5') {
        qsizetype i = digits.size() - 1;
        while (i >= 0 && digits.at(i) == u'9') {
            digits[i] = u'0';
            --i;
        }
        if (i < 0) {
            digits.prepend(u'1');
            ++r.point;
        } else {
            digits[i] = QChar(digits.at(i).unicode() + 1);
        }
    }
    while (digits.endsWith(u'0'))
        digits.chop(1);
    r.digits = digits;
    if (r.digits.isEmpty())
        r.negative = false;
    return r;
}

QString integerDigits(const Decimal& d) {
    if (d.point <= 0 || d.isZero())
        return QStringLiteral("0");
    QString s = d.digits.left(d.point);
    return s.leftJustified(d.point, u'0');
}

QString fractionDigits(const Decimal& d, int decimals) {
    QString s;
    for (int i = 0; i < decimals; ++i) {
        const qsizetype at = qsizetype(d.point) + i;
        s += (at >= 0 && at < d.digits.size()) ? d.digits.at(at) : u'0';
    }
    return s;
}

QString grouped(const QString& integerPart, QChar separator) {
    QString out;
    const qsizetype n = integerPart.size();
    for (qsizetype i = 0; i < n; ++i) {
        if (i > 0 && (n - i) % 3 == 0)
            out += separator;
        out += integerPart.at(i);
    }
    return out;
}

namespace {

QString scientific(const Decimal& d, const LocaleSettings& loc) {
    QString s = d.negative ? QStringLiteral("-") : QString();
    s += d.digits.at(0);
    if (d.digits.size() > 1)
        s += loc.decimalSeparator + d.digits.mid(1);
    return s + u'E' + QString::number(d.point - 1);
}

bool needsExponent(const Decimal& d, int precision) {
    return d.point > precision || d.point < -3;
}

QString withCurrencySymbol(const QString& amount, bool negative, const LocaleSettings& loc) {
    QString s;
    switch (loc.currencyPosition) {
    case CurrencyPosition::Before:
        s = loc.currencySymbol + amount;
        break;
    case CurrencyPosition::After:
        s = amount + loc.currencySymbol;
        break;
    case CurrencyPosition::BeforeSpaced:
        s = loc.currencySymbol + u' ' + amount;
        break;
    case CurrencyPosition::AfterSpaced:
        s = amount + u' ' + loc.currencySymbol;
        break;
    }
    return negative ? u'-' + s : s;
}

} // namespace

QString general(double value, int precision, const LocaleSettings& loc) {
    if (std::isnan(value))
        return QStringLiteral("NAN");
    if (std::isinf(value))
        return value > 0 ? QStringLiteral("INF") : QStringLiteral("-INF");
    const Decimal d = toDecimal(value, precision);
    if (d.isZero())
        return QStringLiteral("0");
    if (needsExponent(d, precision))
        return scientific(d, loc);
    QString s = d.negative ? QStringLiteral("-") : QString();
    s += integerDigits(d);
    const qsizetype fraction = d.digits.size() - d.point;
    if (fraction > 0)
        s += loc.decimalSeparator + fractionDigits(d, int(fraction));
    return s;
}

QString fixed(double value, int decimals, bool groupThousands, int precision,
              const LocaleSettings& loc) {
    const Decimal d = roundedTo(toDecimal(value, precision), decimals);
    QString integer = integerDigits(d);
    if (groupThousands)
        integer = grouped(integer, loc.thousandSeparator);
    QString s = (d.negative ? QStringLiteral("-") : QString()) + integer;
    if (decimals > 0)
        s += loc.decimalSeparator + fractionDigits(d, decimals);
    return s;
}

QString currency(double value, int precision, const LocaleSettings& loc) {
    const Decimal d = toDecimal(value, precision);
    if (!d.isZero() && needsExponent(d, precision) && d.point > 0)
        return scientific(d, loc);
    const Decimal r = roundedTo(d, loc.currencyDecimals);
    QString amount = grouped(integerDigits(r), loc.thousandSeparator);
    if (loc.currencyDecimals > 0)
        amount += loc.decimalSeparator + fractionDigits(r, loc.currencyDecimals);
    return withCurrencySymbol(amount, r.negative, loc);
}

QString invalidNumberMessage(const QString& text, const QString& fieldName) {
    return QStringLiteral("'%1' is not a valid floating point value for field '%2'")
        .arg(text, fieldName);
}

std::optional<double> tryRead(const QString& text, const LocaleSettings& loc) {
    const QString t = text.trimmed();
    const QString sep = QRegularExpression::escape(QString(loc.decimalSeparator));
    static thread_local QString lastSep;
    static thread_local QRegularExpression pattern;
    if (lastSep != sep) {
        pattern = QRegularExpression(
            QStringLiteral("^[+-]?([0-9]+(%1[0-9]*)?|%1[0-9]+)([eE][+-]?[0-9]+)?$").arg(sep));
        lastSep = sep;
    }
    if (!pattern.match(t).hasMatch())
        return std::nullopt;
    QString c = t;
    c.replace(loc.decimalSeparator, u'.');
    bool ok = false;
    const double v = c.toDouble(&ok);
    if (!ok || !std::isfinite(v))
        return std::nullopt;
    return v;
}

double read(const QString& text, const QString& fieldName, const LocaleSettings& loc) {
    if (const auto v = tryRead(text, loc))
        return *v;
    throw ConvertError(invalidNumberMessage(text, fieldName));
}

} // namespace NumberText
