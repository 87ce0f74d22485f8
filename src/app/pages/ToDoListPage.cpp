// TEMP STUB
#include "app/pages/ToDoListPage.h"
#include "dbaware/DbGrid.h"
#include "records/OdologData.h"
#include <QVBoxLayout>
ToDoListPage::ToDoListPage(OdologData& records, QWidget* parent) : QWidget(parent) {
    auto* l = new QVBoxLayout(this);
    dbgToDoList = new DbGrid(this);
    dbgToDoList->setDataSource(&records.ds_tblTask);
    l->addWidget(dbgToDoList);
}
void ToDoListPage::dedMilesToGoChange() {}
void ToDoListPage::dedDaysToGoChange() {}
