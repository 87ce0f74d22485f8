#include "platform/OdologError.h"
#include "records/SampleData.h"
#include "storage/BackupCopier.h"
#include "storage/Database.h"
#include "storage/Schema.h"
#include "support/BackupFixture.h"
#include "support/TempDataDir.h"
#include "support/Unprivileged.h"

#include <atomic>
#include <csignal>
#include <fcntl.h>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>
#include <QtTest>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

using namespace BackupFixture;
using namespace Qt::StringLiterals;

namespace {

constexpr double kToday = 45000; // 2023-03-15

struct Run {
    QList<BackupCopier::FileResult> results;
    QList<int> reported; // the indexes fileDone was called with, in order
};

Run backup(const QString& data, const QStringList& files, const QString& destination) {
    BackupCopier copier(data, files);
    Run run;
    copier.fileDone = [&run](int index, const BackupCopier::FileResult&) { run.reported << index; };
    run.results = copier.copyTo(destination);
    return run;
}

QStringList failed(const Run& run) {
    QStringList names;
    for (const auto& r : run.results) {
        if (!r.ok)
            names << r.name;
    }
    return names;
}

QString describe(const Run& run) {
    QStringList lines;
    for (const auto& r : run.results)
        lines << r.name + (r.ok ? u" ok"_s : u" FAILED: "_s + r.error);
    return lines.join(u'\n');
}

qint64 count(Database& db, const QString& sql) {
    Statement st(db.handle(), sql);
    return st.step() ? st.value(0).toLongLong() : -1;
}

void addVehicle(Database& db, const QString& make) {
    Statement st(db.handle(), u"INSERT INTO auto_12 (AutoMake, AutoModel, AutoYear, "
                              "CurrentMilage) VALUES (?, 'Test', 2001, 1000)"_s);
    st.bind(1, make);
    st.step();
}

// Checks that every table copy in `destination` holds the rows of `source`.
bool sameRows(Database& source, const QString& destination, const QStringList& tables,
              QString* why) {
    Database copy(destination);
    for (const TableDef* t : Schema::all()) {
        if (!tables.contains(t->fileName))
            continue;
        if (rows(copy, *t) != rows(source, *t)) {
            *why = t->fileName + u" differs from the data store"_s;
            return false;
        }
    }
    return true;
}

} // namespace

class TestBackup : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void dataFilesListsOrdinaryMatchingFiles();
    void copiesAndVerifiesEveryFile();
    void refusesDestination_data();
    void refusesDestination();
    void snapshotShowsCommittedState();
    void changeOverSeveralFilesIsWholeOrAbsent();
    void otherNameOfTableIsReadThroughStorage();
    void overwritesExistingBackup();
    void removesStaleCompanionsInDestination();
    void faults_data();
    void faults();
    void restoredBackupOpens();
};

void TestBackup::dataFilesListsOrdinaryMatchingFiles() {
    QTemporaryDir tmp;
    QTemporaryDir outside;
    const QDir dir(tmp.path());
    Database::createTables(tmp.path());
    write(outside.filePath(u"target.txt"_s), "outside");
    for (const char* name : {"notes_12.txt", "zeta_12.", "Upper_12.X", "x_12", "x12.DB", "x_13.DB",
                             "README", ".hidden_12.DB", "auto_12.DB-journal", "task_12.DB-wal",
                             "task_12.DB-shm", "auto_12.DB-mj1A2B3C9D4"})
        write(dir.filePath(QString::fromLatin1(name)), "x");
    QVERIFY(dir.mkdir(u"folder_12.d"_s));
    QVERIFY(QFile::link(dir.filePath(u"folder_12.d"_s), dir.filePath(u"dirlink_12.d"_s)));
    QVERIFY(QFile::link(outside.filePath(u"target.txt"_s), dir.filePath(u"filelink_12.DB"_s)));
    QVERIFY(QFile::link(outside.filePath(u"gone.txt"_s), dir.filePath(u"dangling_12.DB"_s)));
    QCOMPARE(::mkfifo(QFile::encodeName(dir.filePath(u"pipe_12.fifo"_s)).constData(), 0600), 0);

    // Ascending by the names' characters, capitals first; a link to a file
    // stands for the file, and the storage's companion files are no data files.
    const QStringList expected{u"MasterTask_12.db"_s, u"Upper_12.X"_s, u"auto_12.DB"_s,
                               u"filelink_12.DB"_s,   u"mpg_12.DB"_s,  u"notes_12.txt"_s,
                               u"repair_12.DB"_s,     u"task_12.DB"_s, u"zeta_12."_s};
    QCOMPARE(BackupCopier::dataFiles(tmp.path()), expected);
    QCOMPARE(BackupCopier::dataFiles(tmp.filePath(u"nowhere"_s)), QStringList());
}

