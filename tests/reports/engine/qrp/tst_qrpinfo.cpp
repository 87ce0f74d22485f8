#include "emf/EmfWriter.h"
#include "reports/engine/qrp/QrpPageStream.h"

#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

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
    int exitCode = -1;
    QString out;
    QString err;
};

Run qrpinfo(const QStringList& args) {
    QProcess p;
    p.start(QStringLiteral(QRPINFO_PATH), args);
    Run r;
    if (!p.waitForFinished(60000))
        return r;
    r.exitCode = p.exitCode();
    r.out = QString::fromUtf8(p.readAllStandardOutput());
    r.err = QString::fromUtf8(p.readAllStandardError());
    return r;
}

} // namespace

class TestQrpInfo : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void reportFile();
    void plainMetafile();
    void notAReportFile();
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

QTEST_MAIN(TestQrpInfo)
#include "tst_qrpinfo.moc"
