// The two tasks report layouts run over the data store: what each band prints
// where, the days and distance figures of a task row, the counts, and where
// pages break.
#include "reports/engine/TQRLabel.h"
#include "storage/Field.h"
#include "storage/Query.h"
#include "TasksFixture.h"

namespace {

// A task row's band starts at the band's top; its texts 3 units below it.
QList<double> topsOf(const RecordingTarget& target, int page, double left) {
    QList<double> tops;
    for (const TextRun& t : target.pages().at(page - 1).texts) {
        if (qAbs(t.origin.x() - left) < 0.01 && !t.font.underline())
            tops << t.origin.y();
    }
    return tops;
}

struct Expected {
    const char* text;
    double left; // layout units from the band's left edge; -1 for centred
    double top;  // layout units from the page's top margin
    double points;
    bool bold;
    bool underline;
};

// The one-vehicle report of one task for the Ford, 9:00 on 5 March 2026.
const Expected OneVehicleFirstPage[] = {
    {"Odolog ", -1, 8, 18, false, false},
    {"Tasks Report", -1, 40, 14, false, false},
    {"For All Tasks", -1, 72, 12, true, false},
    {"Report Date:", 819, 16, 8, true, false},
    {"3/5/26 9:00:00 AM", 891, 16, 8, false, false},
    {"Page:", 856, 32, 8, true, false},
    {"1", 891, 32, 8, false, false},
    // the vehicle block and the headings, below the page header (97)
    {"Make:", 82, 97 + 8, 8, false, false},
    {"Ford", 120, 97 + 8, 8, true, false},
    {"Model:", 79, 97 + 24, 8, false, false},
    {"Taurus", 120, 97 + 24, 8, true, false},
    {"Year:", 83, 97 + 40, 8, false, false},
    {"1995", 120, 97 + 40, 8, true, false},
    {"Current Mileage:", 32, 97 + 56, 8, false, false},
    {"41250", 120, 97 + 56, 8, true, false},
    {"Time", 392, 97 + 69, 10, true, false},
    {"Distance", 776, 97 + 69, 10, true, false},
    {"Task Name", 8, 97 + 97, 8, true, true},
    {"Done on (Date)", 256, 97 + 97, 8, true, true},
    {"Done Every (Months)", 352, 97 + 97, 8, true, true},
    {"Days until DUE", 480, 97 + 97, 8, true, true},
    {"Done at (Odometer)", 616, 97 + 97, 8, true, true},
    {"Done Every (Distance)", 744, 97 + 97, 8, true, true},
    {"Distance until DUE", 880, 97 + 97, 8, true, true},
    // the task row below the headings (97 + 113)
    {"Oil Change", 8, 210 + 3, 8, false, false},
    {"1/4/26", 256, 210 + 3, 8, false, false},
    {"3", 352, 210 + 3, 8, false, false},
    {"30", 480, 210 + 2, 8, false, false},
    {"40000", 616, 210 + 3, 8, false, false},
    {"3000", 744, 210 + 3, 8, false, false},
    {"1750", 880, 210 + 2, 8, false, false},
    // the summary below the row (210 + 24)
    {"Total Tasks:", 56, 234 + 36, 8, true, false},
    {"1", 128, 234 + 36, 8, false, false},
};

} // namespace

class TestTaskReports : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void windowQueries();
    void oneVehiclePage();
    void daysUntilDueTakesTheTimeOfDay_data();
    void daysUntilDueTakesTheTimeOfDay();
    void emptyCells_data();
    void emptyCells();
    void oneVehicleWithoutTasks();
    void rowsRunOntoAFurtherPage();
    void allVehicles();
    void screenAndPrinterRecordingsAgree_data();
    void screenAndPrinterRecordingsAgree();
};