void TestBackup::copiesAndVerifiesEveryFile() {
    TempDataDir data;
    SampleData::fill(data.db(), kToday);
    QTemporaryDir outside;
    write(data.path() + u"/notes_12.txt"_s, "oil: 5W-30\n");
    write(outside.filePath(u"kept-elsewhere"_s), "a file kept elsewhere");
    QVERIFY(QFile::link(outside.filePath(u"kept-elsewhere"_s), data.path() + u"/linked_12.txt"_s));
    const QStringList files = BackupCopier::dataFiles(data.path());
    QCOMPARE(files.size(), 7);

    QTemporaryDir dest;
    const Run run = backup(data.path(), files, dest.path());
    QVERIFY2(failed(run).isEmpty(), qPrintable(describe(run)));
    QCOMPARE(run.reported, (QList<int>{0, 1, 2, 3, 4, 5, 6}));
    for (qsizetype i = 0; i < files.size(); ++i) {
        QCOMPARE(run.results.at(i).name, files.at(i));
        QVERIFY(run.results.at(i).error.isEmpty());
    }
    // Exactly the files: no temporary file, no journal.
    QCOMPARE(contents(dest.path()).keys(), files);
    QCOMPARE(bytes(dest.filePath(u"notes_12.txt"_s)), QByteArray("oil: 5W-30\n"));
    QVERIFY(!QFileInfo(dest.filePath(u"linked_12.txt"_s)).isSymLink());
    QCOMPARE(bytes(dest.filePath(u"linked_12.txt"_s)), QByteArray("a file kept elsewhere"));

    Database copy(dest.path());
    for (const TableDef* t : Schema::all()) {
        QVERIFY2(!rows(data.db(), *t).isEmpty(), qPrintable(t->name));
        QCOMPARE(rows(copy, *t), rows(data.db(), *t));
    }
}

namespace {
enum class Destination { Same, TrailingDot, ThroughLink, UpAndBack, RegularFile, Missing };
}
Q_DECLARE_METATYPE(Destination)

void TestBackup::refusesDestination_data() {
    QTest::addColumn<Destination>("destination");
    QTest::addColumn<QString>("expected");
    QTest::newRow("the data directory") << Destination::Same << u"is the data directory"_s;
    QTest::newRow("dir/.") << Destination::TrailingDot << u"is the data directory"_s;
    QTest::newRow("a link to it") << Destination::ThroughLink << u"is the data directory"_s;
    QTest::newRow("dir/../dir") << Destination::UpAndBack << u"is the data directory"_s;
    QTest::newRow("a file") << Destination::RegularFile << u"is not a directory"_s;
    QTest::newRow("missing") << Destination::Missing << u"does not exist"_s;
}

void TestBackup::refusesDestination() {
    QFETCH(Destination, destination);
    QFETCH(QString, expected);
    QTemporaryDir tmp;
    const QString data = tmp.filePath(u"data"_s);
    QVERIFY(QDir().mkpath(data));
    Database::createTables(data);
    {
        Database db(data);
        SampleData::fill(db, kToday);
    }
    write(tmp.filePath(u"plain-file"_s), "not a directory");
    QString path;
    switch (destination) {
    case Destination::Same:
        path = data;
        break;
    case Destination::TrailingDot:
        path = data + u"/."_s;
        break;
    case Destination::ThroughLink:
        path = tmp.filePath(u"link"_s);
        QVERIFY(QFile::link(data, path));
        break;
    case Destination::UpAndBack:
        path = data + u"/../data"_s;
        break;
    case Destination::RegularFile:
        path = tmp.filePath(u"plain-file"_s);
        break;
    case Destination::Missing:
        path = tmp.filePath(u"nowhere"_s);
        break;
    }
    const auto before = contents(data);
    BackupCopier copier(data, BackupCopier::dataFiles(data));
    int reported = 0;
    copier.fileDone = [&reported](int, const BackupCopier::FileResult&) { ++reported; };
    try {
        copier.copyTo(path);
        QFAIL("the backup was made");
    } catch (const OdologError& e) {
        QVERIFY2(e.message().contains(expected), qPrintable(e.message()));
        QVERIFY2(e.message().contains(path), qPrintable(e.message()));
    }
    QCOMPARE(reported, 0);
    QCOMPARE(contents(data), before);
    QCOMPARE(bytes(tmp.filePath(u"plain-file"_s)), QByteArray("not a directory"));
}

