#include "storage/BackupCopier.h"

#include "platform/OdologError.h"
#include "storage/Schema.h"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <map>
#include <memory>
#include <optional>
#include <pthread.h>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QUrl>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace {

// How long the snapshot waits for a writer that holds a table file locked, as
// long as the data store itself waits for its readers.
constexpr int kBusyMilliseconds = 2000;

QString systemMessage(int error) {
    return QString::fromLocal8Bit(std::strerror(error));
}

QByteArray nativePath(const QString& path) {
    return QFile::encodeName(path);
}

// "*_12.*": any name holding "_12." (the stars match anything, nothing included).
bool matchesMask(const QString& name) {
    return name.contains(QLatin1StringView("_12."));
}

// The files the storage keeps beside a table file while it writes: the
// rollback journal, the write-ahead log and its index, and the super-journal
// of a transaction over several files.
bool isCompanion(const QString& name) {
    static const QRegularExpression companion(
        QStringLiteral("(-journal|-wal|-shm|-mj[0-9A-Fa-f]{6,})$"));
    return companion.match(name).hasMatch();
}

// The storage opens its files through URIs; the file names are encoded in
// them, never spliced into SQL.
QString readOnlyUri(const QString& path) {
    return QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath()).toString(QUrl::FullyEncoded) +
           QStringLiteral("?mode=ro");
}

QString sqliteMessage(sqlite3* db) {
    if (sqlite3_extended_errcode(db) == SQLITE_READONLY_ROLLBACK)
        return QStringLiteral("it holds a change left unfinished by a program that stopped "
                              "(a hot journal); open Odolog on it once to recover it, then back "
                              "up again");
    return QString::fromUtf8(sqlite3_errmsg(db));
}

struct FileId {
    dev_t device = 0;
    ino_t inode = 0;
    bool operator<(const FileId& o) const {
        return device != o.device ? device < o.device : inode < o.inode;
    }
};

std::optional<FileId> fileId(const QString& path) {
    struct stat st {};
    if (::stat(nativePath(path).constData(), &st) != 0)
        return std::nullopt;
    return FileId{st.st_dev, st.st_ino};
}

// A descriptor that closes itself.
class Fd {
public:
    explicit Fd(int fd = -1)
        : m_fd(fd) {}
    ~Fd() { reset(); }
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    int get() const { return m_fd; }
    bool valid() const { return m_fd >= 0; }
    // Closes now; returns the error of close(), 0 when none.
    int close() {
        if (m_fd < 0)
            return 0;
        const int rc = ::close(m_fd);
        m_fd = -1;
        return rc == 0 ? 0 : errno;
    }
    void reset() {
        if (m_fd >= 0)
            ::close(m_fd);
        m_fd = -1;
    }

private:
    int m_fd;
};

// A file size limit ends a process with SIGXFSZ unless the signal is ignored;
// a backup onto a full or limited disk must report the failed write instead.
// The signal is blocked in the copying thread only, for the length of the
// copy, and what it raised there is taken back before the thread's mask is
// restored: the process-wide disposition stays as it was, so other threads
// and programs started later behave as before.
class FileSizeSignalBlocked {
public:
    FileSizeSignalBlocked() {
        sigemptyset(&m_set);
        sigaddset(&m_set, SIGXFSZ);
        pthread_sigmask(SIG_BLOCK, &m_set, &m_previous);
    }
    ~FileSizeSignalBlocked() {
        if (sigismember(&m_previous, SIGXFSZ))
            return; // the caller blocked it already; what is pending stays theirs
        const timespec now{};
        while (sigtimedwait(&m_set, nullptr, &now) == SIGXFSZ) {
        }
        pthread_sigmask(SIG_SETMASK, &m_previous, nullptr);
    }
    FileSizeSignalBlocked(const FileSizeSignalBlocked&) = delete;
    FileSizeSignalBlocked& operator=(const FileSizeSignalBlocked&) = delete;

private:
    sigset_t m_set;
    sigset_t m_previous;
};

class Connection {
public:
    Connection() = default;
    ~Connection() { sqlite3_close(m_db); }
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;
    // False with `error` set when the file cannot be opened.
    bool open(const QString& uri, int flags, QString* error) {
        if (sqlite3_open_v2(uri.toUtf8().constData(), &m_db, flags | SQLITE_OPEN_URI, nullptr) ==
            SQLITE_OK) {
            sqlite3_extended_result_codes(m_db, 1);
            return true;
        }
        *error = m_db ? sqliteMessage(m_db) : QStringLiteral("out of memory");
        sqlite3_close(m_db);
        m_db = nullptr;
        return false;
    }
    sqlite3* get() const { return m_db; }

private:
    sqlite3* m_db = nullptr;
};