void TestTaskReports::windowQueries() {
    const QStringList taskSql{
        QStringLiteral("select"),
        QStringLiteral("taskname,"),
        QStringLiteral("autoid,"),
        QStringLiteral("taskid,"),
        QStringLiteral("taskdetails,"),
        QStringLiteral("taskcompletedeverymileage,"),
        QStringLiteral("taskcompletedeverytime,"),
        QStringLiteral("lastcompletedmileage,"),
        QStringLiteral("lastcompleteddate,"),
        QStringLiteral("(LastCompletedDate + (TaskCompletedEveryTime * 30)) DueDate,"),
        QStringLiteral("((LastCompletedMileage + TaskCompletedEveryMileage)) DueMiles"),
        QStringLiteral("from task_12"),
        QStringLiteral("where autoid = :autoid"),
    };
    const QStringList autoSql{
        QStringLiteral("select a.automake,"), QStringLiteral("a.automodel,"),
        QStringLiteral("a.autoyear,"),        QStringLiteral("a.currentmilage,"),
        QStringLiteral("a.autoid"),           QStringLiteral("from auto_12 a"),
    };
    TasksFixture f;
    f.addVehicle(QStringLiteral("Ford"), QStringLiteral("Taurus"), QStringLiteral("1995"),
                 QStringLiteral("41250"));
    f.addTask(1, QStringLiteral("Oil Change"), 3000, 40000, 3, -60);
    f.open();
    QCOMPARE(f.current->qryTaskCurrent.sql(), taskSql);
    QCOMPARE(f.all->qryTaskAll.sql(), taskSql);
    QCOMPARE(f.all->qryTaskAllAutos.sql(), autoSql);
    // the computed columns print as a date and a number
    for (Query* q : {&f.current->qryTaskCurrent, &f.all->qryTaskAll}) {
        q->open();
        QCOMPARE(q->field(QStringLiteral("DueDate"))->type(), FieldType::Date);
        QCOMPARE(q->field(QStringLiteral("DueDate"))->text(), QStringLiteral("4/4/26"));
        QCOMPARE(q->field(QStringLiteral("DueMiles"))->type(), FieldType::Number);
        QCOMPARE(q->field(QStringLiteral("DueMiles"))->text(), QStringLiteral("43000"));
        QCOMPARE(q->field(QStringLiteral("Taskid"))->type(), FieldType::Integer);
    }
    QCOMPARE(f.all->qryTaskAllAutos.field(QStringLiteral("autoid"))->type(), FieldType::Integer);
    QCOMPARE(f.all->qryTaskAllAutos.field(QStringLiteral("autoyear"))->text(),
             QStringLiteral("1995"));
}

void TestTaskReports::oneVehiclePage() {
    TasksFixture f;
    f.addVehicle(QStringLiteral("Ford"), QStringLiteral("Taurus"), QStringLiteral("1995"),
                 QStringLiteral("41250"));
    f.addTask(1, QStringLiteral("Oil Change"), 3000, 40000, 3, -60); // due in 30 days
    f.open();
    TfrmQRTaskCurrent& w = *f.current;
    QVERIFY(!w.qryTaskCurrent.isActive()); // closed until a run opens it
    QCOMPARE(w.qrlblReportType->caption(), QStringLiteral("For All Tasks"));
    w.qryTaskCurrent.open();
    QCOMPARE(w.qrTaskCurrent.run(f.pages), TQRReport::RunResult::Completed);
    QCOMPARE(f.pages.pages().size(), 1);
    const RecordedPage& page = f.pages.pages().at(0);
    QCOMPARE(page.format.sizePixels, QSizeF(1056, 816)); // Letter, landscape
    QCOMPARE(page.texts.size(), int(std::size(OneVehicleFirstPage)));
    for (int i = 0; i < page.texts.size(); ++i) {
        const Expected& e = OneVehicleFirstPage[i];
        const TextRun& t = page.texts.at(i);
        const QString text = QString::fromLatin1(e.text);
        QCOMPARE(t.text, text);
        if (e.left < 0) {
            QCOMPARE(t.alignment, Qt::AlignHCenter);
            QCOMPARE(t.origin.x(), 528.0); // the middle of the sheet
        } else {
            QCOMPARE(t.alignment, Qt::AlignLeft);
            QVERIFY2(qAbs(t.origin.x() - (MarginPx + e.left)) < 0.01, qPrintable(text));
        }
        QVERIFY2(qAbs(t.origin.y() - (MarginPx + e.top)) < 0.01, qPrintable(text));
        QCOMPARE(t.font.family(), QStringLiteral("Arial"));
        QCOMPARE(t.font.pointSizeF(), e.points);
        QCOMPARE(t.font.bold(), e.bold);
        QCOMPARE(t.font.underline(), e.underline);
    }
    // the two rules above the time and the distance headings, through the middle of their boxes
    QCOMPARE(page.lines.size(), 2);
    QCOMPARE(page.lines.at(0).from, QPointF(MarginPx + 254, MarginPx + 97 + 88 + 4.5));
    QCOMPARE(page.lines.at(0).to, QPointF(MarginPx + 254 + 301, MarginPx + 97 + 88 + 4.5));
    QCOMPARE(page.lines.at(1).from, QPointF(MarginPx + 614, MarginPx + 97 + 88 + 4.5));
    QCOMPARE(page.lines.at(1).to, QPointF(MarginPx + 614 + 373, MarginPx + 97 + 88 + 4.5));
    QVERIFY2(f.messages.clean(), qPrintable(f.messages.report()));
}

