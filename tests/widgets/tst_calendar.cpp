#include "support/Pinned.h"
#include "widgets/DtCal97.h"

#include <QAccessible>
#include <QDialog>
#include <QLocale>
#include <QPushButton>
#include <QShortcut>
#include <QSignalSpy>
#include <QtTest>
#include <QVBoxLayout>

namespace {

double day(int y, int m, int d) {
    return Clock::fromDate(QDate(y, m, d));
}

// Counts the paint events a widget receives.
class PaintCounter : public QObject {
public:
    int paints = 0;
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::Paint)
            ++paints;
        return false;
    }
};

void sendMouse(QWidget* w, QEvent::Type type, const QPoint& pos, Qt::MouseButton button,
               Qt::MouseButtons held) {
    QMouseEvent e(type, QPointF(pos), QPointF(w->mapToGlobal(pos)), button, held, Qt::NoModifier);
    QApplication::sendEvent(w, &e);
}

int reddish(const QImage& image, const QRect& r) {
    int n = 0;
    for (int y = r.top(); y <= r.bottom(); ++y) {
        for (int x = r.left(); x <= r.right(); ++x) {
            const QColor c = image.pixelColor(x, y);
            if (c.red() > 150 && c.green() < 110 && c.blue() < 110)
                ++n;
        }
    }
    return n;
}

} // namespace

class TestCalendar : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void startsOnNow();
    void cells_data();
    void cells();
    void dayNameRowFollowsStartOfWeek();
    void keys_data();
    void keys();
    void keysKeepTimeOfDay();
    void datesStayWithinYears1To9999();
    void titleNamesTheMonthAlone_data();
    void titleNamesTheMonthAlone();
    void titleButtons_data();
    void titleButtons();
    void pressDragReleaseClicksOnce();
    void blankCellIsInert();
    void pressOnButtonDraggedOntoDayPicksNothing();
    void releaseTakesFocus();
    void enterEscapeAndCancelBox();
    void setDateShowsNewMonth();
    void setSameDateDoesNothing();
    void sizeFollowsFont();
    void arrowsReachCalendarInsideDialog();
    void weekendColours();
    void sharedColoursRepaint();
    void accessibleTable();
    void accessibleButtons();

private:
    std::unique_ptr<PinnedLocale> m_locale;
    std::unique_ptr<PinnedClock> m_clock;
};

void TestCalendar::init() {
    m_locale = std::make_unique<PinnedLocale>(Locale::enUS());
    m_clock = std::make_unique<PinnedClock>(QDateTime(QDate(2024, 6, 15), QTime(12, 0)));
}

void TestCalendar::cleanup() {
    m_clock.reset();
    m_locale.reset();
}

void TestCalendar::startsOnNow() {
    TCalendar97 cal;
    QCOMPARE(cal.date(), day(2024, 6, 15) + 0.5);
    QCOMPARE(cal.startOfWeek(), 1);
    QVERIFY(!cal.tabStop());
    QVERIFY(!cal.showCancelBox());
    QCOMPARE(cal.title(), QStringLiteral("June 2024"));
    QCOMPARE(cal.accessibleName(), QStringLiteral("Calendar"));
}

void TestCalendar::cells_data() {
    QTest::addColumn<double>("date");
    QTest::addColumn<int>("startOfWeek");
    QTest::addColumn<int>("firstCell");
    QTest::addColumn<int>("lastDay");
    QTest::addColumn<int>("selectedCell");
    // 1 January 2023 is a Sunday; so are 1 September 2024 and 1 February 2015.
    QTest::newRow("31 days from Sunday, Monday first") << day(2023, 1, 15) << 1 << 7 << 31 << 21;
    QTest::newRow("31 days from Sunday, Sunday first") << day(2023, 1, 15) << 7 << 1 << 31 << 15;
    QTest::newRow("30 days from Sunday") << day(2024, 9, 30) << 1 << 7 << 30 << 36;
    QTest::newRow("leap February") << day(2024, 2, 29) << 1 << 4 << 29 << 32;
    QTest::newRow("plain February") << day(2023, 2, 28) << 1 << 3 << 28 << 30;
    QTest::newRow("February 2015, Sunday first") << day(2015, 2, 1) << 7 << 1 << 28 << 1;
    QTest::newRow("1900 is no leap year") << day(1900, 2, 1) << 1 << 4 << 28 << 4;
    QTest::newRow("2000 is a leap year") << day(2000, 2, 1) << 1 << 2 << 29 << 2;
    QTest::newRow("year 1") << day(1, 1, 1) << 1 << 1 << 31 << 1;
}

