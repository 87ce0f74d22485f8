#include "DialogFixture.h"
#include "dialogs/calpick.h"
#include "storage/Field.h"
#include "widgets/DtCal97.h"

#include <QApplication>
#include <QSignalSpy>

namespace {

double day(int y, int m, int d) {
    return Clock::fromDate(QDate(y, m, d));
}

const QDateTime Now(QDate(2024, 5, 1), QTime(10, 30));

// A vehicle with one stored repair; the repair row open for editing and a new
// fuel row started with today's date, as the two grids do before they show
// the calendar pick.
struct Fixture : DialogData {
    PinnedClock clock{Now};
    std::unique_ptr<TfrmCalPick> dialog;
    const double repairDay = day(1997, 1, 15);

    Fixture() {
        addVehicle(QStringLiteral("Honda"), QStringLiteral("Civic"), 1995, 10250);
        sql(QStringLiteral("INSERT INTO repair_12 (RepairDate, AutoID) VALUES (%1, 1)")
                .arg(repairDay));
        open();
        dialog = std::make_unique<TfrmCalPick>(*data);
        data->tblRepair.edit();
        data->tblMPG.append();
        mpgDate()->setDate(Clock::today());
    }
    ~Fixture() { dialog.reset(); }

    TCalendar97* cal() { return dialog->CalPick; }
    Field* repairDate() { return data->tblRepair.field(QStringLiteral("RepairDate")); }
    Field* mpgDate() { return data->tblMPG.field(QStringLiteral("MPGDate")); }
    void clickDay(int d) {
        QTest::mouseClick(cal(), Qt::LeftButton, {}, cal()->cellRect(cal()->cellOfDay(d)).center());
    }
    void pressButton(TCalendar97::NavButton b) {
        QTest::mouseClick(cal(), Qt::LeftButton, {}, cal()->buttonRect(b).center());
    }
    // Neither date changed, and neither row was posted.
    bool untouched() {
        return repairDate()->value() == QVariant(repairDay) &&
               mpgDate()->value() == QVariant(Clock::today()) &&
               data->tblRepair.state() == DataSetState::Edit &&
               data->tblMPG.state() == DataSetState::Insert && count(QStringLiteral("mpg_12")) == 0;
    }
};

} // namespace

class TestCalPick : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void window();
    void calendarSettings();
    void firstShowsFebruary1998();
    void dayClickWritesDayOnly_data();
    void dayClickWritesDayOnly();
    void navigationOnlyMovesMonth_data();
    void navigationOnlyMovesMonth();
    void keysDoNotClose_data();
    void keysDoNotClose();
    void cancelCornerDoesNothing();
    void keepsShownMonthBetweenOpenings();
    void refusedDateStillCloses();
    void programMayCloseIt();
};

void TestCalPick::window() {
    Fixture f;
    TfrmCalPick& d = *f.dialog;
    QVERIFY(d.windowFlags().testFlag(Qt::FramelessWindowHint));
    QCOMPARE(d.windowType(), Qt::Dialog);
    QCOMPARE(d.minimumSize(), d.maximumSize());
    // 180 x 143, or the calendar's own size where its font makes it larger
    QCOMPARE(d.size(), QSize(180, 143).expandedTo(f.cal()->size()));
    QVERIFY(showActive(&d));
    QVERIFY(d.rect().contains(f.cal()->geometry()));
    // no control has the focus until a day is clicked
    QVERIFY(QApplication::focusWidget() == nullptr || QApplication::focusWidget() == &d);
    QVERIFY(f.messages.clean());
}

