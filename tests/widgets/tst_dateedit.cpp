#include "support/Pinned.h"
#include "widgets/DtCal97.h"
#include "widgets/DtEdit97.h"
#include "widgets/DtPop97.h"

#include <QClipboard>
#include <QDialog>
#include <QLineEdit>
#include <QScreen>
#include <QSignalSpy>
#include <QtTest>

namespace {

double day(int y, int m, int d) {
    return Clock::fromDate(QDate(y, m, d));
}

// A window with a date edit and another edit to move the focus to.
struct Window {
    QWidget window;
    TDateEdit97* edit;
    QLineEdit* other;

    explicit Window(TDateOptions options = defaultDateOptions()) {
        edit = new TDateEdit97(&window);
        edit->setOptions(options);
        edit->setGeometry(10, 10, 121, 22);
        other = new QLineEdit(&window);
        other->setGeometry(10, 50, 121, 22);
        window.resize(300, 120);
    }
    bool show() {
        window.show();
        if (!QTest::qWaitForWindowActive(&window))
            return false;
        other->setFocus(); // the window gave the edit the focus on showing
        return other->hasFocus();
    }
    // Enters the edit, types, and leaves it.
    void type(const QString& keys) {
        edit->setFocus();
        QTest::keyClicks(edit, keys);
        other->setFocus();
    }
};

// Moves the focus from the edit with Tab until the button has it (the buttons
// take part in the Tab order).
bool tabTo(TDateEdit97* edit, QWidget* button) {
    edit->setFocus();
    for (int i = 0; i < 4 && !button->hasFocus(); ++i)
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    return button->hasFocus();
}

DateEditButton* buttonNamed(const TDateEdit97* edit, const QString& name) {
    return name == QLatin1String("clear") ? edit->clearButton() : edit->popupButton();
}

bool showsError(const TDateEdit97* edit) {
    return edit->palette().color(QPalette::Active, QPalette::Text) == edit->colorError();
}

} // namespace

class TestDateEdit : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void defaults();
    void setDateShowsDisplayFormat();
    void enteringShowsMaskedDigits_data();
    void enteringShowsMaskedDigits();
    void clickingInSelectsAll();
    void leaving_data();
    void leaving();
    void failedTextKeepsDateUntilCorrected();
    void anotherWindowIsNoLeaving();
    void typingFilter();
    void pastedText_data();
    void pastedText();
    void focusOnError();
    void emptyAsToday();
    void unmaskedDigitsDoNotConvert();
    void clearButton();
    void buttonLayout();
    void optionsCreateAndEnableButtons();
    void shortcutKeys();
    void focusedButtonTypesNothing_data();
    void focusedButtonTypesNothing();
    void focusedButtonTakesItsOwnKeys();
    void focusedButtonPassesOtherKeysToTheWindow();
    void popupOpensOnTheDate();
    void popupOpensOnTodayForBadText();
    void popupOpensOnTodayWithPopupToday();
    void popupEscapeKeepsDateButValidates();
    void popupEnterAcceptsWithTimeOfDay();
    void popupDayClickAccepts();
    void pickThenTypeReplacesDate_data();
    void pickThenTypeReplacesDate();
    void popupCancelBox();
    void popupButtonAgainHidesWithoutTaking();
    void popupSharesNamesAndColours();
    void popupPlacement_data();
    void popupPlacement();
    void popupAboveNearScreenBottom();
    void modalPopup();

private:
    std::unique_ptr<PinnedLocale> m_locale;
    std::unique_ptr<PinnedClock> m_clock;
};

void TestDateEdit::init() {
    m_locale = std::make_unique<PinnedLocale>(Locale::enUS());
    m_clock = std::make_unique<PinnedClock>(QDateTime(QDate(2024, 6, 15), QTime(12, 0)));
}

void TestDateEdit::cleanup() {
    m_clock.reset();
    m_locale.reset();
}

void TestDateEdit::defaults() {
    TDateEdit97 edit;
    QCOMPARE(edit.date(), 0.0);
    QCOMPARE(edit.text(), QString());
    QCOMPARE(edit.options(), defaultDateOptions());
    QCOMPARE(edit.colorError(), QColor(Qt::red));
    QCOMPARE(edit.startOfWeek(), 1);
    QCOMPARE(edit.buttonStyle(), TButtonStyle::bsAutoDetect);
    QCOMPARE(edit.buttonDateStyle(), TButtonDateStyle::btsCalendar);
    QCOMPARE(edit.maskFormat(), QStringLiteral("MMddyyyy"));
    QVERIFY(edit.clearButton());
    QVERIFY(edit.popupButton());
    QVERIFY(!edit.validateButton());
    QVERIFY(edit.popup());
    QVERIFY(!edit.popup()->isVisible());
    QVERIFY(edit.popup()->calendar()->showCancelBox());
    QVERIFY(!edit.accessibleName().isEmpty());
    QVERIFY(!edit.clearButton()->accessibleName().isEmpty());
    QVERIFY(!edit.popupButton()->accessibleName().isEmpty());
}

