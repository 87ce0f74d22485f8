#include "support/Pinned.h"
#include "widgets/DtCal97.h"
#include "widgets/DtEdFT97.h"
#include "widgets/DtEdit97.h"
#include "widgets/DtPop97.h"

#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>
#include <QtTest>

namespace {

double day(int y, int m, int d) {
    return Clock::fromDate(QDate(y, m, d));
}

} // namespace

class TestDateFromTo : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void defaults();
    void horizontalLayout();
    void longerCaptionMovesTheRest();
    void verticalLayout();
    void datesPassThrough();
    void clearedToDateReadsZero();
    void typedDateCountsAfterLeaving();
    void disablingDisablesEditsAndButtons();
    void settingsGoToBothEdits();
    void memberChangeReachesFromEditOnly();
    void wholeObjectIsShared();
    void changeSignals();
    void germanLocale();

private:
    std::unique_ptr<PinnedLocale> m_locale;
    std::unique_ptr<PinnedClock> m_clock;
};

void TestDateFromTo::init() {
    m_locale = std::make_unique<PinnedLocale>(Locale::enUS());
    m_clock = std::make_unique<PinnedClock>(QDateTime(QDate(2024, 6, 15), QTime(12, 0)));
}

void TestDateFromTo::cleanup() {
    m_clock.reset();
    m_locale.reset();
}

void TestDateFromTo::defaults() {
    TDateFromTo97 range;
    QCOMPARE(range.dateFrom(), day(2024, 6, 15));
    QCOMPARE(range.dateTo(), day(2024, 6, 15));
    QCOMPARE(range.textFrom(), QStringLiteral("Du"));
    QCOMPARE(range.textTo(), QStringLiteral("Au"));
    QCOMPARE(range.panelOrientation(), TOrientation::oHorizontal);
    QCOMPARE(range.options(), defaultDateOptions());
    QCOMPARE(range.startOfWeek(), 1);
    QCOMPARE(range.colorError(), QColor(Qt::red));
    QCOMPARE(range.buttonStyle(), TButtonStyle::bsAutoDetect);
    QCOMPARE(range.buttonDateStyle(), TButtonDateStyle::btsCalendar);
    QCOMPARE(range.buttonBorderStyle(), TBorderStyle::bsSingle);
    QCOMPARE(range.frameShadow(), QFrame::Raised);
    QCOMPARE(range.accessibleName(), QStringLiteral("Date range"));
    QCOMPARE(range.fromEdit()->accessibleName(), QStringLiteral("Du"));
    QCOMPARE(range.toEdit()->accessibleName(), QStringLiteral("Au"));
    QCOMPARE(range.fromEdit()->text(), QStringLiteral("06/15/2024"));
    // The panel has no caption of its own.
    QCOMPARE(range.findChildren<QLabel*>().size(), 2);
    QVERIFY(range.fromEdit()->popup());
    QVERIFY(range.toEdit()->popup());
}

void TestDateFromTo::horizontalLayout() {
    TDateFromTo97 range;
    const QRect fromLabel = range.fromLabel()->geometry();
    const QRect fromEdit = range.fromEdit()->geometry();
    const QRect toLabel = range.toLabel()->geometry();
    const QRect toEdit = range.toEdit()->geometry();
    QCOMPARE(fromLabel.topLeft(), QPoint(8, 8));
    QCOMPARE(fromEdit.topLeft(), QPoint(fromLabel.x() + fromLabel.width() + 8, 8));
    QCOMPARE(toLabel.topLeft(), QPoint(fromEdit.x() + fromEdit.width() + 8, 8));
    QCOMPARE(toEdit.topLeft(), QPoint(toLabel.x() + toLabel.width() + 8, 8));
    QCOMPARE(fromEdit.width(), TDateFromTo97::editWidth);
    QVERIFY(fromEdit.height() >= TDateFromTo97::minimumEditHeight);
    QCOMPARE(range.size(),
             QSize(toEdit.x() + toEdit.width() + 8, toEdit.y() + toEdit.height() + 8));
    // The panel sizes itself whatever it is given.
    const QSize own = range.size();
    range.resize(318, 38);
    QCOMPARE(range.size(), own);
}

