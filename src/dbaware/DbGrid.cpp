#include "dbaware/DbGrid.h"

#include "dbaware/DbGridDelegate.h"
#include "dbaware/DbGridModel.h"
#include "platform/Messages.h"
#include "storage/DataSet.h"
#include "storage/DataSource.h"
#include "storage/Field.h"

#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTimer>

DbGrid::DbGrid(QWidget* parent)
    : QTableView(parent)
    , m_model(new DbGridModel(this))
    , m_delegate(new DbGridDelegate(this)) {
    setModel(m_model);
    setItemDelegate(m_delegate);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setWordWrap(false);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setDefaultAlignment(Qt::AlignCenter);
    // the titles start at the left of their columns (a title wider than its
    // column is cut at its end) and are never drawn bold for the current column
    horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    horizontalHeader()->setHighlightSections(false);
    verticalHeader()->setHighlightSections(false);
    applyFont();
    connect(m_model, &QAbstractItemModel::modelReset, this, &DbGrid::applyColumnWidths);
    connect(m_model, &DbGridModel::textRefused, this, [this] {
        // the move that follows the refused text (a click on another row) does not happen
        m_refused = true;
        QTimer::singleShot(0, this, [this] { m_refused = false; });
    });
    connect(m_delegate, &DbGridDelegate::ellipsisClicked, this, &DbGrid::onEllipsis);
    // the window's handlers run guarded: nothing they raise crosses the event loop
    connect(this, &QAbstractItemView::clicked, this, [this](const QModelIndex& index) {
        guarded([&] { Q_EMIT cellClick(index.column()); });
    });
    connect(this, &QAbstractItemView::doubleClicked, this,
            [this] { guarded([&] { Q_EMIT dblClick(); }); });
    connect(qApp, &QApplication::focusChanged, this, &DbGrid::onFocusChanged);
    applyOptions();
}

DbGrid::~DbGrid() {
    // the focus moves while the view is taken down, when this is no longer a grid
    disconnect(qApp, &QApplication::focusChanged, this, nullptr);
}

void DbGrid::setDataSource(DataSource* source) {
    if (m_source == source)
        return;
    m_listening.reset();
    m_model->setDataSource(source);
    m_source = source;
    // added after the model's listener, so the model has followed when the grid syncs
    if (m_source)
        m_listening = m_source->listen([this](DataEvent e, Field* f) { onEvent(e, f); });
    syncCurrent();
}

DataSource* DbGrid::dataSource() const {
    return m_source;
}

DataSet* DbGrid::dataSet() const {
    return m_model->dataSet();
}

void DbGrid::setColumns(const DbGridColumns& columns) {
    m_model->setColumns(columns);
    syncCurrent();
}

const DbGridColumns& DbGrid::columns() const {
    return m_model->columns();
}

void DbGrid::setOptions(Options options) {
    m_options = options;
    applyOptions();
}

void DbGrid::setOption(Option option, bool on) {
    m_options.setFlag(option, on);
    applyOptions();
}

void DbGrid::setReadOnly(bool readOnly) {
    m_readOnly = readOnly;
    m_model->setReadOnly(readOnly);
    applyOptions();
}

bool DbGrid::isReadOnly() const {
    return m_readOnly;
}

void DbGrid::setSkippedByTab(bool skipped) {
    setFocusPolicy(skipped ? Qt::ClickFocus : Qt::StrongFocus);
}

bool DbGrid::isSkippedByTab() const {
    return !(focusPolicy() & Qt::TabFocus);
}

void DbGrid::applyOptions() {
    const bool editing = m_options.testFlag(Editing) && !m_readOnly;
    setEditTriggers(editing
                        ? QAbstractItemView::AnyKeyPressed | QAbstractItemView::EditKeyPressed |
                              QAbstractItemView::SelectedClicked | QAbstractItemView::DoubleClicked
                        : QAbstractItemView::NoEditTriggers);
    horizontalHeader()->setVisible(m_options.testFlag(Titles));
    verticalHeader()->setVisible(m_options.testFlag(Indicator));
    horizontalHeader()->setSectionResizeMode(
        m_options.testFlag(ColumnResize) ? QHeaderView::Interactive : QHeaderView::Fixed);
    setShowGrid(m_options.testFlag(ColLines) || m_options.testFlag(RowLines));
    setTabKeyNavigation(m_options.testFlag(Tabs));
    setSelectionBehavior(m_options.testFlag(RowSelect) ? QAbstractItemView::SelectRows
                                                       : QAbstractItemView::SelectItems);
    viewport()->update();
}

