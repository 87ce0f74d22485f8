#pragma once

#include <QWidget>

class DbGrid;
class DbMemo;
class OdologData;

// "Repair Manager": the current vehicle's log of major repairs.
class RepairManagerPage : public QWidget {
    Q_OBJECT
public:
    explicit RepairManagerPage(OdologData& data, QWidget* parent = nullptr);

    DbGrid* DBGrid3 = nullptr; // its "Repair Date" column has the ellipsis button
    DbMemo* dbmRepairDetails = nullptr;
};
