#include "records/SampleData.h"
#include "storage/BackupCopier.h"
#include "storage/Database.h"
#include "storage/Schema.h"
#include "support/BackupFixture.h"

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>
#include <sys/resource.h>

using namespace BackupFixture;
using namespace Qt::StringLiterals;

namespace {

struct Run {
    bool finished = false;
    bool crashed = false;
    int exitCode = -1;
    QStringList out; // the lines of standard output
    QString err;
};

Run odologBackup(const QStringList& args, const QString& workingDirectory = {},
                 const QProcessEnvironment& env = QProcessEnvironment::systemEnvironment(),
                 rlim_t fileSizeLimit = RLIM_INFINITY) {
    QProcess p;
    p.setProcessEnvironment(env);
    if (!workingDirectory.isEmpty())
        p.setWorkingDirectory(workingDirectory);
    if (fileSizeLimit != RLIM_INFINITY) {
        p.setChildProcessModifier([fileSizeLimit] {
            rlimit limit{fileSizeLimit, fileSizeLimit};
            setrlimit(RLIMIT_FSIZE, &limit);
        });
    }
    p.start(QStringLiteral(ODOLOG_BACKUP_PATH), args);
    Run r;
    r.finished = p.waitForFinished(120000);
    r.crashed = p.exitStatus() == QProcess::CrashExit;
    r.exitCode = p.exitCode();
    r.out = QString::fromUtf8(p.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
    r.err = QString::fromUtf8(p.readAllStandardError());
    return r;
}

// A data directory with the sample vehicles and a note beside the tables.
void makeDataDirectory(const QString& path) {
    QVERIFY(QDir().mkpath(path));
    Database::createTables(path);
    Database db(path);
    SampleData::fill(db, 45000);
    write(path + u"/notes_12.txt"_s, "tyres: 195/65 R15");
}

QStringList copiedLines(const QString& data) {
    QStringList lines;
    for (const QString& name : BackupCopier::dataFiles(data))
        lines << u"copied "_s + name;
    return lines;
}

// Whether `backup` holds the rows and files of `data`.
bool sameData(const QString& data, const QString& backup, QString* why) {
    Database original(data);
    Database copy(backup);
    for (const TableDef* t : Schema::all()) {
        if (rows(copy, *t) != rows(original, *t)) {
            *why = t->fileName + u" differs"_s;
            return false;
        }
    }
    if (bytes(backup + u"/notes_12.txt"_s) != bytes(data + u"/notes_12.txt"_s)) {
        *why = u"notes_12.txt differs"_s;
        return false;
    }
    return true;
}

} // namespace

class TestOdologBackup : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void usage_data();
    void usage();
    void copiesAndNamesEachFile();
    void refuses_data();
    void refuses();
    void namesFailedFiles();
    void defaultDataDirectory_data();
    void defaultDataDirectory();
    void hostileNames_data();
    void hostileNames();
};

void TestOdologBackup::usage_data() {
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<int>("exitCode");
    QTest::newRow("no destination") << QStringList{} << 2;
    QTest::newRow("two destinations") << QStringList{u"DEST"_s, u"OTHER"_s} << 2;
    QTest::newRow("unknown option") << QStringList{u"--force"_s, u"DEST"_s} << 2;
    QTest::newRow("a dash before the destination, no --") << QStringList{u"-DEST"_s} << 2;
    QTest::newRow("--data without its directory") << QStringList{u"DEST"_s, u"--data"_s} << 2;
    QTest::newRow("--data empty") << QStringList{u"--data="_s, u"DEST"_s} << 2;
    QTest::newRow("--data twice") << QStringList{u"--data"_s, u"DATA"_s, u"--data"_s, u"DATA"_s,
                                                 u"DEST"_s}
                                  << 2;
    QTest::newRow("--help") << QStringList{u"--help"_s} << 0;
    QTest::newRow("--help among others") << QStringList{u"--data"_s, u"DATA"_s, u"--help"_s} << 0;
}

