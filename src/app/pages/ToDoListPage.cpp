#include "app/pages/ToDoListPage.h"

#include "app/pages/PageParts.h"
#include "dbaware/DbGrid.h"
#include "dbaware/DbMemo.h"
#include "platform/Clock.h"
#include "platform/DateText.h"
#include "records/DueComputation.h"
#include "records/OdologData.h"
#include "storage/Field.h"

#include <QLabel>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;
using PageParts::Tip;

namespace {

constexpr int GridHeight = 137;
constexpr int GroupsHeight = 112;
constexpr int ProjectedWidth = 80;

const PageParts::GroupDef Groups[] = {
    {u"Task Due by Distance Details", 168},
    {u"Task Due by Time Details", 160},
    {u"Remaining Distance/Time Amounts", 240},
};

// The read-only boxes of the three group boxes, in order.
const PageParts::BoxDef<ToDoListPage> Boxes[] = {
    {0, u"Task Completed Every", u"TaskCompletedEveryMileage", 73, u"", Tip::Off, u"(Miles/KM)",
     &ToDoListPage::dedTaskCompletedEveryMileage},
    {0, u"Task Last Completed at", u"LastCompletedMileage", 73, u"", Tip::Off, u"(Miles/KM)",
     &ToDoListPage::dedLastCompletedMileage},
    {1, u"Task Completed Every", u"TaskCompletedEveryTime", 49, u"", Tip::Off, u"(Months)",
     &ToDoListPage::dedTaskCompletedEveryTime},
    {1, u"Last Completed Date", u"LastCompletedDate", 73, u"", Tip::Off, u"",
     &ToDoListPage::dedLastCompletedDate},
    {2, u"Distance to go: (Miles/KM)", u"MilesToGo", 73, u"", Tip::Off, u"",
     &ToDoListPage::dedMilesToGo},
    {2, u"Days to go:", u"DaysToGo", 73, u"", Tip::Off, u"", &ToDoListPage::dedDaysToGo},
};

const QString GridName = u"Tasks To Do List"_s;
const QString DetailsName = u"Task Details"_s;

// The font colour of a "to go" box: red when nothing is left to go.
void showDueColour(DbText* box) {
    const Field* f = box->field();
    const double toGo = f ? f->asNumber() : 0; // empty counts as 0
    QPalette p = box->palette();
    p.setColor(QPalette::Text, DueComputation::isDueAlarm(toGo) ? QColor(255, 0, 0) : Qt::black);
    box->setPalette(p);
}

} // namespace

const QString ToDoListPage::ProjectedTitle = u"Projected"_s;

ToDoListPage::ToDoListPage(OdologData& records, QWidget* parent)
    : QWidget(parent)
    , m_data(records) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    dbgToDoList = new DbGrid(this);
    dbgToDoList->setObjectName(u"dbgToDoList"_s);
    dbgToDoList->setAccessibleName(GridName);
    dbgToDoList->setOptions(DbGrid::Titles | DbGrid::Indicator | DbGrid::ColumnResize |
                            DbGrid::ColLines | DbGrid::RowLines | DbGrid::RowSelect |
                            DbGrid::AlwaysShowSelection);
    dbgToDoList->setReadOnly(true);
    dbgToDoList->setSkippedByTab(true);
    // a column of the page's own, wide enough for a short date with a month name
    DbGridColumn projected{ProjectedTitle, ProjectedTitle, ProjectedWidth, {}};
    projected.readOnly = true;
    projected.value = [this](int row, int role) { return projectedCell(row, role); };
    dbgToDoList->setColumns({
        {u"TaskName"_s, u"Task Name"_s, 0, {}},
        {u"DUEDATE"_s, u"Due On..."_s, 0, {}},
        {u"DUEMILES"_s, u"Due when Odometer reads..."_s, 0, {}},
        projected,
    });
    m_fuelListening =
        records.ds_tblMPG.listen([this](DataEvent event, Field*) { fuelEvent(event); });
    dbgToDoList->setDataSource(&records.ds_tblTask);
    dbgToDoList->setFixedHeight(GridHeight);
    column->addWidget(dbgToDoList);

    auto* groups = new QWidget(this);
    groups->setObjectName(u"pnlToDoGroups"_s);
    groups->setFixedHeight(GroupsHeight);
    auto* row = new QHBoxLayout(groups);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(4);
    const QList<QWidget*> boxes = PageParts::addGroups<ToDoListPage>(this, Groups, Boxes, row);
    for (QWidget* box : boxes)
        static_cast<DbText*>(box)->setSkippedByTab(true);
    dedMilesToGo->setBold(true);
    dedDaysToGo->setBold(true);
    // before binding, so that the first text shown is coloured too
    for (DbText* box : {dedMilesToGo, dedDaysToGo}) {
        QPalette p = box->palette();
        p.setColor(QPalette::Text, Qt::black);
        box->setPalette(p);
    }
    connect(dedMilesToGo, &QLineEdit::textChanged, this, &ToDoListPage::dedMilesToGoChange);
    connect(dedDaysToGo, &QLineEdit::textChanged, this, &ToDoListPage::dedDaysToGoChange);
    PageParts::bindBoxes<ToDoListPage>(this, Boxes, &records.ds_tblTask);
    column->addWidget(groups);

    dbmTaskDetails = new DbMemo(this);
    dbmTaskDetails->setObjectName(u"dbmTaskDetails"_s);
    dbmTaskDetails->setAccessibleName(DetailsName);
    dbmTaskDetails->setReadOnly(true);
    dbmTaskDetails->setDataSource(&records.ds_tblTask);
    dbmTaskDetails->setFieldName(u"TaskDetails"_s);
    column->addWidget(dbmTaskDetails, 1);

    PageParts::setTabOrder(QList<QWidget*>{dbgToDoList} << boxes << dbmTaskDetails);
}

void ToDoListPage::dedMilesToGoChange() {
    showDueColour(dedMilesToGo);
}

void ToDoListPage::dedDaysToGoChange() {
    showDueColour(dedDaysToGo);
}

void ToDoListPage::fuelEvent(DataEvent event) {
    switch (event) {
    case DataEvent::ActiveChange:
    case DataEvent::StateChange:
    case DataEvent::RecordChange:
        // rows saved, deleted or read again (another vehicle's): read the pace anew
        m_pace.reset();
        dbgToDoList->viewport()->update();
        return;
    case DataEvent::FieldChange:
    case DataEvent::UpdateRecord:
    case DataEvent::CheckBrowseMode:
        return;
    }
}

const DueProjection::Rate& ToDoListPage::pace() const {
    const QVariant vehicle = m_data.tblMPG.masterValue();
    const double today = Clock::today();
    if (!m_pace || vehicle != m_paceVehicle || today != m_paceDay) {
        m_pace = DueProjection::rateOf(m_data.database(), vehicle, today);
        m_paceVehicle = vehicle;
        m_paceDay = today;
        ++m_paceReadings;
    }
    return *m_pace;
}

QVariant ToDoListPage::projectedCell(int row, int role) const {
    const Field* toGo = m_data.tblTask.findField(u"MilesToGo"_s);
    if (!toGo)
        return {};
    const QVariant value = m_data.tblTask.rowValue(row, toGo->index());
    const std::optional<double> milesToGo =
        value.isNull() || !value.isValid() ? std::nullopt : std::optional(value.toDouble());
    const double today = Clock::today();
    if (role == Qt::ToolTipRole)
        return DueProjection::explanation(milesToGo, pace(), today);
    if (const auto day = DueProjection::projectedDay(milesToGo, pace(), today))
        return DateText::dateToText(*day);
    return QString();
}
