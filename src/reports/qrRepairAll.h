#pragma once

#include "reports/DataSetRows.h"
#include "reports/engine/TQRReport.h"
#include "storage/DataSource.h"
#include "storage/Query.h"

#include <QWidget>

class OdologData;
class TQRLabel;

// The all-vehicles repair report: every vehicle, each on a page of its own
// with its repairs and, when it has any, the subtotal of their costs; the
// total of every repair printed at the end. A container that is never shown:
// it holds the report, its bands and items, the vehicle query that drives the
// report and the repair query linked to it, which reads the repairs of the
// vehicle row being printed. The repair report dialog sets the repair query's
// SQL and date parameters and the title, and opens the vehicle query again
// before each run.
class TfrmQrRepairAll : public QWidget {
    Q_OBJECT
public:
    // Opens the two queries; throws the store's error when they cannot be read.
    explicit TfrmQrRepairAll(OdologData& data, QWidget* parent = nullptr);
    ~TfrmQrRepairAll() override;

    // The vehicles, in the order the table yields them.
    Query qryRepairAllAutos;
    DataSource ds_qryRepairAllAutos;
    // The repairs of the vehicle row being printed; :autoid comes from that row.
    Query qryRepairAll;
    DataSource ds_qryRepairAll;
    TQRReport qrRepairAll;
    TQRLabel* qrlblReportType = nullptr;

private:
    DataSetRows m_autoRows;
    DataSetRows m_repairRows;
};
