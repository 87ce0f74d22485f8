#pragma once

#include <functional>
#include <optional>
#include <QDialog>

class OdologData;
class Query;
class QComboBox;
class QGroupBox;
class QLabel;
class QRadioButton;
class QToolButton;
class TfrmQRTaskAll;
class TfrmQRTaskCurrent;
class TQRReport;

// "Run the Tasks Report": which tasks the tasks report lists (all of them, or
// those due within a time or a distance) and for which vehicles (the current
// one or all). The run writes the task query's SQL and parameters and the
// report's title, opens the query, previews the report until the preview is
// closed, and closes the dialog.
//
// Made once and hidden when closed, so the radio buttons, the list's contents
// and both thresholds carry over from one showing to the next; each showing
// only puts the current vehicle in lblCurrentAuto and "Show All Tasks" in the
// box. The report windows are reached through the two functions given at
// construction (they are made after this dialog); the dialog never sees the
// main window.
class TfrmReportParams : public QDialog {
    Q_OBJECT
public:
    using CurrentReport = std::function<TfrmQRTaskCurrent&()>;
    using AllReport = std::function<TfrmQRTaskAll&()>;

    TfrmReportParams(OdologData& data, CurrentReport current, AllReport all,
                     QWidget* parent = nullptr);
    ~TfrmReportParams() override;

    QGroupBox* grpbxUnit = nullptr;
    QRadioButton* radbtnTime = nullptr;
    QRadioButton* radbtnMiles = nullptr;
    // Its list is filled just before it drops down.
    QComboBox* cmbboxToDoChoices = nullptr;
    QGroupBox* grpbxScope = nullptr;
    QRadioButton* radbtnCurrentRec = nullptr;
    QRadioButton* radbtnAllRecs = nullptr;
    QLabel* lblCurrentAuto = nullptr;
    QToolButton* spdbtnRunReport = nullptr;

    // How far ahead a task may fall due and still be listed: days for the time
    // choices, distance units for the distance choices.
    int dayThreshold = 0;
    int distanceThreshold = 0;

    // Shows the report and returns once its preview has been closed; tests put
    // a run onto a recording in its place.
    std::function<void(TQRReport&)> preview;

    // The handlers; each may throw, the controls run them through the error guard.
    void FormShow();
    void radbtnTimeClick();
    void cmbboxToDoChoicesDropDown();
    // `position` is the list entry chosen, -1 when the text was typed.
    void cmbboxToDoChoicesChange(int position);
    void expbtnRunReportClick();

protected:
    void showEvent(QShowEvent* event) override;

private:
    enum class Variant { AllTasks, Time, Distance };

    // Puts a text in the box as the program does (no change handler), with the
    // entry of that text selected when the list holds it.
    void setChoiceText(const QString& text);
    // Closes the task query, writes the variant's SQL and sets its parameters;
    // `mileage` is the reading the distance variant compares with, or nothing
    // when the query takes it from the vehicle row it is linked to.
    void prepareTaskQuery(Query& query, Variant variant, std::optional<double> mileage) const;

    OdologData& m_data;
    CurrentReport m_current;
    AllReport m_all;
};