void TestBackup::snapshotShowsCommittedState() {
    TempDataDir data;
    SampleData::fill(data.db(), kToday);
    QMap<QString, QList<QVariantList>> committed;
    for (const TableDef* t : Schema::all())
        committed.insert(t->name, rows(data.db(), *t));

    // Another program is in the middle of a change of two files.
    Database other(data.path());
    other.exec(u"BEGIN"_s);
    addVehicle(other, u"Uncommitted"_s);
    other.exec(u"DELETE FROM task_12"_s);
    QVERIFY(QFile::exists(data.path() + u"/auto_12.DB-journal"_s));
    write(data.path() + u"/auto_12.DB-mj0A1B2C9D3"_s, "left over from a crash");

    // The journals are no data files; named all the same, they are not copied.
    const QStringList files = BackupCopier::dataFiles(data.path());
    QCOMPARE(files, tableFiles());
    QTemporaryDir dest;
    const Run run = backup(data.path(), files + QStringList{u"auto_12.DB-journal"_s}, dest.path());
    QCOMPARE(failed(run), QStringList{u"auto_12.DB-journal"_s});
    QVERIFY2(run.results.last().error.contains(u"companion"_s), qPrintable(describe(run)));
    QCOMPARE(contents(dest.path()).keys(), tableFiles());

    Database copy(dest.path());
    for (const TableDef* t : Schema::all())
        QCOMPARE(rows(copy, *t), committed.value(t->name));

    // The snapshot let go of the files: the other program can finish its change.
    other.exec(u"COMMIT"_s);
    QCOMPARE(count(data.db(), u"SELECT count(*) FROM task_12"_s), 0);
}

void TestBackup::changeOverSeveralFilesIsWholeOrAbsent() {
    TempDataDir data;
    SampleData::fill(data.db(), kToday);
    constexpr int kRows = 40;
    constexpr int kVehicle = 1000;
    std::atomic<bool> stop{false};
    std::atomic<int> commits{0};
    std::atomic<bool> writerFailed{false};
    QString writerError; // read once the writer has ended
    // Another program adds a vehicle with its tasks and fuel entries in one
    // transaction, then deletes them all in the next, over and over.
    std::thread writer([&] {
        try {
            Database db(data.path());
            for (int round = 0; !stop; ++round) {
                Transaction t(db);
                if (round % 2 == 0) {
                    db.exec(
                        u"INSERT INTO auto_12 (AutoID, AutoMake, AutoModel) VALUES (%1, 'W', 'W')"_s
                            .arg(kVehicle));
                    for (int i = 0; i < kRows; ++i) {
                        db.exec(
                            u"INSERT INTO task_12 (TaskName, AutoID) VALUES ('t%1', %2)"_s.arg(i)
                                .arg(kVehicle));
                        db.exec(u"INSERT INTO mpg_12 (Autoid, MilesTraveled) VALUES (%1, %2)"_s
                                    .arg(kVehicle)
                                    .arg(i));
                    }
                } else {
                    db.exec(u"DELETE FROM mpg_12 WHERE Autoid = %1"_s.arg(kVehicle));
                    db.exec(u"DELETE FROM task_12 WHERE AutoID = %1"_s.arg(kVehicle));
                    db.exec(u"DELETE FROM auto_12 WHERE AutoID = %1"_s.arg(kVehicle));
                }
                t.commit();
                ++commits;
                // A person saves far less often. A writer that commits without
                // a pause holds its files locked for most of the time (each
                // commit waits for the disk) and starves every reader.
                QThread::msleep(20);
            }
        } catch (const OdologError& e) {
            writerError = e.message();
            writerFailed = true;
        }
    });
    while (commits < 2 && !writerFailed)
        QThread::msleep(1);

    QTemporaryDir dest;
    const int commitsBefore = commits;
    int seenWith = 0;
    int seenWithout = 0;
    for (int attempt = 0; attempt < 30; ++attempt) {
        const Run run = backup(data.path(), tableFiles(), dest.path());
        QVERIFY2(failed(run).isEmpty(), qPrintable(describe(run)));
        Database copy(dest.path());
        const qint64 vehicles =
            count(copy, u"SELECT count(*) FROM auto_12 WHERE AutoID = %1"_s.arg(kVehicle));
        const qint64 tasks =
            count(copy, u"SELECT count(*) FROM task_12 WHERE AutoID = %1"_s.arg(kVehicle));
        const qint64 fuel =
            count(copy, u"SELECT count(*) FROM mpg_12 WHERE Autoid = %1"_s.arg(kVehicle));
        QVERIFY2(tasks == vehicles * kRows && fuel == vehicles * kRows,
                 qPrintable(u"vehicle %1, tasks %2, fuel entries %3"_s.arg(vehicles).arg(tasks).arg(
                     fuel)));
        ++(vehicles ? seenWith : seenWithout);
    }
    stop = true;
    writer.join();
    QVERIFY2(writerError.isEmpty(), qPrintable(writerError));
    QVERIFY2(commits > commitsBefore, "the other program wrote nothing while the backups ran");
    qInfo("copies with the vehicle: %d, without: %d, commits meanwhile: %d", seenWith, seenWithout,
          commits - commitsBefore);
}

