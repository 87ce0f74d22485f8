#include "platform/DateText.h"
#include "platform/OdologError.h"
#include "support/Pinned.h"

#include <ctime>
#include <QLocale>
#include <QtTest>

namespace {
double day(int y, int m, int d) {
    return Clock::fromDate(QDate(y, m, d));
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
