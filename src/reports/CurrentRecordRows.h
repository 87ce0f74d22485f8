#pragma once

#include "reports/engine/ReportRows.h"

class DataSet;

// The current row of another window's data set (the main window's vehicle) as
// a report sees it: one row, read where it stands. The report never moves the
// data set's cursor, so the row it prints is the one the user left current,
// also when that is the last row (where the cursor reports its end).
class CurrentRecordRows : public ReportRows {
public:
    explicit CurrentRecordRows(const DataSet& dataSet);

    void first() override;
    void next() override;
    bool atEnd() const override;
    int recordCount() const override;

    int fieldCount() const override;
    QString fieldName(int index) const override;
    ReportFieldType fieldType(int index) const override;
    QVariant value(int index) const override;
    // The field's own display text, so that its digits and currency rules hold.
    void displayTextInto(int index, QString& out) const override;

private:
    bool hasRow() const;

    const DataSet& m_dataSet;
    bool m_past = false; // moved past the one row
};
