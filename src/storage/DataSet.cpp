#include "storage/DataSet.h"

#include "platform/OdologError.h"

#include <algorithm>
#include <utility>

DataSet::DataSet(const QString& name, QObject* parent)
    : QObject(parent) {
    setObjectName(name);
}

DataSet::~DataSet() {
    // each source detaches itself from the list on the way: loop over a list of our own
    const QList<DataSource*> sources = std::exchange(m_sources, {});
    for (DataSource* source : sources)
        source->setDataSet(nullptr);
}

void DataSet::attachSource(DataSource* source) {
    if (!m_sources.contains(source))
        m_sources << source;
}

void DataSet::detachSource(DataSource* source) {
    m_sources.removeAll(source);
}

void DataSet::notify(DataEvent event, Field* field) {
    const QList<DataSource*> sources = m_sources;
    for (DataSource* source : sources)
        source->dispatch(event, field);
}

void DataSet::defineFields(const QList<FieldDef>& defs) {
    // A field keeps its object while its name stays, so that whoever holds it
    // (a control, a report item) goes on reading the same column.
    std::vector<std::unique_ptr<Field>> fields;
    fields.reserve(size_t(defs.size()));
    for (const FieldDef& def : defs) {
        const auto kept = std::find_if(m_fields.begin(), m_fields.end(), [&](const auto& f) {
            return f && f->fieldName().compare(def.name, Qt::CaseInsensitive) == 0;
        });
        if (kept != m_fields.end()) {
            (*kept)->redefine(int(fields.size()), def);
            fields.push_back(std::move(*kept));
        } else {
            fields.push_back(std::make_unique<Field>(*this, int(fields.size()), def));
        }
    }
    m_fields = std::move(fields);
    m_calculatedFields = int(std::count_if(m_fields.begin(), m_fields.end(),
                                           [](const auto& f) { return f->isCalculated(); }));
}

void DataSet::leaveRow() {
    notify(DataEvent::CheckBrowseMode);
}

void DataSet::masterLeavingRow() {
    if (!isActive())
        return;
    checkBrowseMode();
    // this data set's rows are about to change with the master's: those linked to it settle too
    leaveRow();
}

Field* DataSet::findField(const QString& name) const {
    for (const auto& f : m_fields) {
        if (f->fieldName().compare(name, Qt::CaseInsensitive) == 0)
            return f.get();
    }
    return nullptr;
}

Field* DataSet::field(const QString& name) const {
    if (Field* f = findField(name))
        return f;
    throw DatabaseError(QStringLiteral("%1: Field '%2' not found").arg(objectName(), name));
}

void DataSet::requireActive() const {
    if (!isActive())
        throw DatabaseError(QStringLiteral("Cannot perform this operation on a closed dataset"));
}

void DataSet::requireWritable() const {
    requireActive();
    if (isReadOnly())
        throw DatabaseError(QStringLiteral("Cannot modify a read-only dataset"));
}

void DataSet::setState(DataSetState state) {
    if (m_state == state)
        return;
    m_state = state;
    notify(DataEvent::StateChange);
}

void DataSet::calculate(Row& row) {
    if (m_calculatedFields == 0)
        return;
    bool any = false;
    for (const auto& f : m_fields) {
        if (f->isCalculated()) {
            row.values[f->index()] = QVariant();
            any = true;
        }
    }
    if (!any || !hooks.onCalcFields)
        return;
    Row* previous = m_calcRow;
    m_calcRow = &row;
    try {
        hooks.onCalcFields(*this);
    } catch (...) {
        m_calcRow = previous;
        throw;
    }
    m_calcRow = previous;
}

void DataSet::loadRows() {
    QList<Row> rows = readRows();
    for (Row& row : rows) {
        row.values.resize(fieldCount());
        calculate(row);
    }
    m_rows = std::move(rows);
    m_current = m_rows.isEmpty() ? -1 : 0;
    m_bof = true;
    m_eof = m_rows.isEmpty();
}

void DataSet::open() {
    if (isActive())
        return;
    leaveRow();
    loadRows();
    m_modified = false;
    m_state = DataSetState::Browse;
    notify(DataEvent::ActiveChange);
    if (hooks.afterOpen)
        hooks.afterOpen(*this);
    if (hooks.afterScroll)
        hooks.afterScroll(*this);
}

void DataSet::close() {
    if (!isActive())
        return;
    leaveRow();
    m_rows.clear();
    m_buffer = Row();
    m_current = -1;
    m_eof = m_bof = true;
    m_modified = false;
    m_state = DataSetState::Inactive;
    notify(DataEvent::ActiveChange);
}

