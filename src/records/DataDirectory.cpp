#include "records/DataDirectory.h"

#include "platform/OdologError.h"
#include "records/SampleData.h"
#include "storage/Database.h"
#include "storage/Schema.h"

#include <cerrno>
#include <cstring>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <sys/stat.h>

namespace {

// mkdir(2) for one level, with errno's text when it fails: QDir::mkpath gives
// no reason, and "no space" and "permission denied" call for different fixes.
void makeOne(const QString& path) {
    if (::mkdir(QFile::encodeName(path).constData(), 0755) != 0 && errno != EEXIST)
        throw DatabaseError(QStringLiteral("Cannot create the directory '%1': %2")
                                .arg(path, QString::fromLocal8Bit(std::strerror(errno))));
    if (!QFileInfo(path).isDir())
        throw DatabaseError(
            QStringLiteral("Cannot create the directory '%1': a file of that name is in the way.")
                .arg(path));
}

// The directories from the outermost missing one down to `directory`.
QStringList missingDirectories(const QString& directory) {
    QStringList missing;
    for (QString path = QDir::cleanPath(directory); !QFileInfo::exists(path);) {
        missing.prepend(path);
        const QString parent = QFileInfo(path).path();
        if (parent == path)
            break;
        path = parent;
    }
    return missing;
}

void removeMadeDirectories(const QStringList& made) {
    for (auto it = made.crbegin(); it != made.crend(); ++it)
        QDir().rmdir(*it);
}

} // namespace

namespace DataDirectory {

QString defaultLocation() {
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
           QStringLiteral("/odolog");
}

bool holdsTables(const QString& directory) {
    const QDir dir(directory);
    for (const TableDef* table : Schema::all()) {
        if (!QFileInfo(dir.filePath(table->fileName)).isFile())
            return false;
    }
    return true;
}

bool holdsDataFiles(const QString& directory) {
    return !QDir(directory)
                .entryList({QStringLiteral("*_12.*")}, QDir::Files | QDir::Hidden)
                .isEmpty();
}

Made create(const QString& directory, Contents contents, double today) {
    Made made;
    made.directory = QDir(directory).absolutePath();
    const QStringList missing = missingDirectories(made.directory);
    try {
        for (const QString& path : missing) {
            makeOne(path);
            made.createdDirectories << path;
        }
        if (missing.isEmpty() && !QFileInfo(made.directory).isDir())
            makeOne(made.directory);
        Database::createTables(made.directory);
        if (contents == Contents::Sample) {
            try {
                Database db(made.directory);
                SampleData::fill(db, today);
            } catch (...) {
                discard({made.directory, {}});
                throw;
            }
        }
    } catch (...) {
        removeMadeDirectories(made.createdDirectories);
        throw;
    }
    return made;
}

void discard(const Made& made) {
    const QDir dir(made.directory);
    for (const TableDef* table : Schema::all()) {
        const QString path = dir.filePath(table->fileName);
        for (const QString& suffix : {QString(), QStringLiteral("-journal"), QStringLiteral("-wal"),
                                      QStringLiteral("-shm")})
            QFile::remove(path + suffix);
    }
    removeMadeDirectories(made.createdDirectories);
}

} // namespace DataDirectory
