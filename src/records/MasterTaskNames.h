#pragma once

#include <QString>

class DatabaseError;
class DataSet;
class Table;

namespace MasterTaskNames {
inline const QString UniqueNameMessage =
    QStringLiteral("Master Tasks must have a UNIQUE name.  Please rename this Master Task");

// The master task table's post-error handler: a duplicate name is raised
// again as UniqueNameMessage; any other failure passes unchanged. The row keeps
// its state and the typed name.
void postError(DataSet& masterTask, const DatabaseError& error);

// Appends `taskName` to the master list unless a name equal to it (letter case
// included) is there already. The list is read afresh first.
void handOver(Table& masterTask, const QString& taskName);
} // namespace MasterTaskNames
