#include "platform/NumberText.h"
#include "reports/engine/FastNumbers.h"
#include "reports/engine/FieldText.h"
#include "reports/engine/NumberMask.h"
#include "support/Pinned.h"

#include <array>
#include <limits>
#include <QtTest>

class TestNumberMask : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void mask_data();
    void mask();
    void germanSeparators_data();
    void germanSeparators();
    void display_data();
    void display();
    void quickGeneralMatchesPlatform();
    void quickDigitsMatchPlatform();
    void quickDigitsNearTiesAndPowers();
    void maskMatchesReference();
};

namespace {

// Values of every kind the run meets: whole numbers, money, ratios, tiny and huge.
QList<double> sampleValues(int count) {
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
                            4503599627370497.0,
                            9007199254740993.0};
    quint64 x = 88172645463325252ull; // a fixed pseudo-random sequence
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

// The number mask as first written, on the platform's own digits: the quick
// mask must print exactly this.
QString referenceMask(double value, const QString& mask, const LocaleSettings& loc) {
    auto placeholder = [](QChar c) { return c == u'0' || c == u'#'; };
    if (!std::isfinite(value))
        return NumberText::general(value, 15, loc);
    QString integerPart, fractionPart;
    bool grouping = false, hasPoint = false;
    int decimals = 0;
    for (QChar c : mask) {
        if (!hasPoint) {
            if (c == u'.')
                hasPoint = true;
            else if (c == u',')
                grouping = true;
            else
                integerPart += c;
        } else if (c != u',') {
            fractionPart += c;
            decimals += placeholder(c) ? 1 : 0;
        }
    }
    const NumberText::Decimal d = NumberText::roundedTo(NumberText::toDecimal(value, 15), decimals);
    QString digits = NumberText::integerDigits(d);
    if (digits == u"0")
        digits.clear();
    int placeholders = 0, firstZero = -1;
    qsizetype leftmost = -1;
    for (qsizetype i = 0; i < integerPart.size(); ++i) {
        if (!placeholder(integerPart.at(i)))
            continue;
        if (leftmost < 0)
            leftmost = i;
        if (integerPart.at(i) == u'0' && firstZero < 0)
            firstZero = placeholders;
        ++placeholders;
    }
    const qsizetype required = firstZero < 0 ? 0 : placeholders - firstZero;
    if (digits.size() < required)
        digits = digits.rightJustified(required, u'0');
    QString reversed;
    qsizetype remaining = digits.size();
    int emitted = 0;
    auto emitDigit = [&] {
        if (grouping && emitted > 0 && emitted % 3 == 0)
            reversed += loc.thousandSeparator;
        reversed += digits.at(--remaining);
        ++emitted;
    };
    for (qsizetype i = integerPart.size() - 1; i >= 0; --i) {
        if (!placeholder(integerPart.at(i)))
            reversed += integerPart.at(i);
        else if (i == leftmost)
            while (remaining > 0)
                emitDigit();
        else if (remaining > 0)
            emitDigit();
    }
    if (leftmost < 0)
        while (remaining > 0)
            emitDigit();
    std::reverse(reversed.begin(), reversed.end());
    QString text = reversed;
    if (hasPoint) {
        const QString fd = NumberText::fractionDigits(d, decimals);
        qsizetype lastShown = -1;
        int k = 0;
        for (qsizetype i = 0; i < fractionPart.size(); ++i) {
            if (!placeholder(fractionPart.at(i)))
                continue;
            if (fractionPart.at(i) == u'0' || fd.at(k) != u'0')
                lastShown = i;
            ++k;
        }
        QString fraction;
        k = 0;
        for (qsizetype i = 0; i < fractionPart.size(); ++i) {
            if (!placeholder(fractionPart.at(i))) {
                fraction += fractionPart.at(i);
                continue;
            }
            if (i <= lastShown)
                fraction += fd.at(k);
            ++k;
        }
        bool anyDigit = false;
        for (QChar c : fraction)
            anyDigit = anyDigit || c.isDigit();
        if (anyDigit)
            text += loc.decimalSeparator;
        text += fraction;
    }
    return d.negative ? u'-' + text : text;
}

} // namespace