void TestCalPick::calendarSettings() {
    Fixture f;
    // the names are the window's own, whatever the locale's are
    Locale::pin(Locale::germany());
    TfrmCalPick german(*f.data);
    TCalendar97* cal = german.CalPick;
    QCOMPARE(cal->font().family(), QStringLiteral("Arial"));
    QCOMPARE(cal->font().pointSize(), 8);
    QCOMPARE(cal->colors()->colorValid(), QColor(Qt::blue));
    const QStringList days = {QStringLiteral("Mo"), QStringLiteral("Tu"), QStringLiteral("We"),
                              QStringLiteral("Th"), QStringLiteral("Fr"), QStringLiteral("Sa"),
                              QStringLiteral("Su")};
    for (int d = 1; d <= 7; ++d)
        QCOMPARE(cal->dayNames()->name(d), days.at(d - 1));
    const QStringList months = {
        QStringLiteral("January"), QStringLiteral("February"), QStringLiteral("March"),
        QStringLiteral("April"),   QStringLiteral("May"),      QStringLiteral("June"),
        QStringLiteral("July"),    QStringLiteral("August"),   QStringLiteral("September"),
        QStringLiteral("October"), QStringLiteral("November"), QStringLiteral("December")};
    for (int m = 1; m <= 12; ++m)
        QCOMPARE(cal->monthNames()->name(m), months.at(m - 1));
    QCOMPARE(cal->startOfWeek(), 1);
    QCOMPARE(cal->weekdayOfColumn(0), 1);
    QVERIFY(!cal->showCancelBox());
    QVERIFY(!cal->tabStop());
    QCOMPARE(cal->focusPolicy(), Qt::NoFocus);
    QVERIFY(f.messages.clean());
}

void TestCalPick::firstShowsFebruary1998() {
    Fixture f;
    QCOMPARE(f.cal()->date(), 35835.0);
    QCOMPARE(f.cal()->title(), QStringLiteral("February 1998"));
    QCOMPARE(f.cal()->shownDay(), 9);
    // showing it does not move it to today
    QVERIFY(showActive(f.dialog.get()));
    QCOMPARE(f.cal()->date(), 35835.0);
    QVERIFY(f.messages.clean());
}

void TestCalPick::dayClickWritesDayOnly_data() {
    QTest::addColumn<bool>("repairMode");
    QTest::addColumn<bool>("mpgMode");
    QTest::newRow("repair date") << true << false;
    QTest::newRow("fuel-entry date") << false << true;
    QTest::newRow("neither") << false << false;
}

void TestCalPick::dayClickWritesDayOnly() {
    QFETCH(bool, repairMode);
    QFETCH(bool, mpgMode);
    Fixture f;
    // a time of day in the calendar's value goes nowhere
    f.cal()->setDate(day(1998, 2, 9) + 0.75);
    f.dialog->RepairMode = repairMode;
    f.dialog->MPGMode = mpgMode;
    QVERIFY(showActive(f.dialog.get()));
    f.clickDay(20);
    QVERIFY(!f.dialog->isVisible());
    QCOMPARE(f.cal()->date(), day(1998, 2, 20) + 0.75);

    const QVariant picked(day(1998, 2, 20));
    QCOMPARE(f.repairDate()->value(), repairMode ? picked : QVariant(f.repairDay));
    QCOMPARE(f.mpgDate()->value(), mpgMode ? picked : QVariant(Clock::today()));
    QCOMPARE(f.repairDate()->text(),
             repairMode ? QStringLiteral("2/20/98") : QStringLiteral("1/15/97"));
    // nothing is posted: the rows stay open on the main window
    QCOMPARE(f.data->tblRepair.state(), DataSetState::Edit);
    QCOMPARE(f.data->tblMPG.state(), DataSetState::Insert);
    QCOMPARE(f.count(QStringLiteral("mpg_12")), 0);
    QCOMPARE(f.dir.scalar(QStringLiteral("SELECT RepairDate FROM repair_12")).toDouble(),
             f.repairDay);
    QVERIFY(f.messages.clean());
}

void TestCalPick::navigationOnlyMovesMonth_data() {
    QTest::addColumn<int>("button");
    QTest::addColumn<QString>("title");
    using B = TCalendar97::NavButton;
    QTest::newRow("year back") << int(B::YearBack) << QStringLiteral("February 1997");
    QTest::newRow("month back") << int(B::MonthBack) << QStringLiteral("January 1998");
    QTest::newRow("month forward") << int(B::MonthForward) << QStringLiteral("March 1998");
    QTest::newRow("year forward") << int(B::YearForward) << QStringLiteral("February 1999");
}

