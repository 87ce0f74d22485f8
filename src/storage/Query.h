#pragma once

#include "storage/DataSet.h"

#include <memory>
#include <QStringList>
#include <vector>

class Database;

// A read-only query: SQL given as lines, named parameters (":autoid"), and
// parameters not set by hand taken from the current row of a master data
// source by name. Column types come from what the window declares (computed
// columns such as DueDate), else from the table schema where the column is a
// table field, else from the column's values: text when its first value that
// is not empty is text, a whole number when all its numbers are whole, else a
// number. A text value in a number column stays text (shown as it is, refused
// as a number). Calculated fields are filled per row by the onCalcFields hook.
// A column keeps its Field object across close, open and refresh while its
// name stays. The statement is prepared once for its SQL and run again on every
// read (a query linked to a master is read again for every master row).
class Query : public DataSet {
    Q_OBJECT
public:
    Query(Database& db, const QString& name, QObject* parent = nullptr);
    ~Query() override;

    bool isReadOnly() const override { return true; }

    const QStringList& sql() const { return m_sql; }
    void setSql(const QStringList& lines);
    void clearSql();
    void addSql(const QString& line);
    QString sqlText() const;

    void setParam(const QString& name, const QVariant& value);
    QVariant param(const QString& name) const;
    bool hasParam(const QString& name) const;
    void clearParams();

    // Parameters without a value of their own come from this source's current
    // row; the query is read again when that row changes. Once the source is
    // destroyed the query has none.
    void setDataSource(DataSource* master);
    DataSource* dataSource() const { return m_master; }

    // The type of a column by name, or a calculated field when `def.calculated`.
    void declareField(const FieldDef& def);
    void declareField(const QString& name, FieldType type);

protected:
    QList<Row> readRows() override;

private:
    // The prepared statement and what it tells of its columns, kept while the
    // SQL and the declarations stay.
    struct Prepared;
    Prepared& prepared();
    void forgetStatement();
    void forgetColumns();
    FieldDef columnDef(const QString& name, const QString& declaredType, bool* byValues) const;
    QVariant parameterValue(const QString& name) const;

    Database& m_db;
    std::unique_ptr<Prepared> m_prepared;
    QStringList m_sql;
    QList<QPair<QString, QVariant>> m_params;
    QList<FieldDef> m_declared;
    QPointer<DataSource> m_master;
    DataSource::Listening m_masterListening;
};
