#pragma once

#include <functional>
#include <QObject>

class DataSet;
class Field;

// What a data set tells the controls and links bound to it.
enum class DataEvent {
    ActiveChange, // opened or closed
    StateChange,  // browse, edit, insert, inactive
    RecordChange, // another row is current, or the row was re-read (field: none)
    FieldChange,  // one field of the current row received a new value
    UpdateRecord, // a post is about to run: controls write what they hold
};

// The link between a data set and the controls, handlers and linked tables
// that follow it. Listeners are called directly, so an error raised by one
// (a control that cannot convert its text) aborts the operation that caused
// it; the Qt signals are for window handlers, which must not throw.
class DataSource : public QObject {
    Q_OBJECT
public:
    explicit DataSource(DataSet* dataSet = nullptr, QObject* parent = nullptr);
    ~DataSource() override;

    DataSet* dataSet() const { return m_dataSet; }
    void setDataSet(DataSet* dataSet);

    using Listener = std::function<void(DataEvent, Field*)>;
    int addListener(Listener listener);
    void removeListener(int id);

    // Called by the data set.
    void dispatch(DataEvent event, Field* field);

Q_SIGNALS:
    void stateChange();
    void dataChange(Field* field);

private:
    DataSet* m_dataSet = nullptr;
    std::vector<std::pair<int, Listener>> m_listeners;
    int m_nextId = 1;
};
