#pragma once

#include <functional>
#include <QList>
#include <QString>
#include <QStringList>

// Copies the data files of a data directory into a backup directory.
//
// The table files are copied as one consistent snapshot: all of them are read
// in one read transaction of one connection (the storage's online backup), so
// a change spanning several files is in the copy wholly or not at all. Each
// copy is written under a temporary name that does not match "*_12.*",
// flushed, verified (it opens, its integrity check passes, its row counts
// match the snapshot) and only then renamed over the old name (then the
// directory is flushed), so that an existing backup file is replaced only by
// a good copy. The storage's companion files (-journal, -wal, -shm) are never
// copied; other matching files are copied as bytes. A file that fails is
// reported with the system's reason and the others are still copied.
class BackupCopier {
public:
    struct FileResult {
        QString name;
        bool ok = false;
        QString error; // the reason, when not ok
    };

    // The data files of `dataDirectory`: its ordinary, non-hidden files whose
    // names match "*_12.*", in ascending name order (by character codes, so
    // capitals first). A link to an ordinary file counts as that file; the
    // storage's companion files (-journal, -wal, -shm, super-journals) do not
    // count.
    static QStringList dataFiles(const QString& dataDirectory);

    BackupCopier(QString dataDirectory, QStringList files);

    // Called after each file, in list order, with its index and its outcome.
    std::function<void(int index, const FileResult& result)> fileDone;

    // Copies every file into `destination`, an existing directory. Throws
    // OdologError, copying nothing, when the destination is the data
    // directory itself (by identity, not only by its name) or is not a
    // directory. Returns one result per file.
    QList<FileResult> copyTo(const QString& destination);

private:
    QString m_dataDirectory;
    QStringList m_files;
};
