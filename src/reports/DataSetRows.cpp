#include "reports/DataSetRows.h"

#include "reports/engine/FieldText.h"
#include "storage/DataSet.h"

DataSetRows::DataSetRows(DataSet& dataSet)
    : m_dataSet(dataSet) {}

void DataSetRows::first() {
    m_dataSet.first();
}

void DataSetRows::next() {
    m_dataSet.next();
}

bool DataSetRows::atEnd() const {
    return !m_dataSet.isActive() || m_dataSet.eof();
}

int DataSetRows::recordCount() const {
    return m_dataSet.recordCount();
}

int DataSetRows::fieldCount() const {
    return m_dataSet.isActive() ? m_dataSet.fieldCount() : 0;
}

QString DataSetRows::fieldName(int index) const {
    return m_dataSet.fieldAt(index)->fieldName();
}

ReportFieldType DataSetRows::fieldType(int index) const {
    switch (m_dataSet.fieldAt(index)->type()) {
    case FieldType::AutoInc:
    case FieldType::Integer:
        return ReportFieldType::Integer;
    case FieldType::Number:
        return ReportFieldType::Float;
    case FieldType::Money:
        return ReportFieldType::Currency;
    case FieldType::Date:
        return ReportFieldType::Date;
    case FieldType::Memo:
        return ReportFieldType::Memo;
    case FieldType::Logical:
        return ReportFieldType::Boolean;
    case FieldType::Text:
        break;
    }
    return ReportFieldType::Text;
}

QVariant DataSetRows::value(int index) const {
    if (atEnd())
        return QVariant();
    return m_dataSet.currentValueRef(index);
}

// Read where the data set holds it, without a copy, by the engine's rules.
std::optional<double> DataSetRows::numberValue(int index) const {
    if (atEnd())
        return std::nullopt;
    return FieldText::numberOf(m_dataSet.currentValueRef(index));
}

void DataSetRows::displayTextInto(int index, QString& out) const {
    if (atEnd())
        out.resize(0);
    else
        m_dataSet.fieldAt(index)->textInto(out);
}
