#pragma once

#include "reports/CurrentRecordRows.h"
#include "reports/DataSetRows.h"
#include "reports/engine/TQRReport.h"
#include "storage/DataSource.h"
#include "storage/Query.h"

#include <QWidget>

class OdologData;
class TQRLabel;

// The one-vehicle fuel report: the fuel log entries of the vehicle current in
// the main window with their economy and costs, then the averages of economy,
// cost per distance and cost per volume and the total fuel cost. A container
// that is never shown: it holds the report, its bands and items, and the fuel
// query, whose SQL, date parameters and title the fuel report dialog set before
// it previews the report.
//
// The fuel query takes its :autoid from the main window's vehicle data source
// whenever it is opened; the vehicle block prints that vehicle's fields as they
// stand. The report walks its own query only, never the main window's tables.
// The averages and the total are the report's own aggregates: they start empty
// at every run and add each entry printed.
class TfrmQRMPGCurrent : public QWidget {
    Q_OBJECT
public:
    explicit TfrmQRMPGCurrent(OdologData& data, QWidget* parent = nullptr);
    ~TfrmQRMPGCurrent() override;

    // Closed when the window is made.
    Query qryMPGCurrent;
    DataSource ds_qryMPGCurrent;
    TQRReport qrMPGCurrent;
    // The subtitle under the heading ("For All MPG/KPL Entries" until the dialog sets it).
    TQRLabel* qrlblReportType = nullptr;

private:
    DataSetRows m_entryRows;
    CurrentRecordRows m_vehicle;
};
