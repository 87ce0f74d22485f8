#include "dbaware/DbGridModel.h"

#include "platform/Messages.h"
#include "platform/OdologError.h"
#include "storage/DataSet.h"
#include "storage/DataSource.h"
#include "storage/Field.h"

#include <QScopedValueRollback>

namespace {
const QChar currentMark(0x25B6); // a small right-pointing triangle
}

DbGridModel::DbGridModel(QObject* parent)
    : QAbstractTableModel(parent) {}

DbGridModel::~DbGridModel() = default;

void DbGridModel::setDataSource(DataSource* source) {
    if (m_source == source)
        return;
    m_listening.reset();
    m_source = source;
    if (m_source)
        m_listening = m_source->listen([this](DataEvent e, Field* f) { onEvent(e, f); });
    resetAll();
}

DataSet* DbGridModel::dataSet() const {
    return m_source ? m_source->dataSet() : nullptr;
}

bool DbGridModel::isActive() const {
    return dataSet() && dataSet()->isActive();
}

void DbGridModel::setColumns(const DbGridColumns& columns) {
    beginResetModel();
    m_columns = columns;
    m_pending.clear();
    endResetModel();
}

const DbGridColumns& DbGridModel::columns() const {
    return m_columns.isEmpty() ? m_defaultColumns : m_columns;
}

Field* DbGridModel::field(int column) const {
    if (!isActive() || column < 0 || column >= columns().size())
        return nullptr;
    const DbGridColumn& c = columns().at(column);
    return c.value ? nullptr : dataSet()->findField(c.fieldName);
}

QString DbGridModel::title(int column) const {
    if (column < 0 || column >= columns().size())
        return {};
    const DbGridColumn& c = columns().at(column);
    if (!c.title.isEmpty())
        return c.title;
    if (const Field* f = field(column))
        return f->displayName();
    return c.fieldName;
}

int DbGridModel::columnOf(const QString& fieldName) const {
    for (int i = 0; i < columns().size(); ++i) {
        if (columns().at(i).fieldName.compare(fieldName, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

void DbGridModel::setReadOnly(bool readOnly) {
    m_readOnly = readOnly;
    if (m_rows > 0)
        Q_EMIT dataChanged(index(0, 0), index(m_rows - 1, columnCount() - 1));
}

bool DbGridModel::canEdit(int column) const {
    const Field* f = field(column);
    return f && !m_readOnly && !columns().at(column).readOnly && !dataSet()->isReadOnly() &&
           !f->isCalculated() && f->type() != FieldType::Memo && f->type() != FieldType::AutoInc;
}

void DbGridModel::clearPendingText() {
    if (m_pending.isEmpty())
        return;
    m_pending.clear();
    if (m_current >= 0 && m_current < m_rows)
        Q_EMIT dataChanged(index(m_current, 0), index(m_current, columnCount() - 1));
}

void DbGridModel::writePendingText() {
    const QList<int> cols = m_pending.keys();
    for (int col : cols) {
        if (Field* f = field(col))
            f->setText(m_pending.value(col)); // a refusal aborts the post
        m_pending.remove(col);
    }
}

int DbGridModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : m_rows;
}

int DbGridModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(columns().size());
}

QVariant DbGridModel::computedData(const QModelIndex& index, int role) const {
    const DbGridColumn& c = columns().at(index.column());
    switch (role) {
    case Qt::DisplayRole:
    case Qt::ToolTipRole:
        return c.value(index.row(), role);
    case Qt::TextAlignmentRole:
        return QVariant::fromValue((c.alignment ? c.alignment : Qt::AlignLeft) | Qt::AlignVCenter);
    default:
        return {};
    }
}

QVariant DbGridModel::data(const QModelIndex& index, int role) const {
    if (index.isValid() && isActive() && index.column() < columns().size() &&
        columns().at(index.column()).value && index.row() < dataSet()->rowCount())
        return computedData(index, role);
    const Field* f = index.isValid() ? field(index.column()) : nullptr;
    if (!f || index.row() >= dataSet()->rowCount())
        return {};
    const bool current = index.row() == dataSet()->currentRow();
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole: {
        if (current && m_pending.contains(index.column()))
            return m_pending.value(index.column());
        if (role == Qt::EditRole && current)
            return f->editText();
        QString text = f->displayText(dataSet()->rowValue(index.row(), f->index()));
        if (f->type() == FieldType::Memo) {
            text.replace(QLatin1String("\r\n"), QLatin1String(" "));
            text.replace(u'\n', u' ');
        }
        return text;
    }
    case Qt::TextAlignmentRole: {
        const Qt::Alignment own = columns().at(index.column()).alignment;
        return QVariant::fromValue((own ? own : f->alignment()) | Qt::AlignVCenter);
    }
    default:
        return {};
    }
}

bool DbGridModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (role != Qt::EditRole || !index.isValid() || !canEdit(index.column()))
        return false;
    DataSet* ds = dataSet();
    if (index.row() != ds->currentRow())
        return false;
    const QString text = value.toString();
    const int col = index.column();
    try {
        if (!ds->isEditing())
            ds->edit();
        field(col)->setText(text);
        m_pending.remove(col);
        Q_EMIT dataChanged(index, index);
        return true;
    } catch (const ConvertError& e) {
        m_pending.insert(col, text);
        Q_EMIT dataChanged(index, index);
        Messages::error(e.message());
        Q_EMIT textRefused(col);
    } catch (const std::exception& e) {
        Messages::error(QString::fromUtf8(e.what()));
    }
    return false;
}

