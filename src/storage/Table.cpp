#include "storage/Table.h"

#include "platform/OdologError.h"
#include "storage/Database.h"

#include <sqlite3.h>

namespace {

QString quoted(const QString& name) {
    return u'"' + name + u'"';
}

// Values as the field type holds them, whatever the file stored; text that a
// file holds in a number column stays text (the storage keeps text there only
// when it is no number).
QVariant normalised(const QVariant& v, FieldType type) {
    if (!v.isValid() || v.isNull())
        return QVariant();
    if (v.typeId() == QMetaType::QString)
        return v;
    switch (type) {
    case FieldType::AutoInc:
    case FieldType::Integer:
        return QVariant(v.toLongLong());
    case FieldType::Number:
    case FieldType::Money:
    case FieldType::Date:
        return QVariant(v.toDouble());
    case FieldType::Logical:
        return QVariant(v.toBool());
    case FieldType::Text:
    case FieldType::Memo:
        break;
    }
    return QVariant(v.toString());
}

bool sameValue(const QVariant& a, const QVariant& b) {
    if (a.isNull() != b.isNull())
        return false;
    return a.isNull() || a == b;
}

} // namespace

Table::Table(Database& db, const TableDef& def, const QString& name, QObject* parent)
    : DataSet(name, parent)
    , m_db(db)
    , m_def(def) {
    defineFields(def.fields);
}

Table::~Table() = default;

void Table::setMasterSource(DataSource* master, const QString& masterField,
                            const QString& detailField) {
    m_masterListening.reset();
    m_master = master;
    m_linked = master != nullptr;
    m_masterField = masterField;
    m_detailField = detailField;
    if (m_master) {
        m_masterListening = m_master->listen([this](DataEvent event, Field*) {
            switch (event) {
            case DataEvent::CheckBrowseMode:
                // the master's row is about to be left: this row is posted first, or the move
                // is refused
                masterLeavingRow();
                return;
            case DataEvent::RecordChange:
            case DataEvent::ActiveChange:
            case DataEvent::StateChange:
                followMaster();
                return;
            case DataEvent::FieldChange:
            case DataEvent::UpdateRecord:
                return;
            }
        });
    }
    if (isActive())
        refresh();
    else
        m_followedKey = masterValue();
}

QVariant Table::masterValue() const {
    if (!m_master || !m_master->dataSet() || !m_master->dataSet()->isActive())
        return QVariant();
    const Field* f = m_master->dataSet()->findField(m_masterField);
    return f ? f->value() : QVariant();
}

void Table::followMaster() {
    const QVariant key = masterValue();
    if (sameValue(key, m_followedKey))
        return;
    // the key is taken when the rows are: a refresh refused (a row that cannot be posted)
    // keeps both, and the next change of the master tries again
    if (isActive())
        refresh();
    else
        m_followedKey = key;
}

QString Table::selectSql() const {
    QStringList columns{QStringLiteral("rowid")};
    for (const FieldDef& f : m_def.storedFields())
        columns << quoted(f.name);
    QString sql = QStringLiteral("SELECT %1 FROM %2")
                      .arg(columns.join(QStringLiteral(", ")), quoted(m_def.name));
    if (m_linked)
        sql += QStringLiteral(" WHERE %1 = ?").arg(quoted(m_detailField));
    sql +=
        QStringLiteral(" ORDER BY %1")
            .arg(m_def.orderField.isEmpty() ? QStringLiteral("rowid") : quoted(m_def.orderField));
    return sql;
}

QList<DataSet::Row> Table::readRows() {
    QList<Row> rows;
    const QVariant key = m_linked ? masterValue() : QVariant();
    if (m_linked && key.isNull()) {
        m_followedKey = key;
        return rows;
    }
    Statement select(m_db.handle(), selectSql());
    if (m_linked)
        select.bind(1, key);
    const QList<FieldDef> stored = m_def.storedFields();
    QList<int> indexOf;
    for (const FieldDef& f : stored)
        indexOf << findField(f.name)->index();
    while (select.step()) {
        Row row;
        row.rowId = select.value(0).toLongLong();
        row.values.resize(fieldCount());
        for (qsizetype i = 0; i < stored.size(); ++i)
            row.values[indexOf[i]] = normalised(select.value(int(i) + 1), stored[i].type);
        rows << row;
    }
    if (m_linked)
        m_followedKey = key;
    return rows;
}