namespace {
// Whether another process sees the storage's "reserved" lock (a write
// transaction) on `file`.
bool reservedByAnother(const QString& file) {
    const QByteArray path = QFile::encodeName(file);
    const pid_t child = fork();
    if (child == 0) {
        const int fd = ::open(path.constData(), O_RDWR);
        struct flock lock {};
        lock.l_type = F_WRLCK;
        lock.l_whence = SEEK_SET;
        lock.l_start = 0x40000001; // the storage's reserved byte
        lock.l_len = 1;
        _exit(fd >= 0 && fcntl(fd, F_GETLK, &lock) == 0 && lock.l_type != F_UNLCK ? 0 : 1);
    }
    int status = 0;
    waitpid(child, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}
} // namespace

void TestBackup::otherNameOfTableIsReadThroughStorage() {
    TempDataDir data;
    SampleData::fill(data.db(), kToday);
    const QList<QVariantList> committed = rows(data.db(), Schema::autoTable());
    QVERIFY(QFile::link(u"auto_12.DB"_s, data.path() + u"/vehicles_12.DB"_s));
    Database other(data.path());
    other.exec(u"BEGIN"_s);
    addVehicle(other, u"Uncommitted"_s);
    QVERIFY(reservedByAnother(data.path() + u"/auto_12.DB"_s));

    const QStringList files = BackupCopier::dataFiles(data.path());
    QVERIFY(files.contains(u"vehicles_12.DB"_s));
    QTemporaryDir dest;
    const Run run = backup(data.path(), files, dest.path());
    QVERIFY2(failed(run).isEmpty(), qPrintable(describe(run)));
    // Copied as the table it is: the committed rows, and the open file's
    // locks untouched (closing a descriptor of it in this process would have
    // dropped them).
    QVERIFY(reservedByAnother(data.path() + u"/auto_12.DB"_s));
    sqlite3* copy = nullptr;
    QCOMPARE(sqlite3_open_v2(QFile::encodeName(dest.filePath(u"vehicles_12.DB"_s)).constData(),
                             &copy, SQLITE_OPEN_READONLY, nullptr),
             SQLITE_OK);
    QCOMPARE(rows(copy, u"auto_12"_s), committed);
    sqlite3_close(copy);
    other.exec(u"ROLLBACK"_s);
}

void TestBackup::overwritesExistingBackup() {
    TempDataDir data;
    SampleData::fill(data.db(), kToday);
    write(data.path() + u"/notes_12.txt"_s, "new notes");
    QTemporaryDir dest;
    QTemporaryDir outside;
    // An older backup: other rows, other notes; the notes behind a link to a
    // file elsewhere, which the backup replaces by a file and leaves alone.
    QVERIFY(failed(backup(data.path(), tableFiles(), dest.path())).isEmpty());
    write(outside.filePath(u"precious"_s), "precious");
    QVERIFY(QFile::link(outside.filePath(u"precious"_s), dest.filePath(u"notes_12.txt"_s)));
    write(dest.filePath(u"unrelated_12.txt"_s), "not in the data directory");
    addVehicle(data.db(), u"Newer"_s);
    data.sql(u"DELETE FROM repair_12"_s);

    const Run run = backup(data.path(), BackupCopier::dataFiles(data.path()), dest.path());
    QVERIFY2(failed(run).isEmpty(), qPrintable(describe(run)));
    QString why;
    QVERIFY2(sameRows(data.db(), dest.path(), tableFiles(), &why), qPrintable(why));
    QVERIFY(!QFileInfo(dest.filePath(u"notes_12.txt"_s)).isSymLink());
    QCOMPARE(bytes(dest.filePath(u"notes_12.txt"_s)), QByteArray("new notes"));
    QCOMPARE(bytes(outside.filePath(u"precious"_s)), QByteArray("precious"));
    QCOMPARE(bytes(dest.filePath(u"unrelated_12.txt"_s)), QByteArray("not in the data directory"));
}

void TestBackup::removesStaleCompanionsInDestination() {
    TempDataDir data;
    SampleData::fill(data.db(), kToday);
    QTemporaryDir dest;
    QVERIFY(failed(backup(data.path(), tableFiles(), dest.path())).isEmpty());
    const qint64 oldVehicles = count(data.db(), u"SELECT count(*) FROM auto_12"_s);

    // A journal of the old copy, left in the destination as if that copy had
    // been opened and changed when the process stopped.
    const QString journal = dest.filePath(u"auto_12.DB-journal"_s);
    QByteArray stale;
    {
        sqlite3* db = nullptr;
        QCOMPARE(sqlite3_open(QFile::encodeName(dest.filePath(u"auto_12.DB"_s)).constData(), &db),
                 SQLITE_OK);
        QCOMPARE(sqlite3_exec(db, "PRAGMA synchronous = OFF; BEGIN; DELETE FROM auto_12;", nullptr,
                              nullptr, nullptr),
                 SQLITE_OK);
        stale = bytes(journal);
        sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
        sqlite3_close(db);
    }
    QVERIFY(!stale.isEmpty());
    write(journal, stale);
    write(dest.filePath(u"task_12.DB-wal"_s), "stale");
    write(dest.filePath(u"task_12.DB-shm"_s), "stale");
    addVehicle(data.db(), u"Newer"_s);
    addVehicle(data.db(), u"Newest"_s);

    const Run run = backup(data.path(), tableFiles(), dest.path());
    QVERIFY2(failed(run).isEmpty(), qPrintable(describe(run)));
    QCOMPARE(contents(dest.path()).keys(), tableFiles());
    QString why;
    QVERIFY2(sameRows(data.db(), dest.path(), tableFiles(), &why), qPrintable(why));

    // Left beside the new copy, that journal would have been rolled into it.
    QTemporaryDir control;
    write(control.filePath(u"auto_12.DB"_s), bytes(dest.filePath(u"auto_12.DB"_s)));
    write(control.filePath(u"auto_12.DB-journal"_s), stale);
    sqlite3* db = nullptr;
    sqlite3_open(QFile::encodeName(control.filePath(u"auto_12.DB"_s)).constData(), &db);
    {
        Statement st(db, u"SELECT count(*) FROM auto_12"_s);
        QVERIFY(st.step());
        QCOMPARE(st.value(0).toLongLong(), oldVehicles);
    }
    sqlite3_close(db);
}

namespace {
enum class Fault {
    UnwritableDestination,
    ReadOnlyFile,
    FileSizeLimit,
    LockedTable,
    TruncatedTable,
    DamagedPage,
    UnfinishedChange
};

// The file size limit of this process, lowered for one scope.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        getrlimit(RLIMIT_FSIZE, &m_previous);
        rlimit lowered = m_previous;
        lowered.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &lowered);
    }
    ~FileSizeLimit() { setrlimit(RLIMIT_FSIZE, &m_previous); }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit m_previous{};
};
} // namespace
Q_DECLARE_METATYPE(Fault)

