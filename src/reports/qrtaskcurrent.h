#pragma once

#include "reports/CurrentRecordRows.h"
#include "reports/DataSetRows.h"
#include "reports/engine/TQRReport.h"
#include "storage/DataSource.h"
#include "storage/Query.h"

#include <QWidget>

class OdologData;
class TQRLabel;

// The one-vehicle tasks report: the tasks of the vehicle current in the main
// window with the days and the distance left until each falls due. A container
// that is never shown: it holds the report, its bands and items, and the task
// query, whose SQL, parameters and title the tasks report dialog set before it
// previews the report.
//
// The task query takes its :autoid from the main window's vehicle data source
// whenever it is opened; the vehicle block prints that vehicle's fields as they
// stand. The report walks its own query only, never the main window's tables.
class TfrmQRTaskCurrent : public QWidget {
    Q_OBJECT
public:
    explicit TfrmQRTaskCurrent(OdologData& data, QWidget* parent = nullptr);
    ~TfrmQRTaskCurrent() override;

    // Closed when the window is made.
    Query qryTaskCurrent;
    DataSource ds_qryTaskCurrent;
    TQRReport qrTaskCurrent;
    // The subtitle under the heading ("For All Tasks" until the dialog sets it),
    // and the two computed cells of a task row.
    TQRLabel* qrlblReportType = nullptr;
    TQRLabel* qrlblTime = nullptr;
    TQRLabel* qrlblDistance = nullptr;

    // The per-row figures of the task row about to print: days until due, and
    // the distance until due from the vehicle's current reading.
    void qryTaskCurrentCalcFields();

private:
    OdologData& m_data;
    DataSetRows m_taskRows;
    CurrentRecordRows m_vehicle;
};
