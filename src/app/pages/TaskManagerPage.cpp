// TEMP STUB
#include "app/pages/TaskManagerPage.h"
#include "dbaware/DbGrid.h"
#include "records/OdologData.h"
#include <QVBoxLayout>
TaskManagerPage::TaskManagerPage(OdologData& records, QWidget* parent) : QWidget(parent) {
    auto* l = new QVBoxLayout(this);
    DBGrid1 = new DbGrid(this);
    DBGrid1->setDataSource(&records.ds_tblTask);
    l->addWidget(DBGrid1);
}
