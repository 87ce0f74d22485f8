#include "storage/Query.h"

#include "platform/OdologError.h"
#include "storage/Database.h"
#include "storage/Schema.h"

#include <QRegularExpression>

struct Query::Prepared {
    Statement statement;
    QStringList parameterNames; // 1-based in the statement: [i - 1]
    QStringList columnNames;
    bool columnsKnown = false;
    // The columns' definitions as declared; those typed by their values are
    // marked and typed again on every read.
    QList<FieldDef> columnDefs;
    std::vector<bool> byValues;

    Prepared(sqlite3* db, const QString& sql)
        : statement(db, sql) {
        for (int i = 1; i <= statement.parameterCount(); ++i)
            parameterNames << statement.parameterName(i);
        for (int c = 0; c < statement.columnCount(); ++c)
            columnNames << statement.columnName(c);
    }
};

Query::Query(Database& db, const QString& name, QObject* parent)
    : DataSet(name, parent)
    , m_db(db) {}

Query::~Query() = default;

Query::Prepared& Query::prepared() {
    if (!m_prepared)
        m_prepared = std::make_unique<Prepared>(m_db.handle(), sqlText());
    return *m_prepared;
}

void Query::forgetStatement() {
    m_prepared.reset();
}

void Query::forgetColumns() {
    if (m_prepared)
        m_prepared->columnsKnown = false;
}

void Query::setSql(const QStringList& lines) {
    m_sql = lines;
    forgetStatement();
}

void Query::clearSql() {
    m_sql.clear();
    forgetStatement();
}

void Query::addSql(const QString& line) {
    m_sql << line;
    forgetStatement();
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
    forgetColumns();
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
FieldType typeFromValues(const QList<DataSet::Row>& rows, int column) {
    bool whole = true;
    bool any = false;
    for (const DataSet::Row& row : rows) {
        const QVariant& v = row.values.at(column);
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

FieldDef Query::columnDef(const QString& name, const QString& declaredType, bool* byValues) const {
    *byValues = false;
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
    *byValues = !known;
    static const QRegularExpression size(QStringLiteral("\\((\\d+)\\)"));
    const auto m = size.match(declaredType);
    if (m.hasMatch())
        def.size = m.captured(1).toInt();
    if (def.type == FieldType::Memo)
        def.size = 200;
    return def;
}

QList<DataSet::Row> Query::readRows() {
    Prepared& p = prepared();
    Statement& select = p.statement;
    select.reset(); // a read that failed half-way leaves it where it stopped
    for (int i = 1; i <= p.parameterNames.size(); ++i)
        select.bind(i, parameterValue(p.parameterNames.at(i - 1)));
    const int columns = int(p.columnNames.size());
    if (!p.columnsKnown) {
        p.columnDefs.clear();
        p.byValues.assign(size_t(columns), false);
        for (int c = 0; c < columns; ++c) {
            bool byValues = false;
            p.columnDefs << columnDef(p.columnNames.at(c), select.declaredType(c), &byValues);
            p.byValues[size_t(c)] = byValues;
        }
        p.columnsKnown = true;
    }
    qsizetype calculated = 0;
    for (const FieldDef& d : m_declared)
        calculated += d.calculated ? 1 : 0;
    // whole numbers in number, money and date columns are held as numbers;
    // text stays text, whatever the column's type
    auto holdsNumbers = [](FieldType t) {
        return t == FieldType::Number || t == FieldType::Money || t == FieldType::Date;
    };
    std::vector<bool> asNumber(size_t(columns), false);
    for (int c = 0; c < columns; ++c)
        asNumber[size_t(c)] = !p.byValues[size_t(c)] && holdsNumbers(p.columnDefs.at(c).type);
    QList<Row> rows;
    rows.reserve(rowCount()); // a query read again mostly reads as many rows as before
    while (select.step()) {
        Row& row = rows.emplaceBack();
        row.values.resize(columns + calculated); // the calculated fields' room too
        QVariant* values = row.values.data();
        for (int c = 0; c < columns; ++c)
            values[c] = asNumber[size_t(c)] ? select.numberValue(c) : select.value(c);
    }
    QList<FieldDef> defs = p.columnDefs;
    for (int c = 0; c < columns; ++c) {
        if (p.byValues[size_t(c)])
            defs[c].type = typeFromValues(rows, c);
    }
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
    // the columns typed by their values only now know whether they hold numbers
    std::vector<int> typedNow;
    for (int c = 0; c < columns; ++c) {
        if (p.byValues[size_t(c)] && holdsNumbers(defs.at(c).type))
            typedNow.push_back(c);
    }
    if (!typedNow.empty()) {
        for (Row& row : rows) {
            for (int c : typedNow) {
                QVariant& v = row.values[c];
                if (v.typeId() == QMetaType::LongLong)
                    v = QVariant(double(v.toLongLong()));
            }
        }
    }
    return rows;
}