void DataSet::refresh() {
    requireActive();
    checkBrowseMode();
    leaveRow();
    loadRows();
    notify(DataEvent::RecordChange);
    if (hooks.afterScroll)
        hooks.afterScroll(*this);
}

int DataSet::recordCount() const {
    if (!isActive())
        return 0;
    return int(m_rows.size()) - (m_state == DataSetState::Insert ? 1 : 0);
}

// The flags and the cursor change only once the rows linked to this one have
// let the current row go.
void DataSet::scrollTo(int index, bool bof, bool eof) {
    if (index != m_current)
        leaveRow(); // may refuse: nothing has changed yet
    m_bof = bof;
    m_eof = eof;
    if (index == m_current)
        return;
    m_current = index;
    notify(DataEvent::RecordChange);
    if (hooks.afterScroll)
        hooks.afterScroll(*this);
}

void DataSet::first() {
    requireActive();
    checkBrowseMode();
    scrollTo(m_rows.isEmpty() ? -1 : 0, true, m_rows.isEmpty());
}

void DataSet::last() {
    requireActive();
    checkBrowseMode();
    scrollTo(int(m_rows.size()) - 1, m_rows.isEmpty(), true);
}

void DataSet::next() {
    requireActive();
    checkBrowseMode();
    if (m_current + 1 >= m_rows.size())
        scrollTo(m_current, false, true);
    else
        scrollTo(m_current + 1, false, false);
}

void DataSet::prior() {
    requireActive();
    checkBrowseMode();
    if (m_current <= 0)
        scrollTo(m_current, true, false);
    else
        scrollTo(m_current - 1, false, false);
}

void DataSet::moveTo(int index) {
    requireActive();
    if (index == m_current)
        return;
    checkBrowseMode();
    if (m_rows.isEmpty())
        return;
    index = std::clamp(index, 0, int(m_rows.size()) - 1);
    scrollTo(index, index == 0, false);
}

void DataSet::startRow(bool atEnd) {
    requireWritable();
    checkBrowseMode();
    leaveRow();
    if (hooks.beforeInsert)
        hooks.beforeInsert(*this);
    Row row;
    row.values.resize(fieldCount());
    initNewRow(row);
    const int at = atEnd || m_current < 0 ? int(m_rows.size()) : m_current;
    m_beforeInsert = m_current;
    m_rows.insert(at, row);
    m_current = at;
    m_buffer = row;
    m_state = DataSetState::Insert;
    if (hooks.onNewRecord) {
        try {
            hooks.onNewRecord(*this);
        } catch (...) {
            m_rows.removeAt(at);
            m_current = m_beforeInsert;
            m_state = DataSetState::Browse;
            throw;
        }
    }
    calculate(m_buffer);
    m_modified = false;
    m_eof = m_bof = false;
    notify(DataEvent::StateChange);
    notify(DataEvent::RecordChange);
    if (hooks.afterInsert)
        hooks.afterInsert(*this);
}

void DataSet::append() {
    startRow(true);
}

void DataSet::insert() {
    startRow(false);
}

void DataSet::edit() {
    requireWritable();
    if (isEditing())
        return;
    if (recordCount() == 0) {
        insert();
        return;
    }
    if (hooks.beforeEdit)
        hooks.beforeEdit(*this);
    m_buffer = m_rows.at(m_current);
    m_modified = false;
    setState(DataSetState::Edit);
    if (hooks.afterEdit)
        hooks.afterEdit(*this);
}

void DataSet::checkRequired() const {
    for (const auto& f : m_fields) {
        if (!f->isRequired() || f->isCalculated() || f->type() == FieldType::AutoInc)
            continue;
        if (f->text().isEmpty())
            throw DatabaseError(
                QStringLiteral("Field '%1' must have a value").arg(f->displayName()),
                DatabaseError::Kind::RequiredField, f->fieldName());
    }
}

void DataSet::post() {
    requireActive();
    if (!isEditing())
        return;
    notify(DataEvent::UpdateRecord);
    checkRequired();
    if (hooks.beforePost)
        hooks.beforePost(*this);
    Row written = m_buffer;
    // everything that can refuse the row runs before it is written: once
    // written, the row is no longer being entered whatever follows
    calculate(written);
    try {
        if (m_state == DataSetState::Insert)
            writeInsert(written);
        else
            writeUpdate(m_rows.at(m_current), written);
    } catch (const DatabaseError& e) {
        if (hooks.onPostError)
            hooks.onPostError(*this, e);
        throw;
    }
    m_rows[m_current] = written;
    const int to = sortedPosition(m_rows, m_current);
    if (to != m_current)
        m_rows.move(m_current, to);
    m_current = to;
    m_modified = false;
    m_buffer = Row();
    setState(DataSetState::Browse);
    notify(DataEvent::RecordChange);
    if (hooks.afterPost)
        hooks.afterPost(*this);
}

