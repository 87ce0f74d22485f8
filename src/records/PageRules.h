#pragma once

#include "records/OdologData.h"

#include <array>
#include <QString>
#include <span>

// The main window's five record pages, in tab order.
enum class RecordPage { AutoManager, TaskManager, RepairManager, ToDoList, Performance };

// What each page works on and says: the table the record toolbar acts on, the
// questions and messages of the leaving rule and of deletion, the pending rows
// cancelled when the page is entered, and the toolbar hints while it shows.
struct PageRule {
    using TableMember = Table OdologData::*;

    RecordPage page;
    const char16_t* name;    // TabSheet1 ... TabSheet5
    const char16_t* caption; // "Auto Manager", ...
    TableMember table;       // none on the to-do list
    const char16_t* saveQuestion;
    const char16_t* deleteQuestion;
    const char16_t* noRecordsMessage;
    std::array<TableMember, 3> cancelledOnEnter; // unused entries are null
    const char16_t* newHint;
    const char16_t* saveHint;
    const char16_t* deleteHint;

    Table* tableIn(OdologData& data) const { return table ? &(data.*table) : nullptr; }
};

namespace PageRules {
std::span<const PageRule> all();
const PageRule& of(RecordPage page);

inline const QString cancelHint = QStringLiteral("Cancel Operation");
inline const QString noVehicleMessage =
    QStringLiteral("There MUST be at least ONE Automobile in the database before you can enter "
                   "Task, Repair, or Performance data.");

// Cancels the pending rows that entering `page` drops (edit or insert state).
void cancelPendingOnEnter(OdologData& data, RecordPage page);
} // namespace PageRules
