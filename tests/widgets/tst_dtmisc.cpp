#include "support/Pinned.h"
#include "widgets/DateEntryFormat.h"
#include "widgets/DtMisc97.h"

#include <QLocale>
#include <QSignalSpy>
#include <QtTest>

namespace {

double day(int y, int m, int d) {
    return Clock::fromDate(QDate(y, m, d));
}

// The plain C locale's short format names the month.
LocaleSettings cLike() {
    LocaleSettings s = Locale::enUS();
    s.shortDateFormat = QStringLiteral("d MMM yyyy");
    s.dateSeparator = u' ';
    return s;
}

LocaleSettings withFormat(const QString& format, QChar separator) {
    LocaleSettings s = Locale::enUS();
    s.shortDateFormat = format;
    s.dateSeparator = separator;
    return s;
}

} // namespace

class TestDtMisc : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void dayNamesFromLocale();
    void monthNamesStandAlone_data();
    void monthNamesStandAlone();
    void monthNamesCutTo15();
    void namesAreCut();
    void colourDefaults();
    void shortcutsExcludeEachOther();
    void defaultOptions();
    void widen_data();
    void widen();
    void formats_data();
    void formats();
    void displayText_data();
    void displayText();
    void insertSeparators_data();
    void insertSeparators();
};

void TestDtMisc::dayNamesFromLocale() {
    PinnedLocale pin(Locale::germany());
    TDayName names;
    QCOMPARE(names.monday(), QStringLiteral("Mo"));
    QCOMPARE(names.tuesday(), QStringLiteral("Di"));
    QCOMPARE(names.sunday(), QStringLiteral("So"));
    PinnedLocale us(Locale::enUS());
    TDayName english;
    QCOMPARE(english.name(3), QStringLiteral("We"));
    QCOMPARE(english.name(7), QStringLiteral("Su"));
}

// A calendar's title shows the month alone: in languages with cases that is not
// the form a date uses (Polish "grudnia 2026" would be wrong).
void TestDtMisc::monthNamesStandAlone_data() {
    QTest::addColumn<LocaleSettings>("locale");
    QTest::addColumn<int>("month");
    QTest::addColumn<QString>("name");
    LocaleSettings withoutStandalone = Locale::enUS();
    withoutStandalone.standaloneMonthNames.clear();
    QTest::newRow("en_US") << Locale::enUS() << 12 << "December";
    QTest::newRow("Germany") << Locale::germany() << 3 << QStringLiteral("März");
    QTest::newRow("Polish December")
        << Locale::fromQLocale(QLocale(QLocale::Polish)) << 12 << QStringLiteral("grudzień");
    QTest::newRow("Polish May") << Locale::fromQLocale(QLocale(QLocale::Polish)) << 5
                                << QStringLiteral("maj");
    QTest::newRow("Czech May") << Locale::fromQLocale(QLocale(QLocale::Czech)) << 5
                               << QStringLiteral("květen");
    QTest::newRow("no stand-alone names: the long names") << withoutStandalone << 12 << "December";
}

void TestDtMisc::monthNamesStandAlone() {
    QFETCH(LocaleSettings, locale);
    QFETCH(int, month);
    QFETCH(QString, name);
    PinnedLocale pin(locale);
    TMonthName names;
    QCOMPARE(names.name(month), name);
}

void TestDtMisc::monthNamesCutTo15() {
    LocaleSettings s = Locale::enUS();
    s.standaloneMonthNames[8] = QStringLiteral("Septembermonthlong");
    PinnedLocale pin(s);
    TMonthName names;
    QCOMPARE(names.name(1), QStringLiteral("January"));
    QCOMPARE(names.name(9), QStringLiteral("Septembermonthl"));
    QCOMPARE(names.name(12), QStringLiteral("December"));
}

void TestDtMisc::namesAreCut() {
    PinnedLocale pin;
    TDayName days;
    QSignalSpy changed(&days, &TDayName::changed);
    days.setName(1, QStringLiteral("Monday"));
    QCOMPARE(days.monday(), QStringLiteral("Mo"));
    QCOMPARE(changed.count(), 0); // it was "Mo" already
    days.setName(1, QStringLiteral("Lu"));
    QCOMPARE(changed.count(), 1);
    TMonthName months;
    months.setName(2, QStringLiteral("A very long month name"));
    QCOMPARE(months.name(2).size(), 15);
}

