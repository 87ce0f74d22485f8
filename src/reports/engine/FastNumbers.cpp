#include "reports/engine/FastNumbers.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace FastNumbers {

namespace {

// Digits and decimal exponent of a scientific to_chars result.
NumberText::Decimal parse(const char* begin, const char* end, bool negative) {
    NumberText::Decimal d;
    d.negative = negative;
    const char* e = std::find(begin, end, 'e');
    char digits[40];
    int n = 0;
    for (const char* p = begin; p < e && n < 40; ++p) {
        if (*p != '.')
            digits[n++] = *p;
    }
    while (n > 0 && digits[n - 1] == '0')
        --n;
    d.digits = QString::fromLatin1(digits, n);
    const char* exponent = e + 1;
    if (exponent < end && *exponent == '+')
        ++exponent;
    int power = 0;
    std::from_chars(exponent, end, power);
    d.point = power + 1;
    return d;
}

// Is the value exactly halfway between two numbers of `significant` digits?
bool isExactTie(double magnitude, int significant) {
    char buffer[96];
    const auto r = std::to_chars(buffer, buffer + sizeof buffer, magnitude,
                                 std::chars_format::scientific, significant + 24);
    const char* e = std::find(buffer, r.ptr, 'e');
    int index = 0;
    for (const char* p = buffer; p < e; ++p) {
        if (*p == '.')
            continue;
        if (index == significant && *p != '5')
            return false;
        if (index > significant && *p != '0')
            return false;
        ++index;
    }
    return true;
}

} // namespace

// Correctly rounded like the platform's conversion, ties going away from zero.
NumberText::Decimal toDecimal(double value, int significant) {
    if (value == 0.0 || !std::isfinite(value))
        return {};
    significant = std::clamp(significant, 1, 17);
    const double magnitude = std::fabs(value);
    char buffer[64];
    // the shortest digits that read back as the value
    auto r =
        std::to_chars(buffer, buffer + sizeof buffer, magnitude, std::chars_format::scientific);
    NumberText::Decimal d = parse(buffer, r.ptr, value < 0);
    if (d.digits.size() <= significant)
        return d;
    if (d.digits.size() == significant + 1 && d.digits.back() == u'5' &&
        isExactTie(magnitude, significant))
        return NumberText::roundedTo(d, significant - d.point);
    r = std::to_chars(buffer, buffer + sizeof buffer, magnitude, std::chars_format::scientific,
                      significant - 1);
    return parse(buffer, r.ptr, value < 0);
}

QString general(double value, int precision, const LocaleSettings& loc) {
    if (!std::isfinite(value))
        return NumberText::general(value, precision, loc);
    const NumberText::Decimal d = toDecimal(value, precision);
    if (d.isZero())
        return QStringLiteral("0");
    if (d.point > precision || d.point < -3) // exponent notation: rare, left to the platform
        return NumberText::general(value, precision, loc);
    // sign, integer digits (or 0), the separator and the fraction digits, in one go
    char16_t out[48];
    int n = 0;
    if (d.negative)
        out[n++] = u'-';
    const qsizetype count = d.digits.size();
    const char16_t* digits = reinterpret_cast<const char16_t*>(d.digits.constData());
    if (d.point <= 0) {
        out[n++] = u'0';
    } else {
        for (int i = 0; i < d.point; ++i)
            out[n++] = i < count ? digits[i] : u'0';
    }
    if (count > d.point) {
        out[n++] = loc.decimalSeparator.unicode();
        for (int i = d.point; i < 0; ++i)
            out[n++] = u'0';
        for (qsizetype i = std::max(0, d.point); i < count; ++i)
            out[n++] = digits[i];
    }
    return QString(reinterpret_cast<const QChar*>(out), n);
}

} // namespace FastNumbers