// Runs one statement; on failure returns false and sets `error`. `bindText`,
// when given, is bound to the statement's only parameter.
bool run(sqlite3* db, const QString& sql, QString* error, QStringList* rows = nullptr,
         const QString* bindText = nullptr) {
    sqlite3_stmt* st = nullptr;
    const QByteArray utf8 = sql.toUtf8();
    if (sqlite3_prepare_v2(db, utf8.constData(), int(utf8.size()), &st, nullptr) != SQLITE_OK) {
        *error = sqliteMessage(db);
        return false;
    }
    if (bindText) {
        const QByteArray text = bindText->toUtf8();
        sqlite3_bind_text(st, 1, text.constData(), int(text.size()), SQLITE_TRANSIENT);
    }
    int rc;
    while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
        if (rows) {
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
            *rows << QString::fromUtf8(text, sqlite3_column_bytes(st, 0));
        }
    }
    if (rc != SQLITE_DONE)
        *error = sqliteMessage(db);
    sqlite3_finalize(st);
    return rc == SQLITE_DONE;
}

std::optional<qint64> rowCount(sqlite3* db, const QString& schema, const TableDef& table,
                               QString* error) {
    QStringList rows;
    if (!run(db, QStringLiteral("SELECT count(*) FROM \"%1\".\"%2\"").arg(schema, table.name),
             error, &rows) ||
        rows.size() != 1)
        return std::nullopt;
    return rows.first().toLongLong();
}

// One table file as it was inside the snapshot's read transaction.
struct TableSnapshot {
    bool taken = false;
    QString error;
    QByteArray image; // the database file's bytes
    qint64 rows = 0;
};

// Reads the table files into memory through the storage's online backup, all
// in one read transaction of one connection, and counts their rows in that
// same transaction. The files are read in the order in which the data store
// attaches them, which is the order in which it locks them for a commit: a
// transaction over several files is then seen wholly or not at all.
//
// The connection's main database is an empty one in memory and every table
// file is attached read-only, so that a main file that cannot be opened does
// not keep the others from being copied.
std::map<const TableDef*, TableSnapshot> takeSnapshot(const QString& dataDirectory,
                                                      const QList<const TableDef*>& tables) {
    std::map<const TableDef*, TableSnapshot> snapshot;
    for (const TableDef* table : tables)
        snapshot[table];

    Connection db;
    QString error;
    if (!db.open(QStringLiteral(":memory:"), SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, &error)) {
        for (auto& entry : snapshot)
            entry.second.error = QStringLiteral("cannot read it: ") + error;
        return snapshot;
    }
    sqlite3_busy_timeout(db.get(), kBusyMilliseconds);

    QList<const TableDef*> attached;
    for (const TableDef* table : Schema::all()) {
        if (!tables.contains(table))
            continue;
        TableSnapshot& s = snapshot[table];
        const QString path = QDir(dataDirectory).filePath(table->fileName);
        struct stat st {};
        if (::stat(nativePath(path).constData(), &st) != 0) {
            s.error = QStringLiteral("cannot read it: ") + systemMessage(errno);
            continue;
        }
        if (!S_ISREG(st.st_mode)) {
            s.error = QStringLiteral("it is not an ordinary file");
            continue;
        }
        const QString uri = readOnlyUri(path);
        if (!run(db.get(), QStringLiteral("ATTACH DATABASE ? AS \"%1\"").arg(table->name), &error,
                 nullptr, &uri)) {
            s.error = QStringLiteral("cannot read it: ") + error;
            continue;
        }
        attached << table;
    }

    // An error that ends the transaction (the storage may roll back on some)
    // would let the files after it be read at a later moment: the snapshot is
    // then taken again without the file that failed.
    bool again = true;
    while (again) {
        again = false;
        if (!run(db.get(), QStringLiteral("BEGIN"), &error)) {
            for (const TableDef* table : std::as_const(attached))
                snapshot[table].error = QStringLiteral("cannot read it: ") + error;
            return snapshot;
        }
        for (const TableDef* table : std::as_const(attached)) {
            TableSnapshot& s = snapshot[table];
            if (!s.error.isEmpty())
                continue;
            s.taken = false;
            const std::optional<qint64> rows = rowCount(db.get(), table->name, *table, &error);
            if (rows) {
                Connection memory;
                if (!memory.open(QStringLiteral(":memory:"),
                                 SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, &error)) {
                    s.error = QStringLiteral("cannot read it: ") + error;
                    continue;
                }
                sqlite3_backup* backup = sqlite3_backup_init(memory.get(), "main", db.get(),
                                                             table->name.toUtf8().constData());
                if (!backup) {
                    s.error = QStringLiteral("cannot read it: ") + sqliteMessage(memory.get());
                } else {
                    const int step = sqlite3_backup_step(backup, -1);
                    sqlite3_backup_finish(backup);
                    if (step != SQLITE_DONE) {
                        s.error = QStringLiteral("cannot read it: ") +
                                  QString::fromUtf8(sqlite3_errstr(step));
                    } else {
                        sqlite3_int64 size = 0;
                        unsigned char* bytes = sqlite3_serialize(memory.get(), "main", &size, 0);
                        if (!bytes) {
                            s.error = QStringLiteral("cannot read it: out of memory");
                        } else {
                            s.image = QByteArray(reinterpret_cast<const char*>(bytes), size);
                            sqlite3_free(bytes);
                            s.rows = *rows;
                            s.taken = true;
                        }
                    }
                }
            } else {
                s.error = QStringLiteral("cannot read it: ") + error;
            }
            if (!s.taken && sqlite3_get_autocommit(db.get())) {
                again = true;
                break;
            }
        }
    }
    // The transaction only read; ending it releases the files to writers.
    run(db.get(), QStringLiteral("COMMIT"), &error);
    for (auto& entry : snapshot) {
        if (!entry.second.taken)
            entry.second.image.clear();
    }
    return snapshot;
}

