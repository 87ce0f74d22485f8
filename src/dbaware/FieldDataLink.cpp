#include "dbaware/FieldDataLink.h"

#include "storage/DataSet.h"
#include "storage/DataSource.h"
#include "storage/Field.h"

FieldDataLink::FieldDataLink(QObject* parent)
    : QObject(parent) {}

FieldDataLink::~FieldDataLink() = default;

void FieldDataLink::setDataSource(DataSource* source) {
    if (m_source == source)
        return;
    m_listening.reset();
    m_source = source;
    if (m_source)
        m_listening = m_source->listen([this](DataEvent e, Field* f) { onEvent(e, f); });
    m_editing = isEditing();
    m_modified = false;
    Q_EMIT activeChanged(isActive());
    Q_EMIT dataChanged();
}

void FieldDataLink::setFieldName(const QString& name) {
    m_fieldName = name;
    m_modified = false;
    Q_EMIT dataChanged();
}

DataSet* FieldDataLink::dataSet() const {
    return m_source ? m_source->dataSet() : nullptr;
}

Field* FieldDataLink::field() const {
    DataSet* ds = dataSet();
    return ds && ds->isActive() ? ds->findField(m_fieldName) : nullptr;
}

bool FieldDataLink::isActive() const {
    return dataSet() && dataSet()->isActive();
}

bool FieldDataLink::isEditing() const {
    return dataSet() && dataSet()->isEditing();
}

bool FieldDataLink::canModify() const {
    const Field* f = field();
    return f && !f->isCalculated() && !dataSet()->isReadOnly();
}

bool FieldDataLink::edit() {
    if (!canModify())
        return false;
    if (!isEditing())
        dataSet()->edit();
    return isEditing();
}

void FieldDataLink::modified() {
    m_modified = true;
}

void FieldDataLink::reset() {
    m_modified = false;
    Q_EMIT dataChanged();
}

void FieldDataLink::updateRecord() {
    if (!m_modified || !onUpdateData || !field())
        return;
    m_writing = true;
    try {
        onUpdateData();
    } catch (...) {
        m_writing = false;
        throw;
    }
    m_writing = false;
    m_modified = false;
}

void FieldDataLink::onEvent(DataEvent event, Field* changed) {
    switch (event) {
    case DataEvent::UpdateRecord:
        updateRecord();
        return;
    case DataEvent::FieldChange:
        if (m_writing || changed != field())
            return;
        m_modified = false;
        Q_EMIT dataChanged();
        return;
    case DataEvent::RecordChange:
        m_modified = false;
        Q_EMIT dataChanged();
        return;
    case DataEvent::ActiveChange:
        m_modified = false;
        Q_EMIT activeChanged(isActive());
        Q_EMIT dataChanged();
        break;
    case DataEvent::StateChange:
        break;
    case DataEvent::CheckBrowseMode:
        return;
    }
    const bool editing = isEditing();
    if (editing != m_editing) {
        m_editing = editing;
        if (!editing)
            m_modified = false;
        Q_EMIT editingChanged(editing);
        Q_EMIT dataChanged();
    }
}
