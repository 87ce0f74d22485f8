#pragma once

#include <functional>
#include <QDialog>

class OdologData;
class Query;
class QFrame;
class QGroupBox;
class QLabel;
class QRadioButton;
class QToolButton;
class TDateFromTo97;
class TfrmQRMPGAll;
class TfrmQRMPGCurrent;
class TQRReport;

// "Run the MPG/KPL Report": which fuel log entries the fuel report lists (all
// of them, or those dated within a range, both ends included) and for which
// vehicles (the current one or all). The run writes the fuel query's SQL and
// date parameters and the report's title, opens the query, previews the report
// until the preview is closed, and closes the dialog.
//
// Made once and hidden when closed, so the radio buttons, whether the date
// range is enabled and both its dates carry over from one showing to the next;
// each showing only puts the current vehicle in lblCurrentAuto. Nothing typed
// is checked: a start after the end goes into the query and the title as it
// stands. The report windows are reached through the two functions given at
// construction (they are made after this dialog); the dialog never sees the
// main window.
class TfrmMPGReportParams : public QDialog {
    Q_OBJECT
public:
    using CurrentReport = std::function<TfrmQRMPGCurrent&()>;
    using AllReport = std::function<TfrmQRMPGAll&()>;

    TfrmMPGReportParams(OdologData& data, CurrentReport current, AllReport all,
                        QWidget* parent = nullptr);
    ~TfrmMPGReportParams() override;

    // The lowered panel filling the dialog, holding everything else.
    QFrame* pnlInner = nullptr;
    QGroupBox* grpbxEntries = nullptr;
    QRadioButton* radbtnAllMPG = nullptr;
    QRadioButton* radbtnDates = nullptr;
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
    void radbtnAllMPGClick();
    void expbtnRunReportClick();

protected:
    void showEvent(QShowEvent* event) override;

private:
    // Closes the fuel query, writes the variant's SQL and, for a date range,
    // sets :startdate and then :enddate.
    void prepareFuelQuery(Query& query, bool dates) const;

    OdologData& m_data;
    CurrentReport m_current;
    AllReport m_all;
};
