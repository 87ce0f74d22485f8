#include "storage/DataSource.h"

#include "storage/DataSet.h"

#include <algorithm>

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

DataSource::Listening DataSource::listen(Listener listener) {
    const int id = m_nextId++;
    m_listeners.emplace_back(id, std::move(listener));
    return Listening(this, id);
}

void DataSource::removeListener(int id) {
    std::erase_if(m_listeners, [id](const auto& entry) { return entry.first == id; });
}

bool DataSource::hasListener(int id) const {
    return std::any_of(m_listeners.begin(), m_listeners.end(),
                       [id](const auto& entry) { return entry.first == id; });
}

void DataSource::dispatch(DataEvent event, Field* field) {
    // a listener may remove itself or others while being called, or even the source
    const QPointer<DataSource> self(this);
    const auto listeners = m_listeners;
    for (const auto& entry : listeners) {
        if (!self)
            return;
        if (hasListener(entry.first))
            entry.second(event, field);
    }
    if (!self)
        return;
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
    case DataEvent::CheckBrowseMode:
        break;
    }
}

DataSource::Listening::Listening(DataSource* source, int id)
    : m_source(source)
    , m_id(id) {}

DataSource::Listening::~Listening() {
    reset();
}

DataSource::Listening::Listening(Listening&& other) noexcept
    : m_source(std::move(other.m_source))
    , m_id(std::exchange(other.m_id, 0)) {
    other.m_source = nullptr;
}

DataSource::Listening& DataSource::Listening::operator=(Listening&& other) noexcept {
    if (this != &other) {
        reset();
        m_source = std::move(other.m_source);
        other.m_source = nullptr;
        m_id = std::exchange(other.m_id, 0);
    }
    return *this;
}

void DataSource::Listening::reset() {
    if (m_source && m_id)
        m_source->removeListener(m_id);
    m_source = nullptr;
    m_id = 0;
}

bool DataSource::Listening::isListening() const {
    return m_source && m_id && m_source->hasListener(m_id);
}

DataSource* DataSource::Listening::source() const {
    return m_source;
}
