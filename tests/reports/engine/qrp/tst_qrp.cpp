#include "emf/EmfPlayer.h"
#include "emf/EmfWriter.h"
#include "platform/OdologError.h"
#include "reports/engine/qrp/QrpFile.h"
#include "reports/engine/qrp/QrpHeader.h"
#include "reports/engine/qrp/QrpPageStream.h"
#include "reports/engine/qrp/QrpPaper.h"

#include <csignal>
#include <QDir>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtEndian>
#include <QtTest>
#include <sys/resource.h>
#include <sys/stat.h>

using namespace Qt::StringLiterals;

namespace {

QByteArray emfPage(int number, QSize size = QSize(816, 1056), int lines = 1) {
    EmfWriter w;
    w.beginPage(size, 96);
    QFont f(u"Arial"_s);
    f.setPointSize(10);
    for (int i = 0; i < lines; ++i)
        w.text({96, 96 + 16 * i}, u"Page %1 line %2"_s.arg(number).arg(i + 1), f, Qt::black);
    return w.endPage();
}

quint32 u32At(const QByteArray& b, qint64 at) {
    return qFromLittleEndian<quint32>(b.constData() + at);
}

void putU32(QByteArray& b, qint64 at, quint32 v) {
    qToLittleEndian(v, b.data() + at);
}

// A complete stream of `pages` pages.
QByteArray reportBytes(int pages, QSize size = QSize(816, 1056)) {
    QrpPageStream stream;
    for (int i = 1; i <= pages; ++i)
        stream.addPage(emfPage(i, size));
    stream.finish(36000.5);
    return stream.bytes();
}

QString writeFile(const QTemporaryDir& dir, const QString& name, const QByteArray& bytes) {
    const QString path = dir.filePath(name);
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size())
        return {};
    return path;
}

QStringList qrpTempFiles() {
    return QDir(QDir::tempPath()).entryList({u"QRP*"_s}, QDir::Files);
}

// The reproducers beside the project (never inside it), when they are there.
QString reproducers() {
    const QDir root(qEnvironmentVariable("ODOLOG_SOURCE_DIR"));
    for (const QString& up : {u"../shared/reproducers"_s, u"../../shared/reproducers"_s}) {
        if (QFileInfo(root.filePath(up)).isDir())
            return QDir(root.filePath(up)).canonicalPath();
    }
    return {};
}

// A report file of 2 GiB whose one page record spans the whole file, written
// sparse (a few kilobytes on disk): by the reproducers' script when python3 and
// the script are there, else here.
QString sparseReport(const QTemporaryDir& dir) {
    const QString path = dir.filePath(u"sparse.qrp"_s);
    const qint64 size = qint64(2) << 30;
    const QString python = QStandardPaths::findExecutable(u"python3"_s);
    const QString script = QDir(reproducers()).filePath(u"make-sparse-qrp.py"_s);
    if (!python.isEmpty() && !reproducers().isEmpty() && QFileInfo::exists(script)) {
        QProcess p;
        p.start(python, {script, path});
        if (p.waitForFinished(60000) && p.exitCode() == 0 && QFileInfo(path).size() == size)
            return path;
    }
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly))
        return {};
    QByteArray head = QrpHeader::forPages(1, 0).bytes();
    head += QByteArray(8, '\0');
    putU32(head, 124, 1);
    putU32(head, 128, quint32(size));
    QByteArray trailer(4, '\0');
    putU32(trailer, 0, 124);
    if (f.write(head) != head.size() || !f.resize(size) || !f.seek(size - 4) ||
        f.write(trailer) != 4)
        return {};
    return path;
}

// The largest the process has been, in kilobytes.
long peakKb() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

} // namespace