void TestDtMisc::colourDefaults() {
    TCalendarColors c;
    QCOMPARE(c.colorArrow(), QColor(Qt::black));
    QCOMPARE(c.colorDates(), QColor(Qt::black));
    QCOMPARE(c.colorWeekEnd(), QColor(Qt::red));
    QCOMPARE(c.colorTitle(), QColor(0, 0, 128));
    QCOMPARE(c.colorValid(), QColor(Qt::blue));
}

void TestDtMisc::shortcutsExcludeEachOther() {
    TButtonsShortCut s;
    QVERIFY(!s.keyAlt() && !s.keyCtrl());
    QCOMPARE(s.btnClear(), 0);
    QCOMPARE(s.btnPopup(), 0);
    QCOMPARE(s.btnValidate(), 0);
    s.setKeyAlt(true);
    QVERIFY(s.keyAlt() && !s.keyCtrl());
    s.setKeyCtrl(true);
    QVERIFY(!s.keyAlt() && s.keyCtrl());
    s.setKeyCtrl(false);
    QVERIFY(!s.keyAlt() && !s.keyCtrl());
}

void TestDtMisc::defaultOptions() {
    const TDateOptions o = defaultDateOptions();
    QVERIFY(o.testFlag(TDateOption::doButtonTabStop));
    QVERIFY(o.testFlag(TDateOption::doCanClear));
    QVERIFY(o.testFlag(TDateOption::doCanPopup));
    QVERIFY(o.testFlag(TDateOption::doIsMasked));
    QVERIFY(!o.testFlag(TDateOption::doCanValidate));
    QVERIFY(!o.testFlag(TDateOption::doEmptyAsToday));
    QVERIFY(!o.testFlag(TDateOption::doFocusOnError));
    QVERIFY(!o.testFlag(TDateOption::doIsModal));
    QVERIFY(!o.testFlag(TDateOption::doPopupToday));
}

void TestDtMisc::widen_data() {
    QTest::addColumn<QString>("format");
    QTest::addColumn<QString>("widened");
    QTest::newRow("M/d/yy") << "M/d/yy"
                            << "MM/dd/yyyy";
    QTest::newRow("d.M.yyyy") << "d.M.yyyy"
                              << "dd.MM.yyyy";
    QTest::newRow("dd-MMM-yy") << "dd-MMM-yy"
                               << "dd-MMM-yyyy";
    QTest::newRow("Mdyy") << "Mdyy"
                          << "MMddyyyy";
    QTest::newRow("no year") << "d/M"
                             << "yyyydd/MM";
    QTest::newRow("capitals") << "D/m/Y"
                              << "DD/mm/yyyY";
    QTest::newRow("already wide") << "yyyy-MM-dd"
                                  << "yyyy-MM-dd";
}

void TestDtMisc::widen() {
    QFETCH(QString, format);
    QFETCH(QString, widened);
    QCOMPARE(DateEntryFormat::widen(format), widened);
}

void TestDtMisc::formats_data() {
    QTest::addColumn<LocaleSettings>("locale");
    QTest::addColumn<QString>("shortFormat");
    QTest::addColumn<QString>("separator");
    QTest::addColumn<QString>("mask");
    QTest::newRow("en_US") << Locale::enUS() << "M/d/yy"
                           << "/"
                           << "MMddyyyy";
    QTest::newRow("Germany") << Locale::germany() << "dd.MM.yyyy"
                             << "."
                             << "ddMMyyyy";
    QTest::newRow("C locale") << cLike() << "d/MM/yyyy"
                              << "/"
                              << "ddMMyyyy";
    QTest::newRow("month name") << withFormat(QStringLiteral("dd-MMM-yy"), u'-') << "dd-MM-yy"
                                << "-"
                                << "ddMMyyyy";
    QTest::newRow("ISO") << withFormat(QStringLiteral("yyyy-MM-dd"), u'-') << "yyyy-MM-dd"
                         << "-"
                         << "yyyyMMdd";
    QTest::newRow("blank and dot") << withFormat(QStringLiteral("yy. M. d."), u'.') << "yy.M.d"
                                   << "."
                                   << "yyyyMMdd";
    QTest::newRow("weekday") << withFormat(QStringLiteral("ddd, M/d/yyyy"), u',') << "M/d/yyyy"
                             << "/"
                             << "MMddyyyy";
}

