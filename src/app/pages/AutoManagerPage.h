#pragma once

#include <QWidget>

class DbEdit;
class DbGrid;
class DbMemo;
class OdologData;
class TDbDateEdit97;

// "Auto Manager": the grid of all vehicles with their details below it.
class AutoManagerPage : public QWidget {
    Q_OBJECT
public:
    explicit AutoManagerPage(OdologData& data, QWidget* parent = nullptr);

    // The 52 makes of the make column's pick list, in order.
    static const QStringList& makes();

    DbGrid* DBGrid2 = nullptr;
    TDbDateEdit97* dedCurrentDate = nullptr;
    TDbDateEdit97* dedStateInsCompleted = nullptr;
    TDbDateEdit97* dedStateInsDue = nullptr;
    DbEdit* dedLicesnePlate = nullptr;
    DbEdit* dedVIN = nullptr;
    DbMemo* dbmAutoDetails = nullptr;
};