class TestQrp : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void layoutOfTheStream();
    void headerWrittenAtFirstPageAndAtTheEnd();
    void walkingForwardsVisitsEveryPageOnce();
    void pagesFetchedInAnyOrder();
    void movesToTemporaryFileBeyondTheLimit();
    void savedFileReopensWithTheSamePages();
    void nothingSavedBeforeComplete();
    void saveFailureLeavesNoFile();
    void saveReplacesAnExistingFile();
    void fullDiskLeavesTheOldFile();
    void paperRecognised_data();
    void paperRecognised();
    void paperFromPageOne_data();
    void paperFromPageOne();
    void hostileFiles_data();
    void hostileFiles();
    void hostileWalks_data();
    void hostileWalks();
    void missingFile();
    void recordsCheckEveryPageNumber_data();
    void recordsCheckEveryPageNumber();
    void drawingHeaderCheckedBeforeTheDrawing_data();
    void drawingHeaderCheckedBeforeTheDrawing();
    void hugeSparsePageIsNotRead();
    void onlyRegularFilesAreOpened_data();
    void onlyRegularFilesAreOpened();
};

void TestQrp::layoutOfTheStream() {
    const QByteArray page1 = emfPage(1), page2 = emfPage(2);
    QrpPageStream stream;
    stream.addPage(page1);
    stream.addPage(page2);
    stream.finish(35835.75);
    const QByteArray b = stream.bytes();

    QCOMPARE(qFromLittleEndian<quint16>(b.constData()), quint16(3));
    QCOMPARE(qFromLittleEndian<quint16>(b.constData() + 2), quint16(212));
    QCOMPARE(qFromLittleEndian<qint32>(b.constData() + 8), 2);
    double moment;
    std::memcpy(&moment, b.constData() + 12, 8);
    QCOMPARE(moment, 35835.75);
    QCOMPARE(b.at(21), '\0');
    QCOMPARE(b.mid(4, 4), QByteArray(4, '\0'));
    QCOMPARE(b.mid(22, 102), QByteArray(102, '\0'));

    // Page 1's record at 124: number, offset past it, the drawing, its own start.
    QCOMPARE(u32At(b, 124), 1u);
    const qint64 second = 124 + 12 + page1.size();
    QCOMPARE(qint64(u32At(b, 128)), second);
    QCOMPARE(b.mid(132, page1.size()), page1);
    QCOMPARE(u32At(b, second - 4), 124u);
    QCOMPARE(u32At(b, second), 2u);
    QCOMPARE(qint64(u32At(b, second + 4)), qint64(b.size()));
    QCOMPARE(b.mid(second + 8, page2.size()), page2);
    // The last 4 bytes give the start of the last page record.
    QCOMPARE(qint64(u32At(b, b.size() - 4)), second);
    QCOMPARE(stream.size(), qint64(b.size()));
}

void TestQrp::headerWrittenAtFirstPageAndAtTheEnd() {
    QrpPageStream stream;
    QCOMPARE(stream.size(), 0);
    stream.addPage(emfPage(1));
    QByteArray b = stream.bytes();
    QCOMPARE(qFromLittleEndian<quint16>(b.constData() + 2), quint16(212));
    QCOMPARE(qFromLittleEndian<qint32>(b.constData() + 8), 0); // not complete yet
    stream.addPage(emfPage(2));
    stream.addPage(emfPage(3));
    QVERIFY(!stream.isComplete());
    stream.finish(1.25);
    QVERIFY(stream.isComplete());
    b = stream.bytes();
    QCOMPARE(qFromLittleEndian<qint32>(b.constData() + 8), 3);
}

void TestQrp::walkingForwardsVisitsEveryPageOnce() {
    const QByteArray b = reportBytes(7);
    QList<quint32> visited;
    qint64 at = 124;
    while (at < b.size()) {
        visited << u32At(b, at);
        const qint64 next = u32At(b, at + 4);
        QVERIFY(next > at);
        QCOMPARE(qint64(u32At(b, next - 4)), at);
        at = next;
    }
    QCOMPARE(at, qint64(b.size()));
    QCOMPARE(visited, (QList<quint32>{1, 2, 3, 4, 5, 6, 7}));

    QTemporaryDir dir;
    QrpFile file;
    QVERIFY2(file.open(writeFile(dir, u"r.qrp"_s, b)), qPrintable(file.error()));
    const QList<QrpRecordInfo> records = file.records();
    QCOMPARE(records.size(), 7);
    QCOMPARE(records.first().start, 124);
    QCOMPARE(records.last().next, qint64(b.size()));
}

