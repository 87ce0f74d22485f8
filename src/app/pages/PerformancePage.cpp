#include "app/pages/PerformancePage.h"

#include "app/pages/PageParts.h"
#include "dbaware/DbGrid.h"
#include "records/OdologData.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;
using PageParts::Tip;

namespace {

constexpr int GridHeight = 199;
constexpr int CalculationsHeight = 105;

const QString GridName = u"MPG/KPL Entries"_s;
const QString CalculationsTitle = u"Auto Performance Calculations"_s;

// The results of the current entry, one per line; Tab runs through them in this order.
const PageParts::BoxDef<PerformancePage> Results[] = {
    {0, u"Miles/KM per Gallon/Liter", u"MPG", 81, u"", Tip::Off, u"", &PerformancePage::dedMPG},
    {0, u"Cost per Mile/KM", u"CostPerMile", 81, u"", Tip::Off, u"",
     &PerformancePage::dedCostPerMile},
    {0, u"Cost per Gallon/Liter", u"CostPerGallon", 81, u"", Tip::Off, u"",
     &PerformancePage::dedCostPerGallon},
};

const QStringList& octaneLevels() {
    static const QStringList list = {u"87"_s, u"88"_s, u"89"_s, u"90"_s,
                                     u"91"_s, u"92"_s, u"93"_s, u"94"_s};
    return list;
}

} // namespace

PerformancePage::PerformancePage(OdologData& records, QWidget* parent)
    : QWidget(parent) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    dbgMPG = new DbGrid(this);
    dbgMPG->setObjectName(u"dbgMPG"_s);
    dbgMPG->setAccessibleName(GridName);
    // unlike the other grids, the selection is not shown while the grid lacks the focus
    dbgMPG->setOptions(DbGrid::defaultOptions);
    // the cost shows in the currency format of a money field
    dbgMPG->setColumns({
        {u"MPGDate"_s, u"Date"_s, 52, {}, DbGridColumn::Ellipsis},
        {u"MilesTraveled"_s, u"Distance (Miles/KM)"_s, 0, {}},
        {u"GallonsUsed"_s, u"Amt. Fuel Used (Gal./Liters)"_s, 0, {}},
        {u"CostOfGas"_s, u"Total Cost Of Fuel"_s, 0, {}},
        {u"OctaneLevel"_s, u"Octane Level"_s, 0, octaneLevels()},
    });
    dbgMPG->setDataSource(&records.ds_tblMPG);
    dbgMPG->setFixedHeight(GridHeight);
    column->addWidget(dbgMPG);
    column->addStretch(1);

    auto* group = new QGroupBox(CalculationsTitle, this);
    group->setObjectName(u"grpAutoPerformanceCalculations"_s);
    group->setFixedHeight(CalculationsHeight);
    auto* grid = new QGridLayout(group);
    grid->setContentsMargins(8, 4, 8, 6);
    grid->setHorizontalSpacing(8);
    grid->setVerticalSpacing(4);
    QList<QWidget*> order{dbgMPG};
    int line = 0;
    for (const auto& def : Results) {
        QWidget* box = PageParts::makeBox(this, def, group);
        grid->addWidget(PageParts::caption(PageParts::text(def.label), box, group), line, 0);
        grid->addWidget(box, line, 1, Qt::AlignLeft);
        order << box;
        ++line;
    }
    grid->setColumnStretch(2, 1);
    PageParts::bindBoxes<PerformancePage>(this, Results, &records.ds_tblMPG);
    column->addWidget(group);

    PageParts::setTabOrder(order);
}
