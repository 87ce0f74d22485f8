#include "reports/engine/NumberMask.h"

#include "platform/NumberText.h"
#include "reports/engine/FastNumbers.h"

#include <cmath>

namespace NumberMask {

namespace {

bool isDigitPlaceholder(QChar c) {
    return c == u'0' || c == u'#';
}

// The mask split at its decimal point; commas before the point only switch on grouping.
struct Parsed {
    QString integerPart; // placeholders and literals, commas removed
    QString fractionPart;
    bool grouping = false;
    int decimals = 0;
    bool hasPoint = false;
};

Parsed parse(const QString& mask) {
    Parsed p;
    for (QChar c : mask) {
        if (!p.hasPoint) {
            if (c == u'.') {
                p.hasPoint = true;
            } else if (c == u',') {
                p.grouping = true;
            } else {
                p.integerPart += c;
            }
        } else if (c != u',') {
            p.fractionPart += c;
            if (isDigitPlaceholder(c))
                ++p.decimals;
        }
    }
    return p;
}

// The integer digits to print: none for a zero integer part, padded with zeros up
// to the placeholders from the leftmost "0" on.
QString integerDigitsFor(const NumberText::Decimal& d, const QString& integerPart) {
    QString digits = NumberText::integerDigits(d);
    if (digits == u"0")
        digits.clear();
    int placeholders = 0;
    int firstZero = -1;
    for (QChar c : integerPart) {
        if (!isDigitPlaceholder(c))
            continue;
        if (c == u'0' && firstZero < 0)
            firstZero = placeholders;
        ++placeholders;
    }
    const qsizetype required = firstZero < 0 ? 0 : placeholders - firstZero;
    if (digits.size() < required)
        digits = digits.rightJustified(required, u'0');
    return digits;
}

// Fills the integer placeholders from the right; the leftmost takes every digit left over.
QString integerText(const QString& integerPart, const QString& digits, bool grouping,
                    QChar separator) {
    qsizetype leftmost = -1;
    for (qsizetype i = 0; i < integerPart.size(); ++i) {
        if (isDigitPlaceholder(integerPart.at(i))) {
            leftmost = i;
            break;
        }
    }
    QString reversed;
    qsizetype remaining = digits.size();
    int emitted = 0;
    auto emitDigit = [&] {
        if (grouping && emitted > 0 && emitted % 3 == 0)
            reversed += separator;
        reversed += digits.at(--remaining);
        ++emitted;
    };
    for (qsizetype i = integerPart.size() - 1; i >= 0; --i) {
        const QChar c = integerPart.at(i);
        if (!isDigitPlaceholder(c)) {
            reversed += c;
            continue;
        }
        if (i == leftmost) {
            while (remaining > 0)
                emitDigit();
        } else if (remaining > 0) {
            emitDigit();
        }
    }
    if (leftmost < 0) { // a mask without integer placeholders still shows the integer digits
        while (remaining > 0)
            emitDigit();
    }
    std::reverse(reversed.begin(), reversed.end());
    return reversed;
}

// Fraction digits: a "#" at the end prints only when its digit is significant.
QString fractionText(const QString& fractionPart, const QString& digits) {
    qsizetype lastShown = -1; // index in fractionPart of the last placeholder that prints
    int digitIndex = 0;
    for (qsizetype i = 0; i < fractionPart.size(); ++i) {
        const QChar c = fractionPart.at(i);
        if (!isDigitPlaceholder(c))
            continue;
        if (c == u'0' || digits.at(digitIndex) != u'0') {
            // every placeholder up to a significant digit or a "0" prints
            lastShown = i;
        }
        ++digitIndex;
    }
    QString out;
    digitIndex = 0;
    for (qsizetype i = 0; i < fractionPart.size(); ++i) {
        const QChar c = fractionPart.at(i);
        if (!isDigitPlaceholder(c)) {
            out += c;
            continue;
        }
        if (i <= lastShown)
            out += digits.at(digitIndex);
        ++digitIndex;
    }
    return out;
}

} // namespace

QString format(double value, const QString& mask, const LocaleSettings& loc) {
    if (!std::isfinite(value))
        return NumberText::general(value, 15, loc);
    const Parsed p = parse(mask);
    const NumberText::Decimal d = NumberText::roundedTo(FastNumbers::toDecimal(value), p.decimals);
    const QString intDigits = integerDigitsFor(d, p.integerPart);
    QString text = integerText(p.integerPart, intDigits, p.grouping, loc.thousandSeparator);
    if (p.hasPoint) {
        const QString fraction =
            fractionText(p.fractionPart, NumberText::fractionDigits(d, p.decimals));
        bool anyDigit = false;
        for (QChar c : fraction)
            anyDigit = anyDigit || c.isDigit();
        if (anyDigit)
            text += loc.decimalSeparator;
        text += fraction;
    }
    return d.negative ? u'-' + text : text;
}

} // namespace NumberMask
