#pragma once

#include "reports/CurrentRecordRows.h"
#include "reports/DataSetRows.h"
#include "reports/engine/TQRReport.h"
#include "storage/DataSource.h"
#include "storage/Query.h"

#include <QWidget>

class OdologData;
class TQRLabel;

// The one-vehicle repair report: the major repairs of the vehicle current in
// the main window, with their costs and the total of the costs. A container
// that is never shown: it holds the report, its bands and items, and the
// repair query, whose SQL, date parameters and title the repair report dialog
// set before it previews the report.
//
// The repair query takes its :autoid from the main window's vehicle data
// source whenever it is opened; the vehicle block prints that vehicle's fields
// as they stand. The report walks its own query only, never the main window's
// tables. Without repairs it prints one page holding the page header only.
class TfrmQRRepairCurrent : public QWidget {
    Q_OBJECT
public:
    explicit TfrmQRRepairCurrent(OdologData& data, QWidget* parent = nullptr);
    ~TfrmQRRepairCurrent() override;

    // Closed when the window is made.
    Query qryRepairCurrent;
    DataSource ds_qryRepairCurrent;
    TQRReport qrRepairCurrent;
    // The subtitle under the heading ("For All Repairs" until the dialog sets it).
    TQRLabel* qrlblReportType = nullptr;

private:
    DataSetRows m_repairRows;
    CurrentRecordRows m_vehicle;
};
