#include "NumberReference.h"
#include "platform/NumberText.h"
#include "platform/OdologError.h"
#include "support/Pinned.h"

#include <array>
#include <limits>
#include <QtTest>

class TestNumberText : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void general_data();
    void general();
    void currency_data();
    void currency();
    void germanSeparators();
    void read_data();
    void read();
    void readFailureNamesField();
    void textsIntoReusedMemory();
    void textsMatchReference();
    void digitsMatchReference();
    void digitsNearTiesAndPowers();
};

namespace {

QString digitsOf(const NumberText::Decimal& d) {
    return QString::fromLatin1(d.digits, d.count);
}

// Fails with both forms unless the digits, the point and the sign agree.
bool sameDecimal(const NumberText::Decimal& quick, const NumberReference::Decimal& plain,
                 QString& why) {
    if (digitsOf(quick) == plain.digits && quick.point == plain.point &&
        quick.negative == plain.negative)
        return true;
    why = QStringLiteral("%1%2e%3 vs %4%5e%6")
              .arg(quick.negative ? QStringLiteral("-") : QString(), digitsOf(quick))
              .arg(quick.point)
              .arg(plain.negative ? QStringLiteral("-") : QString(), plain.digits)
              .arg(plain.point);
    return false;
}

} // namespace

void TestNumberText::general_data() {
    QTest::addColumn<double>("value");
    QTest::addColumn<int>("precision");
    QTest::addColumn<QString>("text");
    QTest::newRow("year") << 1995.0 << 15 << "1995";
    QTest::newRow("half") << 123456.5 << 15 << "123456.5";
    QTest::newRow("tenth") << 0.1 << 15 << "0.1";
    QTest::newRow("zero") << 0.0 << 15 << "0";
    QTest::newRow("negative") << -250.5 << 15 << "-250.5";
    QTest::newRow("mpg rounds") << 31.6666 << 4 << "31.67";
    QTest::newRow("mpg 23.456") << 23.456 << 4 << "23.46";
    QTest::newRow("mpg exponent") << 12345.0 << 4 << "1.235E4";
    QTest::newRow("mpg 9999.6 carries") << 9999.6 << 4 << "1E4";
    QTest::newRow("large") << 1e20 << 15 << "1E20";
    QTest::newRow("16 digits") << 1234567890123456.0 << 15 << "1.23456789012346E15";
    QTest::newRow("tiny") << 0.00001 << 15 << "1E-5";
    QTest::newRow("small fixed") << 0.0001 << 15 << "0.0001";
    QTest::newRow("binary noise") << 0.1 + 0.2 << 15 << "0.3";
}

void TestNumberText::general() {
    PinnedLocale us;
    QFETCH(double, value);
    QFETCH(int, precision);
    QFETCH(QString, text);
    QCOMPARE(NumberText::general(value, precision), text);
}

void TestNumberText::currency_data() {
    QTest::addColumn<double>("value");
    QTest::addColumn<int>("precision");
    QTest::addColumn<QString>("text");
    QTest::newRow("cost per gallon") << 1.259 << 2 << "$1.30";
    QTest::newRow("cost per mile") << 0.0567 << 2 << "$0.06";
    QTest::newRow("hundred or more") << 123.4 << 2 << "1.2E2";
    QTest::newRow("repair") << 1234.5 << 15 << "$1,234.50";
    QTest::newRow("zero") << 0.0 << 15 << "$0.00";
    QTest::newRow("negative") << -12.345 << 15 << "-$12.35";
    QTest::newRow("rounds up") << 9.995 << 15 << "$10.00";
    QTest::newRow("tiny negative") << -0.0004 << 15 << "$0.00";
    QTest::newRow("small negative") << -0.004 << 15 << "$0.00";
    QTest::newRow("million") << 1000000.0 << 15 << "$1,000,000.00";
}

void TestNumberText::currency() {
    PinnedLocale us;
    QFETCH(double, value);
    QFETCH(int, precision);
    QFETCH(QString, text);
    QCOMPARE(NumberText::currency(value, precision), text);
}

void TestNumberText::germanSeparators() {
    PinnedLocale de(Locale::germany());
    QCOMPARE(NumberText::general(123456.5), QStringLiteral("123456,5"));
    QCOMPARE(NumberText::currency(1234.5), QStringLiteral("1.234,50 \u20AC"));
    QCOMPARE(NumberText::fixed(1234.5, 2), QStringLiteral("1234,50"));
    QCOMPARE(NumberText::read(QStringLiteral("3,25"), QStringLiteral("X")), 3.25);
}

void TestNumberText::read_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<double>("value");
    QTest::newRow("integer") << "10600" << true << 10600.0;
    QTest::newRow("blanks") << "  12.5 " << true << 12.5;
    QTest::newRow("signed") << "-3" << true << -3.0;
    QTest::newRow("leading point") << ".5" << true << 0.5;
    QTest::newRow("exponent") << "1.5E3" << true << 1500.0;
    QTest::newRow("letters") << "12a" << false << 0.0;
    QTest::newRow("empty") << "" << false << 0.0;
    QTest::newRow("grouping") << "1,234" << false << 0.0;
    QTest::newRow("two points") << "1.2.3" << false << 0.0;
}

void TestNumberText::read() {
    PinnedLocale us;
    QFETCH(QString, text);
    QFETCH(bool, ok);
    QFETCH(double, value);
    const auto v = NumberText::tryRead(text);
    QCOMPARE(v.has_value(), ok);
    if (ok)
        QCOMPARE(*v, value);
}

