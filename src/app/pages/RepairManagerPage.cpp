// TEMP STUB
#include "app/pages/RepairManagerPage.h"
#include "dbaware/DbGrid.h"
#include "records/OdologData.h"
#include <QVBoxLayout>
RepairManagerPage::RepairManagerPage(OdologData& records, QWidget* parent) : QWidget(parent) {
    auto* l = new QVBoxLayout(this);
    DBGrid3 = new DbGrid(this);
    DBGrid3->setDataSource(&records.ds_tblRepair);
    l->addWidget(DBGrid3);
}