void TestCalPick::navigationOnlyMovesMonth() {
    QFETCH(int, button);
    QFETCH(QString, title);
    Fixture f;
    f.dialog->RepairMode = true;
    QVERIFY(showActive(f.dialog.get()));
    QSignalSpy clicks(f.cal(), &TCalendar97::dateClick);
    f.pressButton(TCalendar97::NavButton(button));
    QCOMPARE(f.cal()->title(), title);
    QVERIFY(f.dialog->isVisible());
    QCOMPARE(clicks.count(), 0);
    QVERIFY(f.untouched());
    QVERIFY(f.messages.clean());
}

void TestCalPick::keysDoNotClose_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<bool>("toCalendar");
    QTest::newRow("Esc") << int(Qt::Key_Escape) << false;
    QTest::newRow("Enter") << int(Qt::Key_Return) << false;
    QTest::newRow("Esc in the calendar") << int(Qt::Key_Escape) << true;
    QTest::newRow("Enter in the calendar") << int(Qt::Key_Return) << true;
}

void TestCalPick::keysDoNotClose() {
    QFETCH(int, key);
    QFETCH(bool, toCalendar);
    Fixture f;
    f.dialog->MPGMode = true;
    QVERIFY(showActive(f.dialog.get()));
    QWidget* target = toCalendar ? static_cast<QWidget*>(f.cal()) : f.dialog.get();
    QTest::keyClick(target, Qt::Key(key));
    QVERIFY(f.dialog->isVisible());
    QVERIFY(f.untouched());
    QVERIFY(f.messages.clean());
}

void TestCalPick::cancelCornerDoesNothing() {
    Fixture f;
    f.dialog->RepairMode = true;
    QVERIFY(showActive(f.dialog.get()));
    // February 1998 leaves the last cells blank, so the corner holds no day
    QCOMPARE(f.cal()->cellDay(TCalendar97::cellCount), 0);
    QTest::mouseClick(f.cal(), Qt::LeftButton, {}, f.cal()->cancelBoxRect().center());
    QVERIFY(f.dialog->isVisible());
    QVERIFY(f.untouched());
    QVERIFY(f.messages.clean());
}

void TestCalPick::keepsShownMonthBetweenOpenings() {
    Fixture f;
    f.dialog->MPGMode = true;
    QVERIFY(showActive(f.dialog.get()));
    f.pressButton(TCalendar97::NavButton::MonthForward);
    f.clickDay(5);
    QVERIFY(!f.dialog->isVisible());
    QCOMPARE(f.mpgDate()->asDate(), day(1998, 3, 5));

    f.dialog->MPGMode = false;
    f.dialog->RepairMode = true;
    QVERIFY(showActive(f.dialog.get()));
    QCOMPARE(f.cal()->title(), QStringLiteral("March 1998"));
    QCOMPARE(f.cal()->date(), day(1998, 3, 5));
    f.clickDay(6);
    QCOMPARE(f.repairDate()->asDate(), day(1998, 3, 6));
    QCOMPARE(f.mpgDate()->asDate(), day(1998, 3, 5));
    QVERIFY(f.messages.clean());
}

void TestCalPick::refusedDateStillCloses() {
    Fixture f;
    f.data->tblRepair.cancel(); // not being edited: the field refuses the day
    f.dialog->RepairMode = true;
    QVERIFY(showActive(f.dialog.get()));
    f.messages.expect(MessageKind::Error);
    f.clickDay(12);
    QCOMPARE(f.messages.texts(), QStringList{QStringLiteral("Dataset not in edit or insert mode")});
    QVERIFY(!f.dialog->isVisible());
    QCOMPARE(f.repairDate()->value(), QVariant(f.repairDay));
    QVERIFY(f.messages.clean());
}

void TestCalPick::programMayCloseIt() {
    Fixture f;
    QVERIFY(showActive(f.dialog.get()));
    // what the program does when it quits; a user has no close box here
    QVERIFY(f.dialog->close());
    QVERIFY(!f.dialog->isVisible());
    QVERIFY(f.untouched());
    QVERIFY(f.messages.clean());
}

QTEST_MAIN(TestCalPick)
#include "tst_calpick.moc"
