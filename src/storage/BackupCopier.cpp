#include "storage/BackupCopier.h"

#include "platform/OdologError.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

// A plain copier: each file is copied as bytes, replacing a file of the same
// name, and the outcome of each copy is reported. It takes no snapshot and
// verifies nothing.

QStringList BackupCopier::dataFiles(const QString& dataDirectory) {
    QDir dir(dataDirectory);
    dir.setNameFilters({QStringLiteral("*_12.*")});
    dir.setFilter(QDir::Files | QDir::NoDotAndDotDot);
    dir.setSorting(QDir::Name);
    return dir.entryList();
}

BackupCopier::BackupCopier(QString dataDirectory, QStringList files)
    : m_dataDirectory(std::move(dataDirectory))
    , m_files(std::move(files)) {}

QList<BackupCopier::FileResult> BackupCopier::copyTo(const QString& destination) {
    const QFileInfo target(destination);
    if (!target.isDir())
        throw OdologError(
            QStringLiteral("The backup directory '%1' is not a directory.").arg(destination));
    const QString source = QFileInfo(m_dataDirectory).canonicalFilePath();
    if (!source.isEmpty() && target.canonicalFilePath() == source)
        throw OdologError(QStringLiteral("The backup directory '%1' is the data directory itself.")
                              .arg(destination));

    QList<FileResult> results;
    const QDir from(m_dataDirectory);
    const QDir to(destination);
    for (int i = 0; i < m_files.size(); ++i) {
        const QString& name = m_files.at(i);
        FileResult result{name, false, {}};
        const QString copy = to.filePath(name);
        QFile old(copy);
        if (QFileInfo::exists(copy) && !old.remove()) {
            result.error = old.errorString();
        } else {
            QFile file(from.filePath(name));
            result.ok = file.copy(copy);
            if (!result.ok)
                result.error = file.errorString();
        }
        results.append(result);
        if (fileDone)
            fileDone(i, result);
    }
    return results;
}
