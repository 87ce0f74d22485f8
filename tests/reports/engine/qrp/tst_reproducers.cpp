// The inputs that once made the metafile player or the report-file reader
// misbehave (kept beside the project in ../shared/reproducers, never inside it),
// replayed as a user would meet them: each metafile read and drawn, each report
// file opened, paged through and drawn, and each given to qrpinfo. Every one
// must end in a clear refusal or a page marked damaged, never a crash or a hang.
#include "emf/EmfPlayer.h"
#include "emf/EmfReader.h"
#include "reports/engine/qrp/QrpFile.h"

#include <QDir>
#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

using namespace Qt::StringLiterals;

namespace {

// Beside the project's root; a git worktree one level further down finds it one level up.
QString folder() {
    const QDir root(qEnvironmentVariable("ODOLOG_SOURCE_DIR"));
    for (const QString& up : {u"../shared/reproducers"_s, u"../../shared/reproducers"_s}) {
        if (QFileInfo(root.filePath(up)).isDir())
            return root.filePath(up);
    }
    return {};
}

// A thumbnail, and a Letter page at 96 dpi.
const QSize sizes[] = {QSize(160, 120), QSize(816, 1056)};

// Draws `document` at every size; false when any drawing was only in part.
bool drawnWhole(const EmfDocument& document) {
    bool whole = true;
    for (const QSize& size : sizes) {
        QImage image(size, QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        const EmfPlayer::Statistics stats =
            EmfPlayer(document).play(painter, QRectF(QPointF(0, 0), QSizeF(size)));
        painter.end();
        if (stats.played + stats.skipped + stats.damaged != document.records().size())
            return false;
        whole = whole && stats.complete();
    }
    return whole;
}

} // namespace

class TestReproducers : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void metafiles_data() { files({u"*.emf"_s}); }
    void metafiles();
    void reportFiles_data() { files({u"*.qrp"_s, u"*.py"_s}); }
    void reportFiles();

private:
    void files(const QStringList& patterns);
    // The report file a row stands for: the file itself, or what its script writes.
    QString reportFile(const QString& path, const QTemporaryDir& dir);
    void refusedByQrpinfo(const QString& path, const QTemporaryDir& dir);
};

void TestReproducers::files(const QStringList& patterns) {
    QTest::addColumn<QString>("path");
    const QString path = folder();
    const QDir dir(path);
    const QStringList names =
        path.isEmpty() ? QStringList() : dir.entryList(patterns, QDir::Files, QDir::Name);
    for (const QString& name : names)
        QTest::newRow(qPrintable(name)) << dir.filePath(name);
    if (names.isEmpty())
        QTest::newRow("no reproducers") << QString();
}

QString TestReproducers::reportFile(const QString& path, const QTemporaryDir& dir) {
    if (!path.endsWith(u".py"_s))
        return path;
    const QString python = QStandardPaths::findExecutable(u"python3"_s);
    if (python.isEmpty())
        return {};
    const QString out = dir.filePath(QFileInfo(path).completeBaseName() + u".qrp"_s);
    QProcess p;
    p.start(python, {path, out});
    if (!p.waitForFinished(60000) || p.exitCode() != 0)
        return {};
    return out;
}

void TestReproducers::refusedByQrpinfo(const QString& path, const QTemporaryDir& dir) {
#ifdef QRPINFO_PATH
    QProcess p;
    p.start(QStringLiteral(QRPINFO_PATH), {path, u"--png"_s, dir.filePath(u"png"_s)});
    QVERIFY2(p.waitForFinished(120000), "qrpinfo did not finish");
    QCOMPARE(p.exitStatus(), QProcess::NormalExit);
    QCOMPARE(p.exitCode(), 1);
    const QString err = QString::fromUtf8(p.readAllStandardError());
    QVERIFY2(err.startsWith(u"qrpinfo: "_s) || err.contains(u"\nqrpinfo: "_s), qPrintable(err));
#else
    Q_UNUSED(path);
    Q_UNUSED(dir);
#endif
}

void TestReproducers::metafiles() {
    QFETCH(QString, path);
    if (path.isEmpty())
        QSKIP("the reproducers (../shared/reproducers) are not beside the project");
    QFile f(path);
    QVERIFY(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    const EmfReadResult read = EmfReader::read(bytes);
    if (!read.ok()) {
        QVERIFY(!read.error.isEmpty());
        QVERIFY(read.errorOffset >= 0 && read.errorOffset <= bytes.size());
    }
    QVERIFY(!read.document.isEmpty());
    const bool whole = drawnWhole(read.document);
    QVERIFY2(!read.ok() || !whole, "neither refused nor marked damaged");
    QTemporaryDir dir;
    refusedByQrpinfo(path, dir);
}

void TestReproducers::reportFiles() {
    QFETCH(QString, path);
    if (path.isEmpty())
        QSKIP("the reproducers (../shared/reproducers) are not beside the project");
    QTemporaryDir dir;
    const QString report = reportFile(path, dir);
    if (report.isEmpty())
        QSKIP("python3 is not there to run the script that writes this report file");
    QrpFile file;
    bool refused = !file.open(report);
    if (refused) {
        QVERIFY(!file.error().isEmpty());
    } else {
        QString walk;
        file.records(&walk);
        refused = !walk.isEmpty();
        // Paged forwards, then backwards, as a reader would.
        QList<int> order;
        for (int n = 1; n <= file.pageCount(); ++n)
            order << n;
        for (int n = file.pageCount(); n >= 1; --n)
            order << n;
        for (int n : std::as_const(order)) {
            const QrpPageResult page = file.page(n);
            if (!page.ok()) {
                QVERIFY(page.errorOffset >= 0 && page.errorOffset <= file.size());
                refused = true;
            }
            if (!page.document.isEmpty() && !drawnWhole(page.document))
                refused = true;
        }
    }
    QVERIFY2(refused, "neither refused nor marked damaged");
    refusedByQrpinfo(report, dir);
}

QTEST_MAIN(TestReproducers)
#include "tst_reproducers.moc"
