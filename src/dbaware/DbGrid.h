#pragma once

#include "dbaware/DbGridColumn.h"
#include "storage/DataSource.h"

#include <functional>
#include <QPointer>
#include <QTableView>

class DataSet;
class DbGridDelegate;
class DbGridModel;
class Field;

// A data grid over a data source: one row per row of its data set, the
// columns given as a table (DbGridColumn), the current cell following the
// data set's current row both ways.
//
// Rows: clicking or moving to another row makes it current in the data set,
// which posts a changed row and cancels an untouched one; when that fails
// (a required field, text a field refuses) the message is shown and the
// cursor stays on the row with what the user typed. Down on the last row and
// Tab on the last cell start a new row at the end, Insert starts one at the
// current row; Down on an untouched new row does nothing. With CancelOnExit,
// an untouched new row is dropped when the focus leaves the grid for another
// control of the window. Ctrl+Delete deletes the current row, after
// "Delete record?" with ConfirmDelete. Esc drops the row's pending changes.
//
// Cells: typing, F2, a double click or a click on the current cell opens the
// cell's editor; the first change typed into it puts an existing row into
// edit state. The editor's text is written to the field when the editor
// closes (another cell, Tab, Enter) and when the row is posted. Text the field
// refuses shows the data layer's message; the cell keeps the typed text and
// the row its state, and posting the row is refused with the same message
// until the text is corrected or dropped with Esc.
//
// The titles and the row indicator use the grid's own font; titles start at
// the left of their columns and are never drawn bold.
class DbGrid : public QTableView {
    Q_OBJECT
public:
    enum Option {
        Editing = 0x1,               // cells can be edited in place and rows started
        Titles = 0x2,                // column titles
        Indicator = 0x4,             // row indicator before the first column
        ColumnResize = 0x8,          // the user may resize columns
        ColLines = 0x10,             // lines between cells (Qt draws both kinds together)
        RowLines = 0x20,             // lines between rows
        Tabs = 0x40,                 // Tab moves between cells instead of leaving the grid
        RowSelect = 0x80,            // the whole current row is selected
        AlwaysShowSelection = 0x100, // selection shown also while the grid lacks the focus
        ConfirmDelete = 0x200,       // Ctrl+Delete asks "Delete record?"
        CancelOnExit = 0x400,        // an untouched new row is dropped when the grid is left
    };
    Q_DECLARE_FLAGS(Options, Option)
    static constexpr Options defaultOptions =
        Options(Editing | Titles | Indicator | ColumnResize | ColLines | RowLines | Tabs |
                ConfirmDelete | CancelOnExit);

    explicit DbGrid(QWidget* parent = nullptr);
    ~DbGrid() override;

    void setDataSource(DataSource* source);
    DataSource* dataSource() const;
    DataSet* dataSet() const;

    // The columns, in order; none set shows every field.
    void setColumns(const DbGridColumns& columns);
    const DbGridColumns& columns() const;

    void setOptions(Options options);
    void setOption(Option option, bool on = true);
    Options options() const { return m_options; }

    // A read-only grid changes nothing: no editor, no new or deleted rows.
    void setReadOnly(bool readOnly);
    bool isReadOnly() const;
    // A grid the Tab key passes over (it still takes the focus by a click).
    void setSkippedByTab(bool skipped);
    bool isSkippedByTab() const;

    int currentColumn() const;
    void setCurrentColumn(int column);
    // Puts the cursor into the column of that field; false when no column shows it.
    bool setSelectedField(const QString& fieldName);
    Field* selectedField() const;

    DbGridModel* gridModel() const { return m_model; }
    // The cell editor that is open, if any (a QLineEdit, or a QComboBox for a pick list).
    QWidget* cellEditor() const;
    // True while the grid or one of its cell editors has the focus.
    bool hasFocusWithin() const;

    // Custom colours: called for every cell drawn, after the grid has filled
    // in the style option (text, alignment, selection). An error it raises is
    // shown after the paint, and the hook is not called again until the rows change.
    std::function<void(int row, int column, QStyleOptionViewItem& option)> cellStyle;
    // The window's key handler; it sees every key pressed in the grid and the
    // characters typed into a cell editor. Returning true uses the key up; an
    // error it raises is shown and uses the key up too.
    std::function<bool(QKeyEvent* event)> onKeyPress;
    // Every handler the window connects to the signals below, like the two
    // hooks above, runs guarded: its error is shown, never passed on.

    // For the delegate: the cell may open an editor.
    bool canOpenEditor(const QModelIndex& index) const;
    // For the delegate: the user changed the open editor's text.
    void cellTextChanged();
    // For the delegate: runs the cellStyle hook for a cell being drawn.
    void styleCell(int row, int column, QStyleOptionViewItem& option);

Q_SIGNALS:
    // The "..." button of an ellipsis column was clicked (the editor has been
    // closed and its text written first).
    void editButtonClick(int column);
    void cellClick(int column);
    void dblClick();
    void colEnter(int column);
    void colExit(int column);

protected:
    void changeEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
    QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override;
    void closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) override;
    bool edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) override;
    bool eventFilter(QObject* object, QEvent* event) override;

private:
    void onEvent(DataEvent event, Field* field);
    bool keyHookTakes(QKeyEvent* event);
    void onFocusChanged(QWidget* old, QWidget* now);
    void onEllipsis(int column);
    void applyOptions();
    void applyColumnWidths();
    void applyFont();
    int defaultWidth(int column) const;
    void syncCurrent();
    void closeStaleEditor();
    void writeOpenEditor();
    void moveDataSetTo(int row);
    bool canChangeRows() const;
    bool isUntouchedNewRow() const;
    bool startRow(bool atEnd);
    void deleteRow();

    DbGridModel* m_model;
    DbGridDelegate* m_delegate;
    QPointer<DataSource> m_source;
    DataSource::Listening m_listening;
    Options m_options = defaultOptions;
    bool m_readOnly = false;
    bool m_syncing = false;
    bool m_refused = false;
    bool m_styleFailed = false;
};

Q_DECLARE_OPERATORS_FOR_FLAGS(DbGrid::Options)
