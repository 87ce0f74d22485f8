// Number masks: the tables of what each mask prints, and the quick mask against
// one written plainly on the reference digits.
#include "NumberReference.h"
#include "platform/NumberMask.h"
#include "support/Pinned.h"

#include <limits>
#include <QtTest>

class TestNumberMask : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void mask_data();
    void mask();
    void germanSeparators_data();
    void germanSeparators();
    void maskIntoReusedMemory();
    void maskMatchesReference();
};

namespace {

// The number mask written plainly, on the reference digits: the quick mask
// must print exactly this.
QString referenceMask(double value, const QString& mask, const LocaleSettings& loc) {
    auto placeholder = [](QChar c) { return c == u'0' || c == u'#'; };
    if (!std::isfinite(value))
        return NumberReference::general(value, 15, loc);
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
    const NumberReference::Decimal d =
        NumberReference::roundedTo(NumberReference::toDecimal(value, 15), decimals);
    QString digits = NumberReference::integerDigits(d);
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
        const QString fd = NumberReference::fractionDigits(d, decimals);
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

void TestNumberMask::maskIntoReusedMemory() {
    PinnedLocale us;
    QString out = QStringLiteral("longer than the masked text");
    const QString shared = out;
    NumberMask::formatInto(out, 1234.5, QStringLiteral("$#,###,###,##0.00"));
    QCOMPARE(out, QStringLiteral("$1,234.50"));
    QCOMPARE(shared, QStringLiteral("longer than the masked text"));
    NumberMask::formatInto(out, 7.0, QStringLiteral("000"));
    QCOMPARE(out, QStringLiteral("007"));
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
    const QList<double> values = NumberReference::sampleValues(3000);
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