void TestQrp::pagesFetchedInAnyOrder() {
    QList<QByteArray> pages;
    QrpPageStream stream;
    for (int i = 1; i <= 6; ++i) {
        pages << emfPage(i);
        stream.addPage(pages.last());
    }
    stream.finish(2);
    QTemporaryDir dir;
    QrpFile file;
    QVERIFY(file.open(writeFile(dir, u"r.qrp"_s, stream.bytes())));
    for (int n : {3, 1, 6, 2, 5, 4, 4, 1, 6, 3}) {
        QrpPageResult fromFile = file.page(n);
        QVERIFY2(fromFile.ok(), qPrintable(fromFile.error));
        QCOMPARE(fromFile.emf, pages[n - 1]);
        QCOMPARE(fromFile.pageNumber, n);
        QrpPageResult fromStream = stream.page(n);
        QVERIFY(fromStream.ok());
        QCOMPARE(fromStream.emf, pages[n - 1]);
    }
    QVERIFY(!file.page(0).ok());
    QVERIFY(!file.page(7).ok());
    QVERIFY(file.page(2).ok()); // a refused request leaves the file usable
}

void TestQrp::movesToTemporaryFileBeyondTheLimit() {
    const QStringList before = qrpTempFiles();
    QString temporary;
    QByteArray first;
    {
        QrpPageStream stream;
        int n = 0;
        while (stream.size() + 8000 <= 100000) {
            stream.addPage(emfPage(++n, QSize(816, 1056), 40));
            QVERIFY(stream.isInMemory());
        }
        first = stream.page(1).emf;
        // The next page takes it beyond 100000 bytes.
        while (stream.isInMemory())
            stream.addPage(emfPage(++n, QSize(816, 1056), 40));
        QVERIFY(stream.size() > 100000);
        temporary = stream.temporaryFileName();
        const QFileInfo info(temporary);
        QVERIFY(info.exists());
        QCOMPARE(info.absolutePath(), QFileInfo(QDir::tempPath()).absoluteFilePath());
        QVERIFY(info.fileName().startsWith(u"QRP"_s));
        QCOMPARE(info.size(), stream.size());
        QCOMPARE(stream.page(1).emf, first);
        stream.addPage(emfPage(++n));
        stream.finish(3);
        QrpPageResult last = stream.page(n);
        QVERIFY2(last.ok(), qPrintable(last.error));
        QCOMPARE(EmfPlayer(last.document).texts().first().text, u"Page %1 line 1"_s.arg(n));
    }
    QVERIFY(!QFileInfo::exists(temporary));
    QCOMPARE(qrpTempFiles(), before);
}

void TestQrp::savedFileReopensWithTheSamePages() {
    QrpPageStream stream;
    for (int i = 1; i <= 30; ++i)
        stream.addPage(emfPage(i, QSize(816, 1056), 20)); // beyond the memory limit
    stream.finish(36000.25);
    QVERIFY(!stream.isInMemory());
    QTemporaryDir dir;
    const QString path = dir.filePath(u"saved.qrp"_s);
    QVERIFY(stream.saveTo(path));
    QFile saved(path);
    QVERIFY(saved.open(QIODevice::ReadOnly));
    QCOMPARE(saved.readAll(), stream.bytes());

    QrpFile file;
    QVERIFY2(file.open(path), qPrintable(file.error()));
    QCOMPARE(file.pageCount(), 30);
    QCOMPARE(file.header().moment, 36000.25);
    QCOMPARE(file.header().compression, quint8(0));
    for (int n : {1, 15, 30, 29, 2}) {
        QrpPageResult page = file.page(n);
        QVERIFY(page.ok());
        QCOMPARE(page.emf, stream.page(n).emf);
        const QList<EmfText> texts = EmfPlayer(page.document).texts();
        QCOMPARE(texts.size(), 20);
        QCOMPARE(texts.first().text, u"Page %1 line 1"_s.arg(n));
        QCOMPARE(texts.first().position, QPointF(96, 96));
    }
    // A loaded file saves again byte for byte.
    const QString again = dir.filePath(u"again.qrp"_s);
    file.saveTo(again);
    QFile copy(again);
    QVERIFY(copy.open(QIODevice::ReadOnly));
    QCOMPARE(copy.readAll(), stream.bytes());
}

