#pragma once

#include "reports/engine/MemoryRows.h"
#include "reports/engine/TQRReport.h"

#include <map>
#include <memory>
#include <QJsonObject>
#include <vector>

class TQRExpr;

// A report and its rows built from a fixture's JSON description (see
// fixtures/README.md). Throws std::runtime_error on a malformed fixture.
class FixtureReport {
public:
    explicit FixtureReport(const QJsonObject& fixture);

    TQRReport& report() { return m_report; }
    MemoryRows* rows(const QString& name) const;
    double dpi() const { return m_dpi; }

private:
    void addQuery(const QJsonObject& q);
    void addBand(const QJsonObject& b);
    void addItem(TQRBand& band, const QJsonObject& i);
    void wireBand(const QJsonObject& b);

    TQRReport m_report;
    std::map<QString, std::unique_ptr<MemoryRows>> m_rows;
    double m_dpi = 96.0;
    // expressions whose master band is named, resolved once all bands exist
    std::vector<std::pair<TQRExpr*, QString>> m_masters;
};