// The titles and the row indicator are drawn in the grid's own font (not a
// font the desktop sets for headers), which the default widths are measured in.
void DbGrid::applyFont() {
    horizontalHeader()->setFont(font());
    verticalHeader()->setFont(font());
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    verticalHeader()->setFixedWidth(fontMetrics().height() + 4);
}

void DbGrid::changeEvent(QEvent* event) {
    QTableView::changeEvent(event);
    if (event->type() == QEvent::FontChange) {
        applyFont();
        applyColumnWidths();
    }
}

int DbGrid::defaultWidth(int column) const {
    int chars = 10;
    if (const Field* f = m_model->field(column)) {
        switch (f->type()) {
        case FieldType::Text:
            chars = std::clamp(f->size(), 4, 50);
            break;
        case FieldType::Logical:
            chars = 5;
            break;
        case FieldType::AutoInc:
        case FieldType::Integer:
        case FieldType::Number:
        case FieldType::Money:
        case FieldType::Date:
        case FieldType::Memo:
            break;
        }
    }
    const QFontMetrics fm = fontMetrics();
    const int title = fm.horizontalAdvance(m_model->title(column)) + 8;
    return std::max(chars * fm.averageCharWidth() + 8, title);
}

void DbGrid::applyColumnWidths() {
    for (int c = 0; c < m_model->columnCount(); ++c) {
        const int w = m_model->column(c).width;
        setColumnWidth(c, w > 0 ? w : defaultWidth(c));
    }
}

int DbGrid::currentColumn() const {
    return currentIndex().isValid() ? currentIndex().column() : 0;
}

void DbGrid::setCurrentColumn(int column) {
    if (column < 0 || column >= m_model->columnCount())
        return;
    const int row = dataSet() && dataSet()->isActive() ? dataSet()->currentRow() : -1;
    if (row < 0)
        return;
    setCurrentIndex(m_model->index(row, column));
}

bool DbGrid::setSelectedField(const QString& fieldName) {
    const int column = m_model->columnOf(fieldName);
    if (column < 0)
        return false;
    setCurrentColumn(column);
    return true;
}

Field* DbGrid::selectedField() const {
    return m_model->field(currentColumn());
}

QWidget* DbGrid::cellEditor() const {
    return state() == QAbstractItemView::EditingState ? m_delegate->openEditor() : nullptr;
}

bool DbGrid::hasFocusWithin() const {
    const QWidget* f = QApplication::focusWidget();
    return f && (f == this || isAncestorOf(f));
}

bool DbGrid::canChangeRows() const {
    const DataSet* ds = dataSet();
    return ds && ds->isActive() && !ds->isReadOnly() && !m_readOnly && m_options.testFlag(Editing);
}

bool DbGrid::canOpenEditor(const QModelIndex& index) const {
    return canChangeRows() && index.isValid() && index.row() == dataSet()->currentRow() &&
           m_model->canEdit(index.column());
}

void DbGrid::cellTextChanged() {
    DataSet* ds = dataSet();
    if (!ds || ds->isEditing())
        return;
    const bool started = guarded([ds] { ds->edit(); }) && ds->isEditing();
    if (started)
        return;
    // the row cannot be changed: what was typed is dropped and the editor shows the field again
    if (QWidget* editor = cellEditor()) {
        DbGridDelegate::markWritten(editor);
        m_delegate->setEditorData(editor, currentIndex());
    }
}

bool DbGrid::isUntouchedNewRow() const {
    const DataSet* ds = dataSet();
    return ds && ds->state() == DataSetState::Insert && !ds->isModified() &&
           !m_model->hasPendingText() && !DbGridDelegate::isChanged(cellEditor());
}

bool DbGrid::startRow(bool atEnd) {
    if (!canChangeRows())
        return false;
    if (QWidget* editor = cellEditor())
        QAbstractItemView::commitData(editor);
    DataSet* ds = dataSet();
    return guarded([ds, atEnd] { atEnd ? ds->append() : ds->insert(); });
}

void DbGrid::deleteRow() {
    DataSet* ds = dataSet();
    if (!canChangeRows() || ds->rowCount() == 0)
        return;
    if (m_options.testFlag(ConfirmDelete) && !Messages::confirm(QStringLiteral("Delete record?")))
        return;
    guarded([ds] { ds->remove(); });
}

