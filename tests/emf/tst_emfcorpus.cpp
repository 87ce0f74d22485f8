#include "emf/EmfPlayer.h"
#include "emf/EmfReader.h"

#include <QDir>
#include <QImage>
#include <QPainter>
#include <QtTest>

using namespace Qt::StringLiterals;

// Metafiles other programs wrote, kept beside the project (never inside it).
class TestEmfCorpus : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void good_data() { files(u"good"_s); }
    void good();
    void corrupted_data() { files(u"corrupted"_s); }
    void corrupted();

private:
    // Beside the project's root; a git worktree one level further down finds it one level up.
    static QString folder(const QString& kind) {
        const QDir root(qEnvironmentVariable("ODOLOG_SOURCE_DIR"));
        for (const QString& up : {u"../shared/emf-corpus/"_s, u"../../shared/emf-corpus/"_s}) {
            if (QFileInfo(root.filePath(up + kind)).isDir())
                return root.filePath(up + kind);
        }
        return {};
    }
    void files(const QString& kind);
};

void TestEmfCorpus::files(const QString& kind) {
    QTest::addColumn<QString>("path");
    const QString path = folder(kind);
    const QDir dir(path);
    const QStringList names =
        path.isEmpty() ? QStringList() : dir.entryList({u"*.emf"_s}, QDir::Files, QDir::Name);
    for (const QString& name : names)
        QTest::newRow(qPrintable(name)) << dir.filePath(name);
    if (names.isEmpty())
        QTest::newRow("no sample files") << QString();
}

namespace {
int nonWhite(const QImage& image) {
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) != qRgb(255, 255, 255))
                ++n;
    return n;
}
} // namespace

void TestEmfCorpus::good() {
    QFETCH(QString, path);
    if (path.isEmpty() || !QFileInfo::exists(path))
        QSKIP("the sample metafiles (../shared/emf-corpus) are not beside the project");
    EmfReadResult read = EmfReader::readFile(path);
    QVERIFY2(read.ok(), qPrintable(read.error));
    QCOMPARE(qsizetype(read.document.header().records), read.document.records().size());

    QImage image(400, 300, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    const EmfPlayer::Statistics stats =
        EmfPlayer(read.document).play(painter, QRectF(0, 0, 400, 300));
    painter.end();
    QCOMPARE(stats.damaged, 0);
    QVERIFY(stats.played > stats.skipped);
    QVERIFY(nonWhite(image) > 0);
}

void TestEmfCorpus::corrupted() {
    QFETCH(QString, path);
    if (path.isEmpty() || !QFileInfo::exists(path))
        QSKIP("the sample metafiles (../shared/emf-corpus) are not beside the project");
    const qint64 size = QFileInfo(path).size();
    EmfReadResult read = EmfReader::readFile(path);
    if (!read.ok()) {
        QVERIFY(!read.error.isEmpty());
        QVERIFY(read.errorOffset >= 0 && read.errorOffset <= size);
    }
    for (const EmfRecord& r : read.document.records())
        QVERIFY(qint64(r.offset) + r.size <= size);
    // Refused or not, whatever was read draws without harm.
    QImage image(400, 300, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    const EmfPlayer::Statistics stats =
        EmfPlayer(read.document).play(painter, QRectF(0, 0, 400, 300));
    painter.end();
    QCOMPARE(qsizetype(stats.played + stats.skipped + stats.damaged),
             read.document.records().size());
}

QTEST_MAIN(TestEmfCorpus)
#include "tst_emfcorpus.moc"