void TestOdologBackup::usage() {
    QFETCH(QStringList, args);
    QFETCH(int, exitCode);
    QTemporaryDir tmp;
    QVERIFY(QDir(tmp.path()).mkdir(u"DEST"_s));
    QVERIFY(QDir(tmp.path()).mkdir(u"-DEST"_s));
    makeDataDirectory(tmp.filePath(u"DATA"_s));
    const Run r = odologBackup(args, tmp.path());
    QVERIFY(r.finished);
    QCOMPARE(r.exitCode, exitCode);
    const QString usage = u"usage: odolog-backup [--data DIR] [--] DEST"_s;
    if (exitCode == 0) {
        QCOMPARE(r.out.value(0), usage);
        QVERIFY(r.err.isEmpty());
    } else {
        QVERIFY2(r.err.contains(usage), qPrintable(r.err));
        QVERIFY(r.out.isEmpty());
    }
    // Nothing was copied.
    QVERIFY(QDir(tmp.filePath(u"DEST"_s)).isEmpty());
    QVERIFY(QDir(tmp.filePath(u"-DEST"_s)).isEmpty());
}

void TestOdologBackup::copiesAndNamesEachFile() {
    QTemporaryDir tmp;
    const QString data = tmp.filePath(u"data"_s);
    const QString dest = tmp.filePath(u"backup"_s);
    makeDataDirectory(data);
    QVERIFY(QDir().mkpath(dest));
    const Run r = odologBackup({u"--data"_s, data, dest});
    QVERIFY(r.finished);
    QVERIFY2(r.exitCode == 0, qPrintable(r.err));
    QCOMPARE(r.out, copiedLines(data));
    QCOMPARE(r.out.size(), 6);
    QVERIFY2(r.err.isEmpty(), qPrintable(r.err));
    QString why;
    QVERIFY2(sameData(data, dest, &why), qPrintable(why));
}

namespace {
enum class Refusal { NoDataFiles, DataDirectoryMissing, DestinationIsData, DestinationMissing };
}
Q_DECLARE_METATYPE(Refusal)

void TestOdologBackup::refuses_data() {
    QTest::addColumn<Refusal>("refusal");
    QTest::addColumn<QString>("message");
    QTest::newRow("no data files") << Refusal::NoDataFiles << u"holds no data files"_s;
    QTest::newRow("no data directory") << Refusal::DataDirectoryMissing << u"does not exist"_s;
    QTest::newRow("into the data directory")
        << Refusal::DestinationIsData << u"is the data directory itself"_s;
    QTest::newRow("no destination directory") << Refusal::DestinationMissing << u"does not exist"_s;
}

void TestOdologBackup::refuses() {
    QFETCH(Refusal, refusal);
    QFETCH(QString, message);
    QTemporaryDir tmp;
    QString data = tmp.filePath(u"data"_s);
    QString dest = tmp.filePath(u"backup"_s);
    QVERIFY(QDir().mkpath(dest));
    if (refusal == Refusal::NoDataFiles) {
        QVERIFY(QDir().mkpath(data));
        write(data + u"/README"_s, "no data here");
    } else {
        makeDataDirectory(data);
    }
    const auto before = contents(data);
    switch (refusal) {
    case Refusal::NoDataFiles:
        break;
    case Refusal::DataDirectoryMissing:
        data = tmp.filePath(u"elsewhere"_s);
        break;
    case Refusal::DestinationIsData:
        dest = data + u"/."_s;
        break;
    case Refusal::DestinationMissing:
        dest = tmp.filePath(u"nowhere"_s);
        break;
    }
    const Run r = odologBackup({u"--data"_s, data, u"--"_s, dest});
    QVERIFY(r.finished);
    QCOMPARE(r.exitCode, 1);
    QVERIFY2(r.err.contains(message), qPrintable(r.err));
    QVERIFY(r.out.isEmpty());
    QVERIFY(QDir(tmp.filePath(u"backup"_s)).isEmpty());
    QCOMPARE(contents(tmp.filePath(u"data"_s)), before);
}