void TestDateFromTo::longerCaptionMovesTheRest() {
    TDateFromTo97 range;
    const int editLeft = range.fromEdit()->x();
    const int toLabelLeft = range.toLabel()->x();
    const int toEditLeft = range.toEdit()->x();
    const int width = range.width();
    range.setTextFrom(QStringLiteral("From the first day of"));
    const int shift = range.fromEdit()->x() - editLeft;
    QVERIFY(shift > 0);
    QCOMPARE(range.toLabel()->x(), toLabelLeft + shift);
    QCOMPARE(range.toEdit()->x(), toEditLeft + shift);
    QCOMPARE(range.width(), width + shift);
    QCOMPARE(range.fromEdit()->accessibleName(), QStringLiteral("From the first day of"));
}

void TestDateFromTo::verticalLayout() {
    TDateFromTo97 range;
    range.setPanelOrientation(TOrientation::oVertical);
    const QRect fromLabel = range.fromLabel()->geometry();
    const QRect fromEdit = range.fromEdit()->geometry();
    const QRect toLabel = range.toLabel()->geometry();
    const QRect toEdit = range.toEdit()->geometry();
    QCOMPARE(fromLabel.topLeft(), QPoint(8, 8));
    QCOMPARE(fromEdit.topLeft(), QPoint(16, fromLabel.y() + fromLabel.height() + 8));
    QCOMPARE(toLabel.topLeft(), QPoint(8, fromEdit.y() + fromEdit.height() + 8));
    QCOMPARE(toEdit.topLeft(), QPoint(16, toLabel.y() + toLabel.height() + 8));
    QCOMPARE(range.width(), TDateFromTo97::editWidth + 24);
    QCOMPARE(range.height(), toEdit.y() + toEdit.height() + 8);
    range.setPanelOrientation(TOrientation::oHorizontal);
    QCOMPARE(range.toEdit()->y(), 8);
}

void TestDateFromTo::datesPassThrough() {
    TDateFromTo97 range;
    range.setDateFrom(day(1998, 2, 9));
    range.setDateTo(day(1998, 3, 9) + 0.25);
    QCOMPARE(range.fromEdit()->date(), day(1998, 2, 9));
    QCOMPARE(range.dateTo(), day(1998, 3, 9) + 0.25);
    QCOMPARE(range.fromEdit()->text(), QStringLiteral("2/9/98"));
}

void TestDateFromTo::clearedToDateReadsZero() {
    QWidget w;
    auto* range = new TDateFromTo97(&w);
    w.show();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    QTest::mouseClick(range->toEdit()->clearButton(), Qt::LeftButton);
    QCOMPARE(range->dateTo(), 0.0);
    QCOMPARE(range->dateFrom(), day(2024, 6, 15));
}

void TestDateFromTo::typedDateCountsAfterLeaving() {
    QWidget w;
    auto* range = new TDateFromTo97(&w);
    auto* other = new QLineEdit(&w);
    other->move(0, 100);
    w.show();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    other->setFocus();
    range->fromEdit()->setFocus();
    QTest::keyClicks(range->fromEdit(), QStringLiteral("01022024"));
    QCOMPARE(range->dateFrom(), day(2024, 6, 15));
    other->setFocus();
    QCOMPARE(range->dateFrom(), day(2024, 1, 2));
    // Tabbing on to the to edit leaves the from edit as well.
    range->fromEdit()->setFocus();
    QTest::keyClicks(range->fromEdit(), QStringLiteral("03042024"));
    range->toEdit()->setFocus(Qt::TabFocusReason);
    QCOMPARE(range->dateFrom(), day(2024, 3, 4));
}

void TestDateFromTo::disablingDisablesEditsAndButtons() {
    TDateFromTo97 range;
    range.setEnabled(false);
    for (TDateEdit97* edit : {range.fromEdit(), range.toEdit()}) {
        QVERIFY(!edit->isEnabled());
        QVERIFY(!edit->clearButton()->isEnabled());
        QVERIFY(!edit->popupButton()->isEnabled());
    }
    range.setEnabled(true);
    for (TDateEdit97* edit : {range.fromEdit(), range.toEdit()}) {
        QVERIFY(edit->isEnabled());
        QVERIFY(edit->clearButton()->isEnabled());
        QVERIFY(edit->popupButton()->isEnabled());
    }
}

