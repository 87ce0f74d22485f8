#include "emf/EmfWriter.h"
#include "reports/engine/qrp/QrpPageStream.h"

#include <QDir>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtEndian>
#include <QtTest>
#include <sys/stat.h>

using namespace Qt::StringLiterals;

namespace {

QByteArray page(int number) {
    EmfWriter w;
    w.beginPage(QSize(816, 1056), 96);
    QFont f(u"Arial"_s);
    f.setPointSize(10);
    w.text({96, 100}, u"Vehicle: Blue \"Van\""_s, f, Qt::black);
    w.text({720, 1000}, u"Page %1"_s.arg(number), f, Qt::black, Qt::AlignRight | Qt::AlignTop);
    w.line({96, 120}, {720, 120}, QPen(Qt::black, 1));
    return w.endPage();
}

struct Run {
    int exitCode = -1; // -1 while it did not finish, or crashed
    QString out;
    QString err;
};

Run qrpinfo(const QStringList& args) {
    QProcess p;
    p.start(QStringLiteral(QRPINFO_PATH), args);
    Run r;
    if (!p.waitForFinished(60000)) {
        p.kill();
        p.waitForFinished();
        return r;
    }
    if (p.exitStatus() != QProcess::NormalExit)
        return r;
    r.exitCode = p.exitCode();
    r.out = QString::fromUtf8(p.readAllStandardOutput());
    r.err = QString::fromUtf8(p.readAllStandardError());
    return r;
}

quint32 u32At(const QByteArray& b, qint64 at) {
    return qFromLittleEndian<quint32>(b.constData() + at);
}

void putU32(QByteArray& b, qint64 at, quint32 v) {
    qToLittleEndian(v, b.data() + at);
}

QByteArray threePages() {
    QrpPageStream stream;
    for (int n = 1; n <= 3; ++n)
        stream.addPage(page(n));
    stream.finish(36000.5);
    return stream.bytes();
}

} // namespace

class TestQrpInfo : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void reportFile();
    void plainMetafile();
    void notAReportFile();
    void faultsNameTheirByte_data();
    void faultsNameTheirByte();
    void onlyRegularFiles_data();
    void onlyRegularFiles();
};

void TestQrpInfo::reportFile() {
    QTemporaryDir dir;
    QrpPageStream stream;
    stream.addPage(page(1));
    stream.addPage(page(2));
    stream.finish(36000.5);
    const QString path = dir.filePath(u"two.qrp"_s);
    QVERIFY(stream.saveTo(path));
    const qint64 second = 124 + 12 + page(1).size();

    const Run r = qrpinfo({path, u"--png"_s, dir.filePath(u"png"_s)});
    QCOMPARE(r.exitCode, 0);
    const QStringList lines = r.out.split(u'\n');
    QVERIFY(lines.contains(u"format words: 3 212"_s));
    QVERIFY(lines.contains(u"page count: 2"_s));
    QVERIFY(lines.contains(u"moment: 36000.5 (1998-07-24 12:00:00)"_s));
    QVERIFY(lines.contains(u"compression byte: 0"_s));
    QVERIFY(lines.contains(u"paper: 18 portrait"_s));
    QVERIFY(lines.contains(
        u"page 1: record at 124, next at %1, closing start 124, drawing %2 bytes"_s.arg(second).arg(
            page(1).size())));
    QVERIFY(lines.contains(
        u"page 2: record at %1, next at %2, closing start %1, drawing %3 bytes"_s.arg(second)
            .arg(stream.size())
            .arg(page(2).size())));
    QVERIFY(lines.contains(
        u"  text 96 100 \"Vehicle: Blue \\\"Van\\\"\" (Arial 13px, #000000, left top)"_s));
    QVERIFY(lines.contains(u"  text 720 1000 \"Page 2\" (Arial 13px, #000000, right top)"_s));
    QCOMPARE(lines.filter(u"  text "_s).size(), 4);

    for (int n : {1, 2}) {
        const QImage png(dir.filePath(u"png/page-00%1.png"_s.arg(n)));
        QCOMPARE(png.size(), QSize(816, 1056));
        QVERIFY(qGray(png.pixel(400, 120)) < 128); // the rule under the vehicle line
        QCOMPARE(png.pixel(400, 500), qRgb(255, 255, 255));
    }
}

void TestQrpInfo::plainMetafile() {
    QTemporaryDir dir;
    const QString path = dir.filePath(u"one.emf"_s);
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(page(7));
    f.close();
    const Run r = qrpinfo({path});
    QCOMPARE(r.exitCode, 0);
    QVERIFY(r.out.contains(u"\npage 1\n"_s));
    QVERIFY(r.out.contains(u"  text 720 1000 \"Page 7\""_s));
}

