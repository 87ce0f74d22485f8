#include "platform/DateText.h"
#include "platform/OdologError.h"
#include "support/Pinned.h"

#include <ctime>
#include <limits>
#include <QLocale>
#include <QtTest>

namespace {
double day(int y, int m, int d) {
    return Clock::fromDate(QDate(y, m, d));
}

// The date format written plainly, letter by letter on the QDate: the quick
// format, which reads a format once and writes the text in one go, must print
// exactly this for every day and format.
QString referenceFormat(double dayNumber, const QString& pattern, const LocaleSettings& loc) {
    const QDate date = Clock::toDate(dayNumber);
    auto number = [](int value, int width) {
        return QString::number(value).rightJustified(width, u'0');
    };
    QString out;
    for (qsizetype i = 0; i < pattern.size();) {
        const QChar c = pattern.at(i);
        if (c == u'\'') {
            const qsizetype end = pattern.indexOf(u'\'', i + 1);
            const qsizetype stop = end < 0 ? pattern.size() : end;
            out += pattern.mid(i + 1, stop - i - 1);
            i = stop + 1;
            continue;
        }
        qsizetype n = 1;
        while (i + n < pattern.size() && pattern.at(i + n) == c)
            ++n;
        const int weekday = date.dayOfWeek() % 7;
        if (c == u'd' || c == u'D')
            out += n == 1   ? QString::number(date.day())
                   : n == 2 ? number(date.day(), 2)
                   : n == 3 ? loc.shortDayNames.value(weekday)
                            : loc.longDayNames.value(weekday);
        else if (c == u'M' || c == u'm')
            out += n == 1   ? QString::number(date.month())
                   : n == 2 ? number(date.month(), 2)
                   : n == 3 ? loc.shortMonthNames.value(date.month() - 1)
                            : loc.longMonthNames.value(date.month() - 1);
        else if (c == u'y' || c == u'Y')
            out += n <= 2 ? number(date.year() % 100, 2) : number(date.year(), 4);
        else
            out += pattern.mid(i, n);
        i += n;
    }
    return out;
}
} // namespace

class TestDateText : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // a zone away from UTC, so that a clock that forgot the offset would show it
    void initTestCase() {
        qputenv("TZ", "Asia/Kolkata");
        tzset();
    }
    void dayNumbers();
    void format_data();
    void format();
    void formatMatchesReference_data();
    void formatMatchesReference();
    void formatIntoReusedMemory();
    void read_data();
    void read();
    void readMonthNames_data();
    void readMonthNames();
    void monthFormsOfAQtLocale();
    void readFailure();
    void systemLocaleIsComplete();
    void timeFormatsCarryNoZone_data();
    void timeFormatsCarryNoZone();
    void systemTimeCarriesNoZone();
    void systemClockAgreesWithLocalTime();
    void nowCarriesTimeOfDay();
};

void TestDateText::dayNumbers() {
    QCOMPARE(day(1899, 12, 30), 0.0);
    QCOMPARE(day(1998, 2, 9), 35835.0);
    QCOMPARE(Clock::toDate(35835.75), QDate(1998, 2, 9));
    QCOMPARE(Clock::toDate(-1), QDate(1899, 12, 29));
}

void TestDateText::format_data() {
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("text");
    QTest::newRow("us short") << "M/d/yy" << day(1998, 2, 9) << "2/9/98";
    QTest::newRow("2000s two digits") << "M/d/yy" << day(2005, 12, 25) << "12/25/05";
    QTest::newRow("german") << "dd.MM.yyyy" << day(1998, 2, 9) << "09.02.1998";
    QTest::newRow("month name") << "dd-MMM-yy" << day(1998, 2, 9) << "09-Feb-98";
    QTest::newRow("long names") << "dddd, MMMM d, yyyy" << day(1998, 2, 9)
                                << "Monday, February 9, 1998";
    QTest::newRow("quoted") << "'Day' d" << day(1998, 2, 9) << "Day 9";
    QTest::newRow("day zero") << "M/d/yyyy" << 0.0 << "12/30/1899";
}

void TestDateText::format() {
    PinnedLocale us;
    QFETCH(QString, pattern);
    QFETCH(double, value);
    QFETCH(QString, text);
    QCOMPARE(DateText::format(value, pattern), text);
}

