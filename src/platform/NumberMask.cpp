#include "platform/NumberMask.h"

#include "platform/NumberText.h"

#include <array>
#include <cmath>
#include <QVarLengthArray>

namespace NumberMask {

namespace {

bool isDigitPlaceholder(char16_t c) {
    return c == u'0' || c == u'#';
}

// The mask split at its decimal point; commas before the point only switch on grouping.
struct Parsed {
    bool used = false;
    QString mask;
    QString integerPart; // placeholders and literals, commas removed
    QString fractionPart;
    bool grouping = false;
    int decimals = 0;
    bool hasPoint = false;
    qsizetype leftmost = -1; // the leftmost integer placeholder, -1 when there is none
    qsizetype required = 0;  // integer digits that always print (from the leftmost "0" on)
};

Parsed parse(const QString& mask) {
    Parsed p;
    p.used = true;
    p.mask = mask;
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
            if (isDigitPlaceholder(c.unicode()))
                ++p.decimals;
        }
    }
    int placeholders = 0;
    int firstZero = -1;
    for (qsizetype i = 0; i < p.integerPart.size(); ++i) {
        const char16_t c = p.integerPart.at(i).unicode();
        if (!isDigitPlaceholder(c))
            continue;
        if (p.leftmost < 0)
            p.leftmost = i;
        if (c == u'0' && firstZero < 0)
            firstZero = placeholders;
        ++placeholders;
    }
    p.required = firstZero < 0 ? 0 : placeholders - firstZero;
    return p;
}

// Masks are few and used for every row: the last ones parsed are kept.
const Parsed& parsed(const QString& mask) {
    thread_local std::array<Parsed, 8> cache;
    thread_local size_t next = 0;
    for (const Parsed& p : cache) {
        if (p.used && p.mask == mask)
            return p;
    }
    Parsed& slot = cache[next];
    next = (next + 1) % cache.size();
    slot = parse(mask);
    return slot;
}

using Text = QVarLengthArray<char16_t, 64>;

// The integer digits to print: none for a zero integer part, padded with zeros up
// to the placeholders from the leftmost "0" on.
QVarLengthArray<char, 32> integerDigits(const NumberText::Decimal& d, qsizetype required) {
    QVarLengthArray<char, 32> digits;
    for (int i = 0; i < d.point && d.count > 0; ++i)
        digits.append(i < d.count ? d.digits[i] : '0');
    if (digits.size() < required) {
        const qsizetype pad = required - digits.size();
        digits.insert(digits.begin(), pad, '0');
    }
    return digits;
}

// Fills the integer placeholders from the right; the leftmost takes every digit
// left over. Written backwards into `reversed`.
void integerText(const Parsed& p, const QVarLengthArray<char, 32>& digits, char16_t separator,
                 Text& reversed) {
    qsizetype remaining = digits.size();
    int emitted = 0;
    auto emitDigit = [&] {
        if (p.grouping && emitted > 0 && emitted % 3 == 0)
            reversed.append(separator);
        reversed.append(char16_t(digits[--remaining]));
        ++emitted;
    };
    const QString& part = p.integerPart;
    for (qsizetype i = part.size() - 1; i >= 0; --i) {
        const char16_t c = part.at(i).unicode();
        if (!isDigitPlaceholder(c)) {
            reversed.append(c);
            continue;
        }
        if (i == p.leftmost) {
            while (remaining > 0)
                emitDigit();
        } else if (remaining > 0) {
            emitDigit();
        }
    }
    if (p.leftmost < 0) { // a mask without integer placeholders still shows the integer digits
        while (remaining > 0)
            emitDigit();
    }
}

// Fraction digits: a "#" at the end prints only when its digit is significant.
void fractionText(const Parsed& p, const NumberText::Decimal& d, Text& out) {
    auto digitAt = [&](int index) {
        const int at = d.point + index;
        return at >= 0 && at < d.count ? char16_t(d.digits[at]) : u'0';
    };
    const QString& part = p.fractionPart;
    qsizetype lastShown = -1; // index in the fraction part of the last placeholder that prints
    int digitIndex = 0;
    for (qsizetype i = 0; i < part.size(); ++i) {
        const char16_t c = part.at(i).unicode();
        if (!isDigitPlaceholder(c))
            continue;
        // every placeholder up to a significant digit or a "0" prints
        if (c == u'0' || digitAt(digitIndex) != u'0')
            lastShown = i;
        ++digitIndex;
    }
    digitIndex = 0;
    for (qsizetype i = 0; i < part.size(); ++i) {
        const char16_t c = part.at(i).unicode();
        if (!isDigitPlaceholder(c)) {
            out.append(c);
            continue;
        }
        if (i <= lastShown)
            out.append(digitAt(digitIndex));
        ++digitIndex;
    }
}

} // namespace

QString format(double value, const QString& mask, const LocaleSettings& loc) {
    QString out;
    formatInto(out, value, mask, loc);
    return out;
}

void formatInto(QString& text, double value, const QString& mask, const LocaleSettings& loc) {
    if (!std::isfinite(value)) {
        NumberText::generalInto(text, value, 15, loc);
        return;
    }
    const Parsed& p = parsed(mask);
    const NumberText::Decimal d =
        NumberText::roundedTo(NumberText::toDecimal(value, 15), p.decimals);
    Text reversed;
    integerText(p, integerDigits(d, p.required), loc.thousandSeparator.unicode(), reversed);
    Text fraction;
    bool anyDigit = false;
    if (p.hasPoint) {
        fractionText(p, d, fraction);
        for (char16_t c : fraction)
            anyDigit = anyDigit || QChar(c).isDigit();
    }
    Text out;
    if (d.negative)
        out.append(u'-');
    for (qsizetype i = reversed.size() - 1; i >= 0; --i)
        out.append(reversed[i]);
    if (anyDigit)
        out.append(loc.decimalSeparator.unicode());
    out.append(fraction.constData(), fraction.size());
    NumberText::assign(text, out.constData(), out.size());
}

} // namespace NumberMask
