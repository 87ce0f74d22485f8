#pragma once

#include <QString>
#include <QStringList>

// Where the data files live on a first start, and how a new data directory is
// made, for the program's first run and for odolog-newdata alike.
namespace DataDirectory {

// $XDG_DATA_HOME/odolog (~/.local/share/odolog when XDG_DATA_HOME is not set).
QString defaultLocation();
// All five table files are there.
bool holdsTables(const QString& directory);
// Any of the program's data files ("*_12.*") is there.
bool holdsDataFiles(const QString& directory);

enum class Contents { Empty, Sample };

// What create() made, so that a caller whose next step fails can take it back.
struct Made {
    QString directory;
    QStringList createdDirectories; // outermost first
};

// Makes `directory` with any missing parents, and the five tables in it, with
// the sample data set dated from `today` when asked. On failure nothing it
// made is left and DatabaseError carries the system's reason.
Made create(const QString& directory, Contents contents, double today);

// Removes the tables and the directories create() made.
void discard(const Made& made);

} // namespace DataDirectory
