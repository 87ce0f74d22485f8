#pragma once

#include <QLineEdit>

class DataSource;
class DbTextBinding;
class Field;

// A read-only box bound to one field: it shows the field's display text of the
// current row and follows every row and value change; it can never be edited.
// Optionally bold, and optionally passed over by Tab. textChanged() fires when
// the shown text changes (the to-do boxes colour themselves from it).
class DbText : public QLineEdit {
    Q_OBJECT
public:
    explicit DbText(QWidget* parent = nullptr);
    ~DbText() override;

    void setDataSource(DataSource* source);
    DataSource* dataSource() const;
    void setFieldName(const QString& name);
    const QString& fieldName() const;
    Field* field() const;

    void setBold(bool bold);
    bool isBold() const;
    void setSkippedByTab(bool skipped);
    bool isSkippedByTab() const;

private:
    DbTextBinding* m_binding;
};
