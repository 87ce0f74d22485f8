#pragma once

#include <QWidget>

class DbGrid;
class DbText;
class OdologData;

// "Auto Performance Manager": the current vehicle's fuel log and the results
// computed for the current entry.
class PerformancePage : public QWidget {
    Q_OBJECT
public:
    explicit PerformancePage(OdologData& data, QWidget* parent = nullptr);

    DbGrid* dbgMPG = nullptr; // its "Date" column has the ellipsis button
    DbText* dedMPG = nullptr;
    DbText* dedCostPerMile = nullptr;
    DbText* dedCostPerGallon = nullptr;
};
