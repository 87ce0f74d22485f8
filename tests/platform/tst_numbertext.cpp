#include "platform/NumberText.h"
#include "platform/OdologError.h"
#include "support/Pinned.h"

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
};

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

QTEST_GUILESS_MAIN(TestNumberText)
#include "tst_numbertext.moc"
