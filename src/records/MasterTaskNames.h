#pragma once

#include <QString>

class DataSet;
class Table;

namespace MasterTaskNames {
inline const QString UniqueNameMessage =
    QStringLiteral("Master Tasks must have a UNIQUE name.  Please rename this Master Task");

// Posts the master task row being entered; a duplicate name is refused with
// UniqueNameMessage, any other failure passes unchanged. The row keeps its
// state and the typed name when the post fails.
void post(DataSet& masterTask);

// Appends `taskName` to the master list unless a name equal to it (letter case
// included) is there already. The list is read afresh first.
void handOver(Table& masterTask, const QString& taskName);
} // namespace MasterTaskNames
