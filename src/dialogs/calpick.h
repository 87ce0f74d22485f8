#pragma once

#include <QDialog>

class OdologData;
class TCalendar97;

// The borderless calendar pick: a click on a day writes it into the repair
// date or the fuel-entry date of the record being entered, and closes.
//
// It is worked with the mouse alone and a day click is its only way out: Esc
// and Enter do nothing. It never moves its calendar when it opens, so it shows
// what it showed when it last closed (at first 9 February 1998).
class TfrmCalPick : public QDialog {
    Q_OBJECT
public:
    explicit TfrmCalPick(OdologData& data, QWidget* parent = nullptr);

    // Which date a picked day goes to; the caller sets them before each showing.
    bool RepairMode = false;
    bool MPGMode = false;

    TCalendar97* CalPick = nullptr;

    // The calendar's date click.
    void CalPickDateClick();

    // Only a day click closes the window.
    void reject() override;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    OdologData& m_data;
};