void TestDateFromTo::settingsGoToBothEdits() {
    TDateFromTo97 range;
    const TDateOptions options = defaultDateOptions() | TDateOption::doCanValidate;
    range.setOptions(options);
    range.setStartOfWeek(7);
    range.setColorError(Qt::magenta);
    range.setButtonStyle(TButtonStyle::bsWin31);
    range.setButtonDateStyle(TButtonDateStyle::btsDropDown);
    range.setButtonBorderStyle(TBorderStyle::bsNone);
    for (TDateEdit97* edit : {range.fromEdit(), range.toEdit()}) {
        QCOMPARE(edit->options(), options);
        QVERIFY(edit->validateButton());
        QCOMPARE(edit->startOfWeek(), 7);
        QCOMPARE(edit->popup()->calendar()->startOfWeek(), 7);
        QCOMPARE(edit->colorError(), QColor(Qt::magenta));
        QCOMPARE(edit->buttonStyle(), TButtonStyle::bsWin31);
        QCOMPARE(edit->buttonDateStyle(), TButtonDateStyle::btsDropDown);
        QCOMPARE(edit->borderStyle(), TBorderStyle::bsNone);
    }
    QCOMPARE(range.options(), options);
}

void TestDateFromTo::memberChangeReachesFromEditOnly() {
    TDateFromTo97 range;
    range.dayNames()->setName(1, QStringLiteral("Lu"));
    range.monthNames()->setName(1, QStringLiteral("Janvier"));
    range.colorCalendar()->setColor(TCalendarColors::Role::ColorValid, Qt::green);
    range.shortCuts()->setBtnClear(Qt::Key_F4);
    const TDateEdit97* from = range.fromEdit();
    const TDateEdit97* to = range.toEdit();
    QCOMPARE(from->popup()->calendar()->dayNames()->monday(), QStringLiteral("Lu"));
    QCOMPARE(from->monthNames()->name(1), QStringLiteral("Janvier"));
    QCOMPARE(from->colorCalendar()->colorValid(), QColor(Qt::green));
    QCOMPARE(from->shortCuts()->btnClear(), int(Qt::Key_F4));
    // The to edit keeps its own objects with the locale's defaults.
    QCOMPARE(to->popup()->calendar()->dayNames()->monday(), QStringLiteral("Mo"));
    QCOMPARE(to->monthNames()->name(1), QStringLiteral("January"));
    QCOMPARE(to->colorCalendar()->colorValid(), QColor(Qt::blue));
    QCOMPARE(to->shortCuts()->btnClear(), 0);
}

void TestDateFromTo::wholeObjectIsShared() {
    TDateFromTo97 range;
    auto names = std::make_shared<TDayName>();
    names->setNames({QStringLiteral("Mo"), QStringLiteral("Tu"), QStringLiteral("We"),
                     QStringLiteral("Th"), QStringLiteral("Fr"), QStringLiteral("Sa"),
                     QStringLiteral("Su")});
    range.setDayNames(names);
    auto colours = std::make_shared<TCalendarColors>();
    range.setColorCalendar(colours);
    auto months = std::make_shared<TMonthName>();
    range.setMonthNames(months);
    auto keys = std::make_shared<TButtonsShortCut>();
    range.setShortCuts(keys);
    QCOMPARE(range.fromEdit()->dayNames().get(), names.get());
    QCOMPARE(range.toEdit()->dayNames().get(), names.get());
    QCOMPARE(range.toEdit()->popup()->calendar()->dayNames().get(), names.get());
    QCOMPARE(range.toEdit()->colorCalendar().get(), colours.get());
    QCOMPARE(range.toEdit()->monthNames().get(), months.get());
    QCOMPARE(range.toEdit()->shortCuts().get(), keys.get());
    range.dayNames()->setName(1, QStringLiteral("Lu"));
    QCOMPARE(range.toEdit()->dayNames()->monday(), QStringLiteral("Lu"));
}

void TestDateFromTo::changeSignals() {
    TDateFromTo97 range;
    QSignalSpy from(&range, &TDateFromTo97::changeFrom);
    QSignalSpy to(&range, &TDateFromTo97::changeTo);
    range.setDateFrom(day(2024, 1, 1));
    QCOMPARE(from.count(), 1);
    QCOMPARE(to.count(), 0);
    range.toEdit()->clickClearButton();
    QCOMPARE(to.count(), 1);
}

void TestDateFromTo::germanLocale() {
    PinnedLocale pin(Locale::germany());
    TDateFromTo97 range;
    QCOMPARE(range.fromEdit()->text(), QStringLiteral("15.06.2024"));
    QCOMPARE(range.fromEdit()->maskFormat(), QStringLiteral("ddMMyyyy"));
    QCOMPARE(range.toEdit()->dayNames()->tuesday(), QStringLiteral("Di"));
}

QTEST_MAIN(TestDateFromTo)
#include "tst_datefromto.moc"