void TestCalendar::cells() {
    QFETCH(double, date);
    QFETCH(int, startOfWeek);
    QFETCH(int, firstCell);
    QFETCH(int, lastDay);
    QFETCH(int, selectedCell);
    TCalendar97 cal;
    cal.setStartOfWeek(startOfWeek);
    cal.setDate(date);
    for (int cell = 1; cell < firstCell; ++cell)
        QCOMPARE(cal.cellDay(cell), 0);
    for (int d = 1; d <= lastDay; ++d)
        QCOMPARE(cal.cellDay(firstCell + d - 1), d);
    for (int cell = firstCell + lastDay; cell <= TCalendar97::cellCount; ++cell)
        QCOMPARE(cal.cellDay(cell), 0);
    QCOMPARE(cal.selectedCell(), selectedCell);
    // The sixth week row (cells 36 to 42) is used exactly when the month runs past 35 cells.
    bool sixthRow = false;
    for (int cell = 36; cell <= 42; ++cell)
        sixthRow = sixthRow || cal.cellDay(cell) > 0;
    QCOMPARE(sixthRow, firstCell + lastDay - 1 > 35);
}

void TestCalendar::dayNameRowFollowsStartOfWeek() {
    TCalendar97 cal;
    QSignalSpy before(&cal, &TCalendar97::beforeNewMonth);
    QSignalSpy after(&cal, &TCalendar97::afterNewMonth);
    cal.setStartOfWeek(7);
    QCOMPARE(before.count(), 1);
    QCOMPARE(after.count(), 1);
    QCOMPARE(cal.weekdayOfColumn(0), 7);
    QCOMPARE(cal.dayNames()->name(cal.weekdayOfColumn(0)), QStringLiteral("Su"));
    QCOMPARE(cal.dayNames()->name(cal.weekdayOfColumn(6)), QStringLiteral("Sa"));
    cal.setStartOfWeek(1);
    QCOMPARE(cal.dayNames()->name(cal.weekdayOfColumn(0)), QStringLiteral("Mo"));
}

void TestCalendar::keys_data() {
    QTest::addColumn<double>("start");
    QTest::addColumn<int>("key");
    QTest::addColumn<double>("expected");
    QTest::newRow("Left") << day(2024, 3, 1) << int(Qt::Key_Left) << day(2024, 2, 29);
    QTest::newRow("Right") << day(2023, 12, 31) << int(Qt::Key_Right) << day(2024, 1, 1);
    QTest::newRow("Up") << day(2024, 6, 3) << int(Qt::Key_Up) << day(2024, 5, 27);
    QTest::newRow("Down") << day(2024, 6, 28) << int(Qt::Key_Down) << day(2024, 7, 5);
    QTest::newRow("15 Jan PgDn") << day(2023, 1, 15) << int(Qt::Key_PageDown) << day(2023, 2, 15);
    QTest::newRow("31 Jan PgDn") << day(2023, 1, 31) << int(Qt::Key_PageDown) << day(2023, 3, 3);
    QTest::newRow("31 Jan PgDn leap")
        << day(2024, 1, 31) << int(Qt::Key_PageDown) << day(2024, 3, 2);
    QTest::newRow("31 Mar PgUp") << day(2023, 3, 31) << int(Qt::Key_PageUp) << day(2023, 3, 3);
    QTest::newRow("31 Mar PgUp leap") << day(2024, 3, 31) << int(Qt::Key_PageUp) << day(2024, 3, 2);
    QTest::newRow("1 Jan PgUp") << day(2024, 1, 1) << int(Qt::Key_PageUp) << day(2023, 12, 1);
    QTest::newRow("Home a year on") << day(2023, 6, 15) << int(Qt::Key_Home) << day(2024, 6, 15);
    QTest::newRow("End a year back") << day(2023, 6, 15) << int(Qt::Key_End) << day(2022, 6, 15);
    QTest::newRow("Home from 29 Feb") << day(2024, 2, 29) << int(Qt::Key_Home) << day(2025, 2, 28);
    QTest::newRow("End from 29 Feb") << day(2024, 2, 29) << int(Qt::Key_End) << day(2023, 2, 28);
}

