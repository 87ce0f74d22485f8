#pragma once

#include <QDialog>

class DbGrid;
class OdologData;
class QToolButton;

// "Master Task Repository": the list of standard task names. OK writes the
// chosen name into the task being entered on the main window (never posting
// it); the caller has put the task table into edit or insert state.
class TfrmMasterTask : public QDialog {
    Q_OBJECT
public:
    explicit TfrmMasterTask(OdologData& data, QWidget* parent = nullptr);

    QToolButton* spdbtnNew = nullptr;
    QToolButton* spdbtnSave = nullptr;
    QToolButton* spdbtnCancel = nullptr;
    QToolButton* spdbtnDelete = nullptr;
    DbGrid* dbgMasterTask = nullptr;
    QToolButton* spdbtnOK = nullptr;
    QToolButton* spdbtnCancelClose = nullptr;
};
