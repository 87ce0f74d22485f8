#include "app/pages/TaskManagerPage.h"

#include "app/pages/PageParts.h"
#include "dbaware/DbGrid.h"
#include "dbaware/DbMemo.h"
#include "records/OdologData.h"

#include <QLabel>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;
using PageParts::Tip;

namespace {

constexpr int GridHeight = 97;
constexpr int GroupsHeight = 112;

const PageParts::GroupDef Groups[] = {
    {u"Task Due by Distance Details", 192},
    {u"Task Due by Time Details", 192},
};

// The boxes of the two group boxes; Tab runs through them in this order.
const PageParts::BoxDef<TaskManagerPage> Boxes[] = {
    {0, u"Task Completed Every", u"TaskCompletedEveryMileage", 73,
     u"Please enter the # of Miles/KM's before this Task needs to be completed normally",
     Tip::Shown, u"(Miles/KM)", &TaskManagerPage::dedTaskCompletedEveryMileage},
    {0, u"Task Last Completed at", u"LastCompletedMileage", 73,
     u"Please enter the Odometer reading when this Task was last completed", Tip::Shown,
     u"(Miles/KM)", &TaskManagerPage::dedLastCompletedMileage},
    {1, u"Task Completed Every", u"TaskCompletedEveryTime", 49,
     u"Please enter the # of Months before this Task needs to be completed normally", Tip::Shown,
     u"(Months)", &TaskManagerPage::dedTaskCompletedEveryTime},
    {1, u"Task Last Completed on", u"LastCompletedDate", 121,
     u"Please enter the Date this Task was last completed", Tip::Off, u"",
     &TaskManagerPage::dedLastCompletedDate},
};

const QString GridName = u"Tasks"_s;
const QString DetailsCaption = u"Task Details"_s;
const QString DetailsHint = u"Please enter any Task Details"_s;

} // namespace

TaskManagerPage::TaskManagerPage(OdologData& records, QWidget* parent)
    : QWidget(parent) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    DBGrid1 = new DbGrid(this);
    DBGrid1->setObjectName(u"DBGrid1"_s);
    DBGrid1->setAccessibleName(GridName);
    DBGrid1->setOptions(DbGrid::defaultOptions | DbGrid::AlwaysShowSelection);
    DBGrid1->setColumns({
        {u"TaskName"_s, u"Task Name"_s, 514, {}, DbGridColumn::Ellipsis},
    });
    DBGrid1->setDataSource(&records.ds_tblTask);
    DBGrid1->setFixedHeight(GridHeight);
    column->addWidget(DBGrid1);

    auto* groups = new QWidget(this);
    groups->setObjectName(u"pnlTaskGroups"_s);
    groups->setFixedHeight(GroupsHeight);
    auto* row = new QHBoxLayout(groups);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(4);
    const QList<QWidget*> boxes = PageParts::addGroups<TaskManagerPage>(this, Groups, Boxes, row);
    PageParts::bindBoxes<TaskManagerPage>(this, Boxes, &records.ds_tblTask);
    column->addWidget(groups);

    dbmTaskDetails = new DbMemo(this);
    dbmTaskDetails->setObjectName(u"dbmTaskDetails"_s);
    dbmTaskDetails->setDataSource(&records.ds_tblTask);
    dbmTaskDetails->setFieldName(u"TaskDetails"_s);
    PageParts::setHint(dbmTaskDetails, DetailsHint, Tip::Shown);
    column->addWidget(PageParts::caption(DetailsCaption, dbmTaskDetails, this));
    column->addWidget(dbmTaskDetails, 1);

    PageParts::setTabOrder(QList<QWidget*>{DBGrid1} << boxes << dbmTaskDetails);
}