void TestNumberMask::mask_data() {
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("mask");
    QTest::addColumn<QString>("text");
    const QString money = QStringLiteral("$#,###,###,##0.00");
    const QString moneyNoLead = QStringLiteral("$#,###,###,###.00");
    const QString plain = QStringLiteral("#,###,###.00");
    const QString mpg = QStringLiteral("#,###,##0.00");
    const QString cost = QStringLiteral("$#,###,##0.00");
    QTest::newRow("money 1234.5") << 1234.5 << money << "$1,234.50";
    QTest::newRow("no lead .25") << 0.25 << moneyNoLead << "$.25";
    QTest::newRow("plain .5") << 0.5 << plain << ".50";
    QTest::newRow("money 0.5") << 0.5 << money << "$0.50";
    QTest::newRow("no lead 0.5") << 0.5 << moneyNoLead << "$.50";
    QTest::newRow("no lead 1234.5") << 1234.5 << moneyNoLead << "$1,234.50";
    QTest::newRow("money zero") << 0.0 << money << "$0.00";
    QTest::newRow("no lead zero") << 0.0 << moneyNoLead << "$.00";
    QTest::newRow("plain zero") << 0.0 << plain << ".00";
    QTest::newRow("mpg zero") << 0.0 << mpg << "0.00";
    QTest::newRow("cost zero") << 0.0 << cost << "$0.00";
    QTest::newRow("negative money") << -1234.5 << money << "-$1,234.50";
    QTest::newRow("tiny negative rounds to zero") << -0.0004 << money << "$0.00";
    QTest::newRow("negative plain") << -0.5 << plain << "-.50";
    QTest::newRow("negative rounds to zero") << -0.004 << money << "$0.00";
    QTest::newRow("rounds up a digit") << 9.995 << money << "$10.00";
    QTest::newRow("rounds up into grouping") << 999.995 << money << "$1,000.00";
    QTest::newRow("rounds half away") << 0.125 << plain << ".13";
    QTest::newRow("rounds down") << 2.344 << mpg << "2.34";
    QTest::newRow("millions") << 1234567.891 << money << "$1,234,567.89";
    QTest::newRow("more digits than placeholders")
        << 123456789012.0 << cost << "$123,456,789,012.00";
    QTest::newRow("very large") << 1e20 << money << "$100,000,000,000,000,000,000.00";
    QTest::newRow("no decimals rounds") << 2.5 << QStringLiteral("#,##0") << "3";
    QTest::newRow("no grouping") << 1234.5 << QStringLiteral("0.00") << "1234.50";
    QTest::newRow("leading zeros") << 7.0 << QStringLiteral("000") << "007";
    QTest::newRow("optional decimals shown") << 1.5 << QStringLiteral("0.##") << "1.5";
    QTest::newRow("optional decimals hidden") << 1.0 << QStringLiteral("0.##") << "1";
    QTest::newRow("literal suffix") << 12.0 << QStringLiteral("0 mi") << "12 mi";
    QTest::newRow("hash only zero") << 0.0 << QStringLiteral("#") << "";
    QTest::newRow("binary noise") << 0.1 + 0.2 << plain << ".30";
    QTest::newRow("infinite") << std::numeric_limits<double>::infinity() << money << "INF";
}

void TestNumberMask::mask() {
    PinnedLocale us;
    QFETCH(double, value);
    QFETCH(QString, mask);
    QFETCH(QString, text);
    QCOMPARE(NumberMask::format(value, mask), text);
}

void TestNumberMask::germanSeparators_data() {
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("mask");
    QTest::addColumn<QString>("text");
    QTest::newRow("money") << 1234.5 << QStringLiteral("$#,###,###,##0.00") << "$1.234,50";
    QTest::newRow("no lead") << 0.25 << QStringLiteral("#,###,###.00") << ",25";
}

void TestNumberMask::germanSeparators() {
    PinnedLocale de(Locale::germany());
    QFETCH(double, value);
    QFETCH(QString, mask);
    QFETCH(QString, text);
    QCOMPARE(NumberMask::format(value, mask), text);
}

