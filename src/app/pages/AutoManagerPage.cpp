// TEMP STUB
#include "app/pages/AutoManagerPage.h"
#include "dbaware/DbGrid.h"
#include "records/OdologData.h"
#include <QVBoxLayout>
AutoManagerPage::AutoManagerPage(OdologData& records, QWidget* parent) : QWidget(parent) {
    auto* l = new QVBoxLayout(this);
    DBGrid2 = new DbGrid(this);
    DBGrid2->setDataSource(&records.ds_tblAuto);
    l->addWidget(DBGrid2);
}
const QStringList& AutoManagerPage::makes() { static QStringList m; return m; }