void TestCalendar::keys() {
    QFETCH(double, start);
    QFETCH(int, key);
    QFETCH(double, expected);
    TCalendar97 cal;
    cal.setDate(start);
    QSignalSpy changes(&cal, &TCalendar97::dateChange);
    QTest::keyClick(&cal, Qt::Key(key));
    QCOMPARE(cal.date(), expected);
    QCOMPARE(changes.count(), 1);
    QCOMPARE(cal.cellDay(cal.selectedCell()), Clock::toDate(expected).day());
    QCOMPARE(cal.shownMonth(), Clock::toDate(expected).month());
}

void TestCalendar::keysKeepTimeOfDay() {
    TCalendar97 cal;
    cal.setDate(day(2024, 1, 31) + 0.25);
    QTest::keyClick(&cal, Qt::Key_PageDown);
    QCOMPARE(cal.date(), day(2024, 3, 2) + 0.25);
}

void TestCalendar::datesStayWithinYears1To9999() {
    TCalendar97 cal;
    cal.setDate(day(1, 1, 1));
    QSignalSpy changes(&cal, &TCalendar97::dateChange);
    QTest::keyClick(&cal, Qt::Key_Left);
    QTest::keyClick(&cal, Qt::Key_End);
    QTest::keyClick(&cal, Qt::Key_PageUp);
    QCOMPARE(cal.date(), day(1, 1, 1));
    cal.setDate(day(9999, 12, 31));
    QTest::keyClick(&cal, Qt::Key_Right);
    QTest::keyClick(&cal, Qt::Key_Home);
    QCOMPARE(cal.date(), day(9999, 12, 31));
    QCOMPARE(changes.count(), 0);
    cal.setDate(day(10000, 1, 1));
    QCOMPARE(cal.date(), day(9999, 12, 31));
}

void TestCalendar::titleNamesTheMonthAlone_data() {
    QTest::addColumn<LocaleSettings>("locale");
    QTest::addColumn<QString>("title");
    QTest::newRow("en_US") << Locale::enUS() << "December 2026";
    QTest::newRow("Germany") << Locale::germany() << "Dezember 2026";
    QTest::newRow("Polish") << Locale::fromQLocale(QLocale(QLocale::Polish))
                            << QStringLiteral("grudzień 2026");
    QTest::newRow("Russian") << Locale::fromQLocale(QLocale(QLocale::Russian))
                             << QStringLiteral("декабрь 2026");
}

void TestCalendar::titleNamesTheMonthAlone() {
    QFETCH(LocaleSettings, locale);
    QFETCH(QString, title);
    PinnedLocale pin(locale);
    TCalendar97 cal;
    cal.setDate(day(2026, 12, 24));
    QCOMPARE(cal.title(), title);
}

