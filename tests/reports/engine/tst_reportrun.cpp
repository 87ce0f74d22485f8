// The run's guards and hooks that fixtures cannot show: busy marking, engine
// errors, failing data sets, an oversized memo, resolution.
#include "platform/DateText.h"
#include "platform/OdologError.h"
#include "reports/engine/MemoryRows.h"
#include "reports/engine/RecordingTarget.h"
#include "reports/engine/ReportFont.h"
#include "reports/engine/RunControl.h"
#include "reports/engine/TQRDBRichText.h"
#include "reports/engine/TQRDBText.h"
#include "reports/engine/TQRExpr.h"
#include "reports/engine/TQRLabel.h"
#include "reports/engine/TQRReport.h"
#include "reports/engine/TQRSysData.h"
#include "support/Pinned.h"

#include <QFontInfo>
#include <QtTest>

class TestReportRun : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void secondRunWhileRunningIsIgnored();
    void targetInUseIsNotReady();
    void newPageOutsideRunIsIllegal();
    void newPageFromHandlerStartsPage();
    void invalidExpressionIsEngineError();
    void failingDataSetEndsRunCleanly();
    void hugeMemoPrintsOnceClipped();
    void printerResolutionScalesPositions();
    void arialHasArialMetrics();
    void runsAgainFromScratch();
    void timeTextsFollowTheClock();
    void fieldChangedWhileRunningIsFollowed();
    void fieldsAreFoundAgainInEveryRun();
};

namespace {
struct Layout {
    MemoryRows rows{{{QStringLiteral("Name"), ReportFieldType::Text},
                     {QStringLiteral("Cost"), ReportFieldType::Float}}};
    TQRReport report;
    TQRBand* detail = nullptr;

    explicit Layout(int count = 3) {
        for (int i = 1; i <= count; ++i)
            rows.append({QStringLiteral("row %1").arg(i), i * 1.5});
        report.setDataSet(&rows);
        report.addQuery(QStringLiteral("qryRows"), &rows);
        detail = &report.addBand(QStringLiteral("qrDetail"), BandType::Detail, 20);
        detail->add<TQRDBText>(QStringLiteral("QRDBText1"), &rows, QStringLiteral("name"))
            .setBounds(8, 2, 100, 15);
    }
};
} // namespace

void TestReportRun::secondRunWhileRunningIsIgnored() {
    Layout l;
    RecordingTarget inner;
    QList<TQRReport::RunResult> nested;
    l.detail->setBeforePrint([&](TQRBand&, bool&) {
        QVERIFY(l.report.isBusy());
        nested << l.report.run(inner);
    });
    RecordingTarget target;
    QCOMPARE(l.report.run(target), TQRReport::RunResult::Completed);
    QCOMPARE(nested.size(), 3);
    for (auto r : nested)
        QCOMPARE(r, TQRReport::RunResult::Ignored);
    QCOMPARE(inner.runs(), 0);
    QVERIFY(!l.report.isBusy());
}

void TestReportRun::targetInUseIsNotReady() {
    Layout a;
    Layout b;
    RecordingTarget target;
    QString message;
    a.detail->setBeforePrint([&](TQRBand&, bool&) {
        try {
            b.report.run(target);
        } catch (const EngineError& e) {
            message = e.message();
        }
    });
    QCOMPARE(a.report.run(target), TQRReport::RunResult::Completed);
    QCOMPARE(message, QStringLiteral("QRPrinter not ready"));
    QVERIFY(!target.inUse());
    QVERIFY(!b.report.isBusy());
}

void TestReportRun::newPageOutsideRunIsIllegal() {
    Layout l;
    try {
        l.report.newPage();
        QFAIL("no error");
    } catch (const EngineError& e) {
        QCOMPARE(e.message(), QStringLiteral("Illegal call to NewPage"));
    }
}

void TestReportRun::newPageFromHandlerStartsPage() {
    Layout l;
    l.detail->setBeforePrint([&](TQRBand&, bool&) {
        if (l.report.detailNumber() == 2)
            l.report.newPage();
    });
    RecordingTarget target;
    l.report.run(target);
    QCOMPARE(target.pages().size(), 2);
    QCOMPARE(target.texts(1), QStringList{QStringLiteral("row 1")});
    QCOMPARE(target.texts(2), (QStringList{QStringLiteral("row 2"), QStringLiteral("row 3")}));
}