void TestOdologBackup::namesFailedFiles() {
    QTemporaryDir tmp;
    const QString data = tmp.filePath(u"data"_s);
    const QString dest = tmp.filePath(u"backup"_s);
    makeDataDirectory(data);
    {
        Database db(data);
        for (int i = 0; i < 2000; ++i)
            db.exec(u"INSERT INTO mpg_12 (Autoid, MilesTraveled) VALUES (1, %1)"_s.arg(i));
    }
    QVERIFY(QDir().mkpath(dest));
    // A limit on the size of the files written: the fuel entries' file, the
    // largest, does not fit; the process is not ended by the limit's signal.
    qint64 others = 0;
    for (const QString& name : BackupCopier::dataFiles(data)) {
        if (name != u"mpg_12.DB"_s)
            others = std::max(others, QFileInfo(data + u'/' + name).size());
    }
    const qint64 big = QFileInfo(data + u"/mpg_12.DB"_s).size();
    QVERIFY(others < big);
    const Run r = odologBackup({u"--data"_s, data, dest}, {},
                               QProcessEnvironment::systemEnvironment(), rlim_t(others + big) / 2);
    QVERIFY(r.finished);
    QVERIFY2(!r.crashed, qPrintable(r.err));
    QCOMPARE(r.exitCode, 1);
    QCOMPARE(r.err.split(u'\n', Qt::SkipEmptyParts),
             QStringList{u"FAILED mpg_12.DB: cannot write the copy: File too large"_s});
    QStringList expected = copiedLines(data);
    expected.removeAll(u"copied mpg_12.DB"_s);
    QCOMPARE(r.out, expected);
    QVERIFY(!QFile::exists(dest + u"/mpg_12.DB"_s));
    QCOMPARE(contents(dest).size(), expected.size());
}

void TestOdologBackup::defaultDataDirectory_data() {
    QTest::addColumn<bool>("alias");
    QTest::newRow("the directory the alias names") << true;
    QTest::newRow("no alias: the current directory") << false;
}

void TestOdologBackup::defaultDataDirectory() {
    QFETCH(bool, alias);
    QTemporaryDir tmp;
    const QString data = tmp.filePath(u"data"_s);
    const QString dest = tmp.filePath(u"backup"_s);
    const QString config = tmp.filePath(u"config"_s);
    makeDataDirectory(data);
    QVERIFY(QDir().mkpath(dest));
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(u"XDG_CONFIG_HOME"_s, config);
    if (alias) {
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(config));
        Database::defineAlias(Database::defaultAlias(), data);
        qunsetenv("XDG_CONFIG_HOME");
    }
    // Started from elsewhere when the alias names the directory, from the
    // data directory itself otherwise.
    const Run r = odologBackup({dest}, alias ? tmp.path() : data, env);
    QVERIFY(r.finished);
    QVERIFY2(r.exitCode == 0, qPrintable(r.err));
    QCOMPARE(r.out, copiedLines(data));
    QString why;
    QVERIFY2(sameData(data, dest, &why), qPrintable(why));
}

void TestOdologBackup::hostileNames_data() {
    QTest::addColumn<QString>("name");
    QTest::newRow("plain") << u"plain"_s;
    QTest::newRow("blanks") << u"my  car records "_s;
    QTest::newRow("quotes") << u"Bob's \"car\" `data`"_s;
    QTest::newRow("semicolons") << u"a;b; DROP TABLE auto_12;--"_s;
    QTest::newRow("leading dash") << u"-data --help"_s;
    QTest::newRow("non-ASCII letters") << u"Größe Ürün čtvrť 車"_s;
    QTest::newRow("URI and pattern characters") << u"100% ?mode=ro#x [*]_12.DB"_s;
    QTest::newRow("backslash and dollar") << u"C:\\Odolog $HOME"_s;
}

void TestOdologBackup::hostileNames() {
    QFETCH(QString, name);
    QTemporaryDir tmp;
    const QString data = name;
    const QString dest = name + u" backup"_s;
    makeDataDirectory(tmp.filePath(data));
    QVERIFY(QDir(tmp.path()).mkdir(dest));
    // Given as the user typed them, relative to the current directory.
    const Run r = odologBackup({u"--data"_s, data, u"--"_s, dest}, tmp.path());
    QVERIFY(r.finished);
    QVERIFY2(r.exitCode == 0, qPrintable(r.err));
    QCOMPARE(r.out, copiedLines(tmp.filePath(data)));
    QVERIFY2(r.err.isEmpty(), qPrintable(r.err));
    QString why;
    QVERIFY2(sameData(tmp.filePath(data), tmp.filePath(dest), &why), qPrintable(why));
    QCOMPARE(contents(tmp.filePath(dest)).keys(), BackupCopier::dataFiles(tmp.filePath(data)));
}

QTEST_GUILESS_MAIN(TestOdologBackup)
#include "tst_odologbackup.moc"
