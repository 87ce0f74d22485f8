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

QString TQRDBText::printText(const PrintContext& context) const {
    QString out;
    printTextInto(context, out);
    return out;
}

void TQRDBText::printTextInto(const PrintContext&, QString& out) const {
    if (m_dataSet == nullptr) {
        out.resize(0);
        return;
    }
    try {
        const int index = fieldIndex();
        if (index < 0) {
            out.resize(0);
            return;
        }
        const ReportFieldType type = m_dataSet->fieldType(index);
        if (type == ReportFieldType::Text || type == ReportFieldType::Memo)
            out = m_dataSet->value(index).toString();
        else if (m_mask.isEmpty())
            m_dataSet->displayTextInto(index, out);
        else if (FieldText::isNumeric(type) || FieldText::isDate(type))
            FieldText::maskedNumberInto(out, type, m_dataSet->numberValue(index), m_mask);
        else
            out = FieldText::masked(type, m_dataSet->value(index), m_mask);
    } catch (const std::exception&) {
        // a field that cannot be read prints nothing
        out.resize(0);
    }
}