void TestTaskReports::daysUntilDueTakesTheTimeOfDay_data() {
    QTest::addColumn<QTime>("time");
    QTest::addColumn<QStringList>("days");
    // a task due today, and one due in 540 days
    QTest::newRow("morning") << QTime(11, 59)
                             << QStringList{QStringLiteral("1: 0"), QStringLiteral("1: 540")};
    QTest::newRow("noon: a half goes to the even neighbour")
        << QTime(12, 0) << QStringList{QStringLiteral("1: 0"), QStringLiteral("1: 540")};
    QTest::newRow("afternoon") << QTime(12, 1)
                               << QStringList{QStringLiteral("1: -1"), QStringLiteral("1: 539")};
}

void TestTaskReports::daysUntilDueTakesTheTimeOfDay() {
    QFETCH(QTime, time);
    QFETCH(QStringList, days);
    TasksFixture f;
    f.addVehicle(QStringLiteral("Ford"), QStringLiteral("Taurus"), QStringLiteral("1995"),
                 QStringLiteral("41250"));
    f.addTask(1, QStringLiteral("Due today"), {}, {}, 2, -60);
    f.addTask(1, QStringLiteral("Due in a year and a half"), {}, {}, 18, 0);
    f.open();
    PinnedClock at(QDateTime(QDate(2026, 3, 5), time));
    f.current->qryTaskCurrent.open();
    f.current->qrTaskCurrent.run(f.pages);
    QCOMPARE(f.column(DaysLeft), days);
}

void TestTaskReports::emptyCells_data() {
    QTest::addColumn<QString>("reading");
    QTest::addColumn<QStringList>("distances");
    QTest::newRow("reading") << QStringLiteral("41250")
                             << QStringList{QStringLiteral("1: 250"), QStringLiteral("1: 0"),
                                            QStringLiteral("1: -250.5"),
                                            QStringLiteral("1: -249.5")};
    // an empty reading counts as 0: the figure is the due reading itself
    QTest::newRow("empty reading")
        << QString()
        << QStringList{QStringLiteral("1: 41500"), QStringLiteral("1: 41250"),
                       QStringLiteral("1: 40999.5"), QStringLiteral("1: 41000.5")};
}

void TestTaskReports::emptyCells() {
    QFETCH(QString, reading);
    QFETCH(QStringList, distances);
    TasksFixture f;
    f.addVehicle(QStringLiteral("Ford"), QStringLiteral("Taurus"), QStringLiteral("1995"), reading);
    f.addTask(1, QStringLiteral("No last date"), 500, 41000, 3, {});
    f.addTask(1, QStringLiteral("No months"), 250, 41000, {}, -10);
    f.addTask(1, QStringLiteral("Zero months and miles"), 0, 40999.5, 0, -10);
    f.addTask(1, QStringLiteral("No last reading"), 500, {}, 3, -10);
    f.addTask(1, QStringLiteral("No distance interval"), {}, 41000, 3, -10);
    f.addTask(1, QStringLiteral("Everything"), 1, 40999.5, 3, -10);
    f.open();
    f.current->qryTaskCurrent.open();
    f.current->qrTaskCurrent.run(f.pages);
    QCOMPARE(f.column(TaskNameLeft).size(), 6);
    // the first two have no days; an interval of 0 months falls due on the day
    // the task was done, ten days ago; three months from then is 80 days ahead
    QCOMPARE(f.column(DaysLeft), (QStringList{QStringLiteral("1: -10"), QStringLiteral("1: 80"),
                                              QStringLiteral("1: 80"), QStringLiteral("1: 80")}));
    // the fourth and fifth have no distance
    QCOMPARE(f.column(DistanceLeft), distances);
    QVERIFY2(f.messages.clean(), qPrintable(f.messages.report()));
}