void TestDateEdit::setDateShowsDisplayFormat() {
    TDateEdit97 edit;
    QSignalSpy changes(&edit, &TDateEdit97::change);
    edit.setDate(day(1998, 12, 25));
    QCOMPARE(edit.text(), QStringLiteral("12/25/98"));
    QVERIFY(edit.isModified());
    QVERIFY(edit.dateValid());
    edit.setDate(day(2023, 12, 25));
    QCOMPARE(edit.text(), QStringLiteral("12/25/2023"));
    QCOMPARE(changes.count(), 2);
    edit.setDate(0);
    QCOMPARE(edit.text(), QString());
}

void TestDateEdit::enteringShowsMaskedDigits_data() {
    QTest::addColumn<LocaleSettings>("locale");
    QTest::addColumn<double>("date");
    QTest::addColumn<QString>("digits");
    QTest::newRow("12/25/98") << Locale::enUS() << day(1998, 12, 25) << "12251998";
    QTest::newRow("12/25/2023") << Locale::enUS() << day(2023, 12, 25) << "12252023";
    QTest::newRow("25.12.1998") << Locale::germany() << day(1998, 12, 25) << "25121998";
    QTest::newRow("no date") << Locale::enUS() << 0.0 << "";
}

void TestDateEdit::enteringShowsMaskedDigits() {
    QFETCH(LocaleSettings, locale);
    QFETCH(double, date);
    QFETCH(QString, digits);
    PinnedLocale pin(locale);
    Window w;
    QVERIFY(w.show());
    w.edit->setDate(date);
    QSignalSpy entered(w.edit, &TDateEdit97::enter);
    w.edit->setFocus();
    QCOMPARE(w.edit->text(), digits);
    QCOMPARE(w.edit->selectedText(), digits);
    QCOMPARE(entered.count(), 1);
    // Leaving untouched gives the same date back.
    QSignalSpy left(w.edit, &TDateEdit97::exit);
    w.other->setFocus();
    QCOMPARE(left.count(), 1);
    QCOMPARE(w.edit->date(), date);
}

void TestDateEdit::clickingInSelectsAll() {
    Window w;
    QVERIFY(w.show());
    w.edit->setDate(day(2023, 12, 25));
    QTest::mouseClick(w.edit, Qt::LeftButton, {}, QPoint(20, 10));
    QVERIFY(w.edit->hasFocus());
    QCOMPARE(w.edit->selectedText(), QStringLiteral("12252023"));
    QTest::keyClicks(w.edit, QStringLiteral("01022024"));
    w.other->setFocus();
    QCOMPARE(w.edit->date(), day(2024, 1, 2));
    // Once in, a click places the cursor.
    QTest::mouseClick(w.edit, Qt::LeftButton, {}, QPoint(20, 10));
    QTest::mouseClick(w.edit, Qt::LeftButton, {}, QPoint(20, 10));
    QVERIFY(!w.edit->hasSelectedText());
}

void TestDateEdit::leaving_data() {
    QTest::addColumn<LocaleSettings>("locale");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<double>("date");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<QString>("text");
    const double before = day(2001, 1, 1);
    const LocaleSettings us = Locale::enUS();
    const LocaleSettings de = Locale::germany();
    QTest::newRow("8 digits") << us << "12252023" << day(2023, 12, 25) << true << "12/25/2023";
    QTest::newRow("6 digits, this century")
        << us << "122523" << day(2023, 12, 25) << true << "12/25/2023";
    QTest::newRow("4-digit 1998") << us << "12251998" << day(1998, 12, 25) << true << "12/25/98";
    QTest::newRow("2-digit 98 is 2098")
        << us << "122598" << day(2098, 12, 25) << true << "12/25/2098";
    QTest::newRow("too short") << us << "1225" << before << false << "1225";
    QTest::newRow("5 digits") << us << "12252" << before << false << "12252";
    QTest::newRow("30 February") << us << "02302023" << before << false << "02/30/2023";
    QTest::newRow("29 Feb leap") << us << "02292024" << day(2024, 2, 29) << true << "02/29/2024";
    QTest::newRow("29 Feb not leap") << us << "02292023" << before << false << "02/29/2023";
    QTest::newRow("29 Feb 2000") << us << "02292000" << day(2000, 2, 29) << true << "02/29/2000";
    QTest::newRow("29 Feb 1900") << us << "02291900" << before << false << "02/29/1900";
    QTest::newRow("day 0") << us << "12002023" << before << false << "12/00/2023";
    QTest::newRow("month 0") << us << "00122023" << before << false << "00/12/2023";
    QTest::newRow("month 13") << us << "13012023" << before << false << "13/01/2023";
    QTest::newRow("year 1") << us << "01010001" << day(1, 1, 1) << true << "1/1/01";
    QTest::newRow("year 0") << us << "01010000" << before << false << "01/01/0000";
    QTest::newRow("year 9999") << us << "12319999" << day(9999, 12, 31) << true << "12/31/9999";
    QTest::newRow("3-digit year") << us << "0101999" << day(999, 1, 1) << true << "1/1/99";
    QTest::newRow("digits beyond dropped")
        << us << "1225202377" << day(2023, 12, 25) << true << "12/25/2023";
    QTest::newRow("separators cannot be typed")
        << us << "12/25/23" << day(2023, 12, 25) << true << "12/25/2023";
    QTest::newRow("letters are discarded") << us << "ab12cd" << before << false << "12";
    QTest::newRow("emptied") << us << "" << 0.0 << true << "";
    QTest::newRow("german") << de << "25122023" << day(2023, 12, 25) << true << "25.12.2023";
    QTest::newRow("german 6 digits") << de << "251223" << day(2023, 12, 25) << true << "25.12.2023";
    QTest::newRow("german 29.02.2023") << de << "29022023" << before << false << "29.02.2023";
    QTest::newRow("german too short") << de << "3012" << before << false << "3012";
    QTest::newRow("german 1899-12-30 is no date") << de << "30121899" << 0.0 << true << "";
}

