// Text laid out for targets of different resolutions: the preview records at
// 96 dpi and the printer lays the report out again at its own, so line
// breaks, line spacing and widths must agree once scaled.
#include "reports/engine/ReportFont.h"
#include "reports/engine/TextMetrics.h"

#include <QtTest>

class TestTextMetrics : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { ReportFont::ensureArial(); }
    void sameLayoutAtEveryResolution_data();
    void sameLayoutAtEveryResolution();
};

void TestTextMetrics::sameLayoutAtEveryResolution_data() {
    QTest::addColumn<double>("points");
    QTest::addColumn<int>("style");
    QTest::addColumn<int>("dpi");
    for (int dpi : {300, 600, 1200, 72}) {
        for (double points : {8.0, 10.0, 14.0}) {
            for (int style : {int(ReportFont::Regular), int(ReportFont::Bold)}) {
                QTest::addRow("%gpt%s at %d dpi", points, style ? " bold" : "", dpi)
                    << points << style << dpi;
            }
        }
    }
}

void TestTextMetrics::sameLayoutAtEveryResolution() {
    QFETCH(double, points);
    QFETCH(int, style);
    QFETCH(int, dpi);
    const QFont font = ReportFont::arial(points, style);
    TextMetrics screen(96);
    TextMetrics other(dpi);
    TextMetrics::Font& a = screen.font(font);
    TextMetrics::Font& b = other.font(font);
    const double scale = 96.0 / dpi;
    QVERIFY(a.lineSpacing > 0);
    QCOMPARE(b.lineSpacing * scale, a.lineSpacing);
    QCOMPARE(b.ascent * scale, a.ascent);
    const QString text = QStringLiteral(
        "A repair whose details run on over more than one line of the details column, as a "
        "long description of the work done does; the gearbox taken out and overhauled, the "
        "clutch plate and the release bearing renewed, and the whole put back by the dealer");
    QCOMPARE(other.width(b, text) * scale, screen.width(a, text));
    // every width of box in turn, so that some line ends close to its edge
    for (double width = 120; width <= 500; width += 7.25) {
        const QStringList lines = screen.wrap(a, text, width);
        QVERIFY(lines.size() > 1);
        QCOMPARE(other.wrap(b, text, width / scale), lines);
    }
}

QTEST_MAIN(TestTextMetrics)
#include "tst_textmetrics.moc"
