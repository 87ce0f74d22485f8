// odolog-backup [--data DIR] [--] DEST: copies the data files into DEST the
// way the Backup Manager does, through the same copier, without a window.
#include "platform/OdologError.h"
#include "storage/BackupCopier.h"
#include "storage/Database.h"

#include <cstdio>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStringList>
#include <QTextStream>

namespace {

const char* const kUsage =
    "usage: odolog-backup [--data DIR] [--] DEST\n"
    "Copies the Odolog data files (the files of the data directory whose names match\n"
    "*_12.*) into the existing directory DEST; each table is copied as one consistent\n"
    "snapshot and checked. Without --data the data directory is the one Odolog opens: the\n"
    "directory the alias odolog_12 names, else the current directory. Use -- before a DEST\n"
    "that begins with a dash.\n"
    "Prints \"copied NAME\" for every file copied and checked, \"FAILED NAME: reason\" for\n"
    "every file that was not. Exit status: 0 when every file was copied, 1 when any was\n"
    "not or nothing could be copied, 2 on wrong usage.\n";

int usageError(const QString& problem) {
    QTextStream(stderr) << "odolog-backup: " << problem << '\n' << kUsage;
    return 2;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments().mid(1);
    QString dataDirectory;
    bool dataGiven = false;
    QStringList operands;
    bool options = true;
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString& arg = args.at(i);
        if (!options || arg == QLatin1StringView("-") || !arg.startsWith(u'-')) {
            operands << arg;
        } else if (arg == QLatin1StringView("--")) {
            options = false;
        } else if (arg == QLatin1StringView("--help") || arg == QLatin1StringView("-h")) {
            QTextStream(stdout) << kUsage;
            return 0;
        } else if (arg == QLatin1StringView("--data") ||
                   arg.startsWith(QLatin1StringView("--data="))) {
            if (dataGiven)
                return usageError(QStringLiteral("--data is given twice"));
            if (arg.contains(u'=')) {
                dataDirectory = arg.mid(arg.indexOf(u'=') + 1);
            } else {
                if (i + 1 >= args.size())
                    return usageError(QStringLiteral("--data needs a directory"));
                dataDirectory = args.at(++i);
            }
            if (dataDirectory.isEmpty())
                return usageError(QStringLiteral("--data needs a directory"));
            dataGiven = true;
        } else {
            return usageError(QStringLiteral("unknown option '%1'").arg(arg));
        }
    }
    if (operands.size() != 1)
        return usageError(operands.isEmpty() ? QStringLiteral("no destination directory given")
                                             : QStringLiteral("more than one destination given"));
    if (!dataGiven)
        dataDirectory = Database::aliasDirectory();
    dataDirectory = QDir(dataDirectory).absolutePath();

    QTextStream out(stdout);
    QTextStream err(stderr);
    if (!QFileInfo(dataDirectory).isDir()) {
        err << "odolog-backup: the data directory '" << dataDirectory << "' does not exist.\n";
        return 1;
    }
    const QStringList files = BackupCopier::dataFiles(dataDirectory);
    if (files.isEmpty()) {
        err << "odolog-backup: the data directory '" << dataDirectory
            << "' holds no data files (no names matching *_12.*); nothing was copied.\n";
        return 1;
    }
    BackupCopier copier(dataDirectory, files);
    bool allCopied = true;
    copier.fileDone = [&](int, const BackupCopier::FileResult& result) {
        if (result.ok) {
            out << "copied " << result.name << Qt::endl;
        } else {
            allCopied = false;
            err << "FAILED " << result.name << ": " << result.error << Qt::endl;
        }
    };
    try {
        copier.copyTo(operands.first());
    } catch (const OdologError& e) {
        err << "odolog-backup: " << e.message() << '\n';
        return 1;
    }
    return allCopied ? 0 : 1;
}
