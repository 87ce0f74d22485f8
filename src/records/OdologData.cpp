#include "records/OdologData.h"

#include "platform/Clock.h"
#include "platform/Messages.h"
#include "records/DueComputation.h"
#include "records/EntryChecks.h"
#include "records/FuelResults.h"
#include "records/MasterTaskNames.h"
#include "records/OdometerOffer.h"
#include "storage/Schema.h"

#include <iterator>

namespace {

const QString AutoId = QStringLiteral("AutoID");

// Asks the entry check's question, if there is one; No stops the save.
void askBeforeSaving(const std::optional<QString>& question) {
    if (question && !Messages::confirm(*question))
        throw SilentAbort();
}

// Computes the fuel results and checks them; a refused save puts back the
// results the row had, so that it stays as the user left it.
void computeAndCheckFuelResults(DataSet& mpg) {
    const QString results[] = {QStringLiteral("MPG"), QStringLiteral("CostPerMile"),
                               QStringLiteral("CostPerGallon")};
    QVariant before[std::size(results)];
    for (size_t i = 0; i < std::size(results); ++i)
        before[i] = mpg.field(results[i])->value();
    FuelResults::compute(mpg);
    try {
        askBeforeSaving(EntryChecks::economyQuestion(mpg));
    } catch (...) {
        for (size_t i = 0; i < std::size(results); ++i)
            mpg.field(results[i])->setValue(before[i]);
        throw;
    }
}

} // namespace

OdologData::OdologData(std::unique_ptr<Database> database)
    : m_database(std::move(database))
    , tblAuto(*m_database, Schema::autoTable(), QStringLiteral("tblAuto"))
    , ds_tblAuto(&tblAuto)
    , tblTask(*m_database, Schema::taskTable(), QStringLiteral("tblTask"))
    , ds_tblTask(&tblTask)
    , tblRepair(*m_database, Schema::repairTable(), QStringLiteral("tblRepair"))
    , ds_tblRepair(&tblRepair)
    , tblMPG(*m_database, Schema::mpgTable(), QStringLiteral("tblMPG"))
    , ds_tblMPG(&tblMPG)
    , tblMasterTask(*m_database, Schema::masterTaskTable(), QStringLiteral("tblMasterTask"))
    , dsMasterTask(&tblMasterTask) {
    ds_tblAuto.setObjectName(QStringLiteral("ds_tblAuto"));
    ds_tblTask.setObjectName(QStringLiteral("ds_tblTask"));
    ds_tblRepair.setObjectName(QStringLiteral("ds_tblRepair"));
    ds_tblMPG.setObjectName(QStringLiteral("ds_tblMPG"));
    dsMasterTask.setObjectName(QStringLiteral("dsMasterTask"));

    tblTask.setMasterSource(&ds_tblAuto, AutoId, Schema::taskTable().indexField);
    tblRepair.setMasterSource(&ds_tblAuto, AutoId, Schema::repairTable().indexField);
    tblMPG.setMasterSource(&ds_tblAuto, AutoId, Schema::mpgTable().indexField);
    installHooks();

    tblAuto.open();
    tblTask.open();
    tblRepair.open();
    tblMPG.open();
    tblMasterTask.open();
}

OdologData::~OdologData() = default;

void OdologData::installHooks() {
    tblTask.hooks.onCalcFields = [this](DataSet& task) {
        DueComputation::fillCalculatedFields(
            task, tblAuto.field(QStringLiteral("CurrentMilage"))->asNumber(), Clock::now());
    };
    // However the post was started: Save, the leaving question, moving to another row.
    tblTask.hooks.afterPost = [this](DataSet& task) {
        MasterTaskNames::handOver(tblMasterTask,
                                  task.field(QStringLiteral("TaskName"))->asString());
    };
    tblMasterTask.hooks.onPostError = &MasterTaskNames::postError;
    tblMPG.hooks.beforePost = [this](DataSet& mpg) {
        if (entryChecks)
            computeAndCheckFuelResults(mpg);
        else
            FuelResults::compute(mpg);
    };
    tblAuto.hooks.beforePost = [this](DataSet& vehicle) {
        if (entryChecks)
            askBeforeSaving(EntryChecks::readingQuestion(vehicle, OldMileage));
    };

    tblAuto.hooks.beforeEdit = [this](DataSet& vehicle) {
        const Field* reading = vehicle.field(QStringLiteral("CurrentMilage"));
        OldMileage = reading->text().isEmpty() ? -1 : reading->asNumber();
    };
    tblAuto.hooks.onNewRecord = [this](DataSet&) { OldMileage = -1; };
    tblAuto.hooks.afterPost = [this](DataSet& vehicle) {
        recalculateTasks();
        const double reading = vehicle.field(QStringLiteral("CurrentMilage"))->asNumber();
        if (const auto driven = OdometerOffer::difference(OldMileage, reading);
            driven && odometerRaised)
            odometerRaised(*driven);
    };
}

void OdologData::recalculateTasks() {
    if (!tblTask.isActive() || tblTask.isEditing())
        return;
    const int current = tblTask.currentRow();
    tblTask.refresh();
    if (current > 0)
        tblTask.moveTo(current);
}

void OdologData::prepareTaskNamePick() {
    if (tblTask.isEditing())
        return;
    if (tblTask.field(QStringLiteral("Taskid"))->text().isEmpty())
        tblTask.insert();
    else
        tblTask.edit();
}

void OdologData::prepareRepairDatePick() {
    if (tblRepair.field(AutoId)->text().isEmpty())
        tblRepair.insert();
    else
        tblRepair.edit();
}

void OdologData::prepareFuelDatePick() {
    if (!tblMPG.field(QStringLiteral("Autoid"))->text().isEmpty()) {
        tblMPG.edit();
        return;
    }
    tblMPG.append();
    tblMPG.field(QStringLiteral("MPGDate"))->setDate(Clock::today());
}

void OdologData::deleteCurrentVehicle() {
    const QVariant key = tblAuto.field(AutoId)->value();
    Table* linked[] = {&tblTask, &tblRepair, &tblMPG};
    // a row being entered for this vehicle goes with it
    for (Table* table : linked)
        table->cancel();
    bool removed = false;
    try {
        Transaction transaction(*m_database);
        for (const Table* table : linked) {
            const TableDef& def = table->tableDef();
            Statement remove(m_database->handle(),
                             QStringLiteral("DELETE FROM \"%1\" WHERE \"%2\" = ?")
                                 .arg(def.name, def.indexField));
            remove.bind(1, key);
            remove.step();
        }
        tblAuto.remove();
        removed = true;
        transaction.commit();
    } catch (...) {
        // the store has rolled back: what is shown must say so too
        if (removed) {
            tblAuto.refresh();
            for (Table* table : linked)
                table->refresh();
        }
        throw;
    }
}
