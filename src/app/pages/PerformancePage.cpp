// TEMP STUB
#include "app/pages/PerformancePage.h"
#include "dbaware/DbGrid.h"
#include "records/OdologData.h"
#include <QVBoxLayout>
PerformancePage::PerformancePage(OdologData& records, QWidget* parent) : QWidget(parent) {
    auto* l = new QVBoxLayout(this);
    dbgMPG = new DbGrid(this);
    dbgMPG->setDataSource(&records.ds_tblMPG);
    l->addWidget(dbgMPG);
}
