#pragma once

#include <QString>
#include <Qt>

// The value types of the data store.
enum class FieldType { AutoInc, Integer, Text, Number, Money, Date, Memo, Logical };

// How a field is declared: in a table's schema, or for a query's column.
struct FieldDef {
    QString name;
    FieldType type = FieldType::Number;
    int size = 0; // characters of a text field; a memo declares 200
    bool required = false;
    QString displayLabel;
    Qt::Alignment alignment = {}; // empty: the type's default (numbers right, text left)
    int precision = 15;           // significant digits shown
    bool calculated = false;      // not stored; computed for each row
};
