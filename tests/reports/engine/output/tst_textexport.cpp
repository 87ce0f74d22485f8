// The text export: lines and columns from the report font, right alignment,
// overwriting, empty lines left out, a whole report against a golden file, and
// the file left alone when the run does not complete.
#include "platform/OdologError.h"
#include "reports/engine/output/SampleReport.h"
#include "reports/engine/output/TextExportTarget.h"
#include "reports/engine/RunControl.h"
#include "support/Pinned.h"

#include <QTemporaryDir>
#include <QtTest>

class TestTextExport : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void placement_data();
    void placement();
    void linesPerPage_data();
    void linesPerPage();
    void reportMatchesGoldenFile();
    void cancelledRunWritesNothing();
    void unwritableDirectoryIsAnError();
};

namespace {
constexpr double dpi = 96.0;
constexpr double points = 10.0;
// A line and a column of a 10 point report font, in pixels at 96 dpi.
constexpr double linePx = points * 3.5278 * dpi / 254.0;
constexpr double columnPx = linePx / 1.7;

struct Placed {
    QString text;
    double line;
    double column;
    Qt::Alignment alignment = Qt::AlignLeft;
};

QString exported(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QStringLiteral("<no file>");
    return QString::fromUtf8(file.readAll());
}

const PageFormat letter{QSizeF(816, 1056), dpi, QSizeF(215.9, 279.4)};
} // namespace

Q_DECLARE_METATYPE(QList<Placed>)

void TestTextExport::placement_data() {
    QTest::addColumn<QList<Placed>>("texts");
    QTest::addColumn<QString>("expected");
    const auto right = Qt::AlignRight;
    QTest::newRow("from its column")
        << QList<Placed>{{QStringLiteral("abc"), 0, 3}} << QStringLiteral("   abc\n");
    QTest::newRow("right-aligned ends at its column")
        << QList<Placed>{{QStringLiteral("abc"), 0, 10, right}} << QStringLiteral("       abc\n");
    QTest::newRow("later texts overwrite")
        << QList<Placed>{{QStringLiteral("abcdef"), 1, 0}, {QStringLiteral("XY"), 1, 2}}
        << QStringLiteral("abXYef\n");
    QTest::newRow("padded between texts")
        << QList<Placed>{{QStringLiteral("a"), 0, 0}, {QStringLiteral("b"), 0, 5}}
        << QStringLiteral("a    b\n");
    QTest::newRow("empty lines left out")
        << QList<Placed>{{QStringLiteral("last"), 9, 0}, {QStringLiteral("first"), 2, 0}}
        << QStringLiteral("first\nlast\n");
    QTest::newRow("nearest line to the top")
        << QList<Placed>{{QStringLiteral("b"), 1.6, 0}, {QStringLiteral("a"), 1.4, 0}}
        << QStringLiteral("a\nb\n");
    QTest::newRow("nearest column")
        << QList<Placed>{{QStringLiteral("x"), 0, 2.4}} << QStringLiteral("  x\n");
    QTest::newRow("right-aligned past the left edge")
        << QList<Placed>{{QStringLiteral("abcdef"), 0, 2, right}} << QStringLiteral("ef\n");
    QTest::newRow("below the last line")
        << QList<Placed>{{QStringLiteral("gone"), 80, 0}} << QString();
    QTest::newRow("blanks at the end")
        << QList<Placed>{{QStringLiteral("ab   "), 0, 0}} << QStringLiteral("ab\n");
}

void TestTextExport::placement() {
    QFETCH(QList<Placed>, texts);
    QFETCH(QString, expected);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("out.txt"));
    TextExportTarget target(path, points, dpi);
    target.beginRun({});
    target.beginPage(letter);
    for (const Placed& p : texts) {
        TextRun run;
        run.text = p.text;
        run.origin = QPointF(p.column * columnPx, p.line * linePx);
        run.alignment = p.alignment;
        target.drawText(run);
    }
    target.endPage();
    target.endRun(true);
    QCOMPARE(exported(path), expected);
}

void TestTextExport::linesPerPage_data() {
    QTest::addColumn<double>("fontPoints");
    QTest::addColumn<int>("lines");
    QTest::newRow("10 point") << 10.0 << 79; // 279.4 mm / 3.5278 mm
    QTest::newRow("8 point") << 8.0 << 99;
    QTest::newRow("3 point, at most 201") << 3.0 << 201;
}

void TestTextExport::linesPerPage() {
    QFETCH(double, fontPoints);
    QFETCH(int, lines);
    QTemporaryDir dir;
    TextExportTarget target(dir.filePath(QStringLiteral("out.txt")), fontPoints, dpi);
    target.beginRun({});
    target.beginPage(letter);
    QCOMPARE(target.linesPerPage(), lines);
    target.endPage();
    target.endRun(false);
}

void TestTextExport::reportMatchesGoldenFile() {
    PinnedLocale locale;
    SampleReport sample(2, 12);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("sample.txt"));
    TextExportTarget target(path, sample.report.font().pointSizeF());
    QCOMPARE(sample.report.run(target), TQRReport::RunResult::Completed);
    const QString golden = qEnvironmentVariable("ODOLOG_SOURCE_DIR") +
                           QStringLiteral("/tests/reports/engine/output/golden/sample.txt");
    const QString actual = exported(path);
    const QString wanted = exported(golden);
    if (actual != wanted) {
        QFile copy(QDir::temp().filePath(QStringLiteral("odolog-sample.txt")));
        if (copy.open(QIODevice::WriteOnly))
            copy.write(actual.toUtf8());
        qWarning("export written to %s", qPrintable(copy.fileName()));
    }
    QCOMPARE(actual, wanted);
}

void TestTextExport::cancelledRunWritesNothing() {
    SampleReport sample(3);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("sample.txt"));
    TextExportTarget target(path, 10);
    RunControl control;
    control.processPendingInput = [&] {
        if (sample.report.detailNumber() == 15)
            control.cancel();
    };
    QCOMPARE(sample.report.run(target, &control), TQRReport::RunResult::Cancelled);
    QVERIFY(!QFile::exists(path));
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{});
}

void TestTextExport::unwritableDirectoryIsAnError() {
    SampleReport sample(1);
    TextExportTarget target(QStringLiteral("/proc/odolog/sample.txt"), 10);
    QVERIFY_THROWS_EXCEPTION(EngineError, sample.report.run(target));
    QVERIFY(!sample.report.isBusy());
    QVERIFY(!target.inUse());
}

QTEST_MAIN(TestTextExport)
#include "tst_textexport.moc"
