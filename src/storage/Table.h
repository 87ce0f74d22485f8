#pragma once

#include "storage/DataSet.h"
#include "storage/Schema.h"

class Database;

// A table object over one table of the data store, read in its index order.
// Linked to a master data source, it shows only the rows whose link field
// equals the master's current key, follows the master, and fills the link
// field of every row the moment it is started.
class Table : public DataSet {
    Q_OBJECT
public:
    Table(Database& db, const TableDef& def, const QString& name, QObject* parent = nullptr);
    ~Table() override;

    const TableDef& tableDef() const { return m_def; }
    Database& database() const { return m_db; }

    // A linked table whose master source is destroyed shows no rows.
    void setMasterSource(DataSource* master, const QString& masterField,
                         const QString& detailField);
    DataSource* masterSource() const { return m_master; }
    // The master's current key; empty when there is no master row.
    QVariant masterValue() const;

protected:
    QList<Row> readRows() override;
    void writeInsert(Row& row) override;
    void writeUpdate(const Row& before, const Row& after) override;
    void writeDelete(const Row& row) override;
    void initNewRow(Row& row) override;
    int sortedPosition(const QList<Row>& rows, int at) const override;

private:
    void followMaster();
    QString selectSql() const;

    Database& m_db;
    TableDef m_def;
    QPointer<DataSource> m_master;
    DataSource::Listening m_masterListening;
    bool m_linked = false;
    QString m_masterField;
    QString m_detailField;
    // The master key whose rows are held; it changes only with the rows.
    QVariant m_followedKey;
};
