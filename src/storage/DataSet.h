#pragma once

#include "storage/DataSource.h"
#include "storage/Field.h"

#include <functional>
#include <memory>
#include <QList>
#include <QObject>
#include <QVariant>
#include <vector>

class DatabaseError;

enum class DataSetState { Inactive, Browse, Edit, Insert };

// The named hooks a window sets on its table objects (tblAutoBeforeEdit,
// tblMPGBeforePost, tblTaskCalcFields, ...). A hook that throws aborts the
// operation; before-hooks run while the row still has its old state.
struct DataSetHooks {
    using Hook = std::function<void(DataSet&)>;
    Hook afterOpen;
    Hook beforeEdit;
    Hook afterEdit;
    Hook beforeInsert;
    Hook afterInsert;
    Hook onNewRecord;
    Hook beforePost;
    Hook afterPost;
    Hook beforeCancel;
    Hook afterCancel;
    Hook beforeDelete;
    Hook afterDelete;
    Hook afterScroll;
    Hook onCalcFields;
    // A post failed in the store; it may raise another error in its place.
    std::function<void(DataSet&, const DatabaseError&)> onPostError;
};

// Rows held in memory with a cursor and the record state machine. Table and
// Query fill it from the data store and write it back.
//
// Every operation that leaves the current row (first, next, prior, last,
// moveTo, append, insert, remove, refresh, close, open, cancelling a new row)
// first has the data sets linked to this one post or cancel theirs
// (DataEvent::CheckBrowseMode); when one cannot, its error propagates and
// this data set stays on its row, as do they.
class DataSet : public QObject {
    Q_OBJECT
public:
    struct Row {
        qint64 rowId = 0;
        QList<QVariant> values;
    };

    explicit DataSet(const QString& name, QObject* parent = nullptr);
    ~DataSet() override;

    QString name() const { return objectName(); }
    DataSetState state() const { return m_state; }
    bool isActive() const { return m_state != DataSetState::Inactive; }
    // A record is being entered: edit or insert state.
    bool isEditing() const {
        return m_state == DataSetState::Edit || m_state == DataSetState::Insert;
    }
    bool isModified() const { return m_modified; }
    virtual bool isReadOnly() const { return false; }

    void open();
    void close();
    // Reads the rows again from the store; the first row becomes current.
    void refresh();

    void first();
    void next();
    void prior();
    void last();
    // Makes row `index` (0-based, in the rows shown) current.
    void moveTo(int index);
    bool eof() const { return m_eof; }
    bool bof() const { return m_bof; }
    // Stored rows visible through this data set (a new row being entered is not counted).
    int recordCount() const;
    // Rows to show, the new row being entered included.
    int rowCount() const { return int(m_rows.size()); }
    int currentRow() const { return m_current; }
    bool isEmpty() const { return recordCount() == 0; }

    void append();
    void insert();
    void edit();
    void post();
    void cancel();
    // Deletes the current row; a new row being entered is cancelled instead. A
    // row being edited keeps its changes and state until the delete went through.
    void remove();
    // Posts a changed row and cancels an untouched one, as moving away from it does.
    void checkBrowseMode();

    int fieldCount() const { return int(m_fields.size()); }
    Field* fieldAt(int index) const { return m_fields.at(size_t(index)).get(); }
    Field* findField(const QString& name) const;
    // Throws DatabaseError "Field '%s' not found" when there is no such field.
    Field* field(const QString& name) const;

    // The value of a field in a given row (for grids), the row being entered included.
    QVariant rowValue(int row, int fieldIndex) const;
    QVariant currentValue(int fieldIndex) const;
    // The same without a copy, for readers of many values (a report): the
    // reference stays good only until the data set's rows or its current row
    // change (a move, a refresh, an edit), so read it at once. An empty value
    // when there is no row or no such field.
    const QVariant& currentValueRef(int fieldIndex) const;
    void setCurrentValue(int fieldIndex, const QVariant& value);

    DataSetHooks hooks;

    void attachSource(DataSource* source);
    void detachSource(DataSource* source);

protected:
    void defineFields(const QList<FieldDef>& defs);
    virtual QList<Row> readRows() = 0;
    virtual void writeInsert(Row& row);
    virtual void writeUpdate(const Row& before, const Row& after);
    virtual void writeDelete(const Row& row);
    // Fills a row that is being started (the link field of a linked table).
    virtual void initNewRow(Row&) {}
    // Where a posted row belongs among the others; by default where it is.
    virtual int sortedPosition(const QList<Row>& rows, int at) const;
    void notify(DataEvent event, Field* field = nullptr);
    // For a data set linked to a master: the master's current row is about to
    // be left. Posts or cancels this data set's row as moving away does, and
    // passes the word on to the data sets linked to this one; throws when the
    // row cannot be posted, which refuses the master's move.
    void masterLeavingRow();
    void requireActive() const;
    void requireWritable() const;

private:
    void setState(DataSetState state);
    void calculate(Row& row);
    // Reads the rows from the store and makes the first current.
    void loadRows();
    void scrollTo(int index, bool bof, bool eof);
    // Tells the data sets linked to this one that the current row is about to
    // be left; throws, with nothing changed, when one of them cannot let go.
    void leaveRow();
    void startRow(bool atEnd);
    void checkRequired() const;
    Row& activeRow();
    const Row* activeRowOrNull() const;

    std::vector<std::unique_ptr<Field>> m_fields;
    QList<Row> m_rows;
    Row m_buffer; // the row being entered
    int m_current = -1;
    int m_beforeInsert = -1;
    bool m_eof = true;
    bool m_bof = true;
    bool m_modified = false;
    DataSetState m_state = DataSetState::Inactive;
    Row* m_calcRow = nullptr;
    int m_calculatedFields = 0; // fields filled by the row calculation hook
    QList<DataSource*> m_sources;
};