void TestReportRun::invalidExpressionIsEngineError() {
    Layout l;
    l.detail->add<TQRExpr>(QStringLiteral("QRExpr1"), QStringLiteral("MAX(qryRows.Cost)"));
    RecordingTarget target;
    QVERIFY_THROWS_EXCEPTION(EngineError, l.report.run(target));
    QCOMPARE(target.pages().size(), 0);
    QVERIFY(!l.report.isBusy());
}

void TestReportRun::failingDataSetEndsRunCleanly() {
    Layout l(5);
    l.rows.failAtRow(3, QStringLiteral("Read error"));
    RecordingTarget target;
    try {
        l.report.run(target);
        QFAIL("no error");
    } catch (const DatabaseError& e) {
        QCOMPARE(e.message(), QStringLiteral("Read error"));
    }
    QVERIFY(!l.report.isBusy());
    QVERIFY(!target.inUse());
    QVERIFY(!target.runComplete());
    QCOMPARE(target.pages().size(), 1); // the page was closed
    QCOMPARE(target.texts(1), (QStringList{QStringLiteral("row 1"), QStringLiteral("row 2"),
                                           QStringLiteral("row 3")}));
    // the report runs again once the data set reads
    l.rows.failAtRow(-1, {});
    QCOMPARE(l.report.run(target), TQRReport::RunResult::Completed);
    QCOMPARE(target.texts(1).size(), 5);
}

void TestReportRun::hugeMemoPrintsOnceClipped() {
    MemoryRows rows{{{QStringLiteral("Details"), ReportFieldType::Memo}}};
    rows.append({QStringLiteral("lorem ipsum dolor ").repeated(5556)}); // 100,008 characters
    rows.append({QStringLiteral("short")});
    TQRReport report;
    report.setDataSet(&rows);
    auto& detail = report.addBand(QStringLiteral("qrDetail"), BandType::Detail, 20);
    detail.add<TQRDBRichText>(QStringLiteral("memo"), &rows, QStringLiteral("Details"))
        .setBounds(0, 0, 300, 15);
    RecordingTarget target;
    QCOMPARE(report.run(target), TQRReport::RunResult::Completed);
    QCOMPARE(target.pages().size(), 2);
    const RecordedPage& first = target.pages().at(0);
    QVERIFY(first.texts.size() > 20);
    const double bottom = first.format.sizePixels.height() - 24.0; // bottom margin 6.35 mm
    for (const TextRun& t : first.texts)
        QVERIFY(t.origin.y() < bottom);
    QCOMPARE(target.texts(2), QStringList{QStringLiteral("short")});
}

void TestReportRun::printerResolutionScalesPositions() {
    Layout screen;
    Layout printer;
    RecordingTarget at96(96);
    RecordingTarget at600(600);
    screen.report.run(at96);
    printer.report.run(at600);
    const TextRun& a = at96.pages().at(0).texts.at(1);
    const TextRun& b = at600.pages().at(0).texts.at(1);
    QCOMPARE(a.text, b.text);
    QVERIFY(qAbs(b.origin.x() - a.origin.x() * 600 / 96) < 1.0);
    QVERIFY(qAbs(b.origin.y() - a.origin.y() * 600 / 96) < 1.0);
    QVERIFY(qAbs(at600.pages().at(0).format.sizePixels.width() - 8.5 * 600) < 1.0);
}

void TestReportRun::arialHasArialMetrics() {
    ReportFont::ensureArial();
    const QString family = QFontInfo(ReportFont::arial(8)).family();
    QVERIFY2(family == u"Arial" || family == u"Liberation Sans", qPrintable(family));
}

void TestReportRun::runsAgainFromScratch() {
    Layout l;
    auto& sum = l.detail->add<TQRExpr>(QStringLiteral("QRExpr1"), QStringLiteral("SUM(Cost)"));
    sum.setBounds(200, 2, 60, 15);
    PinnedLocale us;
    RecordingTarget target;
    l.report.run(target);
    QCOMPARE(target.texts(1).last(), QStringLiteral("9"));
    l.report.run(target);
    QCOMPARE(target.texts(1).last(), QStringLiteral("9")); // not 18: aggregates start empty
    QCOMPARE(l.report.pageCount(), 1);
}