void TestBackup::faults_data() {
    QTest::addColumn<Fault>("fault");
    QTest::addColumn<QStringList>("failing");
    QTest::addColumn<QString>("reason");
    QStringList everyFile = tableFiles() << u"notes_12.txt"_s;
    everyFile.sort();
    QTest::newRow("destination not writable")
        << Fault::UnwritableDestination << everyFile
        << u"cannot write into the destination: Permission denied"_s;
    QTest::newRow("read-only file in the destination")
        << Fault::ReadOnlyFile << QStringList{u"task_12.DB"_s} << u"read-only"_s;
    QTest::newRow("disk full (file size limit)")
        << Fault::FileSizeLimit << QStringList{u"mpg_12.DB"_s}
        << u"cannot write the copy: File too large"_s;
    QTest::newRow("table file locked by another program")
        << Fault::LockedTable << QStringList{u"repair_12.DB"_s}
        << u"cannot read it: database is locked"_s;
    QTest::newRow("table file truncated")
        << Fault::TruncatedTable << QStringList{u"task_12.DB"_s} << u"malformed"_s;
    // A damage that reading the rows does not meet: the copy's check finds it.
    QTest::newRow("table file with a damaged page")
        << Fault::DamagedPage << QStringList{u"task_12.DB"_s}
        << u"the copy fails its integrity check: "_s;
    // Left by a program that stopped in the middle of a change: only a writer
    // may roll it back, and the snapshot only reads.
    QTest::newRow("table file with an unfinished change")
        << Fault::UnfinishedChange << QStringList{u"repair_12.DB"_s} << u"hot journal"_s;
}