// A file in the destination under a temporary, hidden name that does not
// match "*_12.*" (so that neither the dialog's list nor a restore takes it for
// a data file); removed again unless it was renamed into place.
class TempFile {
public:
    explicit TempFile(int directory)
        : m_directory(directory) {}
    ~TempFile() {
        m_fd.reset();
        if (!m_name.isEmpty())
            ::unlinkat(m_directory, nativePath(m_name).constData(), 0);
    }
    TempFile(const TempFile&) = delete;
    TempFile& operator=(const TempFile&) = delete;

    // Returns 0 or the error.
    int create() {
        for (int attempt = 0; attempt < 100; ++attempt) {
            const QString name =
                QStringLiteral(".odolog-backup-%1.tmp")
                    .arg(QRandomGenerator::global()->generate64(), 16, 16, QLatin1Char('0'));
            const int fd = ::openat(m_directory, nativePath(name).constData(),
                                    O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
            if (fd >= 0) {
                m_name = name;
                m_fd = std::make_unique<Fd>(fd);
                return 0;
            }
            if (errno != EEXIST)
                return errno;
        }
        return EEXIST;
    }
    // Returns 0 or the error.
    int write(const char* data, qint64 size) {
        while (size > 0) {
            const ssize_t n = ::write(m_fd->get(), data, size_t(size));
            if (n < 0) {
                if (errno == EINTR)
                    continue;
                return errno;
            }
            data += n;
            size -= n;
        }
        return 0;
    }
    // Flushes the file to disk and closes it; returns 0 or the error.
    int flushAndClose() {
        while (::fsync(m_fd->get()) != 0) {
            if (errno != EINTR)
                return errno;
        }
        return m_fd->close();
    }
    // Moves the file over `name`; returns 0 or the error.
    int renameTo(const QString& name) {
        if (::renameat(m_directory, nativePath(m_name).constData(), m_directory,
                       nativePath(name).constData()) != 0)
            return errno;
        m_name.clear();
        return 0;
    }
    const QString& name() const { return m_name; }

private:
    int m_directory;
    QString m_name;
    std::unique_ptr<Fd> m_fd;
};

QString verifyCopy(const QString& path, const TableDef& table, qint64 rows) {
    Connection db;
    QString error;
    if (!db.open(readOnlyUri(path), SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX, &error))
        return QStringLiteral("the copy does not open: ") + error;
    QStringList problems;
    if (!run(db.get(), QStringLiteral("PRAGMA integrity_check"), &error, &problems))
        return QStringLiteral("the copy fails its integrity check: ") + error;
    if (problems != QStringList{QStringLiteral("ok")}) {
        // The check lists every problem it finds; the first says enough.
        QStringList lines;
        for (const QString& problem : std::as_const(problems)) {
            for (const QString& line : problem.split(u'\n', Qt::SkipEmptyParts)) {
                if (!line.startsWith(QLatin1StringView("*** ")))
                    lines << line;
            }
        }
        QString text = lines.value(0, QStringLiteral("it gives no result"));
        if (lines.size() > 1)
            text += QStringLiteral(" (and %1 more problems)").arg(lines.size() - 1);
        return QStringLiteral("the copy fails its integrity check: ") + text;
    }
    const std::optional<qint64> copied = rowCount(db.get(), QStringLiteral("main"), table, &error);
    if (!copied)
        return QStringLiteral("the copy cannot be read: ") + error;
    if (*copied != rows)
        return QStringLiteral("the copy holds %1 rows where the table holds %2")
            .arg(*copied)
            .arg(rows);
    return {};
}

// The existing file of that name in the destination, when it is an ordinary
// file that may not be written, is left as it is: a read-only file says that
// it is not to be replaced, and replacing it by a rename would ignore that.
QString readOnlyTarget(int directory, const QString& name) {
    const QByteArray native = nativePath(name);
    struct stat st {};
    if (::fstatat(directory, native.constData(), &st, AT_SYMLINK_NOFOLLOW) != 0 ||
        !S_ISREG(st.st_mode))
        return {};
    int error = 0;
    if (::faccessat(directory, native.constData(), W_OK, AT_EACCESS) != 0)
        error = errno;
    else if ((st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0)
        error = EACCES; // no one may write it, even where the check lets us
    if (error == 0)
        return {};
    return QStringLiteral("the file of that name in the destination is read-only and is not "
                          "replaced: %1")
        .arg(systemMessage(error));
}

// A companion file left in the destination would be taken for the new copy's
// own: a stale journal is rolled back into it the first time it is opened.
QString removeStaleCompanions(int directory, const QString& name) {
    for (const char* suffix : {"-journal", "-wal", "-shm"}) {
        const QString companion = name + QLatin1StringView(suffix);
        if (::unlinkat(directory, nativePath(companion).constData(), 0) != 0 && errno != ENOENT)
            return QStringLiteral("cannot remove the stale '%1' in the destination: %2")
                .arg(companion, systemMessage(errno));
    }
    return {};
}

int flushDirectory(int directory) {
    while (::fsync(directory) != 0) {
        if (errno == EINTR)
            continue;
        // Some file systems cannot flush a directory; the rename stands.
        return errno == EINVAL || errno == ENOTSUP ? 0 : errno;
    }
    return 0;
}

QString copyBytes(const QString& source, TempFile& temp) {
    Fd in(::open(nativePath(source).constData(), O_RDONLY | O_CLOEXEC));
    if (!in.valid())
        return QStringLiteral("cannot read it: ") + systemMessage(errno);
    struct stat st {};
    if (::fstat(in.get(), &st) != 0)
        return QStringLiteral("cannot read it: ") + systemMessage(errno);
    if (!S_ISREG(st.st_mode))
        return QStringLiteral("it is not an ordinary file");
    QByteArray buffer(1 << 20, Qt::Uninitialized);
    for (;;) {
        const ssize_t n = ::read(in.get(), buffer.data(), size_t(buffer.size()));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return QStringLiteral("cannot read it: ") + systemMessage(errno);
        }
        if (n == 0)
            break;
        if (const int error = temp.write(buffer.constData(), n))
            return QStringLiteral("cannot write the copy: ") + systemMessage(error);
    }
    return {};
}

} // namespace

