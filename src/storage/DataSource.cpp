#include "storage/DataSource.h"

#include "storage/DataSet.h"

DataSource::DataSource(DataSet* dataSet, QObject* parent)
    : QObject(parent) {
    setDataSet(dataSet);
}

DataSource::~DataSource() {
    if (m_dataSet)
        m_dataSet->detachSource(this);
}

void DataSource::setDataSet(DataSet* dataSet) {
    if (m_dataSet == dataSet)
        return;
    if (m_dataSet)
        m_dataSet->detachSource(this);
    m_dataSet = dataSet;
    if (m_dataSet)
        m_dataSet->attachSource(this);
    dispatch(DataEvent::ActiveChange, nullptr);
}

int DataSource::addListener(Listener listener) {
    const int id = m_nextId++;
    m_listeners.emplace_back(id, std::move(listener));
    return id;
}

void DataSource::removeListener(int id) {
    std::erase_if(m_listeners, [id](const auto& entry) { return entry.first == id; });
}

void DataSource::dispatch(DataEvent event, Field* field) {
    // a listener may remove itself or others while being called
    const auto listeners = m_listeners;
    for (const auto& [id, listener] : listeners) {
        const bool stillThere = std::any_of(m_listeners.begin(), m_listeners.end(),
                                            [&](const auto& entry) { return entry.first == id; });
        if (stillThere)
            listener(event, field);
    }
    switch (event) {
    case DataEvent::ActiveChange:
    case DataEvent::StateChange:
        Q_EMIT stateChange();
        if (event == DataEvent::ActiveChange)
            Q_EMIT dataChange(nullptr);
        break;
    case DataEvent::RecordChange:
        Q_EMIT dataChange(nullptr);
        break;
    case DataEvent::FieldChange:
        Q_EMIT dataChange(field);
        break;
    case DataEvent::UpdateRecord:
        break;
    }
}
