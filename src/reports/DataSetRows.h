#pragma once

#include "reports/engine/ReportRows.h"

class DataSet;

// The report engine's view of a table object or query of the data store: the
// report walks the data set's own cursor, so a query linked to it (a vehicle
// query driving the rows of each vehicle) follows as the report moves on.
class DataSetRows : public ReportRows {
public:
    explicit DataSetRows(DataSet& dataSet);

    void first() override;
    void next() override;
    bool atEnd() const override;
    int recordCount() const override;

    int fieldCount() const override;
    QString fieldName(int index) const override;
    ReportFieldType fieldType(int index) const override;
    QVariant value(int index) const override;
    // The field's value as a number, read where the data set holds it.
    std::optional<double> numberValue(int index) const override;
    // The field's own display text, so that its digits and currency rules hold,
    // written into `out` without copying the value.
    void displayTextInto(int index, QString& out) const override;

    DataSet& dataSet() const { return m_dataSet; }

private:
    DataSet& m_dataSet;
};
