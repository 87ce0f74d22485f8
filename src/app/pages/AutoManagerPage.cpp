#include "app/pages/AutoManagerPage.h"

#include "app/pages/PageParts.h"
#include "dbaware/DbGrid.h"
#include "dbaware/DbMemo.h"
#include "records/OdologData.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;
using PageParts::Tip;

namespace {

constexpr int GridHeight = 97;
constexpr int PanelHeight = 112;

// The detail panel, line by line; Tab runs through the boxes in this order.
const PageParts::BoxDef<AutoManagerPage> DetailBoxes[] = {
    {0, u"Date of Ownership", u"CurrentDate", 121,
     u"Please enter the Date of Ownership for the Automobile", Tip::Off, u"",
     &AutoManagerPage::dedCurrentDate},
    {0, u"Inspection Completed on", u"StateInsCompleted", 121,
     u"Please enter the Automobile's Last Inspection Date", Tip::Off, u"",
     &AutoManagerPage::dedStateInsCompleted},
    {0, u"Inspection Due on", u"StateInsDue", 121,
     u"Please enter the Automobile's Next Inspection Due Date", Tip::Off, u"",
     &AutoManagerPage::dedStateInsDue},
    {1, u"License Plate/Tag #", u"LicesnePlate", 121,
     u"Please enter the Automobile's License/Tag #", Tip::Shown, u"",
     &AutoManagerPage::dedLicesnePlate},
    {1, u"Vehicle ID # (VIN)", u"VIN", 201, u"Please enter the Automobile's VIN", Tip::Shown, u"",
     &AutoManagerPage::dedVIN},
};

const QString GridName = u"Automobiles"_s;
const QString DetailsCaption = u"Automobile Details"_s;
const QString DetailsHint = u"Please enter any Automobile Details"_s;

} // namespace

const QStringList& AutoManagerPage::makes() {
    static const QStringList list = {
        u"Acura"_s,          u"Alfa Romeo"_s, u"AM General"_s,  u"Aston Martin"_s,
        u"Audi"_s,           u"Bentley"_s,    u"BMW"_s,         u"Buick"_s,
        u"Cadillac"_s,       u"Chevrolet"_s,  u"Chrysler"_s,    u"Daihatsu"_s,
        u"Dodge"_s,          u"Eagle"_s,      u"Ferrari"_s,     u"Ford"_s,
        u"General Motors"_s, u"Geo"_s,        u"GMC"_s,         u"Honda"_s,
        u"Hyundai"_s,        u"Infiniti"_s,   u"Isuzu"_s,       u"Jaguar"_s,
        u"Jeep"_s,           u"Kia"_s,        u"Lamborghini"_s, u"Land Rover"_s,
        u"Lexus"_s,          u"Lincoln"_s,    u"Lotus"_s,       u"Mazda"_s,
        u"Mercedes-Benz"_s,  u"Mercury"_s,    u"Merkur"_s,      u"Mitsubishi"_s,
        u"Nissan"_s,         u"Oldsmobile"_s, u"Peugeot"_s,     u"Plymouth"_s,
        u"Pontiac"_s,        u"Porsche"_s,    u"Rolls-Royce"_s, u"Saab"_s,
        u"Saturn"_s,         u"Sterling"_s,   u"Subaru"_s,      u"Suzuki"_s,
        u"Toyota"_s,         u"Volkswagen"_s, u"Volvo"_s,       u"Yugo"_s,
    };
    return list;
}

AutoManagerPage::AutoManagerPage(OdologData& records, QWidget* parent)
    : QWidget(parent) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    DBGrid2 = new DbGrid(this);
    DBGrid2->setObjectName(u"DBGrid2"_s);
    DBGrid2->setAccessibleName(GridName);
    DBGrid2->setOptions(DbGrid::defaultOptions | DbGrid::AlwaysShowSelection);
    DBGrid2->setColumns({
        {u"AutoMake"_s, u"Make"_s, 0, makes()},
        {u"AutoModel"_s, u"Model"_s, 0, {}},
        {u"AutoYear"_s, u"Year"_s, 0, {}},
        {u"CurrentMilage"_s, u"Current Odometer"_s, 0, {}},
    });
    DBGrid2->setDataSource(&records.ds_tblAuto);
    DBGrid2->setFixedHeight(GridHeight);
    column->addWidget(DBGrid2);

    auto* panel = new QWidget(this);
    panel->setObjectName(u"pnlAutoDetails"_s);
    panel->setFixedHeight(PanelHeight);
    auto* lines = new QVBoxLayout(panel);
    lines->setContentsMargins(8, 6, 8, 6);
    lines->setSpacing(8);
    QList<QWidget*> order{DBGrid2};
    QHBoxLayout* line = nullptr;
    int lineNumber = -1;
    for (const auto& def : DetailBoxes) {
        if (def.group != lineNumber) {
            if (line)
                line->addStretch(1);
            lineNumber = def.group;
            line = new QHBoxLayout;
            line->setSpacing(16);
            lines->addLayout(line);
        }
        QWidget* box = PageParts::makeBox(this, def, panel);
        auto* captioned = new QVBoxLayout;
        captioned->setSpacing(1);
        captioned->addWidget(PageParts::caption(PageParts::text(def.label), box, panel));
        captioned->addWidget(box);
        line->addLayout(captioned);
        order << box;
    }
    line->addStretch(1);
    lines->addStretch(1);
    PageParts::bindBoxes<AutoManagerPage>(this, DetailBoxes, &records.ds_tblAuto);
    column->addWidget(panel);

    dbmAutoDetails = new DbMemo(this);
    dbmAutoDetails->setObjectName(u"dbmAutoDetails"_s);
    dbmAutoDetails->setDataSource(&records.ds_tblAuto);
    dbmAutoDetails->setFieldName(u"AutoDetails"_s);
    PageParts::setHint(dbmAutoDetails, DetailsHint, Tip::Shown);
    column->addWidget(PageParts::caption(DetailsCaption, dbmAutoDetails, this));
    column->addWidget(dbmAutoDetails, 1);
    order << dbmAutoDetails;

    PageParts::setTabOrder(order);
}