void TestNumberText::readFailureNamesField() {
    PinnedLocale us;
    try {
        NumberText::read(QStringLiteral("abc"), QStringLiteral("AutoYear"));
        QFAIL("no error raised");
    } catch (const ConvertError& e) {
        QCOMPARE(e.message(),
                 QStringLiteral("'abc' is not a valid floating point value for field 'AutoYear'"));
    }
}

// The "...Into" forms write over what the string held, longer or shorter.
void TestNumberText::textsIntoReusedMemory() {
    PinnedLocale us;
    QString out = QStringLiteral("a much longer text than any number");
    NumberText::generalInto(out, 31.25);
    QCOMPARE(out, QStringLiteral("31.25"));
    NumberText::currencyInto(out, 1234567.891);
    QCOMPARE(out, QStringLiteral("$1,234,567.89"));
    const QString shared = out; // a copy shares the memory: it must keep its text
    NumberText::generalInto(out, -0.5);
    QCOMPARE(out, QStringLiteral("-0.5"));
    QCOMPARE(shared, QStringLiteral("$1,234,567.89"));
    NumberText::generalInto(out, std::numeric_limits<double>::quiet_NaN());
    QCOMPARE(out, QStringLiteral("NAN"));
    NumberText::currencyInto(out, -std::numeric_limits<double>::infinity());
    QCOMPARE(out, QStringLiteral("$0.00")); // no digits: as zero
}

// The quick texts print what the texts written plainly on Qt's conversion print,
// for every kind of value, at the precisions fields use, in both pinned locales.
void TestNumberText::textsMatchReference() {
    QList<double> values = NumberReference::sampleValues(20000);
    values << std::numeric_limits<double>::quiet_NaN() << std::numeric_limits<double>::infinity()
           << -std::numeric_limits<double>::infinity() << std::numeric_limits<double>::max()
           << std::numeric_limits<double>::denorm_min() << -1e-310;
    LocaleSettings afterSpaced = Locale::germany();
    LocaleSettings noDecimals = Locale::enUS();
    noDecimals.currencyDecimals = 0;
    noDecimals.currencySymbol = QStringLiteral("Kr");
    noDecimals.currencyPosition = CurrencyPosition::BeforeSpaced;
    LocaleSettings after = Locale::enUS();
    after.currencyPosition = CurrencyPosition::After;
    for (const LocaleSettings& loc : {Locale::enUS(), afterSpaced, noDecimals, after}) {
        for (double v : std::as_const(values)) {
            for (int precision : {15, 4, 2}) {
                const QString checks[][2] = {{NumberText::general(v, precision, loc),
                                              NumberReference::general(v, precision, loc)},
                                             {NumberText::currency(v, precision, loc),
                                              NumberReference::currency(v, precision, loc)},
                                             {NumberText::fixed(v, 2, true, precision, loc),
                                              NumberReference::fixed(v, 2, true, precision, loc)},
                                             {NumberText::fixed(v, 0, false, precision, loc),
                                              NumberReference::fixed(v, 0, false, precision, loc)}};
                for (const auto& c : checks) {
                    if (c[0] != c[1])
                        QFAIL(qPrintable(QStringLiteral("%1 at %2: %3 vs %4")
                                             .arg(v, 0, 'g', 17)
                                             .arg(precision)
                                             .arg(c[0], c[1])));
                }
            }
        }
    }
}

// The digits: whole numbers and few decimals without a floating-point
// conversion, others rounded by scaling, the rest from the shortest or the
// exact conversion; every way must give the correctly rounded digits.
void TestNumberText::digitsMatchReference() {
    for (double v : NumberReference::sampleValues(20000)) {
        for (int significant : {17, 16, 15, 10, 4, 1}) {
            const NumberText::Decimal quick = NumberText::toDecimal(v, significant);
            const NumberReference::Decimal plain = NumberReference::toDecimal(v, significant);
            QString why;
            if (!sameDecimal(quick, plain, why))
                QFAIL(qPrintable(QStringLiteral("%1 at %2: ").arg(v, 0, 'g', 17).arg(significant) +
                                 why));
            for (int decimals : {0, 2, 5}) {
                if (!sameDecimal(NumberText::roundedTo(quick, decimals),
                                 NumberReference::roundedTo(plain, decimals), why))
                    QFAIL(qPrintable(QStringLiteral("%1 at %2 rounded to %3 decimals: ")
                                         .arg(v, 0, 'g', 17)
                                         .arg(significant)
                                         .arg(decimals) +
                                     why));
            }
        }
    }
}

// Values just at, above and below the halfway point between two decimals of the
// digits asked for, and next to powers of ten, where rounding by scaling must
// decline or carry into a new digit.
void TestNumberText::digitsNearTiesAndPowers() {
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
    values << 1.0 + std::ldexp(1.0, -16); // 1.0000152587890625: a tie at 16 digits
    for (double v : std::as_const(values)) {
        for (int significant : {16, 15, 10, 4, 1}) {
            QString why;
            if (!sameDecimal(NumberText::toDecimal(v, significant),
                             NumberReference::toDecimal(v, significant), why))
                QFAIL(qPrintable(QStringLiteral("%1 at %2: ").arg(v, 0, 'g', 17).arg(significant) +
                                 why));
        }
    }
}

QTEST_GUILESS_MAIN(TestNumberText)
#include "tst_numbertext.moc"
