#pragma once

#include "reports/DataSetRows.h"
#include "reports/engine/TQRReport.h"
#include "storage/DataSource.h"
#include "storage/Query.h"

#include <QWidget>

class OdologData;
class TQRLabel;

// The all-vehicles tasks report: every vehicle, each on a page of its own with
// its tasks, the days and the distance left until each falls due, and its task
// count; the number of vehicles at the end. A container that is never shown:
// it holds the report, its bands and items, the vehicle query that drives the
// report and the task query linked to it, which reads the tasks of the vehicle
// row being printed. The tasks report dialog sets the task query's SQL and
// parameters and the title, and opens the vehicle query again before each run.
class TfrmQRTaskAll : public QWidget {
    Q_OBJECT
public:
    // Opens the two queries; throws the store's error when they cannot be read.
    explicit TfrmQRTaskAll(OdologData& data, QWidget* parent = nullptr);
    ~TfrmQRTaskAll() override;

    // The vehicles, in the order the table yields them. Besides its columns it
    // carries each vehicle's reading as a number (an empty one as 0), named
    // after the task query's parameter `currentmileage`, so that a distance
    // filter compares each vehicle's tasks with that vehicle's own reading.
    Query qryTaskAllAutos;
    DataSource ds_qryTaskAllAutos;
    // The tasks of the vehicle row being printed; :autoid (and :currentmileage)
    // come from that row.
    Query qryTaskAll;
    DataSource ds_qryTaskAll;
    TQRReport qrTaskAll;
    TQRLabel* qrlblReportType = nullptr;
    TQRLabel* qrlblTime = nullptr;
    TQRLabel* qrlblDistance = nullptr;
    TQRLabel* qrlblTaskCount = nullptr;

    // The per-row figures of the task row about to print.
    void QRSubDetailBeforePrint();
    // The task count of the vehicle just printed.
    void qrGroupFooterBeforePrint();
    // The reading of the vehicle row being printed, the calculated column.
    void qryTaskAllAutosCalcFields();

private:
    DataSetRows m_autoRows;
    DataSetRows m_taskRows;
};