void TestDateText::formatMatchesReference_data() {
    QTest::addColumn<QString>("pattern");
    for (const char16_t* p : {u"M/d/yy", u"dd.MM.yyyy", u"dd-MMM-yy", u"yyyy-MM-dd",
                              u"dddd, MMMM d, yyyy", u"ddd d MMM", u"d 'of' MMMM 'yy", u"'unclosed",
                              u"y/yyy/yyyyy", u"DD.mm.YY", u"ddddd MMMMM", u"x", u""})
        QTest::newRow(qPrintable(QString::fromUtf16(p))) << QString::fromUtf16(p);
}

// Every kind of day number: the first days, negative ones, fractions, the ends
// of the calendar's years 1 to 9999 and beyond, far-off and broken ones.
void TestDateText::formatMatchesReference() {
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
                          -1e300,
                          std::numeric_limits<double>::quiet_NaN(),
                          std::numeric_limits<double>::infinity()};
    for (int d = -700000; d < 3000000; d += 997)
        days << double(d) << d + 0.75;
    for (int d = 35000; d < 36000; ++d) // every day of a few years
        days << double(d);
    for (const LocaleSettings& loc : {Locale::enUS(), Locale::germany()}) {
        for (double d : std::as_const(days)) {
            const QString quick = DateText::format(d, pattern, loc);
            const QString plain = referenceFormat(d, pattern, loc);
            if (quick != plain)
                QFAIL(qPrintable(QStringLiteral("%1: %2 vs %3").arg(d).arg(quick, plain)));
        }
        for (double d : {0.0, 45356.0, 12345.5})
            QCOMPARE(DateText::dateToText(d, loc), referenceFormat(d, loc.shortDateFormat, loc));
    }
    QCOMPARE(DateText::format(45356.0, QStringLiteral("dd.MM.yyyy"), Locale::germany()),
             QStringLiteral("05.03.2024"));
    QCOMPARE(DateText::dateToText(45356.0, Locale::enUS()), QStringLiteral("3/5/24"));
    QCOMPARE(DateText::format(2.0, QStringLiteral("dddd d MMM yyyy"), Locale::enUS()),
             QStringLiteral("Monday 1 Jan 1900"));
}

// Formats are kept once read; other formats in between, and more of them than
// are kept, print their own text.
void TestDateText::formatIntoReusedMemory() {
    const LocaleSettings us = Locale::enUS();
    QString out = QStringLiteral("a text longer than any date");
    const QString shared = out;
    const QStringList patterns = {QStringLiteral("M/d/yy"), QStringLiteral("yyyy"),
                                  QStringLiteral("d"),      QStringLiteral("MMM"),
                                  QStringLiteral("dd"),     QStringLiteral("M/d/yy")};
    const QStringList texts = {QStringLiteral("2/9/98"), QStringLiteral("1998"),
                               QStringLiteral("9"),      QStringLiteral("Feb"),
                               QStringLiteral("09"),     QStringLiteral("2/9/98")};
    for (int round = 0; round < 2; ++round) {
        for (qsizetype i = 0; i < patterns.size(); ++i) {
            DateText::formatInto(out, day(1998, 2, 9), patterns.at(i), us);
            QCOMPARE(out, texts.at(i));
        }
    }
    QCOMPARE(shared, QStringLiteral("a text longer than any date"));
}

void TestDateText::read_data() {
    QTest::addColumn<QString>("shortFormat");
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("value"); // NaN: not a date
    QTest::newRow("us") << "M/d/yy"
                        << "12/25/98" << day(2098, 12, 25);
    QTest::newRow("us four digit") << "M/d/yy"
                                   << "12/25/1998" << day(1998, 12, 25);
    QTest::newRow("two groups this year") << "M/d/yy"
                                          << "2/9" << day(2026, 2, 9);
    QTest::newRow("day only") << "M/d/yy"
                              << "15" << day(2026, 12, 15);
    QTest::newRow("german") << "dd.MM.yyyy"
                            << "09.02.1998" << day(1998, 2, 9);
    QTest::newRow("german two digits") << "dd.MM.yyyy"
                                       << "9.2.05" << day(2005, 2, 9);
    QTest::newRow("ymd") << "yyyy-MM-dd"
                         << "1998-02-09" << day(1998, 2, 9);
    QTest::newRow("leap day") << "M/d/yyyy"
                              << "2/29/2024" << day(2024, 2, 29);
    QTest::newRow("no leap day") << "M/d/yyyy"
                                 << "2/29/2023" << qQNaN();
    QTest::newRow("february 30") << "M/d/yy"
                                 << "02/30/98" << qQNaN();
    QTest::newRow("month 13") << "M/d/yy"
                              << "13/1/98" << qQNaN();
    QTest::newRow("day 0") << "M/d/yy"
                           << "1/0/98" << qQNaN();
    QTest::newRow("year 1") << "M/d/yyyy"
                            << "1/1/0001" << day(1, 1, 1);
    QTest::newRow("year 9999") << "M/d/yyyy"
                               << "12/31/9999" << day(9999, 12, 31);
    QTest::newRow("year 0") << "M/d/yyyy"
                            << "1/1/0000" << qQNaN();
    QTest::newRow("letters") << "M/d/yy"
                             << "1/a/98" << qQNaN();
    QTest::newRow("empty") << "M/d/yy"
                           << "" << qQNaN();
    QTest::newRow("four groups") << "M/d/yy"
                                 << "1/2/3/4" << qQNaN();
    QTest::newRow("double separator") << "M/d/yy"
                                      << "1//98" << qQNaN();
}

