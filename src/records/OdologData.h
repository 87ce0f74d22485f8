#pragma once

#include "storage/Database.h"
#include "storage/DataSource.h"
#include "storage/Table.h"

#include <functional>
#include <memory>

// The records every window works on: the data store, the five table objects
// and their data sources. The main window, the dialogs and the report windows
// receive this object; none of them owns the tables.
//
// The task, repair and fuel tables follow the current vehicle of `tblAuto`.
// The rules that need no window are installed here as the tables' hooks: the
// due computation of every task row, the fuel results computed before a fuel
// row is written, and the hand-over of a posted task's name to the master list.
class OdologData {
    // First, so that it outlives the tables below.
    std::unique_ptr<Database> m_database;

public:
    // Opens the five tables over `database`; throws the storage's error when
    // they cannot be opened.
    explicit OdologData(std::unique_ptr<Database> database);
    ~OdologData();
    OdologData(const OdologData&) = delete;
    OdologData& operator=(const OdologData&) = delete;

    Database& database() const { return *m_database; }

    Table tblAuto;
    DataSource ds_tblAuto;
    Table tblTask;
    DataSource ds_tblTask;
    Table tblRepair;
    DataSource ds_tblRepair;
    Table tblMPG;
    DataSource ds_tblMPG;
    Table tblMasterTask;
    DataSource dsMasterTask;

    // The odometer reading recorded when a vehicle row began editing, at full
    // precision; -1 when none is recorded (a new row, or an empty reading).
    double OldMileage = -1;

    // The entry checks (Tools > Entry Checks): when on, saving a vehicle with a
    // lowered reading or a fuel entry with an MPG/KPL far from the vehicle's
    // others asks first (EntryChecks); No aborts the save silently, leaving
    // the row open as typed. Off unless the window turns it on.
    bool entryChecks = false;

    // Deletes the current vehicle with all its tasks, repairs and fuel
    // entries in one transaction: all of it is gone, or nothing changed and
    // the error is raised. The neighbouring vehicle becomes current.
    void deleteCurrentVehicle();

    // Called after a vehicle row was posted with a higher odometer reading than
    // the one recorded when it began editing, with the distance driven.
    std::function<void(double driven)> odometerRaised;

    // Before a pick dialog writes into the task name, the repair date or the
    // fuel date: the current row is put into edit state when it exists, else a
    // row is started (a new fuel row dated today).
    void prepareTaskNamePick();
    void prepareRepairDatePick();
    void prepareFuelDatePick();

    // Re-reads the current vehicle's tasks, so that their distances to go
    // follow a changed odometer reading.
    void recalculateTasks();

private:
    void installHooks();
};
