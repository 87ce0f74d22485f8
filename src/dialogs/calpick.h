#pragma once

#include <QDialog>

class OdologData;
class TCalendar97;

// The borderless calendar pick: a click on a day writes it into the repair
// date or the fuel-entry date of the record being entered, and closes.
class TfrmCalPick : public QDialog {
    Q_OBJECT
public:
    explicit TfrmCalPick(OdologData& data, QWidget* parent = nullptr);

    // Which date a picked day goes to; the caller sets them before each showing.
    bool RepairMode = false;
    bool MPGMode = false;

    TCalendar97* CalPick = nullptr;
};