// Page headers keep their time texts between pages; a new second, a new
// millisecond where the format shows it, or other locale settings show at once.
void TestReportRun::timeTextsFollowTheClock() {
    Layout l(3);
    l.detail->setForceNewPage(true);
    auto& header = l.report.addBand(QStringLiteral("qrPageHeader"), BandType::PageHeader, 20);
    header.add<TQRSysData>(QStringLiteral("QRSysData1"), SysDataKind::DateTime)
        .setBounds(8, 2, 200, 15);
    header.add<TQRSysData>(QStringLiteral("QRSysData2"), SysDataKind::Time)
        .setBounds(300, 2, 100, 15);
    const QDateTime start(QDate(2024, 3, 5), QTime(23, 59, 58, 400));
    // before pages 2 and 3 (the first detail prints on page 1): 0.3 s, then 1.6 s later
    const QList<int> stepMs = {0, 300, 1600};
    int row = 0;
    QList<double> moments;
    l.detail->setBeforePrint([&](TQRBand&, bool&) {
        Clock::setFixed(start.addMSecs(stepMs.at(row++)));
        moments << Clock::now();
    });
    for (const LocaleSettings& loc : {Locale::enUS(), Locale::germany()}) {
        PinnedLocale pinned(loc);
        PinnedClock clock(start);
        row = 0;
        moments.clear();
        moments << Clock::now();
        RecordingTarget target;
        l.report.run(target);
        QCOMPARE(target.pages().size(), 3);
        // moments: the start, then the clock as rows 1 to 3 set it; the header of
        // page n (from 2 on) prints after row n has moved the clock
        for (int page = 1; page <= 3; ++page) {
            const double now = moments.at(page == 1 ? 0 : page);
            const QStringList texts = target.texts(page);
            QCOMPARE(texts.at(0), DateText::dateTimeToText(now));
            QCOMPARE(texts.at(1), DateText::formatTime(now, loc.shortTimeFormat));
        }
        QVERIFY(target.texts(1).at(0) != target.texts(3).at(0)); // the day changed
    }
    // a format showing milliseconds sees every one of them
    LocaleSettings withMsecs = Locale::enUS();
    withMsecs.longTimeFormat = QStringLiteral("hh:mm:ss.zzz");
    PinnedLocale pinned(withMsecs);
    PinnedClock clock(start);
    row = 0;
    moments.clear();
    moments << Clock::now();
    RecordingTarget target;
    l.report.run(target);
    QCOMPARE(target.texts(1).at(0), QStringLiteral("3/5/24 23:59:58.400"));
    QCOMPARE(target.texts(2).at(0), QStringLiteral("3/5/24 23:59:58.700"));
    QCOMPARE(target.texts(3).at(0), QStringLiteral("3/6/24 00:00:00.000"));
}

// A handler that points a data text at another field is followed at once.
void TestReportRun::fieldChangedWhileRunningIsFollowed() {
    Layout l(3);
    auto& text = static_cast<TQRDBText&>(*l.detail->items().front());
    int row = 0;
    l.detail->setBeforePrint([&](TQRBand&, bool&) {
        text.setDataField(++row == 2 ? QStringLiteral("cost") : QStringLiteral("name"));
    });
    PinnedLocale us;
    RecordingTarget target;
    l.report.run(target);
    QCOMPARE(target.texts(1),
             QStringList({QStringLiteral("row 1"), QStringLiteral("3"), QStringLiteral("row 3")}));
}

namespace {
// Rows whose fields change order between runs, as a query opened on other SQL would.
class SwappingRows : public ReportRows {
public:
    bool swapped = false;
    void first() override { m_atEnd = false; }
    void next() override { m_atEnd = true; }
    bool atEnd() const override { return m_atEnd; }
    int recordCount() const override { return 1; }
    int fieldCount() const override { return 2; }
    QString fieldName(int index) const override {
        return (index == 0) != swapped ? QStringLiteral("A") : QStringLiteral("B");
    }
    ReportFieldType fieldType(int) const override { return ReportFieldType::Text; }
    QVariant value(int index) const override {
        return (index == 0) != swapped ? QStringLiteral("value of A")
                                       : QStringLiteral("value of B");
    }

private:
    bool m_atEnd = false;
};
} // namespace

void TestReportRun::fieldsAreFoundAgainInEveryRun() {
    SwappingRows rows;
    TQRReport report;
    report.setDataSet(&rows);
    auto& detail = report.addBand(QStringLiteral("qrDetail"), BandType::Detail, 20);
    detail.add<TQRDBText>(QStringLiteral("QRDBText1"), &rows, QStringLiteral("b"))
        .setBounds(8, 2, 100, 15);
    RecordingTarget first;
    report.run(first);
    QCOMPARE(first.texts(1), QStringList{QStringLiteral("value of B")});
    rows.swapped = true;
    RecordingTarget second;
    report.run(second);
    QCOMPARE(second.texts(1), QStringList{QStringLiteral("value of B")});
}

QTEST_MAIN(TestReportRun)
#include "tst_reportrun.moc"