void TestQrp::nothingSavedBeforeComplete() {
    QrpPageStream stream;
    stream.addPage(emfPage(1));
    QTemporaryDir dir;
    const QString path = dir.filePath(u"early.qrp"_s);
    QVERIFY(!stream.saveTo(path));
    QVERIFY(!QFileInfo::exists(path));
}

void TestQrp::saveFailureLeavesNoFile() {
    QrpPageStream stream;
    stream.addPage(emfPage(1));
    stream.finish(1);
    QTemporaryDir dir;
    const QString path = dir.filePath(u"missing-folder/r.qrp"_s);
    QString message;
    try {
        stream.saveTo(path);
    } catch (const EngineError& e) {
        message = e.message();
    }
    QVERIFY(!message.isEmpty());
    QVERIFY(!QFileInfo::exists(path));
    QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList());
}

void TestQrp::saveReplacesAnExistingFile() {
    QTemporaryDir dir;
    const QString path = writeFile(dir, u"old.qrp"_s, QByteArray(500000, 'x'));
    QrpPageStream stream;
    stream.addPage(emfPage(1));
    stream.finish(1);
    QVERIFY(stream.saveTo(path));
    QFile f(path);
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(f.readAll(), stream.bytes());
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{u"old.qrp"_s}); // no leftovers
}

// A disk that fills while saving, made by a file size limit: the write fails
// (EFBIG), the error is reported, and the file under the chosen name keeps
// what it held before.
void TestQrp::fullDiskLeavesTheOldFile() {
    QrpPageStream stream;
    for (int i = 1; stream.size() < 150000; ++i)
        stream.addPage(emfPage(i, QSize(816, 1056), 20));
    stream.finish(2);
    QTemporaryDir dir;
    const QByteArray old(1000, 'o');
    const QString existing = writeFile(dir, u"old.qrp"_s, old);
    const QString fresh = dir.filePath(u"new.qrp"_s);

    rlimit saved{};
    QCOMPARE(getrlimit(RLIMIT_FSIZE, &saved), 0);
    const auto previousHandler = signal(SIGXFSZ, SIG_IGN);
    rlimit small = saved;
    small.rlim_cur = 100000;
    QCOMPARE(setrlimit(RLIMIT_FSIZE, &small), 0);
    QStringList messages;
    for (const QString& path : {existing, fresh}) {
        try {
            stream.saveTo(path);
        } catch (const EngineError& e) {
            messages << e.message();
        }
    }
    setrlimit(RLIMIT_FSIZE, &saved);
    signal(SIGXFSZ, previousHandler);

    QCOMPARE(messages.size(), 2);
    QVERIFY2(!messages.first().isEmpty(), "the failure carries the file system's message");
    QFile kept(existing);
    QVERIFY(kept.open(QIODevice::ReadOnly));
    QCOMPARE(kept.readAll(), old);
    QVERIFY(!QFileInfo::exists(fresh));
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{u"old.qrp"_s}); // no leftovers
}

