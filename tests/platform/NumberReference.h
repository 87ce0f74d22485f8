#pragma once

// The number texts written plainly on Qt's own conversion (QString::number in
// exponent form, then string work on the digits): slow, and simple enough to be
// right by reading. The program's quick number texts must print exactly what
// these print, for every value the tests throw at both. Also the values they
// are tried on.
#include "platform/Locale.h"

#include <cmath>
#include <QList>
#include <QString>

namespace NumberReference {

// value = 0.digits x 10^point; zero has no digits.
struct Decimal {
    bool negative = false;
    QString digits;
    int point = 0;
    bool isZero() const { return digits.isEmpty(); }
};

inline Decimal toDecimal(double value, int significant = 15) {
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

inline Decimal roundedTo(const Decimal& d, int decimals) {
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

inline QString integerDigits(const Decimal& d) {
    if (d.point <= 0 || d.isZero())
        return QStringLiteral("0");
    return d.digits.left(d.point).leftJustified(d.point, u'0');
}

inline QString fractionDigits(const Decimal& d, int decimals) {
    QString s;
    for (int i = 0; i < decimals; ++i) {
        const qsizetype at = qsizetype(d.point) + i;
        s += (at >= 0 && at < d.digits.size()) ? d.digits.at(at) : u'0';
    }
    return s;
}

inline QString grouped(const QString& integerPart, QChar separator) {
    QString out;
    const qsizetype n = integerPart.size();
    for (qsizetype i = 0; i < n; ++i) {
        if (i > 0 && (n - i) % 3 == 0)
            out += separator;
        out += integerPart.at(i);
    }
    return out;
}

inline QString scientific(const Decimal& d, const LocaleSettings& loc) {
    QString s = d.negative ? QStringLiteral("-") : QString();
    s += d.digits.at(0);
    if (d.digits.size() > 1)
        s += loc.decimalSeparator + d.digits.mid(1);
    return s + u'E' + QString::number(d.point - 1);
}

inline bool needsExponent(const Decimal& d, int precision) {
    return d.point > precision || d.point < -3;
}

inline QString general(double value, int precision, const LocaleSettings& loc) {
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

inline QString fixed(double value, int decimals, bool groupThousands, int precision,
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

inline QString currency(double value, int precision, const LocaleSettings& loc) {
    const Decimal d = toDecimal(value, precision);
    if (!d.isZero() && needsExponent(d, precision) && d.point > 0)
        return scientific(d, loc);
    const Decimal r = roundedTo(d, loc.currencyDecimals);
    QString amount = grouped(integerDigits(r), loc.thousandSeparator);
    if (loc.currencyDecimals > 0)
        amount += loc.decimalSeparator + fractionDigits(r, loc.currencyDecimals);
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
    return r.negative ? u'-' + s : s;
}

// Values of every kind a report meets: whole numbers, money, ratios, tiny and
// huge, then `count` more from a fixed pseudo-random sequence.
inline QList<double> sampleValues(int count) {
    QList<double> values = {0.0,
                            -0.0,
                            1.0,
                            -1.0,
                            0.1,
                            0.1 + 0.2,
                            1.0 / 3.0,
                            2.0 / 3.0,
                            1995.0,
                            123.456,
                            9.995,
                            0.0001,
                            0.00001,
                            1e15,
                            1e15 - 1,
                            1e15 + 2,
                            1e16,
                            1e20,
                            -250.5,
                            1e-300,
                            5e-324,
                            1.7e308,
                            0.5,
                            0.25,
                            99.995,
                            1234.5,
                            12345678901234.5,
                            999999999999999.0,
                            100000.0,
                            120001.0,
                            0.004,
                            -0.004,
                            -0.0004,
                            0.005,
                            0.015,
                            2.5,
                            -2.5,
                            0.125,
                            263.157894736842,
                            4503599627370497.0,
                            9007199254740993.0};
    quint64 x = 88172645463325252ull;
    for (int i = 0; i < count; ++i) {
        x ^= x << 13;
        x ^= x >> 7;
        x ^= x << 17;
        const double sign = (x >> 60) & 1 ? -1 : 1;
        switch ((x >> 40) % 5) {
        case 0: // a whole number of up to 17 digits
            values << sign * double(x % 100000000000000000ull / (1ull << ((x >> 50) % 40)));
            break;
        case 1: // money-like: cents
            values << sign * double(x % 10000000) / 100.0;
            break;
        case 2: // ratios like miles per gallon: all 17 digits busy
            values << sign * double(x % 100000) / double((x >> 20) % 9999 + 1);
            break;
        default: {
            const double mantissa = double(x % 100000000) / 1000.0;
            const int exponent = int((x >> 32) % 20) - 10;
            values << mantissa * std::pow(10.0, exponent) * sign;
        }
        }
    }
    return values;
}

} // namespace NumberReference
