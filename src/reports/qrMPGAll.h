#pragma once

#include "reports/DataSetRows.h"
#include "reports/engine/TQRReport.h"
#include "storage/DataSource.h"
#include "storage/Query.h"

#include <QWidget>

class OdologData;
class TQRLabel;

// The all-vehicles fuel report: every vehicle, each on a page of its own with
// its fuel log entries, and for a vehicle with entries its averages and fuel
// cost subtotal; the total fuel cost of every entry printed at the end. A
// container that is never shown: it holds the report, its bands and items, the
// vehicle query that drives the report and the fuel query linked to it, which
// reads the entries of the vehicle row being printed. The fuel report dialog
// sets the fuel query's SQL and date parameters and the title, and opens the
// vehicle query again before each run.
class TfrmQRMPGAll : public QWidget {
    Q_OBJECT
public:
    // Opens the vehicle query; throws the store's error when it cannot be read.
    explicit TfrmQRMPGAll(OdologData& data, QWidget* parent = nullptr);
    ~TfrmQRMPGAll() override;

    // The vehicles, in the order the table yields them.
    Query qryMPGAllAutos;
    DataSource ds_qryMPGAllAutos;
    // The entries of the vehicle row being printed; :autoid comes from that row.
    Query qryMPGAll;
    DataSource ds_qryMPGAll;
    TQRReport qrMPGAll;
    // The subtitle under the heading ("For All Entries" until the dialog sets it).
    TQRLabel* qrlblReportType = nullptr;

private:
    DataSetRows m_autoRows;
    DataSetRows m_entryRows;
};
