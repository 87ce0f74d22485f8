#include "platform/DateText.h"
#include "reports/engine/FastDates.h"

#include <limits>
#include <QtTest>

// The run's quick dates must print exactly what the platform's date text prints.
class TestFastDates : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void matchesPlatform_data();
    void matchesPlatform();
    void knownTexts();
};

void TestFastDates::matchesPlatform_data() {
    QTest::addColumn<QString>("pattern");
    for (const char16_t* p : {u"M/d/yy", u"dd.MM.yyyy", u"dd-MMM-yy", u"yyyy-MM-dd",
                              u"dddd, MMMM d, yyyy", u"ddd d MMM", u"d 'of' MMMM 'yy", u"'unclosed",
                              u"y/yyy/yyyyy", u"DD.mm.YY", u"ddddd MMMMM", u"x", u""})
        QTest::newRow(qPrintable(QString::fromUtf16(p))) << QString::fromUtf16(p);
}

void TestFastDates::matchesPlatform() {
    QFETCH(QString, pattern);
    QList<double> days = {0.0,
                          1.0,
                          -1.0,
                          0.5,
                          -0.5,
                          2.0,
                          36525.0,
                          45356.0,
                          45356.99,
                          -693593.0,
                          -693594.0,
                          2958465.0,
                          2958466.0,
                          -5e6,
                          5e6,
                          1e300,
                          std::numeric_limits<double>::quiet_NaN(),
                          std::numeric_limits<double>::infinity()};
    for (int d = -700000; d < 3000000; d += 997)
        days << double(d) << d + 0.75;
    for (int d = 35000; d < 36000; ++d) // every day of a few years
        days << double(d);
    for (const LocaleSettings& loc : {Locale::enUS(), Locale::germany()}) {
        for (double day : days) {
            const QString platform = DateText::format(day, pattern, loc);
            const QString quick = FastDates::format(day, pattern, loc);
            if (platform != quick)
                QFAIL(qPrintable(QStringLiteral("%1: %2 vs %3").arg(day).arg(platform, quick)));
        }
        for (double day : {0.0, 45356.0, 12345.5})
            QCOMPARE(FastDates::dateToText(day, loc), DateText::dateToText(day, loc));
    }
}

void TestFastDates::knownTexts() {
    QCOMPARE(FastDates::format(45356.0, QStringLiteral("dd.MM.yyyy"), Locale::germany()),
             QStringLiteral("05.03.2024"));
    QCOMPARE(FastDates::dateToText(45356.0, Locale::enUS()), QStringLiteral("3/5/24"));
    QCOMPARE(FastDates::format(2.0, QStringLiteral("dddd d MMM yyyy"), Locale::enUS()),
             QStringLiteral("Monday 1 Jan 1900"));
}

QTEST_GUILESS_MAIN(TestFastDates)
#include "tst_fastdates.moc"