void TestQrp::paperRecognised_data() {
    QTest::addColumn<QSizeF>("mm");
    QTest::addColumn<int>("paper");
    QTest::addColumn<bool>("landscape");
    QTest::newRow("Letter ends as Note") << QSizeF(215.9, 279.4) << 18 << false;
    QTest::newRow("Letter landscape") << QSizeF(279.4, 215.9) << 18 << true;
    QTest::newRow("A4 ends as A4 small") << QSizeF(210, 297) << 10 << false;
    QTest::newRow("A5") << QSizeF(148, 210) << 11 << false;
    QTest::newRow("Legal") << QSizeF(215.9, 355.6) << 5 << false;
    QTest::newRow("Tabloid ends as 11 x 17") << QSizeF(279.4, 431.8) << 17 << false;
    QTest::newRow("Ledger is 11 x 17 landscape") << QSizeF(431.8, 279.4) << 17 << true;
    QTest::newRow("sheets as 100 mm squares") << QSizeF(100, 100) << 26 << false;
    QTest::newRow("within the same 4 mm steps") << QSizeF(213, 277) << 18 << false;
    QTest::newRow("nothing matches") << QSizeF(300, 300) << 0 << false;
}

void TestQrp::paperRecognised() {
    QFETCH(QSizeF, mm);
    QFETCH(int, paper);
    QFETCH(bool, landscape);
    const QrpPaper::Recognised r = QrpPaper::recognise(mm);
    QCOMPARE(r.paper, paper);
    QCOMPARE(r.landscape, landscape);
}

void TestQrp::paperFromPageOne_data() {
    QTest::addColumn<QSize>("pixels");
    QTest::addColumn<int>("paper");
    QTest::addColumn<bool>("landscape");
    QTest::newRow("Letter at 96 dpi") << QSize(816, 1056) << 18 << false;
    QTest::newRow("Letter landscape") << QSize(1056, 816) << 18 << true;
    QTest::newRow("A4 at 96 dpi") << QSize(794, 1123) << 10 << false;
}

void TestQrp::paperFromPageOne() {
    QFETCH(QSize, pixels);
    QFETCH(int, paper);
    QFETCH(bool, landscape);
    QTemporaryDir dir;
    QrpFile file;
    QVERIFY(file.open(writeFile(dir, u"p.qrp"_s, reportBytes(2, pixels))));
    QCOMPARE(file.paper().paper, paper);
    QCOMPARE(file.paper().landscape, landscape);
}

void TestQrp::hostileFiles_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("error");

    const QByteArray good = reportBytes(3);
    const qint64 second = u32At(good, 128);
    const qint64 third = u32At(good, good.size() - 4);
    auto patched = [&](qint64 at, quint32 v) {
        QByteArray b = good;
        putU32(b, at, v);
        return b;
    };

    QTest::newRow("empty") << QByteArray() << u"too short"_s;
    QTest::newRow("header cut") << good.left(100) << u"too short"_s;
    QTest::newRow("not a report file") << QByteArray(2000, 'x') << u"not a report file"_s;
    QTest::newRow("an EMF") << emfPage(1) << u"not a report file"_s;
    QTest::newRow("negative page count") << patched(8, quint32(-1)) << u"negative page count"_s;
    QTest::newRow("page count far too large") << patched(8, 0x7FFFFFFF) << u"room for at most"_s;
    QTest::newRow("page count one too many") << patched(8, 4) << u"where page 4 was expected"_s;
    QTest::newRow("page count one too few") << patched(8, 2) << u"where page 2 was expected"_s;
    QTest::newRow("truncated") << good.left(good.size() - 10) << u"outside the file"_s;
    QTest::newRow("last offset outside")
        << patched(good.size() - 4, 0xFFFFFFF0) << u"outside the file"_s;
    QTest::newRow("last offset into the header")
        << patched(good.size() - 4, 20) << u"give 20, inside the 124-byte header"_s;
    QTest::newRow("last offset 0")
        << patched(good.size() - 4, 0)
        << u"The last 4 bytes of the file (at byte %1) should give where the last page record "
           u"starts, but give 0, inside the 124-byte header; page 1's record starts at byte 124"_s
               .arg(good.size() - 4);
    QTest::newRow("last offset into the last drawing")
        << patched(good.size() - 4, quint32(third + 40)) << u"at byte %1"_s.arg(third + 40);
    auto withTrailer = [](QByteArray b, quint32 last) {
        b += QByteArray(4, '\0');
        putU32(b, b.size() - 4, last);
        return b;
    };
    QTest::newRow("bytes after the last record")
        << withTrailer(good + QByteArray(64, 'j'), quint32(third))
        << u"The last page record (at byte %1) ends at byte %2, but the file goes on to byte %3"_s
               .arg(third)
               .arg(good.size())
               .arg(good.size() + 68);
    QTest::newRow("first record not page 1") << patched(124, 9) << u"where page 1 was expected"_s;
    QTest::newRow("next offset beyond file")
        << patched(third + 4, 0xFFFFFFFF) << u"outside the file"_s;
    QTest::newRow("next offset before record")
        << patched(third + 4, quint32(third)) << u"outside the file"_s;
    QTest::newRow("closing offset wrong")
        << patched(good.size() - 4, quint32(second)) << u"holds page 2"_s;

    // One page: the trailer is checked as well, though page 1 is found without it.
    const QByteArray one = reportBytes(1);
    const QByteArray junk = one + QByteArray(4096, '\xee');
    QTest::newRow("one page, trailer into trailing bytes")
        << withTrailer(junk, quint32(one.size() + 100))
        << u"give %1 where the only page record starts at byte 124"_s.arg(one.size() + 100);
    QTest::newRow("one page, bytes after its record")
        << withTrailer(junk, 124)
        << u"The last page record (at byte 124) ends at byte %1, but the file goes on to byte %2"_s
               .arg(one.size())
               .arg(junk.size() + 4);
    QTest::newRow("no pages, bytes after the header")
        << QrpHeader::forPages(0, 1).bytes() + QByteArray(40, 'j')
        << u"no pages, but goes on after its header to byte 164"_s;
}

