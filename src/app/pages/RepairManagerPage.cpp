#include "app/pages/RepairManagerPage.h"

#include "app/pages/PageParts.h"
#include "dbaware/DbGrid.h"
#include "dbaware/DbMemo.h"
#include "records/OdologData.h"

#include <QLabel>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;
using PageParts::Tip;

namespace {

constexpr int GridHeight = 209;

const QString GridName = u"Repairs"_s;
const QString DetailsCaption = u"Repair Details"_s;
const QString DetailsHint = u"Please enter any Repair Details"_s;

} // namespace

RepairManagerPage::RepairManagerPage(OdologData& records, QWidget* parent)
    : QWidget(parent) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    DBGrid3 = new DbGrid(this);
    DBGrid3->setObjectName(u"DBGrid3"_s);
    DBGrid3->setAccessibleName(GridName);
    DBGrid3->setOptions(DbGrid::defaultOptions | DbGrid::AlwaysShowSelection);
    // the cost shows in the currency format of a money field
    DBGrid3->setColumns({
        {u"RepairDate"_s, u"Repair Date"_s, 102, {}, DbGridColumn::Ellipsis},
        {u"RepairMileage"_s, u"Mileage/KM's at time of Repair"_s, 146, {}},
        {u"RepairCosts"_s, u"Cost of Repair"_s, 94, {}},
    });
    DBGrid3->setDataSource(&records.ds_tblRepair);
    DBGrid3->setFixedHeight(GridHeight);
    column->addWidget(DBGrid3);

    dbmRepairDetails = new DbMemo(this);
    dbmRepairDetails->setObjectName(u"dbmRepairDetails"_s);
    dbmRepairDetails->setDataSource(&records.ds_tblRepair);
    dbmRepairDetails->setFieldName(u"RepairDetails"_s);
    PageParts::setHint(dbmRepairDetails, DetailsHint, Tip::Off);
    column->addWidget(PageParts::caption(DetailsCaption, dbmRepairDetails, this));
    column->addWidget(dbmRepairDetails, 1);

    PageParts::setTabOrder({DBGrid3, dbmRepairDetails});
}
