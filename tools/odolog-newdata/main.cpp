// odolog-newdata DIR [--sample]: creates an empty data directory (or one with
// a small sample data set) and points the alias odolog_12 at it.
#include "platform/Clock.h"
#include "platform/OdologError.h"
#include "SampleData.h"
#include "storage/Database.h"

#include <cstdio>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QStringList>
#include <QTextStream>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QStringList args = QCoreApplication::arguments().mid(1);
    const bool sample = args.removeAll(QStringLiteral("--sample")) > 0;
    QTextStream err(stderr);
    if (args.size() != 1 || args.first().startsWith(u'-')) {
        err << "usage: odolog-newdata DIR [--sample]\n"
               "Creates the Odolog table files in DIR (made if missing) and defines the alias\n"
               "odolog_12 for DIR; --sample adds three vehicles with tasks, repairs and fuel "
               "entries.\n";
        return 2;
    }
    const QString dir = QDir(args.first()).absolutePath();
    try {
        if (!QDir().mkpath(dir))
            throw DatabaseError(QStringLiteral("Cannot create the directory '%1'.").arg(dir));
        Database::createTables(dir);
        if (sample) {
            Database db(dir);
            SampleData::fill(db, Clock::today());
        }
        Database::defineAlias(Database::defaultAlias(), dir);
    } catch (const OdologError& e) {
        err << "odolog-newdata: " << e.message() << '\n';
        return 1;
    }
    QTextStream(stdout) << "Created the Odolog data directory " << dir
                        << (sample ? " with sample data" : "") << "\nThe alias "
                        << Database::defaultAlias() << " now names it (" << Database::aliasFile()
                        << ").\n";
    return 0;
}
