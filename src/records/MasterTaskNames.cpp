#include "records/MasterTaskNames.h"

#include "platform/OdologError.h"
#include "storage/Table.h"

namespace {

Field* nameField(DataSet& masterTask) {
    return masterTask.field(QStringLiteral("MasterTaskName"));
}

} // namespace

namespace MasterTaskNames {

void post(DataSet& masterTask) {
    try {
        masterTask.post();
    } catch (const DatabaseError& e) {
        if (e.isKeyViolation())
            throw DatabaseError(UniqueNameMessage, DatabaseError::Kind::KeyViolation,
                                QStringLiteral("MasterTaskName"));
        throw;
    }
}

void handOver(Table& masterTask, const QString& taskName) {
    masterTask.close();
    masterTask.open();
    for (masterTask.first(); !masterTask.eof(); masterTask.next()) {
        if (nameField(masterTask)->asString() == taskName)
            return;
    }
    masterTask.append();
    nameField(masterTask)->setText(taskName);
    post(masterTask);
}

} // namespace MasterTaskNames
