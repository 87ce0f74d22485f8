#pragma once

#include "reports/engine/ReportRows.h"
#include "reports/engine/TQRBand.h"

// A band that prints once per row of its own data set, for every row of its
// master (the report, or another sub-detail band). After its last row its
// footer band prints; without rows nothing prints unless print-if-empty is on
// (then the band prints once with empty values, and its footer).
class TQRSubDetail : public TQRBand {
public:
    TQRSubDetail(QString name, double height);

    TQRSubDetail& setDataSet(ReportRows* rows);
    ReportRows* dataSet() const { return m_dataSet; }
    // nullptr: the report.
    TQRSubDetail& setMaster(TQRSubDetail* master);
    TQRSubDetail* master() const { return m_master; }
    // The footer becomes a group footer band and prints only as this footer.
    TQRSubDetail& setFooterBand(TQRBand* footer);
    TQRBand* footerBand() const { return m_footer; }
    // On: the rows print before the master's band instead of after it.
    TQRSubDetail& setPrintBefore(bool on);
    bool printBefore() const { return m_printBefore; }
    TQRSubDetail& setPrintIfEmpty(bool on);
    bool printIfEmpty() const { return m_printIfEmpty; }

private:
    ReportRows* m_dataSet = nullptr;
    TQRSubDetail* m_master = nullptr;
    TQRBand* m_footer = nullptr;
    bool m_printBefore = false;
    bool m_printIfEmpty = false;
};
