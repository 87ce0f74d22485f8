#include "platform/NumberText.h"

#include "platform/OdologError.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <QRegularExpression>
#include <QVarLengthArray>

namespace NumberText {

namespace {

// Adds one in the last of the first `n` digits of `d` (d.count is n), carrying
// as far as it goes; when every digit carries, a one goes in front.
void carryUp(Decimal& d, int n) {
    int i = n - 1;
    while (i >= 0 && d.digits[i] == '9') {
        d.digits[i] = '0';
        --i;
    }
    if (i >= 0) {
        ++d.digits[i];
        return;
    }
    std::copy_backward(d.digits, d.digits + n, d.digits + n + 1);
    d.digits[0] = '1';
    ++d.count;
    ++d.point;
}

// The digits and decimal exponent of a scientific to_chars result ("1.2345e+02").
Decimal parse(const char* begin, const char* end, bool negative) {
    Decimal d;
    d.negative = negative;
    const char* p = begin;
    for (; p < end && *p != 'e'; ++p) {
        if (*p != '.' && d.count < int(sizeof d.digits))
            d.digits[d.count++] = *p;
    }
    while (d.count > 0 && d.digits[d.count - 1] == '0')
        --d.count;
    const char* exponent = p + 1;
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

// The digits of a whole number below 10^15, `decimals` of them after the point,
// rounded to `significant` digits. The decimal stands for the value (it is the
// value itself when `exact`, or the short decimal the value reads back from) and
// rounds as the value does, unless exactly one half is dropped: then only the
// value itself can tell, and this declines when the decimal is not exact.
bool scaledDigits(std::uint64_t scaled, int decimals, bool negative, int significant, bool exact,
                  Decimal& d) {
    char* const digits = d.digits; // written in place: at most 16 digits
    const auto r = std::to_chars(digits, digits + sizeof d.digits, scaled);
    const int length = int(r.ptr - digits);
    int count = length;
    while (count > 0 && digits[count - 1] == '0')
        --count;
    d.negative = negative;
    d.point = length - decimals;
    if (count <= significant) {
        d.count = count;
        return true;
    }
    const char first = digits[significant]; // the first digit dropped
    if (first == '5' && count == significant + 1 && !exact)
        return false; // exactly one half: the value itself must tell
    d.count = significant;
    if (first >= '5')
        carryUp(d, significant);
    while (d.count > 0 && d.digits[d.count - 1] == '0')
        --d.count;
    return true;
}

// The nearest whole number, ties to even (as nearbyint in the default rounding
// mode, without the call), for 0 <= x < 2^52: adding 2^52 leaves no bits for a
// fraction, so the addition itself rounds; taking it away again is exact.
double nearestWhole(double x) {
    return (x + 0x1p52) - 0x1p52;
}

// Whole numbers below 10^15 are exact in a double and their own digits. A value
// with up to four decimals (money, litres, prices as typed) is found by scaling:
// when n / 10^k gives the value back, the decimal n x 10^-k of at most 13 digits
// is the one the value reads back from, and so its form in up to 15 digits (a
// decimal of 15 digits or fewer survives the round trip through a double).
bool fewDecimals(double magnitude, bool negative, int significant, Decimal& d) {
    if (!(magnitude < 1e15))
        return false;
    if (magnitude == std::floor(magnitude))
        return scaledDigits(std::uint64_t(magnitude), 0, negative, significant, true, d);
    if (!(magnitude < 1e9) || significant > 15)
        return false;
    // one test for all four: fewer decimals show as trailing zeros, which go
    const double scaled = nearestWhole(magnitude * 1e4);
    if (scaled / 1e4 != magnitude)
        return false;
    return scaledDigits(std::uint64_t(scaled), 4, negative, significant, false, d);
}

// The powers of ten a double holds exactly.
constexpr double exactPowers[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                  1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                  1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

// The value scaled to `significant` digits before the point: magnitude x 10^k,
// with one rounding (10^|k| is exact).
double scaledBy(double magnitude, int k) {
    return k >= 0 ? magnitude * exactPowers[k] : magnitude / exactPowers[-k];
}

// Rounds by scaling: magnitude x 10^k with `significant` digits before the point
// carries one rounding error of at most half a unit in its last place; when its
// fraction is further than that from one half, the rounded product is the
// correctly rounded decimal (and the value is no tie). Nearer to one half, a
// product's rounding error is found exactly (a fused multiply-add) and tells on
// which side the exact product lies. It declines for an exact tie, near one half
// after a division, and when the scale needs a power of ten a double does not
// hold.
bool roundedByScaling(double magnitude, bool negative, int significant, Decimal& d) {
    // the binary exponent from the bits (as frexp gives it for normal numbers;
    // subnormal ones come out far too small and are declined below), and from
    // it the decimal exponent, give or take one: 78913 / 2^18 is log10(2)
    const int binaryExponent = int((std::bit_cast<std::uint64_t>(magnitude) >> 52) & 0x7ff) - 1022;
    const int estimate = ((binaryExponent - 1) * 78913) >> 18;
    const double low = exactPowers[significant - 1];
    const double high = exactPowers[significant];
    int k = significant - 1 - estimate;
    double scaled = 0.0;
    for (int attempt = 0;; ++attempt) {
        if (k < -22 || k > 22 || attempt > 2)
            return false;
        scaled = scaledBy(magnitude, k);
        if (scaled >= high)
            --k;
        else if (scaled < low)
            ++k;
        else
            break;
    }
    const double whole = std::floor(scaled);
    const double fraction = scaled - whole; // exact below 2^52
    // the unit in the last place of `scaled`: its power of two x 2^-52
    const double unit =
        std::bit_cast<double>(std::bit_cast<std::uint64_t>(scaled) & 0x7ff0000000000000ull) *
        0x1p-52;
    double fromHalf = fraction - 0.5; // exact
    if (std::fabs(fromHalf) <= unit / 2) {
        if (k < 0)
            return false;
        // the exact product is scaled + error; a rounded sum keeps the exact sum's sign
        fromHalf += std::fma(magnitude, exactPowers[k], -scaled);
        if (fromHalf == 0.0)
            return false; // a tie
    }
    const double rounded = fromHalf > 0.0 ? whole + 1.0 : whole;
    if (rounded > high)
        return false;
    return scaledDigits(std::uint64_t(rounded), k, negative, significant, false, d);
}

// Rounds the shortest digits (at most 17) to `significant` where that gives the
// correctly rounded result: the shortest digits lie within half a unit in the
// last place of the value, which is at most 11.1 units of the 17th digit; when
// the digits dropped are further than that from the halfway point, the value
// and its shortest digits round the same way. Near the halfway point it
// declines and the exact conversion decides.
bool roundShortest(Decimal& d, int significant) {
    long long tail = 0; // the dropped digits, in units of the 17th digit
    long long half = 5;
    for (int i = significant; i < 17; ++i) {
        tail = tail * 10 + (i < d.count ? d.digits[i] - '0' : 0);
        if (i > significant)
            half *= 10;
    }
    const long long distance = tail > half ? tail - half : half - tail;
    if (distance <= 12)
        return false;
    d.count = significant;
    if (tail > half)
        carryUp(d, significant);
    while (d.count > 0 && d.digits[d.count - 1] == '0')
        --d.count;
    return true;
}

} // namespace

Decimal toDecimal(double value, int significant) {
    Decimal d; // every way out returns this one, so that it is built in place
    if (value == 0.0 || !std::isfinite(value))
        return d;
    significant = std::clamp(significant, 1, 17);
    const double magnitude = std::fabs(value);
    const bool negative = value < 0;
    if (fewDecimals(magnitude, negative, significant, d))
        return d;
    if (significant <= 15 && roundedByScaling(magnitude, negative, significant, d))
        return d;
    char buffer[64];
    // the shortest digits that read back as the value: when there are no more
    // than 15 asked for, they are the correctly rounded ones (any decimal of up
    // to 15 digits survives the round trip through a normal double); more
    // digits, and every digit of a subnormal number, come from the exact
    // conversion, except where the shortest digits tell the rounding for sure
    auto r =
        std::to_chars(buffer, buffer + sizeof buffer, magnitude, std::chars_format::scientific);
    d = parse(buffer, r.ptr, negative);
    const bool shortestSuffices =
        significant <= 15 && magnitude >= std::numeric_limits<double>::min();
    if (shortestSuffices && d.count <= significant)
        return d;
    if (shortestSuffices && roundShortest(d, significant))
        return d;
    if (d.count == significant + 1 && d.digits[significant] == '5' &&
        isExactTie(magnitude, significant)) {
        d = roundedTo(d, significant - d.point);
        return d;
    }
    r = std::to_chars(buffer, buffer + sizeof buffer, magnitude, std::chars_format::scientific,
                      significant - 1);
    d = parse(buffer, r.ptr, negative);
    return d;
}

Decimal roundedTo(const Decimal& d, int decimals) {
    const long long keep = (long long)d.point + decimals;
    if (keep >= d.count)
        return d;
    Decimal r;
    r.negative = d.negative;
    r.point = d.point;
    if (keep < 0) {
        r.negative = false; // nothing is left: zero has no sign
        return r;
    }
    const int kept = int(keep);
    std::copy(d.digits, d.digits + kept, r.digits);
    r.count = kept;
    if (d.digits[kept] >= '5')
        carryUp(r, kept);
    while (r.count > 0 && r.digits[r.count - 1] == '0')
        --r.count;
    if (r.count == 0)
        r.negative = false;
    return r;
}

void assign(QString& out, const char16_t* text, qsizetype n) {
    out.resize(n);
    std::copy(text, text + n, reinterpret_cast<char16_t*>(out.data()));
}

namespace {

// A text being written, kept on the stack for the usual lengths.
using Text = QVarLengthArray<char16_t, 64>;

void put(Text& out, const QString& s) {
    out.append(reinterpret_cast<const char16_t*>(s.constData()), s.size());
}

void finish(QString& result, const Text& text) {
    assign(result, text.constData(), text.size());
}

bool needsExponent(const Decimal& d, int precision) {
    return d.point > precision || d.point < -3;
}

// 1.5E20, -1E-5: the first digit, the others after the separator, the exponent.
void putScientific(Text& out, const Decimal& d, const LocaleSettings& loc) {
    if (d.negative)
        out.append(u'-');
    out.append(char16_t(d.digits[0]));
    if (d.count > 1) {
        out.append(loc.decimalSeparator.unicode());
        for (int i = 1; i < d.count; ++i)
            out.append(char16_t(d.digits[i]));
    }
    out.append(u'E');
    char exponent[12];
    const auto r = std::to_chars(exponent, exponent + sizeof exponent, d.point - 1);
    for (const char* p = exponent; p < r.ptr; ++p)
        out.append(char16_t(*p));
}

// The integer part's digits ("0" when there are none), grouped in threes with
// `separator` unless that is null.
void putInteger(Text& out, const Decimal& d, QChar separator) {
    if (d.point <= 0 || d.isZero()) {
        out.append(u'0');
        return;
    }
    for (int i = 0; i < d.point; ++i) {
        if (!separator.isNull() && i > 0 && (d.point - i) % 3 == 0)
            out.append(separator.unicode());
        out.append(char16_t(d.digitAt(i)));
    }
}

// Exactly `decimals` digits after the point.
void putFraction(Text& out, const Decimal& d, int decimals) {
    for (int i = 0; i < decimals; ++i)
        out.append(char16_t(d.digitAt(d.point + i)));
}

} // namespace

QString general(double value, int precision, const LocaleSettings& loc) {
    QString out;
    generalInto(out, value, precision, loc);
    return out;
}

void generalInto(QString& result, double value, int precision, const LocaleSettings& loc) {
    if (std::isnan(value)) {
        assign(result, u"NAN", 3);
        return;
    }
    if (std::isinf(value)) {
        if (value > 0)
            assign(result, u"INF", 3);
        else
            assign(result, u"-INF", 4);
        return;
    }
    const Decimal d = toDecimal(value, precision);
    Text out;
    if (d.isZero()) {
        out.append(u'0');
    } else if (needsExponent(d, precision)) {
        putScientific(out, d, loc);
    } else {
        if (d.negative)
            out.append(u'-');
        putInteger(out, d, QChar());
        if (d.count > d.point) {
            out.append(loc.decimalSeparator.unicode());
            putFraction(out, d, d.count - d.point);
        }
    }
    finish(result, out);
}

QString fixed(double value, int decimals, bool groupThousands, int precision,
              const LocaleSettings& loc) {
    const Decimal d = roundedTo(toDecimal(value, precision), decimals);
    Text out;
    if (d.negative)
        out.append(u'-');
    putInteger(out, d, groupThousands ? loc.thousandSeparator : QChar());
    if (decimals > 0) {
        out.append(loc.decimalSeparator.unicode());
        putFraction(out, d, decimals);
    }
    QString result;
    finish(result, out);
    return result;
}

QString currency(double value, int precision, const LocaleSettings& loc) {
    QString out;
    currencyInto(out, value, precision, loc);
    return out;
}

void currencyInto(QString& result, double value, int precision, const LocaleSettings& loc) {
    const Decimal d = toDecimal(value, precision);
    Text out;
    if (!d.isZero() && needsExponent(d, precision) && d.point > 0) {
        putScientific(out, d, loc);
        finish(result, out);
        return;
    }
    const Decimal r = roundedTo(d, loc.currencyDecimals);
    bool symbolFirst = false;
    bool spaced = false;
    switch (loc.currencyPosition) {
    case CurrencyPosition::Before:
        symbolFirst = true;
        break;
    case CurrencyPosition::After:
        break;
    case CurrencyPosition::BeforeSpaced:
        symbolFirst = spaced = true;
        break;
    case CurrencyPosition::AfterSpaced:
        spaced = true;
        break;
    }
    if (r.negative)
        out.append(u'-');
    if (symbolFirst) {
        put(out, loc.currencySymbol);
        if (spaced)
            out.append(u' ');
    }
    putInteger(out, r, loc.thousandSeparator);
    if (loc.currencyDecimals > 0) {
        out.append(loc.decimalSeparator.unicode());
        putFraction(out, r, loc.currencyDecimals);
    }
    if (!symbolFirst) {
        if (spaced)
            out.append(u' ');
        put(out, loc.currencySymbol);
    }
    finish(result, out);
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
