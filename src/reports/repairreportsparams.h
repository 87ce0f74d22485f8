#pragma once

#include <functional>
#include <QDialog>

class OdologData;
class Query;
class QGroupBox;
class QLabel;
class QRadioButton;
class QToolButton;
class TDateFromTo97;
class TfrmQrRepairAll;
class TfrmQRRepairCurrent;
class TQRReport;

// "Run the Major Repair Log Report": which repairs the repair report lists (all
// of them, or those between two dates, both included) and for which vehicles
// (the current one or all). The run writes the repair query's SQL and date
// parameters and the report's title, opens the query, previews the report
// until the preview is closed, and closes the dialog.
//
// Made once and hidden when closed, so the radio buttons, whether the date
// range is enabled and both its dates carry over from one showing to the next;
// each showing only puts the current vehicle in lblCurrentAuto. Nothing is
// checked: a start after the end, or an emptied date (day 0), goes into the
// query and the title as it stands. The report windows are reached through the
// two functions given at construction (they are made after this dialog); the
// dialog never sees the main window.
class TfrmRepairReportParams : public QDialog {
    Q_OBJECT
public:
    using CurrentReport = std::function<TfrmQRRepairCurrent&()>;
    using AllReport = std::function<TfrmQrRepairAll&()>;

    TfrmRepairReportParams(OdologData& data, CurrentReport current, AllReport all,
                           QWidget* parent = nullptr);
    ~TfrmRepairReportParams() override;

    QGroupBox* grpbxRepairs = nullptr;
    QRadioButton* radbtnAllRepairs = nullptr;
    QRadioButton* radbtnDates = nullptr;
    // From 9 February 1998 to the same day until the user changes them.
    TDateFromTo97* DateFromTo = nullptr;
    QGroupBox* grpbxScope = nullptr;
    QRadioButton* radbtnCurrentRec = nullptr;
    QRadioButton* radbtnAllRecs = nullptr;
    QLabel* lblCurrentAuto = nullptr;
    QToolButton* spdbtnRunReport = nullptr;

    // Shows the report and returns once its preview has been closed; tests put
    // a run onto a recording in its place.
    std::function<void(TQRReport&)> preview;

    // The handlers; each may throw, the controls run them through the error guard.
    void FormShow();
    void radbtnAllRepairsClick();
    void expbtnRunReportClick();

protected:
    void showEvent(QShowEvent* event) override;

private:
    // Closes the repair query, writes the lines of the chosen variant and, for
    // the date range, sets the start and then the end date.
    void prepareRepairQuery(Query& query, bool dates, bool allVehicles) const;

    OdologData& m_data;
    CurrentReport m_current;
    AllReport m_all;
};