QVariant DbGridModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (role == Qt::AccessibleTextRole || role == Qt::DisplayRole) {
        if (orientation == Qt::Horizontal)
            return title(section);
        if (!isActive() || section != dataSet()->currentRow())
            return QString();
        switch (dataSet()->state()) {
        case DataSetState::Insert:
            return QStringLiteral("*");
        case DataSetState::Edit:
            return QStringLiteral("I");
        case DataSetState::Browse:
        case DataSetState::Inactive:
            break;
        }
        return QString(currentMark);
    }
    return QAbstractTableModel::headerData(section, orientation, role);
}

Qt::ItemFlags DbGridModel::flags(const QModelIndex& index) const {
    Qt::ItemFlags f = QAbstractTableModel::flags(index);
    if (index.isValid() && canEdit(index.column()))
        f |= Qt::ItemIsEditable;
    return f;
}

void DbGridModel::rebuildDefaultColumns() {
    m_defaultColumns.clear();
    if (!isActive())
        return;
    for (int i = 0; i < dataSet()->fieldCount(); ++i)
        m_defaultColumns.append({dataSet()->fieldAt(i)->fieldName(), {}, 0, {}});
}

void DbGridModel::resetAll() {
    beginResetModel();
    rebuildDefaultColumns();
    m_pending.clear();
    m_rows = isActive() ? dataSet()->rowCount() : 0;
    m_current = isActive() ? dataSet()->currentRow() : -1;
    endResetModel();
}

void DbGridModel::onEvent(DataEvent event, Field* changed) {
    switch (event) {
    case DataEvent::UpdateRecord:
        writePendingText();
        return;
    case DataEvent::CheckBrowseMode:
        return;
    case DataEvent::ActiveChange:
        resetAll();
        return;
    case DataEvent::FieldChange:
        Q_UNUSED(changed);
        // calculated fields of the row may have changed with it
        if (m_current >= 0 && m_current < m_rows)
            Q_EMIT dataChanged(index(m_current, 0), index(m_current, columnCount() - 1));
        return;
    case DataEvent::StateChange:
    case DataEvent::RecordChange:
        follow(event);
        return;
    }
}

// Rows are started and dropped one at a time at the current row; anything
// else (a refresh, another vehicle's rows) is shown anew.
void DbGridModel::follow(DataEvent event) {
    DataSet* ds = dataSet();
    const int now = isActive() ? ds->rowCount() : 0;
    const QScopedValueRollback changing(m_changingRows, true);
    if (now == m_rows + 1 && ds->state() == DataSetState::Insert) {
        const int at = ds->currentRow();
        beginInsertRows({}, at, at);
        m_rows = now;
        endInsertRows();
    } else if (now == m_rows - 1 && m_current >= 0 && m_current < m_rows) {
        beginRemoveRows({}, m_current, m_current);
        m_rows = now;
        endRemoveRows();
    } else if (now != m_rows) {
        beginResetModel();
        m_rows = now;
        m_pending.clear();
        endResetModel();
    }
    m_current = isActive() ? ds->currentRow() : -1;
    if (event == DataEvent::RecordChange)
        m_pending.clear();
    // The row markers of the indicator change with the state and the current
    // row; the grid repaints its row header for them (a header-data change
    // would have every grid's header measured anew, hidden ones included).
    if (m_rows > 0)
        Q_EMIT dataChanged(index(0, 0), index(m_rows - 1, columnCount() - 1));
}