void TestTaskReports::oneVehicleWithoutTasks() {
    TasksFixture f;
    f.addVehicle(QStringLiteral("Ford"), QStringLiteral("Taurus"), QStringLiteral("1995"),
                 QStringLiteral("41250"));
    f.addVehicle(QStringLiteral("Honda"), QStringLiteral("Civic"), QStringLiteral("1998"),
                 QStringLiteral("98500"));
    f.addTask(2, QStringLiteral("Honda only"), 3000, 40000, 3, -60);
    f.open();
    f.current->qryTaskCurrent.open();
    f.current->qrTaskCurrent.run(f.pages);
    QCOMPARE(f.pages.pages().size(), 1);
    const QStringList texts = f.pages.texts(1);
    QVERIFY(texts.contains(QStringLiteral("Ford")));
    QVERIFY(texts.contains(QStringLiteral("Distance until DUE")));
    QVERIFY(!texts.contains(QStringLiteral("Honda only")));
    QCOMPARE(texts.mid(texts.size() - 2),
             (QStringList{QStringLiteral("Total Tasks:"), QStringLiteral("0")}));
    const TextRun* total = f.find(1, QStringLiteral("Total Tasks:"));
    QVERIFY(total);
    QCOMPARE(total->origin.y(), MarginPx + 97 + 113 + 36); // right below the headings
}

void TestTaskReports::rowsRunOntoAFurtherPage() {
    TasksFixture f;
    f.addVehicle(QStringLiteral("Ford"), QStringLiteral("Taurus"), QStringLiteral("1995"),
                 QStringLiteral("41250"));
    for (int i = 1; i <= 30; ++i)
        f.addTask(1, QStringLiteral("Task %1").arg(i, 2, 10, QChar(u'0')), 3000, 40000, 3, -i);
    f.open();
    f.current->qryTaskCurrent.open();
    f.current->qrTaskCurrent.run(f.pages);
    // 768 units between the margins: header 97 and block 113 leave room for 23 rows
    QCOMPARE(f.pages.pages().size(), 2);
    const QStringList names = f.column(TaskNameLeft);
    int onFirst = 0;
    for (const QString& n : names)
        onFirst += n.startsWith(u"1: ") ? 1 : 0;
    QCOMPARE(onFirst, 23);
    QCOMPARE(names.last(), QStringLiteral("2: Task 30"));
    const QStringList second = f.pages.texts(2);
    QCOMPARE(second.mid(0, 7),
             (QStringList{QStringLiteral("Odolog "), QStringLiteral("Tasks Report"),
                          QStringLiteral("For All Tasks"), QStringLiteral("Report Date:"),
                          QStringLiteral("3/5/26 9:00:00 AM"), QStringLiteral("Page:"),
                          QStringLiteral("2")}));
    // the rows go on right below the page header: no vehicle block, no headings
    QVERIFY(!second.contains(QStringLiteral("Make:")));
    QVERIFY(!second.contains(QStringLiteral("Task Name")));
    QCOMPARE(topsOf(f.pages, 2, TaskNameLeft).constFirst(), MarginPx + 97 + 3);
    QCOMPARE(second.mid(second.size() - 2),
             (QStringList{QStringLiteral("Total Tasks:"), QStringLiteral("30")}));
}