void TestQrp::hostileFiles() {
    QFETCH(QByteArray, bytes);
    QFETCH(QString, error);
    QTemporaryDir dir;
    QrpFile file;
    QVERIFY(!file.open(writeFile(dir, u"bad.qrp"_s, bytes)));
    QVERIFY2(file.error().contains(error, Qt::CaseInsensitive), qPrintable(file.error()));
    QVERIFY(!file.isOpen());
    QCOMPARE(file.pageCount(), 0);
    QVERIFY(!file.page(1).ok());
}

// Files that open (first and last page sound) but break on the way between.
void TestQrp::hostileWalks_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("from"); // the page shown before
    QTest::addColumn<int>("page");
    QTest::addColumn<QString>("error");

    const QByteArray good = reportBytes(4);
    const qint64 second = u32At(good, 128);
    const qint64 third = u32At(good, second + 4);
    auto patched = [&](qint64 at, quint32 v) {
        QByteArray b = good;
        putU32(b, at, v);
        return b;
    };
    QTest::newRow("page numbers out of order")
        << patched(second, 3) << 1 << 2 << u"holds page 3 where page 2"_s;
    QTest::newRow("forward offset loops back")
        << patched(second + 4, quint32(second)) << 1 << 3 << u"outside the file"_s;
    QTest::newRow("forward offset back to page 1")
        << patched(second + 4, 124) << 1 << 3 << u"outside the file"_s;
    // Page 1 is fetched directly, never by walking back.
    QTest::newRow("backward offset loops, page 1")
        << patched(third - 4, quint32(third)) << 4 << 1 << QString();
    QTest::newRow("backward offset loops")
        << patched(third - 4, quint32(third)) << 4 << 2 << u"does not"_s;
    {
        // Page 2 reached from the last page backwards: page 3's preceding start lies.
        QByteArray b = good;
        putU32(b, third - 4, quint32(third - 4));
        QTest::newRow("backward offset points into a record") << b << 4 << 2 << u"does not"_s;
    }
    QByteArray damagedDrawing = good;
    damagedDrawing[second + 8 + 41] = 'X'; // the drawing's signature
    QTest::newRow("damaged drawing")
        << damagedDrawing << 1 << 2 << u"drawing of page 2 is damaged"_s;
}