void TestCalendar::titleButtons_data() {
    QTest::addColumn<int>("button");
    QTest::addColumn<double>("expected");
    QTest::newRow("year back") << int(TCalendar97::NavButton::YearBack) << day(2023, 1, 31);
    QTest::newRow("month back") << int(TCalendar97::NavButton::MonthBack) << day(2023, 12, 31);
    QTest::newRow("month forward") << int(TCalendar97::NavButton::MonthForward) << day(2024, 3, 2);
    QTest::newRow("year forward") << int(TCalendar97::NavButton::YearForward) << day(2025, 1, 31);
}

void TestCalendar::titleButtons() {
    QFETCH(int, button);
    QFETCH(double, expected);
    TCalendar97 cal;
    cal.setDate(day(2024, 1, 31));
    QSignalSpy changes(&cal, &TCalendar97::dateChange);
    QSignalSpy clicks(&cal, &TCalendar97::dateClick);
    const QRect r = cal.buttonRect(TCalendar97::NavButton(button));
    // The buttons act when the mouse button goes down.
    QTest::mousePress(&cal, Qt::LeftButton, {}, r.center());
    QCOMPARE(cal.date(), expected);
    QCOMPARE(changes.count(), 1);
    QTest::mouseRelease(&cal, Qt::LeftButton, {}, r.center());
    QCOMPARE(clicks.count(), 0);
}

void TestCalendar::pressDragReleaseClicksOnce() {
    TCalendar97 cal;
    cal.setDate(day(2024, 6, 15));
    QSignalSpy clicks(&cal, &TCalendar97::dateClick);
    QSignalSpy changes(&cal, &TCalendar97::dateChange);
    QSignalSpy ups(&cal, &TCalendar97::mouseUp);
    const QPoint on10 = cal.cellRect(cal.cellOfDay(10)).center();
    const QPoint on12 = cal.cellRect(cal.cellOfDay(12)).center();
    const QPoint on20 = cal.cellRect(cal.cellOfDay(20)).center();
    sendMouse(&cal, QEvent::MouseButtonPress, on10, Qt::LeftButton, Qt::LeftButton);
    QCOMPARE(cal.date(), day(2024, 6, 10));
    sendMouse(&cal, QEvent::MouseMove, on12, Qt::NoButton, Qt::LeftButton);
    QCOMPARE(cal.date(), day(2024, 6, 12));
    sendMouse(&cal, QEvent::MouseMove, on20, Qt::NoButton, Qt::LeftButton);
    QCOMPARE(clicks.count(), 0);
    sendMouse(&cal, QEvent::MouseButtonRelease, on20, Qt::LeftButton, Qt::NoButton);
    QCOMPARE(cal.date(), day(2024, 6, 20));
    QCOMPARE(clicks.count(), 1);
    QCOMPARE(changes.count(), 3);
    QCOMPARE(ups.count(), 1);
}

void TestCalendar::blankCellIsInert() {
    TCalendar97 cal;
    cal.setDate(day(2023, 1, 15)); // cells 1 to 6 are blank
    QSignalSpy clicks(&cal, &TCalendar97::dateClick);
    QSignalSpy changes(&cal, &TCalendar97::dateChange);
    const QPoint blank = cal.cellRect(3).center();
    QTest::mouseClick(&cal, Qt::LeftButton, {}, blank);
    QCOMPARE(cal.date(), day(2023, 1, 15));
    QCOMPARE(clicks.count(), 0);
    QCOMPARE(changes.count(), 0);
    // Dragged from a blank cell onto a day, the mouse picks nothing either.
    const QPoint onDay = cal.cellRect(cal.cellOfDay(2)).center();
    sendMouse(&cal, QEvent::MouseButtonPress, blank, Qt::LeftButton, Qt::LeftButton);
    sendMouse(&cal, QEvent::MouseMove, onDay, Qt::NoButton, Qt::LeftButton);
    sendMouse(&cal, QEvent::MouseButtonRelease, onDay, Qt::LeftButton, Qt::NoButton);
    QCOMPARE(cal.date(), day(2023, 1, 15));
    QCOMPARE(clicks.count(), 0);
}