void Table::initNewRow(Row& row) {
    if (!m_linked)
        return;
    if (const Field* f = findField(m_detailField))
        row.values[f->index()] = normalised(masterValue(), f->type());
}

void Table::writeInsert(Row& row) {
    QStringList columns;
    QList<QVariant> values;
    Field* autoInc = nullptr;
    for (int i = 0; i < fieldCount(); ++i) {
        Field* f = fieldAt(i);
        if (f->isCalculated())
            continue;
        if (f->type() == FieldType::AutoInc) {
            autoInc = f;
            continue;
        }
        if (!row.values.at(i).isNull()) {
            columns << quoted(f->fieldName());
            values << row.values.at(i);
        }
    }
    const QString sql =
        columns.isEmpty()
            ? QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(quoted(m_def.name))
            : QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                  .arg(quoted(m_def.name), columns.join(QStringLiteral(", ")),
                       QStringList(columns.size(), QStringLiteral("?")).join(QStringLiteral(", ")));
    Transaction transaction(m_db);
    Statement insert(m_db.handle(), sql);
    for (qsizetype i = 0; i < values.size(); ++i)
        insert.bind(int(i) + 1, values.at(i));
    insert.step();
    row.rowId = sqlite3_last_insert_rowid(m_db.handle());
    transaction.commit();
    if (autoInc)
        row.values[autoInc->index()] = QVariant(qlonglong(row.rowId));
}

void Table::writeUpdate(const Row& before, const Row& after) {
    QStringList assignments;
    QList<QVariant> values;
    for (int i = 0; i < fieldCount(); ++i) {
        const Field* f = fieldAt(i);
        if (f->isCalculated() || sameValue(before.values.at(i), after.values.at(i)))
            continue;
        assignments << quoted(f->fieldName()) + QStringLiteral(" = ?");
        values << after.values.at(i);
    }
    if (assignments.isEmpty())
        return;
    Transaction transaction(m_db);
    Statement update(m_db.handle(),
                     QStringLiteral("UPDATE %1 SET %2 WHERE rowid = ?")
                         .arg(quoted(m_def.name), assignments.join(QStringLiteral(", "))));
    for (qsizetype i = 0; i < values.size(); ++i)
        update.bind(int(i) + 1, values.at(i));
    update.bind(int(values.size()) + 1, QVariant(before.rowId));
    update.step();
    if (sqlite3_changes(m_db.handle()) != 1)
        throw DatabaseError(
            QStringLiteral("Record has been deleted from the table '%1'.").arg(m_def.name));
    transaction.commit();
}

void Table::writeDelete(const Row& row) {
    Transaction transaction(m_db);
    Statement remove(m_db.handle(),
                     QStringLiteral("DELETE FROM %1 WHERE rowid = ?").arg(quoted(m_def.name)));
    remove.bind(1, QVariant(row.rowId));
    remove.step();
    transaction.commit();
}

int Table::sortedPosition(const QList<Row>& rows, int at) const {
    const Field* key = m_def.orderField.isEmpty() ? nullptr : findField(m_def.orderField);
    auto less = [key](const Row& a, const Row& b) {
        if (!key)
            return a.rowId < b.rowId;
        const QVariant& x = a.values.at(key->index());
        const QVariant& y = b.values.at(key->index());
        if (key->type() == FieldType::Text || key->type() == FieldType::Memo)
            return x.toString().compare(y.toString(), Qt::CaseSensitive) < 0;
        return x.toDouble() < y.toDouble();
    };
    const Row& row = rows.at(at);
    int position = 0;
    for (int i = 0; i < rows.size(); ++i) {
        if (i != at && less(rows.at(i), row))
            ++position;
    }
    return position;
}