bool DbGrid::keyHookTakes(QKeyEvent* event) {
    if (!onKeyPress)
        return false;
    bool taken = false;
    // a handler that fails has its message shown and uses the key up
    if (!guarded([&] { taken = onKeyPress(event); }))
        return true;
    return taken;
}

void DbGrid::styleCell(int row, int column, QStyleOptionViewItem& option) {
    if (!cellStyle || m_styleFailed)
        return;
    try {
        cellStyle(row, column, option);
    } catch (const std::exception& e) {
        // No box in the middle of painting: it comes once the paint is over, and the hook
        // rests until the rows change, so that the box does not bring itself back.
        m_styleFailed = true;
        const QString text = QString::fromUtf8(e.what());
        QTimer::singleShot(0, this, [text] { Messages::error(text); });
    }
}

void DbGrid::keyPressEvent(QKeyEvent* event) {
    if (keyHookTakes(event)) {
        event->accept();
        return;
    }
    DataSet* ds = dataSet();
    const Qt::KeyboardModifiers mods = event->modifiers() & ~Qt::KeypadModifier;
    if (ds && ds->isActive()) {
        if (event->key() == Qt::Key_Insert && mods == Qt::NoModifier && canChangeRows()) {
            startRow(false);
            event->accept();
            return;
        }
        if (event->key() == Qt::Key_Delete && mods == Qt::ControlModifier) {
            deleteRow();
            event->accept();
            return;
        }
        if (event->key() == Qt::Key_Escape && mods == Qt::NoModifier &&
            (m_model->hasPendingText() || ds->isEditing())) {
            if (m_model->hasPendingText())
                m_model->clearPendingText();
            else
                guarded([ds] { ds->cancel(); });
            event->accept();
            return;
        }
        // typing into an empty grid starts its first row
        if (ds->rowCount() == 0 && canChangeRows() && !event->text().isEmpty() &&
            event->text().at(0).isPrint() && !(mods & ~Qt::ShiftModifier)) {
            if (!startRow(true))
                return;
        }
    }
    guarded([&] { QTableView::keyPressEvent(event); });
}

// A key typed into a cell whose editor is closed replaces the cell's text, as
// in a spreadsheet; F2, a double click or a click on the current cell edit it.
bool DbGrid::edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) {
    if (trigger != AnyKeyPressed || !event || state() == EditingState)
        return QTableView::edit(index, trigger, event);
    if (!QTableView::edit(index, trigger, nullptr))
        return false;
    QWidget* editor = cellEditor();
    auto* line = qobject_cast<QLineEdit*>(editor);
    if (auto* combo = qobject_cast<QComboBox*>(editor))
        line = combo->lineEdit();
    if (line) {
        line->selectAll();
        QCoreApplication::sendEvent(line, event);
    }
    return true;
}

bool DbGrid::eventFilter(QObject* object, QEvent* event) {
    if (event->type() == QEvent::KeyPress && object != viewport() &&
        keyHookTakes(static_cast<QKeyEvent*>(event)))
        return true;
    return QTableView::eventFilter(object, event);
}

QModelIndex DbGrid::moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) {
    const QModelIndex cur = currentIndex();
    const int rows = m_model->rowCount();
    const int cols = m_model->columnCount();
    if (!cur.isValid() || rows == 0 || cols == 0)
        return QTableView::moveCursor(action, modifiers);
    const int row = cur.row();
    const int col = cur.column();
    switch (action) {
    case MoveNext:
        if (col + 1 < cols)
            return m_model->index(row, col + 1);
        if (row + 1 < rows)
            return m_model->index(row + 1, 0);
        if (isUntouchedNewRow() || !startRow(true))
            return cur;
        return m_model->index(dataSet()->currentRow(), 0);
    case MovePrevious:
        if (col > 0)
            return m_model->index(row, col - 1);
        if (row > 0)
            return m_model->index(row - 1, cols - 1);
        return cur;
    case MoveDown:
        if (row + 1 < rows)
            break;
        if (isUntouchedNewRow() || !startRow(true))
            return cur;
        return m_model->index(dataSet()->currentRow(), col);
    case MoveUp:
    case MoveLeft:
    case MoveRight:
    case MoveHome:
    case MoveEnd:
    case MovePageUp:
    case MovePageDown:
        break;
    }
    return QTableView::moveCursor(action, modifiers);
}