void TestCalendar::pressOnButtonDraggedOntoDayPicksNothing() {
    TCalendar97 cal;
    cal.setDate(day(2024, 6, 15));
    QSignalSpy clicks(&cal, &TCalendar97::dateClick);
    const QPoint button = cal.buttonRect(TCalendar97::NavButton::MonthForward).center();
    sendMouse(&cal, QEvent::MouseButtonPress, button, Qt::LeftButton, Qt::LeftButton);
    const QPoint onDay = cal.cellRect(cal.cellOfDay(3)).center();
    sendMouse(&cal, QEvent::MouseMove, onDay, Qt::NoButton, Qt::LeftButton);
    sendMouse(&cal, QEvent::MouseButtonRelease, onDay, Qt::LeftButton, Qt::NoButton);
    QCOMPARE(cal.date(), day(2024, 7, 15));
    QCOMPARE(clicks.count(), 0);
}

void TestCalendar::releaseTakesFocus() {
    QWidget w;
    auto* cal = new TCalendar97(&w);
    auto* other = new QPushButton(QStringLiteral("x"), &w);
    other->move(0, 200);
    w.show();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    other->setFocus();
    QVERIFY(!cal->hasFocus());
    QTest::mouseClick(cal, Qt::LeftButton, {}, cal->cellRect(cal->cellOfDay(10)).center());
    QVERIFY(cal->hasFocus());
    QSignalSpy killed(cal, &TCalendar97::killFocus);
    other->setFocus();
    QCOMPARE(killed.count(), 1);
}

void TestCalendar::enterEscapeAndCancelBox() {
    TCalendar97 cal;
    QSignalSpy enter(&cal, &TCalendar97::keyEnter);
    QSignalSpy cancel(&cal, &TCalendar97::keyCancel);
    QTest::keyClick(&cal, Qt::Key_Return);
    QTest::keyClick(&cal, Qt::Key_Enter, Qt::KeypadModifier);
    QCOMPARE(enter.count(), 2);
    QTest::keyClick(&cal, Qt::Key_Escape);
    QCOMPARE(cancel.count(), 1);
    // The corner counts as Esc whether or not the box is drawn.
    QTest::mouseClick(&cal, Qt::LeftButton, {}, cal.cancelBoxRect().center());
    QCOMPARE(cancel.count(), 2);
    cal.setShowCancelBox(true);
    QTest::mouseClick(&cal, Qt::LeftButton, {}, cal.cancelBoxRect().center());
    QCOMPARE(cancel.count(), 3);
    QCOMPARE(enter.count(), 2);
}

void TestCalendar::setDateShowsNewMonth() {
    TCalendar97 cal;
    cal.setDate(day(2024, 6, 15));
    QTest::keyClick(&cal, Qt::Key_PageDown);
    QTest::keyClick(&cal, Qt::Key_PageDown);
    QCOMPARE(cal.shownMonth(), 8);
    QSignalSpy changes(&cal, &TCalendar97::dateChange);
    QSignalSpy after(&cal, &TCalendar97::afterNewMonth);
    cal.setDate(day(2023, 1, 31));
    QCOMPARE(changes.count(), 0);
    QCOMPARE(after.count(), 1);
    QCOMPARE(cal.shownYear(), 2023);
    QCOMPARE(cal.shownMonth(), 1);
    QCOMPARE(cal.cellDay(7), 1);
    QCOMPARE(cal.cellDay(37), 31);
    QCOMPARE(cal.selectedCell(), 37);
    QCOMPARE(cal.title(), QStringLiteral("January 2023"));
}

