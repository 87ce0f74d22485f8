#include "records/PageRules.h"

namespace {

using D = OdologData;

constexpr PageRule Rules[] = {
    {RecordPage::AutoManager,
     u"TabSheet1",
     u"Auto Manager",
     &D::tblAuto,
     u"Do you want to save your changes to this Auto record?",
     u"Are you sure you want to delete this Auto record?",
     u"There are NO Auto records to delete.",
     {&D::tblTask, &D::tblRepair, nullptr},
     u"New Automobile",
     u"Save Automobile",
     u"Delete Automobile"},
    {RecordPage::TaskManager,
     u"TabSheet2",
     u"Task Manager",
     &D::tblTask,
     u"Do you want to save your changes to this Task record?",
     u"Are you sure you want to delete this Task record?",
     u"There are NO Task records to delete.",
     {&D::tblAuto, &D::tblRepair, nullptr},
     u"New Task",
     u"Save Task",
     u"Delete Task"},
    {RecordPage::RepairManager,
     u"TabSheet3",
     u"Repair Manager",
     &D::tblRepair,
     u"Do you want to save your changes to this Repair record?",
     u"Are you sure you want to delete this Repair record?",
     u"There are NO Repair records to delete.",
     {&D::tblAuto, &D::tblTask, nullptr},
     u"New Repair",
     u"Save Repair",
     u"Delete Repair"},
    {RecordPage::ToDoList,
     u"TabSheet4",
     u"Tasks To Do List",
     nullptr,
     u"",
     u"",
     u"",
     {nullptr, nullptr, nullptr},
     u"",
     u"",
     u""},
    {RecordPage::Performance,
     u"TabSheet5",
     u"Auto Performance Manager",
     &D::tblMPG,
     u"Do you want to save your changes to this MPG/KPL record?",
     u"Are you sure you want to delete this MPG/KPL record?",
     u"There are NO MPG/KPL records to delete.",
     {&D::tblAuto, &D::tblTask, &D::tblRepair},
     u"New Calculatuion",
     u"Save Calculation",
     u"Delete Calculation"},
};

} // namespace

namespace PageRules {

std::span<const PageRule> all() {
    return Rules;
}

const PageRule& of(RecordPage page) {
    return Rules[size_t(page)];
}

void cancelPendingOnEnter(OdologData& data, RecordPage page) {
    for (PageRule::TableMember member : of(page).cancelledOnEnter) {
        if (member)
            (data.*member).cancel();
    }
}

} // namespace PageRules
