// Pages recorded as metafiles into the page stream: what lands where, clipping,
// shapes, and the stream's completion.
#include "emf/EmfPlayer.h"
#include "emf/EmfReader.h"
#include "reports/engine/output/EmfPageTarget.h"
#include "reports/engine/output/SampleReport.h"
#include "reports/engine/qrp/QrpHeader.h"
#include "reports/engine/qrp/QrpPageStream.h"
#include "reports/engine/RecordingTarget.h"
#include "reports/engine/RunControl.h"
#include "support/Pinned.h"

#include <cmath>
#include <QImage>
#include <QPainter>
#include <QtTest>

class TestEmfPageTarget : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void pagesGoIntoTheStream();
    void textsAtTheRunsPositions_data();
    void textsAtTheRunsPositions();
    void pixelsOfRectangles_data();
    void pixelsOfRectangles();
    void textIsClippedToItsBox();
    void shapesAreDrawn();
    void cancelledRunLeavesStreamIncomplete();
};

namespace {
QImage render(const QByteArray& emf) {
    const EmfReadResult read = EmfReader::read(emf);
    EmfPlayer player(read.document);
    const QRectF frame = player.pictureRect();
    QImage image(frame.size().toSize(), QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    player.play(painter, QRectF(QPointF(0, 0), frame.size()));
    return image;
}

int darkPixels(const QImage& image, const QRect& area) {
    int dark = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (qGray(image.pixel(x, y)) < 160)
                ++dark;
    return dark;
}
} // namespace

void TestEmfPageTarget::pagesGoIntoTheStream() {
    PinnedClock clock(QDateTime(QDate(2024, 3, 5), QTime(12, 0)));
    SampleReport sample(3);
    QrpPageStream stream;
    EmfPageTarget target(stream);
    QList<int> added;
    target.setPageAdded([&](int pages) { added << pages; });
    QCOMPARE(sample.report.run(target), TQRReport::RunResult::Completed);
    QCOMPARE(stream.pageCount(), 3);
    QVERIFY(stream.isComplete());
    QCOMPARE(added, (QList<int>{1, 2, 3}));
    const QrpHeader header = QrpHeader::fromBytes(stream.bytes().left(124));
    QCOMPARE(header.pageCount, 3);
    QCOMPARE(header.moment, Clock::now());
    const QrpPageResult page = stream.page(2);
    QVERIFY2(page.ok(), qPrintable(page.error));
    // the whole Letter sheet at 96 dpi
    QCOMPARE(EmfPlayer(page.document).pictureRect().size(), QSizeF(816, 1056));
}

void TestEmfPageTarget::textsAtTheRunsPositions_data() {
    QTest::addColumn<double>("dpi");
    QTest::newRow("screen") << 96.0;
    QTest::newRow("large fonts") << 120.0;
}

void TestEmfPageTarget::textsAtTheRunsPositions() {
    QFETCH(double, dpi);
    SampleReport sample(1, 3);
    RecordingTarget recording(dpi);
    sample.report.run(recording);
    QrpPageStream stream;
    EmfPageTarget target(stream, dpi);
    sample.report.run(target);

    const QList<TextRun>& expected = recording.pages().at(0).texts;
    const QrpPageResult page = stream.page(1);
    const QList<EmfText> texts = EmfPlayer(page.document).texts();
    QCOMPARE(texts.size(), expected.size());
    for (qsizetype i = 0; i < texts.size(); ++i) {
        const TextRun& run = expected.at(i);
        QCOMPARE(texts.at(i).text, run.text);
        // the reference point is the baseline at the run's anchor
        QCOMPARE(texts.at(i).position,
                 QPointF(std::lround(run.origin.x()), std::lround(run.origin.y() + run.ascent)));
        QVERIFY(texts.at(i).alignment & Qt::AlignBaseline);
        QCOMPARE(texts.at(i).alignment & Qt::AlignHorizontal_Mask,
                 run.alignment & Qt::AlignHorizontal_Mask);
    }
    QVERIFY(expected.size() >= 6);
    QCOMPARE(expected.at(1).text, QStringLiteral("Cost"));
    QCOMPARE(expected.at(1).alignment, Qt::AlignRight);
}

void TestEmfPageTarget::pixelsOfRectangles_data() {
    QTest::addColumn<QRectF>("rect");
    QTest::addColumn<QRect>("pixels");
    QTest::newRow("whole pixels") << QRectF(10, 20, 30, 40) << QRect(10, 20, 30, 40);
    QTest::newRow("fractions widen") << QRectF(10.5, 20.25, 30, 40) << QRect(10, 20, 31, 41);
    QTest::newRow("thinner than a pixel") << QRectF(5, 5, 0.2, 0.2) << QRect(5, 5, 1, 1);
}

void TestEmfPageTarget::pixelsOfRectangles() {
    QFETCH(QRectF, rect);
    QFETCH(QRect, pixels);
    QCOMPARE(EmfPageTarget::pixelsOf(rect), pixels);
}

void TestEmfPageTarget::textIsClippedToItsBox() {
    QrpPageStream stream;
    EmfPageTarget target(stream);
    target.beginPage({QSizeF(816, 1056), 96, QSizeF(215.9, 279.4)});
    TextRun run;
    run.text = QStringLiteral("A long text that runs far past the box it belongs to");
    run.origin = QPointF(100, 100);
    run.font = ReportFont::arial(12);
    run.ascent = 15;
    run.clip = QRectF(100, 100, 80, 20);
    target.drawText(run);
    run.origin = QPointF(100, 200);
    run.clip = QRectF();
    target.drawText(run); // unclipped, for comparison
    target.endPage();
    const QImage image = render(stream.page(1).emf);
    QVERIFY(darkPixels(image, QRect(100, 100, 80, 20)) > 30);
    QCOMPARE(darkPixels(image, QRect(182, 95, 500, 30)), 0);
    QVERIFY(darkPixels(image, QRect(182, 195, 500, 30)) > 100);
}

void TestEmfPageTarget::shapesAreDrawn() {
    QrpPageStream stream;
    EmfPageTarget target(stream);
    target.beginPage({QSizeF(816, 1056), 96, QSizeF(215.9, 279.4)});
    target.drawLine({100, 50}, {700, 50}, QPen(Qt::black, 2));
    target.drawRect(QRectF(100, 100, 100, 50), QPen(Qt::black, 1), QBrush(Qt::yellow));
    target.drawEllipse(QRectF(300, 100, 100, 100), QPen(Qt::black, 1), QBrush(Qt::blue));
    target.endPage();
    const QImage image = render(stream.page(1).emf);
    QVERIFY(darkPixels(image, QRect(100, 49, 600, 2)) > 900);
    QCOMPARE(image.pixel(150, 125), qRgb(255, 255, 0));
    QCOMPARE(image.pixel(350, 150), qRgb(0, 0, 255));
    QCOMPARE(image.pixel(302, 102), qRgb(255, 255, 255)); // outside the circle
}

void TestEmfPageTarget::cancelledRunLeavesStreamIncomplete() {
    SampleReport sample(3);
    QrpPageStream stream;
    EmfPageTarget target(stream);
    RunControl control;
    control.processPendingInput = [&] {
        if (sample.report.detailNumber() == 15)
            control.cancel();
    };
    QCOMPARE(sample.report.run(target, &control), TQRReport::RunResult::Cancelled);
    QCOMPARE(stream.pageCount(), 2);
    QVERIFY(!stream.isComplete());
    QVERIFY(!stream.saveTo(QDir::temp().filePath(QStringLiteral("never.qrp"))));
}

QTEST_MAIN(TestEmfPageTarget)
#include "tst_emfpagetarget.moc"
