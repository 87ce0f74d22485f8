#pragma once

#include <QDialog>

class DbGrid;
class OdologData;
class QToolButton;

// "Automobile QuickPick": a read-only grid on the main window's vehicle data
// source; the vehicle current when it closes stays current.
class TfrmAutoPick : public QDialog {
    Q_OBJECT
public:
    explicit TfrmAutoPick(OdologData& data, QWidget* parent = nullptr);

    DbGrid* DBGrid1 = nullptr;
    QToolButton* SpeedButton1 = nullptr; // OK
    QToolButton* SpeedButton2 = nullptr; // Cancel

    // OK and a double-click in the grid.
    void DBGrid1DblClick();
    // Cancel.
    void SpeedButton2Click();
};
