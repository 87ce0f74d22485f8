#include "app/FirstRun.h"

#include "platform/Clock.h"
#include "platform/Messages.h"
#include "platform/OdologError.h"
#include "records/DataDirectory.h"
#include "storage/Database.h"

#include <QDir>

namespace {

enum Choice { SampleData, Empty, Quit };

const QString question =
    QStringLiteral("Odolog has no data directory yet. It can make one now in\n%1\n\n"
                   "\"Sample data\" fills it with three example vehicles to try the program on; "
                   "\"Empty\" starts with no records.");

const QStringList buttons = {QStringLiteral("Sample data"), QStringLiteral("Empty"),
                             QStringLiteral("Quit")};

void defineAlias(const QString& directory) {
    Database::defineAlias(Database::defaultAlias(), directory);
}

std::optional<QString> makeDefaultDirectory(const QString& directory) {
    const int choice = Messages::choose(question.arg(QDir::toNativeSeparators(directory)), buttons);
    if (choice != SampleData && choice != Empty)
        return std::nullopt;
    const auto contents =
        choice == SampleData ? DataDirectory::Contents::Sample : DataDirectory::Contents::Empty;
    try {
        const DataDirectory::Made made = DataDirectory::create(directory, contents, Clock::today());
        try {
            defineAlias(directory);
        } catch (...) {
            DataDirectory::discard(made);
            throw;
        }
    } catch (const OdologError& e) {
        Messages::error(e.message());
        return std::nullopt;
    }
    return directory;
}

} // namespace

namespace FirstRun {

std::optional<QString> chooseDataDirectory(const QString& dataOption) {
    if (!dataOption.isEmpty())
        return QDir(dataOption).absolutePath();
    if (std::optional<QString> aliased = Database::definedAliasDirectory())
        return aliased;
    if (DataDirectory::holdsDataFiles(QDir::currentPath()))
        return QDir::currentPath();
    const QString directory = DataDirectory::defaultLocation();
    if (DataDirectory::holdsTables(directory)) {
        try {
            defineAlias(directory);
        } catch (const OdologError& e) {
            Messages::error(e.message());
            return std::nullopt;
        }
        return directory;
    }
    return makeDefaultDirectory(directory);
}

} // namespace FirstRun
