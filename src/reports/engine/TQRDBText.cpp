#include "reports/engine/TQRDBText.h"

#include "reports/engine/FieldText.h"

#include <exception>

TQRDBText::TQRDBText(QString name, ReportRows* dataSet, QString dataField)
    : TQRPrintable(std::move(name))
    , m_dataSet(dataSet)
    , m_dataField(std::move(dataField)) {}

TQRDBText& TQRDBText::setDataSet(ReportRows* rows) {
    m_dataSet = rows;
    m_index = -1;
    return *this;
}

TQRDBText& TQRDBText::setDataField(const QString& field) {
    m_dataField = field;
    m_index = -1;
    return *this;
}

TQRDBText& TQRDBText::setMask(const QString& mask) {
    m_mask = mask;
    return *this;
}

// Rows keep their fields while a report runs: a field found once is used by
// its index for the rest of the run. One not found (yet) is looked for again,
// rows may know their fields only once they are open.
int TQRDBText::fieldIndex() const {
    if (m_index < 0)
        m_index = m_dataSet->fieldIndex(m_dataField);
    return m_index;
}

QString TQRDBText::printText(const PrintContext&) const {
    if (m_dataSet == nullptr)
        return {};
    try {
        const int index = fieldIndex();
        if (index < 0)
            return {};
        const ReportFieldType type = m_dataSet->fieldType(index);
        if (type == ReportFieldType::Text || type == ReportFieldType::Memo)
            return m_dataSet->value(index).toString();
        if (m_mask.isEmpty())
            return m_dataSet->displayText(index);
        return FieldText::masked(type, m_dataSet->value(index), m_mask);
    } catch (const std::exception&) {
        // a field that cannot be read prints nothing
        return {};
    }
}
