#include "reports/CurrentRecordRows.h"

#include "storage/DataSet.h"

CurrentRecordRows::CurrentRecordRows(const DataSet& dataSet)
    : m_dataSet(dataSet) {}

bool CurrentRecordRows::hasRow() const {
    return m_dataSet.isActive() && m_dataSet.currentRow() >= 0;
}

void CurrentRecordRows::first() {
    m_past = false;
}

void CurrentRecordRows::next() {
    m_past = true;
}

bool CurrentRecordRows::atEnd() const {
    return m_past || !hasRow();
}

int CurrentRecordRows::recordCount() const {
    return hasRow() ? 1 : 0;
}

int CurrentRecordRows::fieldCount() const {
    return m_dataSet.isActive() ? m_dataSet.fieldCount() : 0;
}

QString CurrentRecordRows::fieldName(int index) const {
    return m_dataSet.fieldAt(index)->fieldName();
}

ReportFieldType CurrentRecordRows::fieldType(int index) const {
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

QVariant CurrentRecordRows::value(int index) const {
    return hasRow() ? m_dataSet.fieldAt(index)->value() : QVariant();
}

void CurrentRecordRows::displayTextInto(int index, QString& out) const {
    out = hasRow() ? m_dataSet.fieldAt(index)->text() : QString();
}
