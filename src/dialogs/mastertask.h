#pragma once

#include <QDialog>

class DbGrid;
class OdologData;
class QToolButton;

// "Master Task Repository": the list of standard task names. OK writes the
// chosen name into the task being entered on the main window (never posting
// it); the caller has put the task table into edit or insert state.
//
// The window is made once and hidden when it closes, so the list's current
// record carries over to the next opening. Closing it by its close box or Esc
// drops a name that is being entered, as the top bar's Cancel does. A
// double-click on a row acts as OK while no name is being entered.
class TfrmMasterTask : public QDialog {
    Q_OBJECT
public:
    explicit TfrmMasterTask(OdologData& data, QWidget* parent = nullptr);
    ~TfrmMasterTask() override;

    QToolButton* spdbtnNew = nullptr;
    QToolButton* spdbtnSave = nullptr;
    QToolButton* spdbtnCancel = nullptr;
    QToolButton* spdbtnDelete = nullptr;
    DbGrid* dbgMasterTask = nullptr;
    QToolButton* spdbtnOK = nullptr;
    QToolButton* spdbtnCancelClose = nullptr;

    // The handlers; each may throw, the buttons run them through the error guard.
    void spdbtnNewClick();
    void spdbtnSaveClick();
    void spdbtnCancelClick();
    void spdbtnDeleteClick();
    void spdbtnOKClick();
    void spdbtnCancelCloseClick();
    void dsMasterTaskStateChange();
    void dbgMasterTaskDblClick();

    // The close box and Esc.
    void reject() override;

private:
    OdologData& m_data;
};
