// odolog-newdata DIR [--sample] [--no-alias]: creates an empty data directory
// (or one with a small sample data set) and points the alias odolog_12 at it.
#include "platform/Clock.h"
#include "platform/OdologError.h"
#include "records/DataDirectory.h"
#include "storage/Database.h"

#include <cstdio>
#include <QCoreApplication>
#include <QDir>
#include <QStringList>
#include <QTextStream>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QStringList args = QCoreApplication::arguments().mid(1);
    const bool sample = args.removeAll(QStringLiteral("--sample")) > 0;
    const bool keepAlias = args.removeAll(QStringLiteral("--no-alias")) > 0;
    QTextStream err(stderr);
    QTextStream out(stdout);
    const bool help =
        args.removeAll(QStringLiteral("--help")) + args.removeAll(QStringLiteral("-h")) > 0;
    if (help || args.size() != 1 || args.first().startsWith(u'-')) {
        QTextStream& to = help ? out : err;
        to << "usage: odolog-newdata DIR [--sample] [--no-alias]\n"
              "Creates the Odolog table files in DIR (made if missing) and defines the alias\n"
              "odolog_12 for DIR; --sample adds three vehicles with tasks, repairs and fuel\n"
              "entries; --no-alias leaves the alias table as it is.\n";
        return help ? 0 : 2;
    }
    const QString dir = QDir(args.first()).absolutePath();
    const auto contents = sample ? DataDirectory::Contents::Sample : DataDirectory::Contents::Empty;
    try {
        const DataDirectory::Made made = DataDirectory::create(dir, contents, Clock::today());
        if (!keepAlias) {
            try {
                Database::defineAlias(Database::defaultAlias(), dir);
            } catch (...) {
                DataDirectory::discard(made);
                throw;
            }
        }
    } catch (const OdologError& e) {
        err << "odolog-newdata: " << e.message() << '\n';
        return 1;
    }
    out << "Created the Odolog data directory " << dir << (sample ? " with sample data" : "")
        << '\n';
    if (!keepAlias)
        out << "The alias " << Database::defaultAlias() << " now names it ("
            << Database::aliasFile() << ").\n";
    return 0;
}
