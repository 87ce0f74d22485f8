#pragma once

#include "reports/engine/ReportRows.h"

#include <functional>
#include <QHash>
#include <QList>
#include <vector>

// Rows held in memory, for tests and benchmarks. A linked set shows only the rows
// whose detail field equals the master's current value of the master field, as
// a query whose parameter comes from a master data source does.
class MemoryRows : public ReportRows {
public:
    struct Field {
        QString name;
        ReportFieldType type = ReportFieldType::Text;
    };

    explicit MemoryRows(QList<Field> fields = {});

    void addField(const QString& name, ReportFieldType type);
    void append(QVariantList row);
    void clear();
    qsizetype storedRowCount() const { return m_rows.size(); }

    void linkTo(const ReportRows* master, const QString& masterField, const QString& detailField);
    // Moving onto the row with this index (among the rows shown) throws a DatabaseError.
    void failAtRow(int index, const QString& message);
    // Runs whenever a row becomes current, as a query's per-row calculation hook.
    void setRowHook(std::function<void(MemoryRows&)> hook) { m_rowHook = std::move(hook); }
    // Sets a value of the current row (for row hooks).
    void setValue(const QString& field, const QVariant& value);

    void first() override;
    void next() override;
    bool atEnd() const override;
    int recordCount() const override;
    int fieldCount() const override;
    QString fieldName(int index) const override;
    ReportFieldType fieldType(int index) const override;
    QVariant value(int index) const override;
    std::optional<double> numberValue(int index) const override;

private:
    void enterRow();
    void buildIndex();
    static QString keyOf(const QVariant& value);

    QList<Field> m_fields;
    std::vector<QVariantList> m_rows;
    // The rows shown (all, or those of the master's current row) and the cursor.
    std::vector<int> m_shown;
    bool m_linked = false;
    qsizetype m_pos = 0;

    const ReportRows* m_master = nullptr;
    QString m_masterField;
    int m_detailIndex = -1;
    QHash<QString, std::vector<int>> m_index;
    bool m_indexValid = false;

    int m_failAt = -1;
    QString m_failMessage;
    std::function<void(MemoryRows&)> m_rowHook;
};