void TestTaskReports::allVehicles() {
    TasksFixture f;
    f.addVehicle(QStringLiteral("Ford"), QStringLiteral("Taurus"), QStringLiteral("1995"),
                 QStringLiteral("41250"));
    f.addVehicle(QStringLiteral("Honda"), QStringLiteral("Civic"), QStringLiteral("1998"),
                 QStringLiteral("98500.5"));
    f.addVehicle(QStringLiteral("Kia"), QStringLiteral("Rio"), QStringLiteral("2001"),
                 QStringLiteral("5"));
    f.addTask(1, QStringLiteral("Oil Change"), 3000, 40000, 3, -60);
    f.addTask(1, QStringLiteral("Tyres"), 20000, 30000, {}, {});
    f.addTask(3, QStringLiteral("Wipers"), {}, {}, 12, -400);
    f.open();
    TfrmQRTaskAll& w = *f.all;
    QVERIFY(w.qryTaskAllAutos.isActive()); // open from the start
    QVERIFY(w.qryTaskAll.isActive());
    QCOMPARE(w.qrTaskAll.run(f.pages), TQRReport::RunResult::Completed);
    QCOMPARE(f.pages.pages().size(), 3); // a page per vehicle, the first shared with the header

    const QStringList first = f.pages.texts(1);
    QCOMPARE(first.mid(0, 8),
             (QStringList{QStringLiteral("Odolog "), QStringLiteral("Tasks Report"),
                          QStringLiteral("For All Tasks"), QStringLiteral("For All Automobiles"),
                          QStringLiteral("Report Date:"), QStringLiteral("3/5/26 9:00:00 AM"),
                          QStringLiteral("Page:"), QStringLiteral("1")}));
    const TextRun* all = f.find(1, QStringLiteral("For All Automobiles"));
    QCOMPARE(all->origin.y(), MarginPx + 96);
    QVERIFY(all->font.bold());
    QCOMPARE(all->font.pointSizeF(), 10.0);
    const TextRun* make = f.find(1, QStringLiteral("Ford"));
    QCOMPARE(make->origin, QPointF(MarginPx + 120, MarginPx + 121 + 8));
    QCOMPARE(f.column(TaskNameLeft),
             (QStringList{QStringLiteral("1: Oil Change"), QStringLiteral("1: Tyres"),
                          QStringLiteral("3: Wipers")}));
    QCOMPARE(f.column(DaysLeft), (QStringList{QStringLiteral("1: 30"), QStringLiteral("3: -40")}));
    QCOMPARE(f.column(DistanceLeft),
             (QStringList{QStringLiteral("1: 1750"), QStringLiteral("1: 8750")}));
    // the rows of a vehicle, 22 units apart; the footer 60 high below them
    QCOMPARE(topsOf(f.pages, 1, TaskNameLeft),
             (QList<double>{MarginPx + 234 + 3, MarginPx + 234 + 22 + 3}));
    const TextRun* count = f.find(1, QStringLiteral("Total Tasks:"));
    QVERIFY(count);
    QCOMPARE(count->origin.y(), MarginPx + 234 + 44 + 36);
    // the counts: 2 for the Ford, none printed for the Honda (no tasks), 1 for the Kia
    QCOMPARE(f.column(MarginPx + 128),
             (QStringList{QStringLiteral("1: 2"), QStringLiteral("3: 1"), QStringLiteral("3: 3")}));
    QVERIFY(f.find(2, QStringLiteral("Honda")));
    QVERIFY(f.find(2, QStringLiteral("98500.5")));
    QVERIFY(f.find(2, QStringLiteral("Task Name")));
    QVERIFY(!f.find(2, QStringLiteral("Total Tasks:")));
    const QStringList last = f.pages.texts(3);
    QCOMPARE(last.mid(last.size() - 4),
             (QStringList{QStringLiteral("Total Tasks:"), QStringLiteral("1"),
                          QStringLiteral("Total Automobiles:"), QStringLiteral("3")}));
    QCOMPARE(w.qrlblTaskCount->caption(), QStringLiteral("1"));
    QVERIFY2(f.messages.clean(), qPrintable(f.messages.report()));
}

void TestTaskReports::screenAndPrinterRecordingsAgree_data() {
    QTest::addColumn<bool>("allVehicles");
    QTest::newRow("one vehicle") << false;
    QTest::newRow("all vehicles") << true;
}

void TestTaskReports::screenAndPrinterRecordingsAgree() {
    QFETCH(bool, allVehicles);
    TasksFixture f;
    f.addVehicle(QStringLiteral("Ford"), QStringLiteral("Taurus"), QStringLiteral("1995"),
                 QStringLiteral("41250"));
    f.addVehicle(QStringLiteral("Honda"), QStringLiteral("Civic"), QStringLiteral("1998"),
                 QStringLiteral("98500"));
    for (int i = 1; i <= 26; ++i)
        f.addTask(1, QStringLiteral("Task %1").arg(i), 3000, 40000, 3, -i);
    f.addTask(2, QStringLiteral("Honda task"), 3000, 40000, 3, -4);
    f.open();
    f.current->qryTaskCurrent.open();
    TQRReport& report = allVehicles ? f.all->qrTaskAll : f.current->qrTaskCurrent;
    RecordingTarget screen(96);
    RecordingTarget printer(600);
    report.run(screen);
    report.run(printer);
    QVERIFY(screen.pages().size() >= 2);
    QCOMPARE(printer.pages().size(), screen.pages().size());
    for (int p = 0; p < screen.pages().size(); ++p) {
        const QList<TextRun>& a = screen.pages().at(p).texts;
        const QList<TextRun>& b = printer.pages().at(p).texts;
        QCOMPARE(b.size(), a.size());
        for (int i = 0; i < a.size(); ++i) {
            QCOMPARE(b.at(i).text, a.at(i).text);
            // within a screen pixel of each other
            QVERIFY2(qAbs(b.at(i).origin.x() * 96 / 600 - a.at(i).origin.x()) <= 1.0,
                     qPrintable(a.at(i).text));
            QVERIFY2(qAbs(b.at(i).origin.y() * 96 / 600 - a.at(i).origin.y()) <= 1.0,
                     qPrintable(a.at(i).text));
        }
    }
}

QTEST_MAIN(TestTaskReports)
#include "tst_taskreports.moc"