void TestDtMisc::formats() {
    QFETCH(LocaleSettings, locale);
    QFETCH(QString, shortFormat);
    QFETCH(QString, separator);
    QFETCH(QString, mask);
    const DateEntryFormat f = DateEntryFormat::fromLocale(locale);
    QCOMPARE(f.shortFormat(), shortFormat);
    QCOMPARE(QString(f.separator()), separator);
    QCOMPARE(f.maskFormat(), mask);
    // Whatever the locale, a date survives display and reading back.
    PinnedClock clock(QDateTime(QDate(2024, 6, 15), QTime(12, 0)));
    const double date = day(2023, 12, 25);
    QCOMPARE(f.read(f.displayText(date)), std::optional<double>(date));
    QCOMPARE(f.read(f.insertSeparators(f.maskedText(date))), std::optional<double>(date));
}

void TestDtMisc::displayText_data() {
    QTest::addColumn<LocaleSettings>("locale");
    QTest::addColumn<double>("date");
    QTest::addColumn<QString>("display");
    QTest::addColumn<QString>("masked");
    QTest::newRow("1998 short") << Locale::enUS() << day(1998, 12, 25) << "12/25/98"
                                << "12251998";
    QTest::newRow("2023 widened") << Locale::enUS() << day(2023, 12, 25) << "12/25/2023"
                                  << "12252023";
    QTest::newRow("2000 widened") << Locale::enUS() << day(2000, 1, 5) << "01/05/2000"
                                  << "01052000";
    QTest::newRow("1999 short") << Locale::enUS() << day(1999, 12, 31) << "12/31/99"
                                << "12311999";
    QTest::newRow("year 1") << Locale::enUS() << day(1, 1, 1) << "1/1/01"
                            << "01010001";
    QTest::newRow("year 9999") << Locale::enUS() << day(9999, 12, 31) << "12/31/9999"
                               << "12319999";
    QTest::newRow("no date") << Locale::enUS() << 0.0 << ""
                             << "";
    QTest::newRow("german 1998") << Locale::germany() << day(1998, 2, 9) << "09.02.1998"
                                 << "09021998";
    QTest::newRow("german 2024") << Locale::germany() << day(2024, 2, 29) << "29.02.2024"
                                 << "29022024";
    QTest::newRow("C 2024, longer than 8") << cLike() << day(2024, 2, 9) << "9/02/2024"
                                           << "09022024";
}

void TestDtMisc::displayText() {
    QFETCH(LocaleSettings, locale);
    QFETCH(double, date);
    QFETCH(QString, display);
    QFETCH(QString, masked);
    const DateEntryFormat f = DateEntryFormat::fromLocale(locale);
    QCOMPARE(f.displayText(date), display);
    QCOMPARE(f.maskedText(date), masked);
}

void TestDtMisc::insertSeparators_data() {
    QTest::addColumn<LocaleSettings>("locale");
    QTest::addColumn<QString>("digits");
    QTest::addColumn<QString>("text");
    QTest::newRow("8 digits") << Locale::enUS() << "12252023"
                              << "12/25/2023";
    QTest::newRow("6 digits") << Locale::enUS() << "122523"
                              << "12/25/23";
    QTest::newRow("extra dropped") << Locale::enUS() << "1225202399"
                                   << "12/25/2023";
    QTest::newRow("german") << Locale::germany() << "25122023"
                            << "25.12.2023";
    QTest::newRow("ISO") << withFormat(QStringLiteral("yyyy-MM-dd"), u'-') << "20231225"
                         << "2023-12-25";
}

void TestDtMisc::insertSeparators() {
    QFETCH(LocaleSettings, locale);
    QFETCH(QString, digits);
    QFETCH(QString, text);
    QCOMPARE(DateEntryFormat::fromLocale(locale).insertSeparators(digits), text);
}

QTEST_MAIN(TestDtMisc)
#include "tst_dtmisc.moc"