void DataSet::cancel() {
    if (!isEditing())
        return;
    if (m_state == DataSetState::Insert)
        leaveRow(); // the row before the new one becomes current again
    if (hooks.beforeCancel)
        hooks.beforeCancel(*this);
    if (m_state == DataSetState::Insert) {
        m_rows.removeAt(m_current);
        m_current = m_rows.isEmpty() ? -1 : std::clamp(m_beforeInsert, 0, int(m_rows.size()) - 1);
        m_eof = m_bof = m_rows.isEmpty();
    }
    m_buffer = Row();
    m_modified = false;
    setState(DataSetState::Browse);
    notify(DataEvent::RecordChange);
    if (hooks.afterCancel)
        hooks.afterCancel(*this);
}

void DataSet::remove() {
    requireWritable();
    if (m_state == DataSetState::Insert) {
        cancel();
        return;
    }
    if (recordCount() == 0)
        throw DatabaseError(QStringLiteral("Cannot perform this operation on an empty dataset"),
                            DatabaseError::Kind::EmptyDataSet);
    // A row being edited keeps what was typed and its state until the delete
    // has gone through: a refused delete leaves it as it was.
    leaveRow();
    if (hooks.beforeDelete)
        hooks.beforeDelete(*this);
    writeDelete(m_rows.at(m_current));
    m_rows.removeAt(m_current);
    if (m_current >= m_rows.size())
        m_current = int(m_rows.size()) - 1;
    m_eof = m_bof = m_rows.isEmpty();
    m_buffer = Row();
    m_modified = false;
    setState(DataSetState::Browse);
    notify(DataEvent::RecordChange);
    if (hooks.afterDelete)
        hooks.afterDelete(*this);
    if (hooks.afterScroll)
        hooks.afterScroll(*this);
}

void DataSet::checkBrowseMode() {
    if (!isEditing())
        return;
    notify(DataEvent::UpdateRecord);
    if (m_modified)
        post();
    else
        cancel();
}

DataSet::Row& DataSet::activeRow() {
    if (m_calcRow)
        return *m_calcRow;
    if (isEditing())
        return m_buffer;
    return m_rows[m_current];
}

const DataSet::Row* DataSet::activeRowOrNull() const {
    if (m_calcRow)
        return m_calcRow;
    if (isEditing())
        return &m_buffer;
    if (m_current < 0 || m_current >= m_rows.size())
        return nullptr;
    return &m_rows.at(m_current);
}

QVariant DataSet::currentValue(int fieldIndex) const {
    return currentValueRef(fieldIndex);
}

const QVariant& DataSet::currentValueRef(int fieldIndex) const {
    static const QVariant none;
    const Row* row = activeRowOrNull();
    if (!row || fieldIndex < 0 || fieldIndex >= row->values.size())
        return none;
    return row->values.at(fieldIndex);
}

QVariant DataSet::rowValue(int row, int fieldIndex) const {
    if (row == m_current && isEditing())
        return m_buffer.values.value(fieldIndex);
    if (row < 0 || row >= m_rows.size())
        return QVariant();
    return m_rows.at(row).values.value(fieldIndex);
}

void DataSet::setCurrentValue(int fieldIndex, const QVariant& value) {
    Field* f = fieldAt(fieldIndex);
    if (m_calcRow) {
        m_calcRow->values[fieldIndex] = value;
        return;
    }
    if (f->isCalculated()) {
        if (activeRowOrNull())
            activeRow().values[fieldIndex] = value;
        return;
    }
    requireWritable();
    if (!isEditing())
        throw DatabaseError(QStringLiteral("Dataset not in edit or insert mode"));
    m_buffer.values[fieldIndex] = value;
    m_modified = true;
    calculate(m_buffer);
    notify(DataEvent::FieldChange, f);
}

void DataSet::writeInsert(Row&) {
    throw DatabaseError(QStringLiteral("Cannot modify a read-only dataset"));
}

void DataSet::writeUpdate(const Row&, const Row&) {
    throw DatabaseError(QStringLiteral("Cannot modify a read-only dataset"));
}

void DataSet::writeDelete(const Row&) {
    throw DatabaseError(QStringLiteral("Cannot modify a read-only dataset"));
}

int DataSet::sortedPosition(const QList<Row>&, int at) const {
    return at;
}
