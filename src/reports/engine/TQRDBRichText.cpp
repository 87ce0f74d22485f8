#include "reports/engine/TQRDBRichText.h"

#include <exception>

TQRDBRichText::TQRDBRichText(QString name, ReportRows* dataSet, QString dataField)
    : TQRPrintable(std::move(name))
    , m_dataSet(dataSet)
    , m_dataField(std::move(dataField)) {
    setSizing(Sizing::Stretch);
}

TQRDBRichText& TQRDBRichText::setDataSet(ReportRows* rows) {
    m_dataSet = rows;
    return *this;
}

TQRDBRichText& TQRDBRichText::setDataField(const QString& field) {
    m_dataField = field;
    return *this;
}

QString TQRDBRichText::printText(const PrintContext&) const {
    if (m_dataSet == nullptr)
        return {};
    try {
        const int index = m_dataSet->fieldIndex(m_dataField);
        if (index < 0)
            return {};
        return m_dataSet->value(index).toString();
    } catch (const std::exception&) {
        return {};
    }
}