void TestCalendar::setSameDateDoesNothing() {
    TCalendar97 cal;
    cal.setDate(day(2024, 6, 15));
    cal.show();
    QVERIFY(QTest::qWaitForWindowExposed(&cal));
    QCoreApplication::processEvents();
    PaintCounter counter;
    cal.installEventFilter(&counter);
    QSignalSpy before(&cal, &TCalendar97::beforeNewMonth);
    cal.setDate(day(2024, 6, 15));
    QCoreApplication::processEvents();
    QCOMPARE(counter.paints, 0);
    QCOMPARE(before.count(), 0);
    cal.setDate(day(2024, 6, 16));
    QCoreApplication::processEvents();
    QVERIFY(counter.paints > 0);
}

void TestCalendar::sizeFollowsFont() {
    TCalendar97 cal;
    QFont f(QStringLiteral("Liberation Sans"));
    f.setPixelSize(11);
    cal.setFont(f);
    const QFontMetrics fm(f);
    const int u = int(std::lround(1.6 * fm.averageCharWidth()));
    const int r = int(std::lround(4.0 / 3.0 * fm.height()));
    const int b = std::max(16, 3 * u / 2);
    const int m = b / 8 + 1;
    QCOMPARE(cal.size(), QSize(21 * u + 4 * m, 8 * r + 2 * m));
    QCOMPARE(cal.cellRect(1).size(), QSize(3 * u, r));
    QCOMPARE(cal.buttonRect(TCalendar97::NavButton::YearBack).size(), QSize(b, b));
    const QSize before = cal.size();
    cal.resize(500, 500);
    QCOMPARE(cal.size(), before);
    f.setPixelSize(22);
    cal.setFont(f);
    QVERIFY(cal.width() > before.width());
    QVERIFY(cal.height() > before.height());
}

void TestCalendar::arrowsReachCalendarInsideDialog() {
    QDialog dialog;
    auto* layout = new QVBoxLayout(&dialog);
    auto* cal = new TCalendar97;
    cal->setTabStop(true);
    auto* ok = new QPushButton(QStringLiteral("OK"));
    ok->setDefault(true);
    layout->addWidget(cal);
    layout->addWidget(ok);
    connect(ok, &QPushButton::clicked, &dialog, &QDialog::accept);
    // A dialog that binds an arrow key to something of its own.
    auto* shortcut = new QShortcut(QKeySequence(Qt::Key_Right), &dialog);
    QSignalSpy stolen(shortcut, &QShortcut::activated);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowActive(&dialog));
    cal->setDate(day(2024, 6, 15));
    cal->setFocus();
    QSignalSpy enter(cal, &TCalendar97::keyEnter);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Right);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    QCOMPARE(cal->date(), day(2024, 6, 23));
    QCOMPARE(stolen.count(), 0);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QCOMPARE(enter.count(), 1);
    QVERIFY(dialog.isVisible());
    QCOMPARE(dialog.result(), 0);
}

void TestCalendar::weekendColours() {
    TCalendar97 cal;
    cal.setDate(day(2024, 6, 3)); // a Monday; 1 June 2024 is a Saturday
    const QImage image = cal.grab().toImage();
    const int saturday = cal.cellOfDay(8);
    const int sunday = cal.cellOfDay(9);
    const int wednesday = cal.cellOfDay(5);
    QCOMPARE((saturday - 1) % 7, 5);
    QVERIFY(reddish(image, cal.cellRect(saturday)) > 0);
    QVERIFY(reddish(image, cal.cellRect(sunday)) > 0);
    QCOMPARE(reddish(image, cal.cellRect(wednesday)), 0);
    // With Sunday first, the Sunday column is the first.
    cal.setStartOfWeek(7);
    const QImage sundayFirst = cal.grab().toImage();
    QCOMPARE((cal.cellOfDay(9) - 1) % 7, 0);
    QVERIFY(reddish(sundayFirst, cal.cellRect(cal.cellOfDay(9))) > 0);
    QCOMPARE(reddish(sundayFirst, cal.cellRect(cal.cellOfDay(10))), 0);
}

