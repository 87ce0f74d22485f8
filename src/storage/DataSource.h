#pragma once

#include <functional>
#include <QObject>
#include <QPointer>
#include <vector>

class DataSet;
class Field;

// What a data set tells the controls and links bound to it.
enum class DataEvent {
    ActiveChange, // opened or closed
    StateChange,  // browse, edit, insert, inactive
    RecordChange, // another row is current, or the row was re-read (field: none)
    FieldChange,  // one field of the current row received a new value
    UpdateRecord, // a post is about to run: controls write what they hold
    // The current row is about to be left (another row, a new row, a refresh,
    // a close, a delete), before anything has changed. Linked data sets post
    // or cancel their own rows now; one that cannot throws, and the data set
    // stays where it is.
    CheckBrowseMode,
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

    // A listener's registration. The listener is called until the handle is
    // destroyed, reset or assigned another; a handle whose source has been
    // destroyed first is simply empty. Movable, not copyable.
    class Listening {
    public:
        Listening() = default;
        ~Listening();
        Listening(Listening&& other) noexcept;
        Listening& operator=(Listening&& other) noexcept;
        Listening(const Listening&) = delete;
        Listening& operator=(const Listening&) = delete;

        // Removes the listener (nothing when there is none).
        void reset();
        // The source is still there and calls the listener.
        bool isListening() const;
        DataSource* source() const;

    private:
        friend class DataSource;
        Listening(DataSource* source, int id);

        QPointer<DataSource> m_source;
        int m_id = 0;
    };

    // Calls `listener` on every event until the returned handle goes.
    [[nodiscard]] Listening listen(Listener listener);

    // Called by the data set.
    void dispatch(DataEvent event, Field* field);

Q_SIGNALS:
    void stateChange();
    void dataChange(Field* field);

private:
    void removeListener(int id);
    bool hasListener(int id) const;

    DataSet* m_dataSet = nullptr;
    std::vector<std::pair<int, Listener>> m_listeners;
    int m_nextId = 1;
};
