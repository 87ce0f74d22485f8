#pragma once

#include "storage/FieldType.h"

#include <QList>
#include <QString>

// One table of the data store: its file, its fields in order, and its keys.
struct TableDef {
    QString name;     // the table's name in SQL: auto_12
    QString fileName; // the file in the data directory: auto_12.DB
    QList<FieldDef> fields;
    QString orderField; // rows are read in this order
    QString indexField; // the field indexed for the vehicle link, if any
    bool uniqueOrderField = false;

    const FieldDef* find(const QString& fieldName) const;
    QList<FieldDef> storedFields() const;
};

// The five tables, in one place: the program's table objects, the data
// directory tool and the tests all read them from here.
namespace Schema {
const TableDef& autoTable();
const TableDef& taskTable();
const TableDef& repairTable();
const TableDef& mpgTable();
const TableDef& masterTaskTable();
QList<const TableDef*> all();
const TableDef* byName(const QString& tableName);

// The declared SQL type of a field; it carries the field type so that a query
// over the table can tell a date or money column from a plain number.
QString sqlType(const FieldDef& field);
FieldType typeFromDeclared(const QString& declaredType, bool* known = nullptr);
QString createTableSql(const TableDef& table);
QString createIndexSql(const TableDef& table);
} // namespace Schema
