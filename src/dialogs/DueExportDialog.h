#pragma once

#include <QDialog>
#include <QVariant>

class OdologData;
class QComboBox;
class QPushButton;

// "Export Due Dates": the due dates of one vehicle (the current one at first)
// or of all vehicles as an iCalendar file (DueCalendar). Export asks for the
// file through the file dialog, writes it from the store (what is saved; a
// record still being entered is not in it) and closes; a cancelled file
// dialog leaves this dialog open.
class DueExportDialog : public QDialog {
    Q_OBJECT
public:
    explicit DueExportDialog(OdologData& odologData, QWidget* parent = nullptr);

    QComboBox* cboVehicle = nullptr; // "All vehicles", then each vehicle in table order
    QPushButton* btnExport = nullptr;
    QPushButton* btnCancel = nullptr;

    // The AutoID of the vehicle chosen; empty for all vehicles.
    QVariant chosenVehicle() const;

    void btnExportClick();

private:
    OdologData& m_data;
};