void TestNumberMask::display_data() {
    QTest::addColumn<int>("type");
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QString>("mask");
    QTest::addColumn<QString>("text");
    const QVariant empty;
    QTest::newRow("text as stored")
        << int(ReportFieldType::Text) << QVariant(QStringLiteral(" Ford ")) << ""
        << " Ford ";
    QTest::newRow("text ignores mask")
        << int(ReportFieldType::Text) << QVariant(QStringLiteral("12")) << "0.00"
        << "12";
    QTest::newRow("float general") << int(ReportFieldType::Float) << QVariant(31.25) << ""
                                   << "31.25";
    QTest::newRow("float whole") << int(ReportFieldType::Float) << QVariant(1995.0) << ""
                                 << "1995";
    QTest::newRow("float 15 digits") << int(ReportFieldType::Float) << QVariant(1.0 / 3.0) << ""
                                     << "0.333333333333333";
    QTest::newRow("currency") << int(ReportFieldType::Currency) << QVariant(1234.5) << ""
                              << "$1,234.50";
    QTest::newRow("integer") << int(ReportFieldType::Integer) << QVariant(42) << ""
                             << "42";
    QTest::newRow("date") << int(ReportFieldType::Date) << QVariant(45356.0) << ""
                          << "3/5/24";
    QTest::newRow("date mask") << int(ReportFieldType::Date) << QVariant(45356.0) << "dd.MM.yyyy"
                               << "05.03.2024";
    QTest::newRow("memo in full") << int(ReportFieldType::Memo) << QVariant(QStringLiteral("a\nb"))
                                  << ""
                                  << "a\nb";
    QTest::newRow("empty float") << int(ReportFieldType::Float) << empty << ""
                                 << "";
    QTest::newRow("empty float masked") << int(ReportFieldType::Float) << empty << "#,###,##0.00"
                                        << "0.00";
    QTest::newRow("empty date masked") << int(ReportFieldType::Date) << empty << "dd.MM.yyyy"
                                       << "";
    QTest::newRow("empty currency") << int(ReportFieldType::Currency) << empty << ""
                                    << "";
    QTest::newRow("masked float") << int(ReportFieldType::Float) << QVariant(23.456)
                                  << "#,###,##0.00"
                                  << "23.46";
    QTest::newRow("masked integer") << int(ReportFieldType::Integer) << QVariant(1234) << "#,##0"
                                    << "1,234";
}

void TestNumberMask::display() {
    PinnedLocale us;
    QFETCH(int, type);
    QFETCH(QVariant, value);
    QFETCH(QString, mask);
    QFETCH(QString, text);
    QCOMPARE(FieldText::masked(ReportFieldType(type), value, mask), text);
}

// The run's quick conversion must agree with the platform's general format.
void TestNumberMask::quickGeneralMatchesPlatform() {
    PinnedLocale us;
    QList<double> values = {0.0,       1.0,       -1.0,   0.1,     0.1 + 0.2,
                            1.0 / 3.0, 2.0 / 3.0, 1995.0, 123.456, 9.995,
                            0.0001,    0.00001,   1e15,   1e16,    1e20,
                            -250.5,    1e-300,    5e-324, 1.7e308, 263.157894736842,
                            0.5,       0.25,      99.995, 1234.5,  12345678901234.5};
    quint64 x = 88172645463325252ull; // a fixed pseudo-random sequence
    for (int i = 0; i < 20000; ++i) {
        x ^= x << 13;
        x ^= x >> 7;
        x ^= x << 17;
        const double mantissa = double(x % 100000000) / 1000.0;
        const int exponent = int((x >> 32) % 20) - 10;
        values << mantissa * std::pow(10.0, exponent) * ((x >> 60) & 1 ? -1 : 1);
    }
    values << sampleValues(20000);
    for (double v : values) {
        for (int precision : {15, 4}) {
            const QString platform = NumberText::general(v, precision);
            const QString quick = FastNumbers::general(v, precision);
            if (platform != quick)
                QFAIL(qPrintable(
                    QStringLiteral("%1: %2 vs %3").arg(v, 0, 'g', 17).arg(platform, quick)));
        }
    }
}

