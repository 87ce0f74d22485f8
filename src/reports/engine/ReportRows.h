#pragma once

#include <optional>
#include <QString>
#include <QVariant>

// The kinds of field the engine tells apart when it turns values into text.
enum class ReportFieldType { Text, Memo, Integer, Float, Currency, Date, DateTime, Boolean };

// The rows a report reads: a query or table seen through a cursor. The storage's
// data sets implement it through an adapter; tests and benchmarks use MemoryRows.
// Field names match without regard to case.
class ReportRows {
public:
    virtual ~ReportRows() = default;

    // Positions on the first row; atEnd() is true at once when there are none.
    virtual void first() = 0;
    // Moves to the next row; past the last one atEnd() turns true (and stays).
    virtual void next() = 0;
    virtual bool atEnd() const = 0;
    virtual int recordCount() const = 0;

    virtual int fieldCount() const = 0;
    virtual QString fieldName(int index) const = 0;
    virtual ReportFieldType fieldType(int index) const = 0;
    // The current row's value; a null QVariant when empty or when there is no row.
    virtual QVariant value(int index) const = 0;
    // The current row's value as a number, or nullopt when it is empty or when
    // there is no row: text read in the locale's format (0 when it is not a
    // number), a truth value as 1 or 0. By default through value(); rows that
    // hold their values override it to read them where they are.
    virtual std::optional<double> numberValue(int index) const;
    // The value's display form into `out` (its memory used again where it is not
    // shared); by default the engine's display rules of its type. Rows with
    // display rules of their own override this.
    virtual void displayTextInto(int index, QString& out) const;
    QString displayText(int index) const;

    // The field's index, or -1 when no field has that name.
    int fieldIndex(const QString& name) const;
    bool hasField(const QString& name) const { return fieldIndex(name) >= 0; }
};