QStringList BackupCopier::dataFiles(const QString& dataDirectory) {
    const QDir dir(dataDirectory);
    QStringList files;
    const QStringList entries =
        dir.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QString& name : entries) {
        if (name.startsWith(u'.') || !matchesMask(name) || isCompanion(name))
            continue;
        // An ordinary file, or a link to one (the file it names is copied);
        // directories, links to them, dangling links, pipes and devices are not.
        struct stat st {};
        if (::stat(nativePath(dir.filePath(name)).constData(), &st) == 0 && S_ISREG(st.st_mode))
            files << name;
    }
    std::sort(files.begin(), files.end());
    return files;
}

BackupCopier::BackupCopier(QString dataDirectory, QStringList files)
    : m_dataDirectory(std::move(dataDirectory))
    , m_files(std::move(files)) {}

QList<BackupCopier::FileResult> BackupCopier::copyTo(const QString& destination) {
    const QByteArray nativeDestination = nativePath(destination);
    Fd directory(::open(nativeDestination.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!directory.valid()) {
        const int error = errno;
        if (error == ENOENT)
            throw OdologError(
                QStringLiteral("The backup destination '%1' does not exist.").arg(destination));
        if (error == ENOTDIR)
            throw OdologError(
                QStringLiteral("The backup destination '%1' is not a directory.").arg(destination));
        throw OdologError(QStringLiteral("The backup destination '%1' cannot be opened: %2")
                              .arg(destination, systemMessage(error)));
    }
    // The destination is compared with the data directory by what it is, not
    // by its name: a link, "dir/." or a mount that ignores letter case must
    // not let copies be renamed over the open table files.
    struct stat target {};
    if (::fstat(directory.get(), &target) != 0)
        throw OdologError(QStringLiteral("The backup destination '%1' cannot be opened: %2")
                              .arg(destination, systemMessage(errno)));
    const std::optional<FileId> data = fileId(m_dataDirectory);
    const QString canonicalData = QFileInfo(m_dataDirectory).canonicalFilePath();
    if ((data && data->device == target.st_dev && data->inode == target.st_ino) ||
        (!canonicalData.isEmpty() && QFileInfo(destination).canonicalFilePath() == canonicalData))
        throw OdologError(QStringLiteral("The backup destination '%1' is the data directory "
                                         "itself; choose another directory.")
                              .arg(destination));
    const QString destinationPath = QFileInfo(destination).absoluteFilePath();

    const FileSizeSignalBlocked blocked;

    // A listed name is a table file when it is one of the five, or another
    // name for one of them (a link, or a mount that ignores letter case): an
    // open table file is only ever read through the storage.
    std::map<FileId, const TableDef*> tableIds;
    for (const TableDef* table : Schema::all()) {
        if (const auto id = fileId(QDir(m_dataDirectory).filePath(table->fileName)))
            tableIds[*id] = table;
    }
    QList<const TableDef*> tableOf;
    QList<const TableDef*> tables;
    for (const QString& name : std::as_const(m_files)) {
        const TableDef* table = nullptr;
        for (const TableDef* t : Schema::all()) {
            if (t->fileName == name)
                table = t;
        }
        if (!table && !isCompanion(name)) {
            if (const auto id = fileId(QDir(m_dataDirectory).filePath(name))) {
                const auto found = tableIds.find(*id);
                if (found != tableIds.end())
                    table = found->second;
            }
        }
        tableOf << table;
        if (table && !tables.contains(table))
            tables << table;
    }
    const std::map<const TableDef*, TableSnapshot> snapshot = takeSnapshot(m_dataDirectory, tables);

    QList<FileResult> results;
    for (qsizetype i = 0; i < m_files.size(); ++i) {
        const QString& name = m_files.at(i);
        const TableDef* table = tableOf.at(i);
        FileResult result;
        result.name = name;
        TempFile temp(directory.get());
        const TableSnapshot* image = table ? &snapshot.at(table) : nullptr;
        if (isCompanion(name)) {
            result.error = QStringLiteral(
                "it is a companion file of the data store, which a backup never copies");
        } else if (name.isEmpty() || name.contains(u'/') || name == QLatin1StringView("..") ||
                   name == QLatin1StringView(".")) {
            result.error = QStringLiteral("it is not a file name");
        } else if (image && !image->taken) {
            result.error = image->error;
        } else if (const int created = temp.create()) {
            result.error =
                QStringLiteral("cannot write into the destination: ") + systemMessage(created);
        } else if (QString refused = readOnlyTarget(directory.get(), name); !refused.isEmpty()) {
            result.error = refused;
        } else if (image) {
            if (const int written = temp.write(image->image.constData(), image->image.size()))
                result.error = QStringLiteral("cannot write the copy: ") + systemMessage(written);
            else if (const int flushed = temp.flushAndClose())
                result.error =
                    QStringLiteral("cannot flush the copy to disk: ") + systemMessage(flushed);
            else
                result.error =
                    verifyCopy(QDir(destinationPath).filePath(temp.name()), *table, image->rows);
            if (result.error.isEmpty())
                result.error = removeStaleCompanions(directory.get(), name);
        } else {
            result.error = copyBytes(QDir(m_dataDirectory).filePath(name), temp);
            if (result.error.isEmpty())
                if (const int flushed = temp.flushAndClose())
                    result.error =
                        QStringLiteral("cannot flush the copy to disk: ") + systemMessage(flushed);
        }
        if (result.error.isEmpty()) {
            if (const int renamed = temp.renameTo(name))
                result.error = QStringLiteral("cannot replace the file in the destination: ") +
                               systemMessage(renamed);
            else if (const int flushed = flushDirectory(directory.get()))
                result.error = QStringLiteral("cannot flush the destination directory to disk: ") +
                               systemMessage(flushed);
        }
        result.ok = result.error.isEmpty();
        results << result;
        if (fileDone)
            fileDone(int(i), result);
    }
    return results;
}
