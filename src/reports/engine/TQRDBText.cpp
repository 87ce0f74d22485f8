#include "reports/engine/TQRDBText.h"

#include "reports/engine/FieldText.h"

#include <exception>

TQRDBText::TQRDBText(QString name, ReportRows* dataSet, QString dataField)
    : TQRPrintable(std::move(name))
    , m_dataSet(dataSet)
    , m_dataField(std::move(dataField)) {}

TQRDBText& TQRDBText::setDataSet(ReportRows* rows) {
    m_dataSet = rows;
    return *this;
}

TQRDBText& TQRDBText::setDataField(const QString& field) {
    m_dataField = field;
    return *this;
}

TQRDBText& TQRDBText::setMask(const QString& mask) {
    m_mask = mask;
    return *this;
}

QString TQRDBText::printText(const PrintContext&) const {
    if (m_dataSet == nullptr)
        return {};
    try {
        const int index = m_dataSet->fieldIndex(m_dataField);
        if (index < 0)
            return {};
        const FieldType type = m_dataSet->fieldType(index);
        if (type == FieldType::Text || type == FieldType::Memo)
            return m_dataSet->value(index).toString();
        if (m_mask.isEmpty())
            return m_dataSet->displayText(index);
        return FieldText::masked(type, m_dataSet->value(index), m_mask);
    } catch (const std::exception&) {
        // a field that cannot be read prints nothing
        return {};
    }
}
