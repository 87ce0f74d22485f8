// Preview and print are two painters: the preview shows a run recorded at the
// screen's 96 dpi, printing runs the report again at the printer's resolution.
// Both runs must lay out the same pages: the same number of pages, and every
// text on the same page, in the same order, at the same place within rounding.
// Each row is a layout with its rows; the engine's fixtures are rows, and each
// report window's layout is one more row.
#include "platform/OdologError.h"
#include "reports/engine/FixtureReport.h"
#include "reports/engine/RecordingTarget.h"
#include "support/Pinned.h"

#include <functional>
#include <memory>
#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QtTest>

// A report ready to run, with whatever it runs over.
class LayoutUnderTest {
public:
    virtual ~LayoutUnderTest() = default;
    virtual TQRReport& report() = 0;
};

using LayoutFactory = std::function<std::unique_ptr<LayoutUnderTest>()>;
Q_DECLARE_METATYPE(LayoutFactory)

class TestResolutions : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void screenAndPrinterAgree_data();
    void screenAndPrinterAgree();

private:
    std::unique_ptr<PinnedClock> m_clock;
};

namespace {

QString fixtureDir() {
    return qEnvironmentVariable("ODOLOG_SOURCE_DIR") +
           QStringLiteral("/tests/reports/engine/fixtures");
}

class FixtureLayout : public LayoutUnderTest {
public:
    explicit FixtureLayout(const QJsonObject& fixture)
        : m_locale(fixture.value(u"locale").toString() == u"germany" ? Locale::germany()
                                                                     : Locale::enUS())
        , m_built(fixture) {}
    TQRReport& report() override { return m_built.report(); }

private:
    PinnedLocale m_locale;
    FixtureReport m_built;
};

LayoutFactory fixtureFactory(const QString& path) {
    return [path]() -> std::unique_ptr<LayoutUnderTest> {
        QFile f(path);
        if (!f.open(QIODevice::ReadOnly))
            return nullptr;
        return std::make_unique<FixtureLayout>(QJsonDocument::fromJson(f.readAll()).object());
    };
}

struct Recorded {
    std::unique_ptr<RecordingTarget> target;
    QString outcome;
};

Recorded record(const LayoutFactory& make, double dpi) {
    Recorded r;
    r.target = std::make_unique<RecordingTarget>(dpi);
    std::unique_ptr<LayoutUnderTest> layout = make();
    if (!layout) {
        r.outcome = QStringLiteral("no layout");
        return r;
    }
    try {
        r.outcome = layout->report().run(*r.target) == TQRReport::RunResult::Completed
                        ? QStringLiteral("Completed")
                        : QStringLiteral("Not completed");
    } catch (const OdologError& e) {
        r.outcome = QStringLiteral("Error: ") + e.message();
    }
    return r;
}

QString describe(const TextRun& t, double scale) {
    return QStringLiteral("'%1' at %2,%3")
        .arg(t.text)
        .arg(t.origin.x() * scale, 0, 'f', 2)
        .arg(t.origin.y() * scale, 0, 'f', 2);
}

} // namespace

void TestResolutions::initTestCase() {
    m_clock = std::make_unique<PinnedClock>(QDateTime(QDate(2024, 3, 5), QTime(14, 30, 15)));
}

void TestResolutions::cleanupTestCase() {
    m_clock.reset();
}

void TestResolutions::screenAndPrinterAgree_data() {
    QTest::addColumn<LayoutFactory>("layout");
    QTest::addColumn<double>("dpi");
    const QDir dir(fixtureDir());
    const QStringList files = dir.entryList({QStringLiteral("*.json")}, QDir::Files, QDir::Name);
    QVERIFY2(files.size() >= 10, qPrintable(fixtureDir()));
    // a printer at 300 and 600 dpi, and Qt's own high resolution (PDF files)
    for (const QString& f : files) {
        for (double dpi : {300.0, 600.0, 1200.0})
            QTest::addRow("%s at %d dpi", qPrintable(f), int(dpi))
                << fixtureFactory(dir.filePath(f)) << dpi;
    }
}

void TestResolutions::screenAndPrinterAgree() {
    QFETCH(LayoutFactory, layout);
    QFETCH(double, dpi);
    const Recorded screen = record(layout, 96.0);
    const Recorded printer = record(layout, dpi);
    QCOMPARE(printer.outcome, screen.outcome);
    const QList<RecordedPage>& a = screen.target->pages();
    const QList<RecordedPage>& b = printer.target->pages();
    QCOMPARE(b.size(), a.size());
    QVERIFY(!a.isEmpty() || screen.outcome != u"Completed");
    const double scale = 96.0 / dpi; // printer pixels to screen pixels
    // within rounding: half a pixel of the screen
    const double tolerance = 0.5;
    for (qsizetype p = 0; p < a.size(); ++p) {
        QVERIFY(std::abs(b[p].format.sizePixels.width() * scale - a[p].format.sizePixels.width()) <
                tolerance);
        QVERIFY(std::abs(b[p].format.sizePixels.height() * scale -
                         a[p].format.sizePixels.height()) < tolerance);
        const QList<TextRun>& ta = a[p].texts;
        const QList<TextRun>& tb = b[p].texts;
        QString dump;
        for (qsizetype i = 0; i < std::max(ta.size(), tb.size()); ++i)
            dump += QStringLiteral("\n  %1 | %2")
                        .arg(i < ta.size() ? describe(ta[i], 1.0) : QString(),
                             i < tb.size() ? describe(tb[i], scale) : QString());
        QVERIFY2(ta.size() == tb.size(),
                 qPrintable(QStringLiteral("page %1: 96 dpi | %2 dpi").arg(p + 1).arg(dpi) + dump));
        for (qsizetype i = 0; i < ta.size(); ++i) {
            const bool same = ta[i].text == tb[i].text && ta[i].alignment == tb[i].alignment &&
                              std::abs(tb[i].origin.x() * scale - ta[i].origin.x()) < tolerance &&
                              std::abs(tb[i].origin.y() * scale - ta[i].origin.y()) < tolerance;
            QVERIFY2(same, qPrintable(QStringLiteral("page %1, text %2: 96 dpi | %3 dpi")
                                          .arg(p + 1)
                                          .arg(i + 1)
                                          .arg(dpi) +
                                      dump));
        }
    }
}

QTEST_MAIN(TestResolutions)
#include "tst_resolutions.moc"
