#pragma once

#include "storage/FieldType.h"

#include <QString>
#include <QVariant>

class DataSet;

// One field of a data set's current row. Reading gives the row's value;
// writing needs the row to be in edit or insert state (calculated fields are
// written by the row calculation hook at any time).
class Field {
public:
    Field(DataSet& owner, int index, FieldDef def);

    const QString& fieldName() const { return m_def.name; }
    // The display label where one is set, else the field name.
    QString displayName() const;
    FieldType type() const { return m_def.type; }
    const FieldDef& def() const { return m_def; }
    int index() const { return m_index; }
    int size() const { return m_def.size; }
    bool isRequired() const { return m_def.required; }
    bool isCalculated() const { return m_def.calculated; }
    int precision() const { return m_def.precision; }
    // Left for text, dates and fields declared left-aligned; right for numbers.
    Qt::Alignment alignment() const;
    DataSet& dataSet() const { return m_owner; }

    QVariant value() const;
    // The value without a copy, to be read at once (see DataSet::currentValueRef).
    const QVariant& valueRef() const;
    bool isNull() const;
    // The display text: general number format, currency, short date; empty
    // for an empty field.
    QString text() const;
    // The same into `out`, whose memory is used again where it is not shared.
    void textInto(QString& out) const;
    // The text shown while editing: as text() but money without its symbol.
    QString editText() const;
    double asNumber() const; // 0 when empty
    double asDate() const;   // day number; 0 when empty
    bool asBool() const;
    QString asString() const;

    // Converts the text by the field's type; the empty string empties the
    // field. Throws ConvertError with the data layer's message on bad text.
    void setText(const QString& text);
    void setNumber(double value);
    void setDate(double dayNumber);
    void setBool(bool value);
    void setValue(const QVariant& value);
    void clear();

    // The display text of a stored value of this field's type.
    QString displayText(const QVariant& value) const;
    void displayTextInto(const QVariant& value, QString& out) const;
    // The value a text converts to; throws ConvertError.
    QVariant parse(const QString& text) const;

private:
    friend class DataSet;
    // A column read again under the same name: the same field, perhaps at
    // another place or of another type.
    void redefine(int index, FieldDef def) {
        m_index = index;
        m_def = std::move(def);
    }

    DataSet& m_owner;
    int m_index;
    FieldDef m_def;
};
