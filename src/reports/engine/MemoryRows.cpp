#include "reports/engine/MemoryRows.h"

#include "platform/OdologError.h"
#include "reports/engine/FieldText.h"

MemoryRows::MemoryRows(QList<Field> fields)
    : m_fields(std::move(fields)) {}

void MemoryRows::addField(const QString& name, ReportFieldType type) {
    m_fields.append({name, type});
}

void MemoryRows::append(QVariantList row) {
    while (row.size() < m_fields.size())
        row.append(QVariant());
    m_rows.push_back(std::move(row));
    m_indexValid = false;
    if (!m_linked)
        m_shown.push_back(int(m_rows.size() - 1));
}

void MemoryRows::clear() {
    m_rows.clear();
    m_shown.clear();
    m_pos = 0;
    m_indexValid = false;
}

void MemoryRows::linkTo(const ReportRows* master, const QString& masterField,
                        const QString& detailField) {
    m_master = master;
    m_masterField = masterField;
    m_detailIndex = fieldIndex(detailField);
    m_linked = master != nullptr;
    m_indexValid = false;
    m_shown.clear();
    m_pos = 0;
}

void MemoryRows::failAtRow(int index, const QString& message) {
    m_failAt = index;
    m_failMessage = message;
}

QString MemoryRows::keyOf(const QVariant& value) {
    if (value.isNull() || !value.isValid())
        return {};
    if (value.typeId() == QMetaType::QString)
        return value.toString();
    return QString::number(value.toDouble(), 'g', 17);
}

void MemoryRows::buildIndex() {
    m_index.clear();
    if (m_detailIndex >= 0) {
        for (size_t i = 0; i < m_rows.size(); ++i)
            m_index[keyOf(m_rows[i].at(m_detailIndex))].push_back(int(i));
    }
    m_indexValid = true;
}

void MemoryRows::first() {
    if (m_linked) {
        if (!m_indexValid)
            buildIndex();
        m_shown.clear();
        const int masterIndex = m_master->fieldIndex(m_masterField);
        if (masterIndex >= 0 && !m_master->atEnd()) {
            const auto it = m_index.constFind(keyOf(m_master->value(masterIndex)));
            if (it != m_index.constEnd())
                m_shown = *it;
        }
    }
    m_pos = 0;
    enterRow();
}

void MemoryRows::next() {
    if (atEnd())
        return;
    ++m_pos;
    enterRow();
}

void MemoryRows::enterRow() {
    if (atEnd())
        return;
    if (m_pos == m_failAt)
        throw DatabaseError(m_failMessage);
    if (m_rowHook)
        m_rowHook(*this);
}

bool MemoryRows::atEnd() const {
    return m_pos >= qsizetype(m_shown.size());
}

int MemoryRows::recordCount() const {
    return int(m_shown.size());
}

int MemoryRows::fieldCount() const {
    return int(m_fields.size());
}

QString MemoryRows::fieldName(int index) const {
    return m_fields.value(index).name;
}

ReportFieldType MemoryRows::fieldType(int index) const {
    return m_fields.value(index).type;
}

QVariant MemoryRows::value(int index) const {
    if (atEnd() || index < 0)
        return {};
    return m_rows[size_t(m_shown[size_t(m_pos)])].value(index);
}

// Read where the value is held, without a copy.
std::optional<double> MemoryRows::numberValue(int index) const {
    if (atEnd() || index < 0)
        return std::nullopt;
    const QVariantList& row = m_rows[size_t(m_shown[size_t(m_pos)])];
    if (index >= row.size())
        return std::nullopt;
    return FieldText::numberOf(row.at(index));
}

void MemoryRows::setValue(const QString& field, const QVariant& value) {
    const int index = fieldIndex(field);
    if (atEnd() || index < 0)
        return;
    m_rows[size_t(m_shown[size_t(m_pos)])][index] = value;
}
