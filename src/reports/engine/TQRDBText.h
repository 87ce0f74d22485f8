#pragma once

#include "reports/engine/ReportRows.h"
#include "reports/engine/TQRPrintable.h"

// Prints a field of a query's current row: text as stored, other kinds in
// their display form, or numbers and dates through the mask when one is set.
// A field that cannot be read prints nothing.
class TQRDBText : public TQRPrintable {
public:
    explicit TQRDBText(QString name, ReportRows* dataSet = nullptr, QString dataField = {});
    TQRDBText& setDataSet(ReportRows* rows);
    ReportRows* dataSet() const { return m_dataSet; }
    TQRDBText& setDataField(const QString& field);
    const QString& dataField() const { return m_dataField; }
    TQRDBText& setMask(const QString& mask);
    const QString& mask() const { return m_mask; }
    QString printText(const PrintContext& context) const override;
    void printTextInto(const PrintContext& context, QString& out) const override;
    void beginRun() override { m_index = -1; }

private:
    int fieldIndex() const;

    ReportRows* m_dataSet;
    QString m_dataField;
    QString m_mask;
    mutable int m_index = -1; // the field's index, once found in this run
};
