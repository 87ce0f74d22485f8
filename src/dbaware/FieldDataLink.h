#pragma once

#include "storage/DataSource.h"

#include <functional>
#include <QObject>
#include <QPointer>

class DataSet;
class Field;

// Binds one control to one field of a data source. The control shows the
// field when `dataChanged` fires, calls `edit()` before the user changes the
// value in an existing row (which starts edit state), marks itself
// `modified()` as the user types, and writes its value in the update handler,
// which runs when the control is left (`updateRecord()`) and when the row is
// about to be posted. An error raised by the handler (text that does not
// convert) aborts the post.
class FieldDataLink : public QObject {
    Q_OBJECT
public:
    explicit FieldDataLink(QObject* parent = nullptr);
    ~FieldDataLink() override;

    void setDataSource(DataSource* source);
    DataSource* dataSource() const { return m_source; }
    void setFieldName(const QString& name);
    const QString& fieldName() const { return m_fieldName; }

    DataSet* dataSet() const;
    // The bound field, or none when the data set is closed or lacks it.
    Field* field() const;
    bool isActive() const;
    // The data set is in edit or insert state.
    bool isEditing() const;
    // The field may be changed: active, writable and not calculated.
    bool canModify() const;

    // Starts edit state (or insert on an empty table); true when the row can now be changed.
    bool edit();
    void modified();
    bool isModified() const { return m_modified; }
    // Drops what the control holds and shows the field again.
    void reset();
    // Writes what the control holds, if the user changed it.
    void updateRecord();

    // The control's writer: puts its value into field().
    std::function<void()> onUpdateData;

Q_SIGNALS:
    // The field's value or the current row changed: show it again.
    void dataChanged();
    // Edit or insert state began or ended.
    void editingChanged(bool editing);
    void activeChanged(bool active);

private:
    void onEvent(DataEvent event, Field* field);

    QPointer<DataSource> m_source;
    DataSource::Listening m_listening;
    QString m_fieldName;
    bool m_modified = false;
    bool m_editing = false;
    bool m_writing = false;
};