void TestDateEdit::leaving() {
    QFETCH(LocaleSettings, locale);
    QFETCH(QString, typed);
    QFETCH(double, date);
    QFETCH(bool, valid);
    QFETCH(QString, text);
    PinnedLocale pin(locale);
    Window w;
    QVERIFY(w.show());
    w.edit->setDate(day(2001, 1, 1));
    w.edit->setFocus();
    QTest::keyClick(w.edit, Qt::Key_Delete); // everything is selected on entering
    QTest::keyClicks(w.edit, typed);
    w.other->setFocus();
    QCOMPARE(w.edit->date(), date);
    QCOMPARE(w.edit->dateValid(), valid);
    QCOMPARE(showsError(w.edit), !valid);
    QCOMPARE(w.edit->text(), text);
}

void TestDateEdit::failedTextKeepsDateUntilCorrected() {
    Window w;
    QVERIFY(w.show());
    w.edit->setDate(day(2023, 12, 25));
    w.type(QStringLiteral("1225"));
    QCOMPARE(w.edit->date(), day(2023, 12, 25));
    QVERIFY(showsError(w.edit));
    QVERIFY(w.other->hasFocus());
    // Entering again shows the digits as typed; correcting them clears the error.
    w.edit->setFocus();
    QCOMPARE(w.edit->text(), QStringLiteral("1225"));
    QTest::keyClick(w.edit, Qt::Key_End);
    QTest::keyClicks(w.edit, QStringLiteral("2022"));
    w.other->setFocus();
    QCOMPARE(w.edit->date(), day(2022, 12, 25));
    QVERIFY(!showsError(w.edit));
    // Setting a date clears the error too.
    w.type(QStringLiteral("99"));
    QVERIFY(showsError(w.edit));
    w.edit->setDate(day(2020, 1, 1));
    QVERIFY(!showsError(w.edit));
}

void TestDateEdit::anotherWindowIsNoLeaving() {
    Window w;
    QVERIFY(w.show());
    w.edit->setDate(day(2023, 12, 25));
    w.edit->setFocus();
    QTest::keyClick(w.edit, Qt::Key_Delete);
    QTest::keyClicks(w.edit, QStringLiteral("0102"));
    QSignalSpy left(w.edit, &TDateEdit97::exit);
    QSignalSpy entered(w.edit, &TDateEdit97::enter);
    QWidget box; // a message box, or another program
    box.resize(100, 50);
    box.show();
    box.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&box));
    QCOMPARE(left.count(), 0);
    QCOMPARE(w.edit->text(), QStringLiteral("0102"));
    w.window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&w.window));
    QVERIFY(w.edit->hasFocus());
    QCOMPARE(entered.count(), 0);
    QTest::keyClicks(w.edit, QStringLiteral("2024"));
    // From the other window straight to another control: that leaves the edit.
    box.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&box));
    w.other->setFocus();
    w.window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&w.window));
    QVERIFY(w.other->hasFocus());
    QCOMPARE(left.count(), 1);
    QCOMPARE(w.edit->date(), day(2024, 1, 2));
}

