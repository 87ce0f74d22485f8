#include "storage/Query.h"

#include "platform/OdologError.h"
#include "storage/Database.h"
#include "storage/Schema.h"

#include <QRegularExpression>

Query::Query(Database& db, const QString& name, QObject* parent)
    : DataSet(name, parent)
    , m_db(db) {}

Query::~Query() = default;

void Query::setSql(const QStringList& lines) {
    m_sql = lines;
}

void Query::clearSql() {
    m_sql.clear();
}

void Query::addSql(const QString& line) {
    m_sql << line;
}

QString Query::sqlText() const {
    return m_sql.join(u'\n');
}

void Query::setParam(const QString& name, const QVariant& value) {
    const QString key = name.startsWith(u':') ? name.mid(1) : name;
    for (auto& p : m_params) {
        if (p.first.compare(key, Qt::CaseInsensitive) == 0) {
            p.second = value;
            return;
        }
    }
    m_params.append({key, value});
}

QVariant Query::param(const QString& name) const {
    for (const auto& p : m_params) {
        if (p.first.compare(name, Qt::CaseInsensitive) == 0)
            return p.second;
    }
    return QVariant();
}

bool Query::hasParam(const QString& name) const {
    return std::any_of(m_params.begin(), m_params.end(), [&](const auto& p) {
        return p.first.compare(name, Qt::CaseInsensitive) == 0;
    });
}

void Query::clearParams() {
    m_params.clear();
}

void Query::setDataSource(DataSource* master) {
    m_masterListening.reset();
    m_master = master;
    if (!m_master)
        return;
    m_masterListening = m_master->listen([this](DataEvent event, Field*) {
        switch (event) {
        case DataEvent::CheckBrowseMode:
            masterLeavingRow(); // those linked to this query settle before its rows change
            return;
        case DataEvent::RecordChange:
        case DataEvent::ActiveChange:
            if (isActive() && m_master->dataSet() && m_master->dataSet()->isActive())
                refresh();
            return;
        case DataEvent::StateChange:
        case DataEvent::FieldChange:
        case DataEvent::UpdateRecord:
            return;
        }
    });
}

void Query::declareField(const FieldDef& def) {
    for (FieldDef& d : m_declared) {
        if (d.name.compare(def.name, Qt::CaseInsensitive) == 0) {
            d = def;
            return;
        }
    }
    m_declared << def;
}

void Query::declareField(const QString& name, FieldType type) {
    FieldDef def;
    def.name = name;
    def.type = type;
    declareField(def);
}

QVariant Query::parameterValue(const QString& name) const {
    if (hasParam(name))
        return param(name);
    if (m_master && m_master->dataSet() && m_master->dataSet()->isActive()) {
        if (const Field* f = m_master->dataSet()->findField(name))
            return f->value();
    }
    throw DatabaseError(QStringLiteral("No value for parameter '%1'").arg(name));
}

namespace {

bool isNumberValue(const QVariant& v) {
    return v.typeId() == QMetaType::LongLong || v.typeId() == QMetaType::Double;
}

// A column nobody declared: typed by its values, the first that is not empty deciding
// between text and number.
FieldType typeFromValues(const QList<QList<QVariant>>& rows, int column) {
    bool whole = true;
    bool any = false;
    for (const QList<QVariant>& row : rows) {
        const QVariant& v = row.at(column);
        if (v.isNull())
            continue;
        if (!isNumberValue(v)) {
            if (!any)
                return FieldType::Text;
            continue; // kept as text in a number column
        }
        any = true;
        if (v.typeId() == QMetaType::Double)
            whole = false;
    }
    if (!any)
        return FieldType::Number; // nothing to tell by: the computed columns are mostly numbers
    return whole ? FieldType::Integer : FieldType::Number;
}

} // namespace

FieldDef Query::columnDef(const QString& name, const QString& declaredType,
                          const QList<QList<QVariant>>& rows, int column) const {
    for (const FieldDef& d : m_declared) {
        if (!d.calculated && d.name.compare(name, Qt::CaseInsensitive) == 0) {
            FieldDef def = d;
            def.name = name;
            return def;
        }
    }
    FieldDef def;
    def.name = name;
    bool known = false;
    def.type = Schema::typeFromDeclared(declaredType, &known);
    if (def.type == FieldType::AutoInc)
        def.type = FieldType::Integer;
    if (!known)
        def.type = typeFromValues(rows, column);
    static const QRegularExpression size(QStringLiteral("\\((\\d+)\\)"));
    const auto m = size.match(declaredType);
    if (m.hasMatch())
        def.size = m.captured(1).toInt();
    if (def.type == FieldType::Memo)
        def.size = 200;
    return def;
}

QList<DataSet::Row> Query::readRows() {
    Statement select(m_db.handle(), sqlText());
    for (int i = 1; i <= select.parameterCount(); ++i)
        select.bind(i, parameterValue(select.parameterName(i)));
    QList<QList<QVariant>> values;
    while (select.step()) {
        QList<QVariant> row;
        for (int c = 0; c < select.columnCount(); ++c)
            row << select.value(c);
        values << row;
    }
    QList<FieldDef> defs;
    for (int c = 0; c < select.columnCount(); ++c)
        defs << columnDef(select.columnName(c), select.declaredType(c), values, c);
    for (const FieldDef& d : m_declared) {
        if (d.calculated)
            defs << d;
    }
    bool same = defs.size() == fieldCount();
    for (int i = 0; same && i < defs.size(); ++i)
        same = fieldAt(i)->def().name == defs[i].name && fieldAt(i)->type() == defs[i].type &&
               fieldAt(i)->size() == defs[i].size;
    if (!same)
        defineFields(defs); // fields whose names stay keep their objects
    QList<Row> rows;
    rows.reserve(values.size());
    for (QList<QVariant>& v : values) {
        Row row;
        for (int c = 0; c < v.size(); ++c) {
            const FieldType t = fieldAt(c)->type();
            // text stays text, whatever the column's type
            if (isNumberValue(v[c]) &&
                (t == FieldType::Number || t == FieldType::Money || t == FieldType::Date))
                v[c] = QVariant(v[c].toDouble());
        }
        row.values = std::move(v);
        rows << row;
    }
    return rows;
}
