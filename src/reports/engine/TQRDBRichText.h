#pragma once

#include "reports/engine/ReportRows.h"
#include "reports/engine/TQRPrintable.h"

// The whole text of a memo field, wrapped to the item's width; it stretches
// downwards (and its band with it) unless auto-stretch is switched off.
class TQRDBRichText : public TQRPrintable {
public:
    explicit TQRDBRichText(QString name, ReportRows* dataSet = nullptr, QString dataField = {});
    TQRDBRichText& setDataSet(ReportRows* rows);
    ReportRows* dataSet() const { return m_dataSet; }
    TQRDBRichText& setDataField(const QString& field);
    const QString& dataField() const { return m_dataField; }
    QString printText(const PrintContext& context) const override;

private:
    ReportRows* m_dataSet;
    QString m_dataField;
};