void TestQrp::hostileWalks() {
    QFETCH(QByteArray, bytes);
    QFETCH(int, from);
    QFETCH(int, page);
    QFETCH(QString, error);
    QTemporaryDir dir;
    QrpFile file;
    QVERIFY2(file.open(writeFile(dir, u"bad.qrp"_s, bytes)), qPrintable(file.error()));
    QVERIFY(file.page(from).ok());
    const QrpPageResult result = file.page(page);
    QCOMPARE(result.ok(), error.isEmpty());
    QVERIFY2(result.error.contains(error, Qt::CaseInsensitive), qPrintable(result.error));
    if (!result.ok())
        QVERIFY(result.errorOffset >= 0 && result.errorOffset <= bytes.size());
}

void TestQrp::missingFile() {
    QTemporaryDir dir;
    QrpFile file;
    QVERIFY(!file.open(dir.filePath(u"nothing.qrp"_s)));
    QVERIFY(!file.error().isEmpty());
}

// A report's records walked forwards (as qrpinfo lists them): each must hold the
// next page number.
void TestQrp::recordsCheckEveryPageNumber_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("listed");
    QTest::addColumn<QString>("error");
    QTest::addColumn<qint64>("offset");
    const QByteArray good = reportBytes(4);
    const qint64 second = u32At(good, 128);
    const qint64 third = u32At(good, second + 4);
    QTest::newRow("sound") << good << 4 << QString() << qint64(-1);
    QByteArray b = good;
    putU32(b, second, 1);
    QTest::newRow("page 2's record says page 1")
        << b << 1
        << u"The page record at byte %1 holds page 1 where page 2 was expected"_s.arg(second)
        << second;
    b = good;
    putU32(b, third, 4);
    QTest::newRow("page 3's record says page 4")
        << b << 2 << u"holds page 4 where page 3 was expected"_s << third;
}

void TestQrp::recordsCheckEveryPageNumber() {
    QFETCH(QByteArray, bytes);
    QFETCH(int, listed);
    QFETCH(QString, error);
    QFETCH(qint64, offset);
    QTemporaryDir dir;
    QrpFile file;
    QVERIFY2(file.open(writeFile(dir, u"r.qrp"_s, bytes)), qPrintable(file.error()));
    QString fault;
    qint64 at = -1;
    const QList<QrpRecordInfo> records = file.records(&fault, &at);
    QCOMPARE(records.size(), qsizetype(listed));
    for (qsizetype i = 0; i < records.size(); ++i)
        QCOMPARE(records[i].pageNumber, quint32(i + 1));
    QVERIFY2(fault.contains(error), qPrintable(fault));
    QCOMPARE(fault.isEmpty(), error.isEmpty());
    QCOMPARE(at, offset);
}

// A page's drawing is looked at (its metafile header) before it is read.
void TestQrp::drawingHeaderCheckedBeforeTheDrawing_data() {
    QTest::addColumn<QByteArray>("drawing");
    QTest::addColumn<QString>("error");
    const QByteArray page = emfPage(1);
    QTest::newRow("sound") << page << QString();
    QTest::newRow("not a metafile")
        << QByteArray(page.size(), 'x')
        << u"drawing of page 1 is damaged: The file is not an enhanced metafile (at byte 0)"_s;
    QTest::newRow("header larger than the drawing")
        << QByteArray(page).replace(4, 4, QByteArray("\0\x10\0\0", 4))
        << u"drawing of page 1 is damaged: The file is not an enhanced metafile"_s;
    QTest::newRow("too short for a header") << QByteArray(6, '\1') << u"too short"_s;
    QByteArray lying = page;
    putU32(lying, 48, quint32(page.size() + 100));
    QTest::newRow("header gives another size")
        << lying
        << u"The drawing of page 1 gives its size as %1 bytes where its page record holds %2"_s
               .arg(page.size() + 100)
               .arg(page.size());
}