void TestBackup::faults() {
    QFETCH(Fault, fault);
    QFETCH(QStringList, failing);
    QFETCH(QString, reason);
    if (fault == Fault::UnwritableDestination && Unprivileged::needed()) {
        Unprivileged::rerun();
        return;
    }
    TempDataDir data;
    SampleData::fill(data.db(), kToday);
    // Enough fuel entries and tasks to make their files several pages long.
    for (int i = 0; i < 1500; ++i)
        data.sql(
            u"INSERT INTO mpg_12 (Autoid, MilesTraveled, GallonsUsed) VALUES (1, %1, 9.5)"_s.arg(
                300 + i));
    for (int i = 0; i < 300; ++i)
        data.sql(u"INSERT INTO task_12 (TaskName, AutoID, TaskDetails) VALUES ('Check %1', 2, "
                 "'a task with some words about it')"_s.arg(i));
    write(data.path() + u"/notes_12.txt"_s, "notes");
    const QStringList files = BackupCopier::dataFiles(data.path());

    // A good backup to begin with, then a change that the next one would copy.
    QTemporaryDir dest;
    QVERIFY(failed(backup(data.path(), files, dest.path())).isEmpty());
    const auto before = contents(dest.path());
    addVehicle(data.db(), u"After the first backup"_s);
    data.sql(u"DELETE FROM repair_12 WHERE rowid = 1"_s);
    write(data.path() + u"/notes_12.txt"_s, "newer notes");

    Run run;
    const QString destFile = dest.filePath(failing.first());
    const QString sourceFile = data.path() + u'/' + failing.first();
    switch (fault) {
    case Fault::UnwritableDestination:
        QVERIFY(QFile::setPermissions(dest.path(), QFile::ReadOwner | QFile::ExeOwner));
        run = backup(data.path(), files, dest.path());
        QFile::setPermissions(dest.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        break;
    case Fault::ReadOnlyFile:
        QVERIFY(QFile::setPermissions(destFile, QFile::ReadOwner | QFile::ReadGroup));
        run = backup(data.path(), files, dest.path());
        break;
    case Fault::FileSizeLimit: {
        qint64 others = 0;
        for (const QString& name : files) {
            if (name != failing.first())
                others = std::max(others, QFileInfo(data.path() + u'/' + name).size());
        }
        const qint64 big = QFileInfo(sourceFile).size();
        QVERIFY2(others < big, "the fuel entries' file is not the largest");
        {
            const FileSizeLimit limit(rlim_t((others + big) / 2));
            run = backup(data.path(), files, dest.path());
        }
        // The signal that the limit raised is gone, and nothing else changed.
        struct sigaction action {};
        sigaction(SIGXFSZ, nullptr, &action);
        QVERIFY(action.sa_handler == SIG_DFL);
        sigset_t set;
        pthread_sigmask(SIG_BLOCK, nullptr, &set);
        QVERIFY(!sigismember(&set, SIGXFSZ));
        sigpending(&set);
        QVERIFY(!sigismember(&set, SIGXFSZ));
        break;
    }
    case Fault::LockedTable: {
        sqlite3* locker = nullptr;
        QCOMPARE(sqlite3_open(QFile::encodeName(sourceFile).constData(), &locker), SQLITE_OK);
        QCOMPARE(sqlite3_exec(locker, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
        run = backup(data.path(), files, dest.path());
        sqlite3_exec(locker, "ROLLBACK", nullptr, nullptr, nullptr);
        sqlite3_close(locker);
        break;
    }
    case Fault::TruncatedTable: {
        const qint64 size = QFileInfo(sourceFile).size();
        QVERIFY2(size >= 4 * 4096, "the tasks' file is too small to damage");
        QVERIFY(QFile::resize(sourceFile, size / 2));
        run = backup(data.path(), files, dest.path());
        break;
    }
    case Fault::DamagedPage: {
        // The end of the table's root page, where it keeps the numbers of
        // the pages below it; counting the rows goes by the index instead.
        QFile file(sourceFile);
        QVERIFY(file.open(QIODevice::ReadWrite));
        QVERIFY(file.seek(2 * 4096 - 600));
        file.write(QByteArray(600, '\xff'));
        file.close();
        run = backup(data.path(), files, dest.path());
        break;
    }
    case Fault::UnfinishedChange: {
        // A journal written without waiting for the disk is valid from its
        // first record on; kept after the change is given up, it is "hot".
        sqlite3* writer = nullptr;
        QCOMPARE(sqlite3_open(QFile::encodeName(sourceFile).constData(), &writer), SQLITE_OK);
        QCOMPARE(sqlite3_exec(writer, "PRAGMA synchronous = OFF; BEGIN; DELETE FROM repair_12;",
                              nullptr, nullptr, nullptr),
                 SQLITE_OK);
        const QByteArray journal = bytes(sourceFile + u"-journal"_s);
        sqlite3_exec(writer, "ROLLBACK", nullptr, nullptr, nullptr);
        sqlite3_close(writer);
        QVERIFY(!journal.isEmpty());
        write(sourceFile + u"-journal"_s, journal);
        run = backup(data.path(), files, dest.path());
        break;
    }
    }

    // Each failure is named with its reason, the others are copied.
    QCOMPARE(run.results.size(), files.size());
    QCOMPARE(run.reported.size(), files.size());
    QVERIFY2(failed(run) == failing, qPrintable(describe(run)));
    for (const auto& r : std::as_const(run.results)) {
        if (!r.ok)
            QVERIFY2(r.error.contains(reason), qPrintable(describe(run)));
    }
    // No existing backup file is damaged: the failed ones are as they were,
    // and no temporary file is left.
    const auto after = contents(dest.path());
    QCOMPARE(after.keys(), before.keys());
    for (const QString& name : failing)
        QVERIFY2(after.value(name) == before.value(name), qPrintable(name));
    QStringList copied = files;
    for (const QString& name : failing)
        copied.removeAll(name);
    if (copied.contains(u"notes_12.txt"_s))
        QCOMPARE(after.value(u"notes_12.txt"_s), QByteArray("newer notes"));
    QString why;
    QVERIFY2(sameRows(data.db(), dest.path(), copied, &why), qPrintable(why));
}

void TestBackup::restoredBackupOpens() {
    TempDataDir data;
    SampleData::fill(data.db(), kToday);
    QTemporaryDir dest;
    QVERIFY(
        failed(backup(data.path(), BackupCopier::dataFiles(data.path()), dest.path())).isEmpty());

    // Restoring: copy every backed-up file into the directory the alias names.
    QTemporaryDir config;
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(config.path()));
    QTemporaryDir fresh;
    for (const QString& name : QDir(dest.path()).entryList(QDir::Files))
        QVERIFY(QFile::copy(dest.filePath(name), fresh.filePath(name)));
    Database::defineAlias(Database::defaultAlias(), fresh.path());
    {
        const std::unique_ptr<Database> restored = Database::openAlias();
        QCOMPARE(restored->directory(), QDir(fresh.path()).absolutePath());
        for (const TableDef* t : Schema::all())
            QCOMPARE(rows(*restored, *t), rows(data.db(), *t));
        // and it takes new entries as the original did
        addVehicle(*restored, u"After the restore"_s);
        QCOMPARE(count(*restored, u"SELECT count(*) FROM auto_12"_s),
                 count(data.db(), u"SELECT count(*) FROM auto_12"_s) + 1);
    }
    qunsetenv("XDG_CONFIG_HOME");
}

QTEST_GUILESS_MAIN(TestBackup)
#include "tst_backup.moc"