void TestDateText::read() {
    QFETCH(QString, shortFormat);
    QFETCH(QString, text);
    QFETCH(double, value);
    LocaleSettings loc = Locale::enUS();
    loc.shortDateFormat = shortFormat;
    PinnedLocale pinned(loc);
    PinnedClock clock(QDateTime(QDate(2026, 12, 24), QTime(12, 0)));
    const auto v = DateText::tryRead(text);
    if (qIsNaN(value))
        QVERIFY(!v.has_value());
    else
        QCOMPARE(v.value_or(-1), value);
}

// A month name in the text may be the short name, the long name of a date or
// the stand-alone name of a calendar's title.
void TestDateText::readMonthNames_data() {
    QTest::addColumn<LocaleSettings>("locale");
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("value"); // NaN: not a date
    const LocaleSettings us = Locale::enUS();
    const LocaleSettings pl = Locale::fromQLocale(QLocale(QLocale::Polish));
    QTest::newRow("us short") << us << "Dec 24 2026" << day(2026, 12, 24);
    QTest::newRow("us long") << us << "December 24 2026" << day(2026, 12, 24);
    QTest::newRow("german short, day first")
        << Locale::germany() << "24 Dez 2026" << day(2026, 12, 24);
    QTest::newRow("polish in a date") << pl << "24 grudnia 2026" << day(2026, 12, 24);
    QTest::newRow("polish stand-alone")
        << pl << QStringLiteral("24 grudzień 2026") << day(2026, 12, 24);
    QTest::newRow("polish stand-alone, capital")
        << pl << QStringLiteral("24 Grudzień 2026") << day(2026, 12, 24);
    QTest::newRow("polish short") << pl << "24 gru 2026" << day(2026, 12, 24);
    QTest::newRow("polish, no such month") << pl << "24 grudz 2026" << qQNaN();
}

void TestDateText::readMonthNames() {
    QFETCH(LocaleSettings, locale);
    QFETCH(QString, text);
    QFETCH(double, value);
    PinnedClock clock(QDateTime(QDate(2026, 12, 24), QTime(12, 0)));
    const auto v = DateText::tryRead(text, locale);
    if (qIsNaN(value))
        QVERIFY(!v.has_value());
    else
        QCOMPARE(v.value_or(-1), value);
}

// A month in a date keeps the form of a date; the stand-alone form is kept
// beside it, and the pinned settings have both.
void TestDateText::monthFormsOfAQtLocale() {
    const LocaleSettings pl = Locale::fromQLocale(QLocale(QLocale::Polish));
    QCOMPARE(pl.longMonthNames.size(), 12);
    QCOMPARE(pl.standaloneMonthNames.size(), 12);
    QCOMPARE(pl.longMonthNames.at(11), QStringLiteral("grudnia"));
    QCOMPARE(pl.standaloneMonthNames.at(11), QStringLiteral("grudzień"));
    QCOMPARE(DateText::format(day(2026, 12, 24), QStringLiteral("d MMMM yyyy"), pl),
             QStringLiteral("24 grudnia 2026"));
    for (const LocaleSettings& pinned : {Locale::enUS(), Locale::germany()})
        QCOMPARE(pinned.standaloneMonthNames, pinned.longMonthNames);
}