void TestQrp::drawingHeaderCheckedBeforeTheDrawing() {
    QFETCH(QByteArray, drawing);
    QFETCH(QString, error);
    QrpPageStream stream;
    stream.addPage(drawing);
    stream.finish(1);
    QTemporaryDir dir;
    QrpFile file;
    QVERIFY2(file.open(writeFile(dir, u"r.qrp"_s, stream.bytes())), qPrintable(file.error()));
    QCOMPARE(file.paper().paper, error.isEmpty() ? 18 : file.paper().paper);
    const QrpPageResult result = file.page(1);
    QVERIFY2(result.error.contains(error), qPrintable(result.error));
    QCOMPARE(result.ok(), error.isEmpty());
    // A drawing whose header is not sound is not read at all.
    const bool headerSound = drawing.size() >= 88 && drawing.mid(40, 4) == " EMF" &&
                             u32At(drawing, 4) <= quint32(drawing.size());
    QCOMPARE(result.emf.isEmpty(), !headerSound);
    if (!result.ok())
        QVERIFY(result.errorOffset >= 132 && result.errorOffset < stream.size());
}

// A sparse 2 GiB file with one page record spanning it opens (its ends are sound)
// but its page is refused, without reading it or taking memory for it.
void TestQrp::hugeSparsePageIsNotRead() {
    QTemporaryDir dir;
    const QString path = sparseReport(dir);
    QVERIFY(!path.isEmpty());
    QCOMPARE(QFileInfo(path).size(), qint64(2) << 30);
    const long before = peakKb();
    QrpFile file;
    QVERIFY2(file.open(path), qPrintable(file.error()));
    QCOMPARE(file.pageCount(), 1);
    QCOMPARE(file.paper().paper, 0); // page 1's drawing is too large to be looked at
    const QrpPageResult page = file.page(1);
    QVERIFY(!page.ok());
    QCOMPARE(page.error, u"The drawing of page 1 would be 2147483512 bytes, more than the "
                         u"16777216 a page may have"_s);
    QCOMPARE(page.errorOffset, 128);
    QVERIFY(page.emf.isEmpty());
    QVERIFY(page.document.isEmpty());
    QVERIFY2(peakKb() - before < 64 * 1024, qPrintable(QString::number(peakKb() - before)));
}

// Only regular files are opened: a named pipe would block the open until a
// writer came, a directory or a device is no report file.
void TestQrp::onlyRegularFilesAreOpened_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("error");
    QTest::newRow("named pipe") << u"fifo"_s << u"is a named pipe, not a regular file"_s;
    QTest::newRow("directory") << u"dir"_s << u"is a directory, not a regular file"_s;
    QTest::newRow("device") << u"/dev/null"_s << u"/dev/null is a device, not a regular file"_s;
    QTest::newRow("link to a named pipe") << u"link"_s << u"is a named pipe, not a regular file"_s;
}

void TestQrp::onlyRegularFilesAreOpened() {
    QFETCH(QString, kind);
    QFETCH(QString, error);
    QTemporaryDir dir;
    QString path = kind;
    if (kind == u"fifo"_s || kind == u"link"_s) {
        path = dir.filePath(u"pipe.qrp"_s);
        QCOMPARE(mkfifo(QFile::encodeName(path).constData(), 0600), 0);
        if (kind == u"link"_s) {
            const QString link = dir.filePath(u"link.qrp"_s);
            QVERIFY(QFile::link(path, link));
            path = link;
        }
    } else if (kind == u"dir"_s) {
        path = dir.filePath(u"folder.qrp"_s);
        QVERIFY(QDir().mkdir(path));
    }
    QrpFile file;
    QVERIFY(!file.open(path)); // returns at once: no writer ever comes
    QVERIFY2(file.error().contains(error), qPrintable(file.error()));
    QVERIFY(!file.isOpen());
}

QTEST_MAIN(TestQrp)
#include "tst_qrp.moc"