void TestQrpInfo::notAReportFile() {
    QTemporaryDir dir;
    const QString path = dir.filePath(u"junk.qrp"_s);
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(QByteArray(300, 'j'));
    f.close();
    const Run r = qrpinfo({path});
    QCOMPARE(r.exitCode, 1);
    QVERIFY2(r.err.contains(u"not a report file"_s), qPrintable(r.err));
}

// Every inconsistency ends qrpinfo with 1 and a message naming the byte and
// what was expected there.
void TestQrpInfo::faultsNameTheirByte_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("message");
    QTest::addColumn<int>("pagesListed");
    const QByteArray good = threePages();
    const qint64 second = u32At(good, 128);
    QByteArray b = good;
    putU32(b, second, 1);
    QTest::newRow("page 2's record says page 1")
        << b
        << u"qrpinfo: The page record at byte %1 holds page 1 where page 2 was expected (at byte %1)"_s
               .arg(second)
        << 1;
    b = good;
    putU32(b, b.size() - 4, 0);
    QTest::newRow("last 4 bytes 0")
        << b
        << u"qrpinfo: The last 4 bytes of the file (at byte %1) should give where the last page "
           u"record starts, but give 0, inside the 124-byte header; page 1's record starts at "
           u"byte 124 (at byte %1)"_s.arg(b.size() - 4)
        << 0;
    QrpPageStream stream;
    stream.addPage(page(1));
    stream.finish(1);
    b = stream.bytes() + QByteArray(1000, 'j') + QByteArray(4, '\0');
    putU32(b, b.size() - 4, 124);
    QTest::newRow("one page, bytes after its record")
        << b
        << u"qrpinfo: The last page record (at byte 124) ends at byte %1, but the file goes on to "
           u"byte %2 (at byte %1)"_s.arg(stream.size())
               .arg(b.size())
        << 0;
    b = good;
    b[second + 8 + 41] = 'X';
    QTest::newRow("page 2's drawing not a metafile")
        << b
        << u"qrpinfo: The drawing of page 2 is damaged: The file is not an enhanced metafile "
           u"(at byte 0) (at byte %1)"_s.arg(second + 8)
        << 3;
}

void TestQrpInfo::faultsNameTheirByte() {
    QFETCH(QByteArray, bytes);
    QFETCH(QString, message);
    QFETCH(int, pagesListed);
    QTemporaryDir dir;
    const QString path = dir.filePath(u"bad.qrp"_s);
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
    f.close();
    const Run r = qrpinfo({path});
    QCOMPARE(r.exitCode, 1);
    QVERIFY2(r.err.split(u'\n').contains(message), qPrintable(r.err));
    QCOMPARE(r.out.split(u'\n').filter(QRegularExpression(u"^page \\d+:"_s)).size(), pagesListed);
    // No page is listed twice.
    for (int n = 1; n <= 3; ++n)
        QVERIFY(r.out.count(u"\npage %1:"_s.arg(n)) <= 1);
}

// A named pipe, a directory or a device is refused at once (a named pipe opened
// for reading would wait for a writer forever).
void TestQrpInfo::onlyRegularFiles_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("message");
    QTest::newRow("named pipe") << u"fifo"_s << u"is a named pipe, not a regular file"_s;
    QTest::newRow("directory") << u"dir"_s << u"is a directory, not a regular file"_s;
    QTest::newRow("device") << u"/dev/zero"_s
                            << u"qrpinfo: /dev/zero is a device, not a regular file"_s;
}

void TestQrpInfo::onlyRegularFiles() {
    QFETCH(QString, kind);
    QFETCH(QString, message);
    QTemporaryDir dir;
    QString path = kind;
    if (kind == u"fifo"_s) {
        path = dir.filePath(u"pipe.qrp"_s);
        QCOMPARE(mkfifo(QFile::encodeName(path).constData(), 0600), 0);
    } else if (kind == u"dir"_s) {
        path = dir.filePath(u"folder"_s);
        QVERIFY(QDir().mkdir(path));
    }
    const Run r = qrpinfo({path, u"--png"_s, dir.filePath(u"png"_s)});
    QCOMPARE(r.exitCode, 1);
    QVERIFY2(r.err.contains(message), qPrintable(r.err));
    QVERIFY(r.out.isEmpty());
}

QTEST_MAIN(TestQrpInfo)
#include "tst_qrpinfo.moc"
