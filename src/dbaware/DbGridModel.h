#pragma once

#include "dbaware/DbGridColumn.h"
#include "storage/DataSource.h"

#include <QAbstractTableModel>
#include <QHash>
#include <QPointer>

class DataSet;
class Field;

// The rows of a data set as a table: one row per DataSet row (the new row
// being entered included), one column per DbGridColumn (every field when no
// columns are set). Cells show the field's display text; a memo shows its
// text on one line; a column of the window's own shows what its value
// function returns. The vertical header is the row indicator: a mark on the
// current row, "I" while it is being edited and "*" while it is a new row.
//
// Text written to a cell goes to the field at once. Text the field refuses
// (ConvertError) shows the data layer's message, stays in the cell as typed,
// and is written again when the row is posted, so that the post is refused
// with the same message until the user corrects or drops it (Esc).
class DbGridModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit DbGridModel(QObject* parent = nullptr);
    ~DbGridModel() override;

    void setDataSource(DataSource* source);
    DataSource* dataSource() const { return m_source; }
    DataSet* dataSet() const;
    bool isActive() const;

    void setColumns(const DbGridColumns& columns);
    // The columns shown: those set, or one per field when none are set.
    const DbGridColumns& columns() const;
    const DbGridColumn& column(int index) const { return columns().at(index); }
    Field* field(int column) const;
    QString title(int column) const;
    int columnOf(const QString& fieldName) const;

    // A read-only model refuses every change.
    void setReadOnly(bool readOnly);
    bool isReadOnly() const { return m_readOnly; }
    // The cell's field can be changed in place (not read-only, not calculated, not a memo).
    bool canEdit(int column) const;

    // Typed text a field refused, kept in the current row's cells.
    bool hasPendingText() const { return !m_pending.isEmpty(); }
    bool hasPendingText(int column) const { return m_pending.contains(column); }
    void clearPendingText();
    // Writes the kept text into the fields; throws the field's ConvertError.
    void writePendingText();

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    // True while rows are being inserted, removed or shown anew.
    bool isChangingRows() const { return m_changingRows; }

Q_SIGNALS:
    // A field refused the text written to a cell; its message has been shown.
    void textRefused(int column);

private:
    // A cell of a column without a field (DbGridColumn::value).
    QVariant computedData(const QModelIndex& index, int role) const;
    void onEvent(DataEvent event, Field* field);
    void follow(DataEvent event);
    void rebuildDefaultColumns();
    void resetAll();

    QPointer<DataSource> m_source;
    DataSource::Listening m_listening;
    DbGridColumns m_columns;
    DbGridColumns m_defaultColumns;
    QHash<int, QString> m_pending;
    int m_rows = 0;
    bool m_changingRows = false;
    int m_current = -1;
    bool m_readOnly = false;
};