void TestDateText::readFailure() {
    PinnedLocale us;
    QVERIFY_THROWS_EXCEPTION(ConvertError, DateText::read(QStringLiteral("1225")));
    try {
        DateText::read(QStringLiteral("02/30/98"));
    } catch (const ConvertError& e) {
        QCOMPARE(e.message(), QStringLiteral("'02/30/98' is not a valid date"));
    }
}

void TestDateText::systemLocaleIsComplete() {
    const LocaleSettings s = Locale::fromSystem();
    QVERIFY(!s.shortDateFormat.isEmpty());
    QCOMPARE(s.longDayNames.size(), 7);
    QCOMPARE(s.shortMonthNames.size(), 12);
    QCOMPARE(s.standaloneMonthNames.size(), 12);
    QVERIFY(!s.decimalSeparator.isNull());
    // whatever the system's format, a date written in it reads back
    PinnedLocale pinned(s);
    PinnedClock clock(QDateTime(QDate(2026, 12, 24), QTime(12, 0)));
    const double d = day(2026, 3, 7);
    QCOMPARE(DateText::tryRead(DateText::dateToText(d)).value_or(-1), d);
}

// Qt's long time formats end with the time zone ("h:mm:ss AP t"); the
// program's long time format is the time alone, whatever stood around the zone.
void TestDateText::timeFormatsCarryNoZone_data() {
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("longFormat");
    QTest::addColumn<QString>("text");
    QTest::newRow("C") << "C"
                       << "HH:mm:ss"
                       << "13:12:41";
    QTest::newRow("en_US") << "en_US"
                           << "h:mm:ss AP"
                           << "1:12:41 PM";
    QTest::newRow("de_DE") << "de_DE"
                           << "HH:mm:ss"
                           << "13:12:41";
    QTest::newRow("zone first") << "zh_CN"
                                << "HH:mm:ss"
                                << "13:12:41";
    QTest::newRow("zone in brackets") << "fa_IR"
                                      << "H:mm:ss"
                                      << "13:12:41";
    QTest::newRow("words between") << "ko_KR"
                                   << "AP h\uC2DC m\uBD84 s\uCD08"
                                   << "PM 1\uC2DC 12\uBD84 41\uCD08";
}

void TestDateText::timeFormatsCarryNoZone() {
    QFETCH(QString, locale);
    QFETCH(QString, longFormat);
    QFETCH(QString, text);
    const LocaleSettings s = Locale::fromQLocale(QLocale(locale));
    QCOMPARE(s.longTimeFormat, longFormat);
    QVERIFY(!s.shortTimeFormat.contains(u't'));
    const double moment = Clock::fromDateTime(QDateTime(QDate(2026, 12, 24), QTime(13, 12, 41)));
    QCOMPARE(DateText::timeToText(moment, s), text);
}

// The settings the program runs with when nothing is pinned: the system's.
void TestDateText::systemTimeCarriesNoZone() {
    Locale::useSystem();
    const LocaleSettings& s = Locale::current();
    const QDateTime moment(QDate(2026, 12, 24), QTime(13, 12, 41));
    const QString zone = moment.timeZoneAbbreviation();
    QVERIFY(!zone.isEmpty());
    const QString shown = DateText::dateTimeToText(Clock::fromDateTime(moment), s);
    QVERIFY2(!shown.contains(zone), qPrintable(shown));
    QCOMPARE(shown, DateText::dateToText(Clock::fromDateTime(moment), s) + u' ' +
                        moment.time().toString(s.longTimeFormat));
    QVERIFY(!shown.endsWith(u' '));
}

void TestDateText::systemClockAgreesWithLocalTime() {
    const double before = Clock::fromDateTime(QDateTime::currentDateTime());
    const double now = Clock::now();
    const double after = Clock::fromDateTime(QDateTime::currentDateTime());
    QVERIFY2(now >= before - 1e-6 && now <= after + 1e-6, qPrintable(QString::number(now, 'f', 8)));
    QCOMPARE(Clock::today(), Clock::fromDate(QDate::currentDate()));
}

void TestDateText::nowCarriesTimeOfDay() {
    PinnedClock clock(QDateTime(QDate(1998, 2, 9), QTime(18, 0)));
    QCOMPARE(Clock::today(), 35835.0);
    QCOMPARE(Clock::now(), 35835.75);
}

QTEST_GUILESS_MAIN(TestDateText)
#include "tst_datetext.moc"