void TestCalendar::sharedColoursRepaint() {
    TCalendar97 a;
    TCalendar97 b;
    auto colours = std::make_shared<TCalendarColors>();
    a.setColors(colours);
    b.setColors(colours);
    QCOMPARE(a.colors().get(), b.colors().get());
    a.setDate(day(2024, 6, 3));
    QCOMPARE(reddish(a.grab().toImage(), a.cellRect(a.cellOfDay(5))), 0);
    colours->setColor(TCalendarColors::Role::ColorDates, Qt::red);
    QVERIFY(reddish(a.grab().toImage(), a.cellRect(a.cellOfDay(5))) > 0);
}

void TestCalendar::accessibleTable() {
    TCalendar97 cal;
    cal.setDate(day(2023, 1, 15));
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(&cal);
    QVERIFY(iface);
    QCOMPARE(iface->role(), QAccessible::Table);
    QCOMPARE(iface->text(QAccessible::Name), QStringLiteral("Calendar"));
    QAccessibleTableInterface* table = iface->tableInterface();
    QVERIFY(table);
    QCOMPARE(table->rowCount(), 6);
    QCOMPARE(table->columnCount(), 7);
    QCOMPARE(table->columnDescription(0), QStringLiteral("Mo"));
    QAccessibleInterface* first = table->cellAt(0, 6);
    QCOMPARE(first->text(QAccessible::Name), QStringLiteral("1"));
    QCOMPARE(first->role(), QAccessible::Cell);
    QVERIFY(!first->state().selected);
    QCOMPARE(table->cellAt(0, 0)->text(QAccessible::Name), QString());
    QVERIFY(table->cellAt(0, 0)->state().disabled);
    QAccessibleInterface* selected = table->cellAt(2, 6); // cell 21: the 15th
    QCOMPARE(selected->text(QAccessible::Name), QStringLiteral("15"));
    QVERIFY(selected->state().selected);
    QCOMPARE(table->selectedCellCount(), 1);
    QCOMPARE(table->selectedCells().constFirst(), selected);
    QCOMPARE(iface->indexOfChild(selected), 20);
    QCOMPARE(selected->parent(), iface);
    // Pressing a cell picks its day as a click does.
    QSignalSpy clicks(&cal, &TCalendar97::dateClick);
    QAccessibleInterface* the20th = table->cellAt(3, 4);
    QCOMPARE(the20th->text(QAccessible::Name), QStringLiteral("20"));
    the20th->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    QCOMPARE(cal.date(), day(2023, 1, 20));
    QCOMPARE(clicks.count(), 1);
    QVERIFY(the20th->state().selected);
    QVERIFY(!selected->state().selected);
}

void TestCalendar::accessibleButtons() {
    TCalendar97 cal;
    cal.setDate(day(2024, 1, 31));
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(&cal);
    QCOMPARE(iface->childCount(), 46);
    QStringList names;
    for (int i = 42; i < 46; ++i) {
        QCOMPARE(iface->child(i)->role(), QAccessible::Button);
        names << iface->child(i)->text(QAccessible::Name);
    }
    QCOMPARE(names, (QStringList{QStringLiteral("Previous year"), QStringLiteral("Previous month"),
                                 QStringLiteral("Next month"), QStringLiteral("Next year")}));
    iface->child(44)->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    QCOMPARE(cal.date(), day(2024, 3, 2));
    QCOMPARE(iface->text(QAccessible::Value), QStringLiteral("March 2024"));
    iface->child(42)->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    QCOMPARE(cal.date(), day(2023, 3, 2));
    cal.setShowCancelBox(true);
    QCOMPARE(iface->childCount(), 47);
    QSignalSpy cancel(&cal, &TCalendar97::keyCancel);
    iface->child(46)->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    QCOMPARE(cancel.count(), 1);
}

QTEST_MAIN(TestCalendar)
#include "tst_calendar.moc"