// The quick digits (whole numbers without any floating-point conversion, the
// rest from the shortest round trip) must be the platform's, up to 15 digits.
void TestNumberMask::quickDigitsMatchPlatform() {
    for (double v : sampleValues(20000)) {
        // subnormal numbers carry fewer digits than 15; they only ever print in
        // exponent notation, which the platform formats itself
        if (v != 0.0 && std::fabs(v) < std::numeric_limits<double>::min())
            continue;
        for (int significant : {15, 10, 4, 1}) {
            const NumberText::Decimal platform = NumberText::toDecimal(v, significant);
            const NumberText::Decimal quick = FastNumbers::toDecimal(v, significant);
            if (platform.digits != quick.digits || platform.point != quick.point ||
                platform.negative != quick.negative)
                QFAIL(qPrintable(QStringLiteral("%1 at %2: %3e%4 vs %5e%6")
                                     .arg(v, 0, 'g', 17)
                                     .arg(significant)
                                     .arg(platform.digits)
                                     .arg(platform.point)
                                     .arg(quick.digits)
                                     .arg(quick.point)));
            for (int decimals : {0, 2, 5}) {
                const NumberText::Decimal p = NumberText::roundedTo(platform, decimals);
                const FastNumbers::Digits q =
                    FastNumbers::roundedTo(FastNumbers::toDigits(v, significant), decimals);
                if (p.digits != QString::fromLatin1(q.digits, q.count) || p.point != q.point ||
                    p.negative != q.negative)
                    QFAIL(qPrintable(QStringLiteral("%1 rounded to %2 decimals: %3e%4 vs %5e%6")
                                         .arg(v, 0, 'g', 17)
                                         .arg(decimals)
                                         .arg(p.digits)
                                         .arg(p.point)
                                         .arg(QString::fromLatin1(q.digits, q.count))
                                         .arg(q.point)));
            }
        }
    }
}

// Values just at, above and below the halfway point between two decimals of the
// digits asked for, and next to powers of ten, where rounding by scaling must
// decline or carry into a new digit.
void TestNumberMask::quickDigitsNearTiesAndPowers() {
    QList<double> values;
    quint64 x = 0x9E3779B97F4A7C15ull;
    for (int i = 0; i < 4000; ++i) {
        x ^= x << 13;
        x ^= x >> 7;
        x ^= x << 17;
        const int significant = std::array{1, 4, 10, 15}[i % 4];
        const double n = double(x % quint64(std::pow(10.0, significant)));
        const double half = (n + 0.5) * std::pow(10.0, int((x >> 48) % 24) - 12 - significant);
        values << half << std::nextafter(half, 0.0) << std::nextafter(half, 1e300);
    }
    for (int e = -12; e <= 16; ++e) {
        const double power = std::pow(10.0, e);
        values << power << std::nextafter(power, 0.0) << std::nextafter(power, 1e300)
               << power * (1 - 1e-15) << power * (1 - 4e-16) << -power * (1 - 6e-16);
    }
    for (double v : values) {
        for (int significant : {15, 10, 4, 1}) {
            const NumberText::Decimal platform = NumberText::toDecimal(v, significant);
            const NumberText::Decimal quick = FastNumbers::toDecimal(v, significant);
            if (platform.digits != quick.digits || platform.point != quick.point ||
                platform.negative != quick.negative)
                QFAIL(qPrintable(QStringLiteral("%1 at %2: %3e%4 vs %5e%6")
                                     .arg(v, 0, 'g', 17)
                                     .arg(significant)
                                     .arg(platform.digits)
                                     .arg(platform.point)
                                     .arg(quick.digits)
                                     .arg(quick.point)));
        }
    }
}

void TestNumberMask::maskMatchesReference() {
    const QStringList masks = {QStringLiteral("$#,###,###,##0.00"),
                               QStringLiteral("$#,###,###,###.00"),
                               QStringLiteral("#,###,###.00"),
                               QStringLiteral("#,###,##0.00"),
                               QStringLiteral("#,##0"),
                               QStringLiteral("0.00"),
                               QStringLiteral("000"),
                               QStringLiteral("0.##"),
                               QStringLiteral("0 mi"),
                               QStringLiteral("#"),
                               QStringLiteral(""),
                               QStringLiteral(".#0#"),
                               QStringLiteral("x.0 y#"),
                               QStringLiteral("0,0.0,0"),
                               QStringLiteral("##0.00000")};
    const QList<double> values = sampleValues(3000);
    for (const LocaleSettings& loc : {Locale::enUS(), Locale::germany()}) {
        for (const QString& mask : masks) {
            for (double v : values) {
                const QString expected = referenceMask(v, mask, loc);
                const QString quick = NumberMask::format(v, mask, loc);
                if (expected != quick)
                    QFAIL(qPrintable(QStringLiteral("%1 with '%2': %3 vs %4")
                                         .arg(v, 0, 'g', 17)
                                         .arg(mask, expected, quick)));
            }
        }
    }
}

QTEST_GUILESS_MAIN(TestNumberMask)
#include "tst_numbermask.moc"