void TestDateEdit::typingFilter() {
    Window w;
    QVERIFY(w.show());
    w.edit->setFocus();
    QTest::keyClicks(w.edit, QStringLiteral("1a2 -/.x3"));
    QCOMPARE(w.edit->text(), QStringLiteral("123"));
    QTest::keyClick(w.edit, Qt::Key_Backspace);
    QCOMPARE(w.edit->text(), QStringLiteral("12"));
    // Ctrl+V and Ctrl+X are characters to the filter and do nothing; Shift+Insert pastes.
    QGuiApplication::clipboard()->setText(QStringLiteral("34"));
    QTest::keyClick(w.edit, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(w.edit->text(), QStringLiteral("12"));
    w.edit->selectAll();
    QTest::keyClick(w.edit, Qt::Key_X, Qt::ControlModifier);
    QCOMPARE(w.edit->text(), QStringLiteral("12"));
    QTest::keyClick(w.edit, Qt::Key_End);
    QTest::keyClick(w.edit, Qt::Key_Insert, Qt::ShiftModifier);
    QCOMPARE(w.edit->text(), QStringLiteral("1234"));
    QTest::keyClick(w.edit, Qt::Key_Home);
    QTest::keyClick(w.edit, Qt::Key_Delete);
    QCOMPARE(w.edit->text(), QStringLiteral("234"));
}

void TestDateEdit::pastedText_data() {
    QTest::addColumn<QString>("pasted");
    QTest::addColumn<double>("date");
    QTest::addColumn<bool>("valid");
    const double before = day(2001, 1, 1);
    QTest::newRow("letters") << "abcdefgh" << before << false;
    QTest::newRow("letters with separators") << "ab/cd/efgh" << before << false;
    QTest::newRow("a date with separators") << "12/25/2023" << day(2023, 12, 25) << true;
    QTest::newRow("an impossible date") << "02/30/2023" << before << false;
    QTest::newRow("a number too big") << "99999999999999999999" << before << false;
    QTest::newRow("unicode digits")
        << QStringLiteral("\u0661\u0662\u0662\u0665\u0662\u0660\u0662\u0663") << before << false;
}

void TestDateEdit::pastedText() {
    QFETCH(QString, pasted);
    QFETCH(double, date);
    QFETCH(bool, valid);
    Window w;
    QVERIFY(w.show());
    w.edit->setDate(day(2001, 1, 1));
    w.edit->setFocus();
    w.edit->insert(pasted); // as the context menu's paste does
    w.other->setFocus();
    QCOMPARE(w.edit->date(), date);
    QCOMPARE(w.edit->dateValid(), valid);
}

void TestDateEdit::focusOnError() {
    Window w(defaultDateOptions() | TDateOption::doFocusOnError);
    QVERIFY(w.show());
    w.type(QStringLiteral("1225"));
    QTRY_VERIFY(w.edit->hasFocus());
    QVERIFY(showsError(w.edit));
    Window plain;
    QVERIFY(plain.show());
    plain.type(QStringLiteral("1225"));
    QCoreApplication::processEvents();
    QVERIFY(plain.other->hasFocus());
}

void TestDateEdit::emptyAsToday() {
    Window w(defaultDateOptions() | TDateOption::doEmptyAsToday);
    QVERIFY(w.show());
    w.edit->setDate(day(2023, 12, 25));
    w.edit->setFocus();
    QTest::keyClick(w.edit, Qt::Key_Delete);
    w.other->setFocus();
    QCOMPARE(w.edit->date(), day(2023, 12, 25));
    QCOMPARE(w.edit->text(), QStringLiteral("12/25/2023"));
}

void TestDateEdit::unmaskedDigitsDoNotConvert() {
    Window w(defaultDateOptions() & ~TDateOptions(TDateOption::doIsMasked));
    QVERIFY(w.show());
    w.edit->setDate(day(2023, 12, 25));
    w.edit->setFocus();
    QCOMPARE(w.edit->text(), QStringLiteral("12/25/2023")); // no masked form
    QTest::keyClick(w.edit, Qt::Key_Delete);
    QTest::keyClicks(w.edit, QStringLiteral("12242023"));
    w.other->setFocus();
    QCOMPARE(w.edit->date(), day(2023, 12, 25));
    QVERIFY(!w.edit->dateValid());
}

void TestDateEdit::clearButton() {
    Window w;
    QVERIFY(w.show());
    w.edit->setDate(day(2023, 12, 25));
    QSignalSpy validate(w.edit, &TDateEdit97::validateClick);
    w.other->setFocus();
    QTest::mouseClick(w.edit->clearButton(), Qt::LeftButton);
    QCOMPARE(w.edit->date(), 0.0);
    QCOMPARE(w.edit->text(), QString());
    QCOMPARE(validate.count(), 1);
    QVERIFY(w.edit->hasFocus());
    w.other->setFocus();
    QCOMPARE(w.edit->date(), 0.0);
}

void TestDateEdit::buttonLayout() {
    Window w(defaultDateOptions() | TDateOption::doCanValidate);
    QVERIFY(w.show());
    const QRect c = w.edit->clientRect();
    const int h = c.height();
    QCOMPARE(w.edit->validateButton()->geometry(),
             QRect(c.left() + c.width() - h - 2, c.top(), h + 2, h));
    QCOMPARE(w.edit->popupButton()->geometry(),
             QRect(c.left() + c.width() - 2 * h - 4, c.top(), h + 2, h));
    QCOMPARE(w.edit->clearButton()->geometry(),
             QRect(c.left() + c.width() - 3 * h - 6, c.top(), h + 2, h));
    w.edit->setOptions(defaultDateOptions());
    QCOMPARE(w.edit->popupButton()->geometry(),
             QRect(c.left() + c.width() - h - 2, c.top(), h + 2, h));
    w.edit->resize(200, 30);
    const QRect wide = w.edit->clientRect();
    QCOMPARE(w.edit->popupButton()->geometry().right(), wide.right());
    QCOMPARE(w.edit->popupButton()->height(), wide.height());
}

void TestDateEdit::optionsCreateAndEnableButtons() {
    TDateEdit97 edit;
    QCOMPARE(edit.popupButton()->focusPolicy(), Qt::TabFocus);
    edit.setOptions(TDateOption::doIsMasked);
    QVERIFY(!edit.clearButton());
    QVERIFY(!edit.validateButton());
    QVERIFY(!edit.popupButton()->isEnabled());
    QCOMPARE(edit.popupButton()->focusPolicy(), Qt::NoFocus);
    edit.setOptions(defaultDateOptions() | TDateOption::doCanValidate);
    QVERIFY(edit.clearButton());
    QVERIFY(edit.validateButton());
    QVERIFY(edit.popupButton()->isEnabled());
    QSignalSpy validate(&edit, &TDateEdit97::validateClick);
    QTest::mouseClick(edit.validateButton(), Qt::LeftButton);
    QCOMPARE(validate.count(), 1);
    edit.setEnabled(false);
    QVERIFY(!edit.clearButton()->isEnabled());
    QVERIFY(!edit.popupButton()->isEnabled());
    edit.setEnabled(true);
    QVERIFY(edit.clearButton()->isEnabled());
    edit.setButtonDateStyle(TButtonDateStyle::btsDropDown);
    QCOMPARE(edit.popupButton()->glyph(), DateEditButton::Glyph::DropDown);
}

void TestDateEdit::shortcutKeys() {
    Window w;
    QVERIFY(w.show());
    w.edit->setDate(day(2023, 12, 25));
    w.edit->setFocus();
    // No shortcut keys by default.
    QTest::keyClick(w.edit, Qt::Key_F4, Qt::ControlModifier);
    QCOMPARE(w.edit->date(), day(2023, 12, 25));
    w.edit->shortCuts()->setKeyCtrl(true);
    w.edit->shortCuts()->setBtnClear(Qt::Key_F4);
    w.edit->shortCuts()->setBtnPopup(Qt::Key_F5);
    QTest::keyClick(w.edit, Qt::Key_F4);
    QCOMPARE(w.edit->date(), day(2023, 12, 25));
    QTest::keyClick(w.edit, Qt::Key_F4, Qt::ControlModifier);
    QCOMPARE(w.edit->date(), 0.0);
    QTest::keyClick(w.edit, Qt::Key_F5, Qt::ControlModifier);
    QVERIFY(w.edit->popup()->isVisible());
    QTest::keyClick(w.edit->popup()->calendar(), Qt::Key_Escape);
    QVERIFY(!w.edit->popup()->isVisible());
    w.edit->shortCuts()->setKeyCtrl(false);
    w.edit->setDate(day(2023, 12, 25));
    QTest::keyClick(w.edit, Qt::Key_F4);
    QCOMPARE(w.edit->date(), 0.0);
}

void TestDateEdit::focusedButtonTypesNothing_data() {
    QTest::addColumn<QString>("button");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    for (const char* button : {"clear", "popup"}) {
        const QString b = QLatin1String(button);
        QTest::addRow("%s: digit", button) << b << int(Qt::Key_9) << 0;
        QTest::addRow("%s: Backspace", button) << b << int(Qt::Key_Backspace) << 0;
        QTest::addRow("%s: Shift+Insert", button)
            << b << int(Qt::Key_Insert) << int(Qt::ShiftModifier);
        QTest::addRow("%s: Left", button) << b << int(Qt::Key_Left) << 0;
    }
}

// Each key twice, on a button that Tab reached: the edit's text and date stay.
void TestDateEdit::focusedButtonTypesNothing() {
    QFETCH(QString, button);
    QFETCH(int, key);
    QFETCH(int, modifiers);
    Window w;
    QVERIFY(w.show());
    w.edit->setDate(day(2023, 12, 25));
    QGuiApplication::clipboard()->setText(QStringLiteral("7"));
    DateEditButton* b = buttonNamed(w.edit, button);
    QVERIFY(tabTo(w.edit, b));
    QCOMPARE(w.edit->text(), QStringLiteral("12/25/2023"));
    QSignalSpy changes(w.edit, &TDateEdit97::change);
    for (int i = 0; i < 2; ++i)
        QTest::keyClick(b, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    QCOMPARE(w.edit->text(), QStringLiteral("12/25/2023"));
    QCOMPARE(changes.count(), 0);
    QVERIFY(b->hasFocus());
    QVERIFY(!w.edit->popup()->isVisible());
    w.other->setFocus();
    QCOMPARE(w.edit->date(), day(2023, 12, 25));
    QVERIFY(w.edit->dateValid());
}

void TestDateEdit::focusedButtonTakesItsOwnKeys() {
    Window w;
    QVERIFY(w.show());
    w.edit->setDate(day(2023, 12, 25));
    // Space and Enter press the pop-up button.
    for (Qt::Key press : {Qt::Key_Space, Qt::Key_Return, Qt::Key_Enter}) {
        QVERIFY(tabTo(w.edit, w.edit->popupButton()));
        QTest::keyClick(w.edit->popupButton(), press);
        QVERIFY(w.edit->popup()->isVisible());
        QTest::keyClick(w.edit->popup()->calendar(), Qt::Key_Escape);
        QVERIFY(!w.edit->popup()->isVisible());
        QTRY_VERIFY(w.edit->hasFocus());
    }
    // Enter presses the clear button.
    QVERIFY(tabTo(w.edit, w.edit->clearButton()));
    QTest::keyClick(w.edit->clearButton(), Qt::Key_Return);
    QCOMPARE(w.edit->date(), 0.0);
    QVERIFY(w.edit->hasFocus());
    // The edit's shortcut keys work from its buttons too.
    w.edit->setDate(day(2023, 12, 25));
    w.edit->shortCuts()->setKeyCtrl(true);
    w.edit->shortCuts()->setBtnClear(Qt::Key_F4);
    QVERIFY(tabTo(w.edit, w.edit->popupButton()));
    QTest::keyClick(w.edit->popupButton(), Qt::Key_F4);
    QCOMPARE(w.edit->date(), day(2023, 12, 25));
    QTest::keyClick(w.edit->popupButton(), Qt::Key_F4, Qt::ControlModifier);
    QCOMPARE(w.edit->date(), 0.0);
    // Shift+Tab goes back.
    QVERIFY(tabTo(w.edit, w.edit->clearButton()));
    QTest::keyClick(w.edit->clearButton(), Qt::Key_Backtab, Qt::ShiftModifier);
    QVERIFY(!w.edit->clearButton()->hasFocus());
}

// A key the button does not take goes past the edit to the window: Esc on a
// focused button still closes a dialog.
void TestDateEdit::focusedButtonPassesOtherKeysToTheWindow() {
    QDialog dialog;
    auto* edit = new TDateEdit97(&dialog);
    edit->setGeometry(10, 10, 121, 22);
    edit->setDate(day(2023, 12, 25));
    dialog.resize(200, 60);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowActive(&dialog));
    QVERIFY(tabTo(edit, edit->popupButton()));
    QSignalSpy rejected(&dialog, &QDialog::rejected);
    QTest::keyClick(edit->popupButton(), Qt::Key_Escape);
    QCOMPARE(rejected.count(), 1);
    QCOMPARE(edit->text(), QStringLiteral("12/25/2023"));
}

void TestDateEdit::popupOpensOnTheDate() {
    Window w;
    QVERIFY(w.show());
    w.edit->setDate(day(1998, 12, 25)); // shown as 12/25/98: not the year 2098
    QSignalSpy after(w.edit, &TDateEdit97::afterClick);
    QTest::mouseClick(w.edit->popupButton(), Qt::LeftButton);
    QVERIFY(w.edit->popup()->isVisible());
    QCOMPARE(after.count(), 1);
    QCOMPARE(w.edit->popup()->calendar()->date(), day(1998, 12, 25));
    QVERIFY(w.edit->popup()->calendar()->hasFocus());
    QCOMPARE(w.edit->popup()->size(), w.edit->popup()->calendar()->size());
    QTest::keyClick(w.edit->popup()->calendar(), Qt::Key_Escape);
}

void TestDateEdit::popupOpensOnTodayForBadText() {
    Window w;
    QVERIFY(w.show());
    w.edit->setDate(day(2023, 12, 25));
    w.edit->setFocus();
    QTest::keyClicks(w.edit, QStringLiteral("1299"));
    QTest::mouseClick(w.edit->popupButton(), Qt::LeftButton);
    // The click converted the text first: it failed and the date stayed.
    QVERIFY(!w.edit->dateValid());
    QCOMPARE(w.edit->date(), day(2023, 12, 25));
    QCOMPARE(w.edit->popup()->calendar()->date(), Clock::now());
    QTest::keyClick(w.edit->popup()->calendar(), Qt::Key_Escape);
}

void TestDateEdit::popupOpensOnTodayWithPopupToday() {
    Window w(defaultDateOptions() | TDateOption::doPopupToday);
    QVERIFY(w.show());
    w.edit->setDate(day(2023, 12, 25));
    w.edit->clickPopupButton();
    QCOMPARE(w.edit->popup()->calendar()->date(), Clock::now());
    QTest::keyClick(w.edit->popup()->calendar(), Qt::Key_Escape);
}

void TestDateEdit::popupEscapeKeepsDateButValidates() {
    Window w;
    QVERIFY(w.show());
    w.edit->setDate(day(2023, 12, 25));
    QSignalSpy validate(w.edit, &TDateEdit97::validateClick);
    w.edit->clickPopupButton();
    TCalendar97* cal = w.edit->popup()->calendar();
    QTest::keyClick(cal, Qt::Key_Right);
    QTest::keyClick(cal, Qt::Key_Escape);
    QVERIFY(!w.edit->popup()->isVisible());
    QVERIFY(w.edit->popup()->cancelled());
    QCOMPARE(w.edit->date(), day(2023, 12, 25));
    QCOMPARE(validate.count(), 1);
    QTRY_VERIFY(w.edit->hasFocus());
}

void TestDateEdit::popupEnterAcceptsWithTimeOfDay() {
    Window w;
    QVERIFY(w.show());
    QSignalSpy validate(w.edit, &TDateEdit97::validateClick);
    w.edit->setFocus();
    w.edit->clickPopupButton(); // empty: opens on now
    TCalendar97* cal = w.edit->popup()->calendar();
    QTest::keyClick(cal, Qt::Key_Down);
    QTest::keyClick(cal, Qt::Key_Return);
    QVERIFY(!w.edit->popup()->isVisible());
    QCOMPARE(validate.count(), 1);
    QCOMPARE(w.edit->date(), day(2024, 6, 22) + 0.5);
    QTRY_VERIFY(w.edit->hasFocus());
    QCOMPARE(w.edit->text(), QStringLiteral("06222024"));
    // Leaving keeps the picked value, time of day included.
    w.other->setFocus();
    QCOMPARE(w.edit->date(), day(2024, 6, 22) + 0.5);
    QCOMPARE(w.edit->text(), QStringLiteral("06/22/2024"));
}

void TestDateEdit::popupDayClickAccepts() {
    Window w;
    QVERIFY(w.show());
    w.edit->setDate(day(2023, 12, 25));
    QSignalSpy validate(w.edit, &TDateEdit97::validateClick);
    w.edit->clickPopupButton();
    TCalendar97* cal = w.edit->popup()->calendar();
    QTest::mouseClick(cal, Qt::LeftButton, {}, cal->cellRect(cal->cellOfDay(3)).center());
    QVERIFY(!w.edit->popup()->isVisible());
    QCOMPARE(w.edit->date(), day(2023, 12, 3));
    QCOMPARE(validate.count(), 1);
}

// Closing the calendar enters the edit as a move of the focus does: the masked
// digits, all selected, so that typing replaces the date. The calendar stands
// for the edit while it is open: the press on the pop-up button enters the edit
// (as a click into it does), the calendar's opening leaves it, its closing
// enters it again. A pop-up button that Tab reached opens it with Space.
void TestDateEdit::pickThenTypeReplacesDate_data() {
    QTest::addColumn<LocaleSettings>("locale");
    QTest::addColumn<QString>("open");
    QTest::addColumn<QString>("pick");
    QTest::addColumn<QString>("masked");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<double>("result");
    const LocaleSettings us = Locale::enUS();
    const LocaleSettings de = Locale::germany();
    QTest::newRow("en_US day click") << us << "mouse"
                                     << "click"
                                     << "12032023"
                                     << "01152024" << day(2024, 1, 15);
    QTest::newRow("en_US Enter") << us << "mouse"
                                 << "enter"
                                 << "12262023"
                                 << "01152024" << day(2024, 1, 15);
    QTest::newRow("en_US Esc") << us << "mouse"
                               << "cancel"
                               << "12252023"
                               << "01152024" << day(2024, 1, 15);
    QTest::newRow("en_US Space on the button") << us << "key"
                                               << "click"
                                               << "12032023"
                                               << "01152024" << day(2024, 1, 15);
    QTest::newRow("German day click") << de << "mouse"
                                      << "click"
                                      << "03122023"
                                      << "15012024" << day(2024, 1, 15);
    QTest::newRow("German Enter") << de << "mouse"
                                  << "enter"
                                  << "26122023"
                                  << "15012024" << day(2024, 1, 15);
    QTest::newRow("German six digits") << de << "mouse"
                                       << "click"
                                       << "03122023"
                                       << "150124" << day(2024, 1, 15);
    QTest::newRow("German Esc, Space on the button") << de << "key"
                                                     << "cancel"
                                                     << "25122023"
                                                     << "15012024" << day(2024, 1, 15);
}

void TestDateEdit::pickThenTypeReplacesDate() {
    QFETCH(LocaleSettings, locale);
    QFETCH(QString, open);
    QFETCH(QString, pick);
    QFETCH(QString, masked);
    QFETCH(QString, typed);
    QFETCH(double, result);
    PinnedLocale pin(locale);
    Window w;
    QVERIFY(w.show());
    w.edit->setDate(day(2023, 12, 25));
    QSignalSpy entered(w.edit, &TDateEdit97::enter);
    QSignalSpy left(w.edit, &TDateEdit97::exit);
    if (open == QLatin1String("mouse")) {
        QTest::mouseClick(w.edit->popupButton(), Qt::LeftButton);
    } else {
        QVERIFY(tabTo(w.edit, w.edit->popupButton()));
        QTest::keyClick(w.edit->popupButton(), Qt::Key_Space);
    }
    QVERIFY(w.edit->popup()->isVisible());
    QCOMPARE(entered.count(), 1);
    QCOMPARE(left.count(), 1);
    TCalendar97* cal = w.edit->popup()->calendar();
    if (pick == QLatin1String("click")) {
        QTest::mouseClick(cal, Qt::LeftButton, {}, cal->cellRect(cal->cellOfDay(3)).center());
    } else {
        QTest::keyClick(cal, Qt::Key_Right);
        QTest::keyClick(cal, pick == QLatin1String("enter") ? Qt::Key_Return : Qt::Key_Escape);
    }
    QVERIFY(!w.edit->popup()->isVisible());
    QTRY_VERIFY(w.edit->hasFocus());
    QCOMPARE(entered.count(), 2);
    QCOMPARE(left.count(), 1);
    QCOMPARE(w.edit->text(), masked);
    QCOMPARE(w.edit->selectedText(), masked);
    QTest::keyClicks(w.edit, typed);
    QCOMPARE(w.edit->text(), typed);
    w.other->setFocus();
    QCOMPARE(left.count(), 2);
    QCOMPARE(w.edit->date(), result);
    QVERIFY(w.edit->dateValid());
}

void TestDateEdit::popupCancelBox() {
    Window w;
    QVERIFY(w.show());
    w.edit->setDate(day(2023, 12, 25));
    QSignalSpy validate(w.edit, &TDateEdit97::validateClick);
    w.edit->clickPopupButton();
    TCalendar97* cal = w.edit->popup()->calendar();
    QTest::keyClick(cal, Qt::Key_PageUp);
    QTest::mouseClick(cal, Qt::LeftButton, {}, cal->cancelBoxRect().center());
    QVERIFY(!w.edit->popup()->isVisible());
    QCOMPARE(w.edit->date(), day(2023, 12, 25));
    QCOMPARE(validate.count(), 1);
}

void TestDateEdit::popupButtonAgainHidesWithoutTaking() {
    Window w;
    QVERIFY(w.show());
    w.edit->setDate(day(2023, 12, 25));
    QSignalSpy validate(w.edit, &TDateEdit97::validateClick);
    w.edit->clickPopupButton();
    QTest::keyClick(w.edit->popup()->calendar(), Qt::Key_Right);
    w.edit->clickPopupButton();
    QVERIFY(!w.edit->popup()->isVisible());
    QCOMPARE(w.edit->date(), day(2023, 12, 25));
    QCOMPARE(validate.count(), 0);
    // From the entered edit: hidden so, the calendar leaves the edit entered again.
    w.edit->setFocus();
    QTest::keyClick(w.edit, Qt::Key_End);
    QSignalSpy entered(w.edit, &TDateEdit97::enter);
    QSignalSpy left(w.edit, &TDateEdit97::exit);
    w.edit->clickPopupButton();
    w.edit->clickPopupButton();
    QTRY_VERIFY(w.edit->hasFocus());
    QTRY_COMPARE(entered.count(), 1);
    QCOMPARE(left.count(), 1);
    QCOMPARE(w.edit->selectedText(), QStringLiteral("12252023"));
}

void TestDateEdit::popupSharesNamesAndColours() {
    TDateEdit97 edit;
    TCalendar97* cal = edit.popup()->calendar();
    QCOMPARE(cal->dayNames().get(), edit.dayNames().get());
    QCOMPARE(cal->monthNames().get(), edit.monthNames().get());
    QCOMPARE(cal->colors().get(), edit.colorCalendar().get());
    edit.dayNames()->setName(1, QStringLiteral("Lu"));
    QCOMPARE(cal->dayNames()->monday(), QStringLiteral("Lu"));
    auto colours = std::make_shared<TCalendarColors>();
    edit.setColorCalendar(colours);
    QCOMPARE(cal->colors().get(), colours.get());
    edit.setStartOfWeek(7);
    QCOMPARE(cal->startOfWeek(), 7);
}

void TestDateEdit::popupPlacement_data() {
    QTest::addColumn<QRect>("client");
    QTest::addColumn<QPoint>("expected");
    QTest::newRow("below") << QRect(100, 100, 117, 18) << QPoint(101, 119);
    QTest::newRow("right edge") << QRect(700, 100, 117, 18) << QPoint(800 - 180 - 1, 119);
    QTest::newRow("bottom edge") << QRect(100, 500, 117, 18) << QPoint(101, 340);
    QTest::newRow("both") << QRect(750, 550, 40, 18) << QPoint(619, 390);
}

void TestDateEdit::popupPlacement() {
    QFETCH(QRect, client);
    QFETCH(QPoint, expected);
    QCOMPARE(TDtCalPop97::placement(client, QSize(180, 160), QRect(0, 0, 800, 600)), expected);
}

void TestDateEdit::popupAboveNearScreenBottom() {
    Window w;
    const QRect screen = w.window.screen()->geometry();
    w.window.move(screen.left() + 20, screen.bottom() - 60);
    QVERIFY(w.show());
    w.edit->setDate(day(2023, 12, 25));
    w.edit->clickPopupButton();
    TDtCalPop97* popup = w.edit->popup();
    QVERIFY(popup->isVisible());
    const QPoint editTop = w.edit->mapToGlobal(w.edit->clientRect().topLeft());
    QCOMPARE(popup->geometry().top(), editTop.y() - popup->height());
    QCOMPARE(popup->geometry().left(), editTop.x() + 1);
    QTest::keyClick(popup->calendar(), Qt::Key_Escape);

    Window high;
    high.window.move(screen.left() + 20, screen.top() + 20);
    QVERIFY(high.show());
    high.edit->clickPopupButton();
    const QRect client = high.edit->clientRect();
    const QPoint below = high.edit->mapToGlobal(client.bottomLeft());
    QCOMPARE(high.edit->popup()->geometry().top(), below.y() + 2);
    QTest::keyClick(high.edit->popup()->calendar(), Qt::Key_Escape);
}

void TestDateEdit::modalPopup() {
    Window w(defaultDateOptions() | TDateOption::doIsModal);
    QVERIFY(w.show());
    w.edit->setDate(day(2023, 12, 25));
    bool returned = false;
    QTimer::singleShot(50, w.edit, [&] {
        QVERIFY(w.edit->popup()->isVisible());
        QVERIFY(!returned);
        QTest::keyClick(w.edit->popup()->calendar(), Qt::Key_Left);
        QTest::keyClick(w.edit->popup()->calendar(), Qt::Key_Return);
    });
    w.edit->clickPopupButton();
    returned = true;
    QCOMPARE(w.edit->date(), day(2023, 12, 24));
}

QTEST_MAIN(TestDateEdit)
#include "tst_dateedit.moc"