void DbGrid::closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) {
    guarded([&] {
        // Tab out of an editor moves on without opening the next cell's editor
        if (hint == QAbstractItemDelegate::EditNextItem ||
            hint == QAbstractItemDelegate::EditPreviousItem) {
            QTableView::closeEditor(editor, QAbstractItemDelegate::NoHint);
            const QModelIndex next =
                moveCursor(hint == QAbstractItemDelegate::EditNextItem ? MoveNext : MovePrevious,
                           Qt::NoModifier);
            if (next.isValid())
                setCurrentIndex(next);
            return;
        }
        QTableView::closeEditor(editor, hint);
    });
}

void DbGrid::currentChanged(const QModelIndex& current, const QModelIndex& previous) {
    // writes and closes the editor left
    guarded([&] { QTableView::currentChanged(current, previous); });
    if (!m_syncing && current.column() != previous.column()) {
        if (previous.isValid())
            guarded([&] { Q_EMIT colExit(previous.column()); });
        if (current.isValid())
            guarded([&] { Q_EMIT colEnter(current.column()); });
    }
    DataSet* ds = dataSet();
    // while rows come and go the view picks a current row of its own (the one
    // below a deleted row): that is no move of the data set's cursor
    if (m_syncing || m_model->isChangingRows() || !current.isValid() || !ds || !ds->isActive() ||
        current.row() == ds->currentRow())
        return;
    const bool moved = !m_refused && guarded([&] { moveDataSetTo(current.row()); });
    syncCurrent();
    if (!moved) // a mouse press selects the cell it hit after this: put it back afterwards
        QTimer::singleShot(0, this, &DbGrid::syncCurrent);
}

void DbGrid::moveDataSetTo(int row) {
    DataSet* ds = dataSet();
    const int before = ds->rowCount();
    const int from = ds->currentRow();
    ds->checkBrowseMode();
    // an untouched new row above the target was dropped on the way
    if (ds->rowCount() == before - 1 && row > from)
        --row;
    ds->moveTo(row);
}

void DbGrid::syncCurrent() {
    DataSet* ds = dataSet();
    if (!ds || !ds->isActive() || m_model->rowCount() == 0 || ds->currentRow() < 0)
        return;
    const int col = currentIndex().isValid() ? currentIndex().column() : 0;
    const QModelIndex target = m_model->index(ds->currentRow(), col);
    if (target == currentIndex() && selectionModel()->isSelected(target))
        return;
    m_syncing = true;
    setCurrentIndex(target);
    m_syncing = false;
    scrollTo(target);
}

void DbGrid::closeStaleEditor() {
    QWidget* editor = cellEditor();
    const DataSet* ds = dataSet();
    if (editor && ds && !ds->isEditing())
        QTableView::closeEditor(editor, QAbstractItemDelegate::NoHint);
}

void DbGrid::writeOpenEditor() {
    QWidget* editor = cellEditor();
    if (!DbGridDelegate::isChanged(editor))
        return;
    if (Field* f = m_model->field(m_delegate->openColumn())) {
        f->setText(DbGridDelegate::editorText(editor)); // a refusal aborts the post
        DbGridDelegate::markWritten(editor);
    }
}

void DbGrid::onEvent(DataEvent event, Field*) {
    switch (event) {
    case DataEvent::UpdateRecord:
        writeOpenEditor();
        return;
    case DataEvent::FieldChange:
    case DataEvent::CheckBrowseMode:
        return;
    case DataEvent::ActiveChange:
    case DataEvent::StateChange:
    case DataEvent::RecordChange:
        m_styleFailed = false;
        syncCurrent();
        // an editor left open on a row that was posted or cancelled is closed
        QTimer::singleShot(0, this, &DbGrid::closeStaleEditor);
        viewport()->update();
        verticalHeader()->viewport()->update();
        return;
    }
}

void DbGrid::onEllipsis(int column) {
    guarded([&] {
        if (QWidget* editor = cellEditor()) {
            QAbstractItemView::commitData(editor);
            QTableView::closeEditor(editor, QAbstractItemDelegate::NoHint);
        }
        Q_EMIT editButtonClick(column);
    });
}

void DbGrid::onFocusChanged(QWidget* old, QWidget* now) {
    viewport()->update(); // the selection may be drawn differently now
    const bool wasInside = old && (old == this || isAncestorOf(old));
    const bool isInside = now && (now == this || isAncestorOf(now));
    // another window taking the focus (a dialog, a message box) is no leaving
    if (!wasInside || isInside || !now || now->window() != window())
        return;
    DataSet* ds = dataSet();
    if (m_options.testFlag(CancelOnExit) && isUntouchedNewRow())
        guarded([ds] { ds->cancel(); });
}
