#include "records/MasterTaskNames.h"

#include "platform/OdologError.h"
#include "storage/Table.h"

namespace {

Field* nameField(DataSet& masterTask) {
    return masterTask.field(QStringLiteral("MasterTaskName"));
}

} // namespace

namespace MasterTaskNames {

void postError(DataSet&, const DatabaseError& error) {
    if (error.isKeyViolation())
        throw DatabaseError(UniqueNameMessage, DatabaseError::Kind::KeyViolation,
                            QStringLiteral("MasterTaskName"));
}

void handOver(Table& masterTask, const QString& taskName) {
    masterTask.close();
    masterTask.open();
    for (masterTask.first(); !masterTask.eof(); masterTask.next()) {
        if (nameField(masterTask)->asString() == taskName)
            return;
    }
    masterTask.append();
    try {
        nameField(masterTask)->setText(taskName);
        masterTask.post();
    } catch (...) {
        // the task itself is saved; the list is not left with a half-made row
        masterTask.cancel();
        throw;
    }
}

} // namespace MasterTaskNames
