#include "storage/Schema.h"

namespace {

FieldDef field(const char* name, FieldType type, int size = 0, bool required = false,
               const char* label = "") {
    FieldDef f;
    f.name = QString::fromLatin1(name);
    f.type = type;
    f.size = type == FieldType::Memo ? 200 : size;
    f.required = required;
    f.displayLabel = QString::fromLatin1(label);
    return f;
}

FieldDef leftAligned(FieldDef f, int precision = 15) {
    f.alignment = Qt::AlignLeft;
    f.precision = precision;
    return f;
}

FieldDef calculated(FieldDef f) {
    f.calculated = true;
    return f;
}

using T = FieldType;

TableDef makeAuto() {
    TableDef t;
    t.name = QStringLiteral("auto_12");
    t.fileName = QStringLiteral("auto_12.DB");
    t.orderField = QStringLiteral("AutoID");
    t.fields = {
        field("AutoID", T::AutoInc),
        field("AutoMake", T::Text, 20, true, "Auto Make"),
        field("AutoModel", T::Text, 30, true, "Auto Model"),
        leftAligned(field("AutoYear", T::Number, 0, true, "Auto Year")),
        leftAligned(field("CurrentMilage", T::Number, 0, true, "Current Mileage")),
        field("CurrentDate", T::Date, 0, false, "Date of Ownership"),
        field("VIN", T::Text, 20, false, "VIN #"),
        field("LicesnePlate", T::Text, 12, false, "License/Tag #"),
        field("WarrantyInfo", T::Memo),
        field("AutoDetails", T::Memo, 0, false, "Details"),
        field("StateInsCompleted", T::Date, 0, false, "State Insurance Completed Date"),
        field("StateInsDue", T::Date, 0, false, "State Insurance Due Date"),
        calculated(field("startdate", T::Date)),
        calculated(field("enddate", T::Date)),
    };
    return t;
}

TableDef makeTask() {
    TableDef t;
    t.name = QStringLiteral("task_12");
    t.fileName = QStringLiteral("task_12.DB");
    t.orderField = QStringLiteral("Taskid");
    t.indexField = QStringLiteral("AutoID");
    t.fields = {
        field("TaskName", T::Text, 50, true),
        field("AutoID", T::Number, 0, true),
        field("Taskid", T::AutoInc),
        field("TaskDetails", T::Memo),
        field("TaskCompletedEveryMileage", T::Number),
        field("LastCompletedMileage", T::Number),
        field("TaskCompletedEveryTime", T::Number),
        field("LastCompletedDate", T::Date),
        field("Active", T::Logical),
        calculated(field("DUEMILES", T::Number)),
        calculated(field("DUEDATE", T::Date)),
        calculated(field("MilesToGo", T::Number)),
        calculated(field("DaysToGo", T::Number)),
    };
    return t;
}

TableDef makeRepair() {
    TableDef t;
    t.name = QStringLiteral("repair_12");
    t.fileName = QStringLiteral("repair_12.DB");
    t.orderField = QStringLiteral("RepairID");
    t.indexField = QStringLiteral("AutoID");
    t.fields = {
        field("RepairDate", T::Date, 0, true), field("RepairID", T::AutoInc),
        field("AutoID", T::Number, 0, true),   field("RepairMileage", T::Number),
        field("RepairDetails", T::Memo),       field("RepairCosts", T::Money),
    };
    return t;
}

TableDef makeMpg() {
    TableDef t;
    t.name = QStringLiteral("mpg_12");
    t.fileName = QStringLiteral("mpg_12.DB");
    // No key field is declared: rows keep the order of entry (the storage's row id).
    t.indexField = QStringLiteral("Autoid");
    t.fields = {
        field("Autoid", T::Number),
        field("MPGDate", T::Date),
        field("MilesTraveled", T::Number),
        field("GallonsUsed", T::Number),
        field("CostOfGas", T::Money),
        field("OctaneLevel", T::Number),
        leftAligned(field("CostPerGallon", T::Money), 2),
        leftAligned(field("CostPerMile", T::Money), 2),
        leftAligned(field("MPG", T::Number), 4),
    };
    return t;
}

TableDef makeMasterTask() {
    TableDef t;
    t.name = QStringLiteral("MasterTask_12");
    t.fileName = QStringLiteral("MasterTask_12.db");
    t.orderField = QStringLiteral("MasterTaskName");
    t.uniqueOrderField = true;
    t.fields = {field("MasterTaskName", T::Text, 100, true, "Master Task")};
    return t;
}

} // namespace

const FieldDef* TableDef::find(const QString& fieldName) const {
    for (const FieldDef& f : fields) {
        if (f.name.compare(fieldName, Qt::CaseInsensitive) == 0)
            return &f;
    }
    return nullptr;
}

QList<FieldDef> TableDef::storedFields() const {
    QList<FieldDef> out;
    for (const FieldDef& f : fields) {
        if (!f.calculated)
            out << f;
    }
    return out;
}

namespace Schema {

const TableDef& autoTable() {
    static const TableDef t = makeAuto();
    return t;
}
const TableDef& taskTable() {
    static const TableDef t = makeTask();
    return t;
}
const TableDef& repairTable() {
    static const TableDef t = makeRepair();
    return t;
}
const TableDef& mpgTable() {
    static const TableDef t = makeMpg();
    return t;
}
const TableDef& masterTaskTable() {
    static const TableDef t = makeMasterTask();
    return t;
}

QList<const TableDef*> all() {
    return {&autoTable(), &taskTable(), &repairTable(), &mpgTable(), &masterTaskTable()};
}

const TableDef* byName(const QString& tableName) {
    for (const TableDef* t : all()) {
        if (t->name.compare(tableName, Qt::CaseInsensitive) == 0)
            return t;
    }
    return nullptr;
}

// The first word names our type, the rest gives SQLite the storage affinity.
QString sqlType(const FieldDef& f) {
    switch (f.type) {
    case FieldType::AutoInc:
        return QStringLiteral("INTEGER PRIMARY KEY AUTOINCREMENT");
    case FieldType::Integer:
        return QStringLiteral("INTEGER");
    case FieldType::Text:
        return QStringLiteral("VARCHAR(%1)").arg(f.size);
    case FieldType::Number:
        return QStringLiteral("NUMBER REAL");
    case FieldType::Money:
        return QStringLiteral("MONEY REAL");
    case FieldType::Date:
        return QStringLiteral("DATE REAL");
    case FieldType::Memo:
        return QStringLiteral("MEMO TEXT");
    case FieldType::Logical:
        return QStringLiteral("LOGICAL INTEGER");
    }
    return QStringLiteral("REAL");
}

FieldType typeFromDeclared(const QString& declaredType, bool* known) {
    const QString t = declaredType.trimmed().toUpper();
    struct Prefix {
        const char* text;
        FieldType type;
    };
    static const Prefix prefixes[] = {
        {"INTEGER PRIMARY KEY", FieldType::AutoInc},
        {"INTEGER", FieldType::Integer},
        {"VARCHAR", FieldType::Text},
        {"NUMBER", FieldType::Number},
        {"MONEY", FieldType::Money},
        {"DATE", FieldType::Date},
        {"MEMO", FieldType::Memo},
        {"LOGICAL", FieldType::Logical},
        {"TEXT", FieldType::Text},
        {"REAL", FieldType::Number},
    };
    for (const Prefix& p : prefixes) {
        if (t.startsWith(QLatin1StringView(p.text))) {
            if (known)
                *known = true;
            return p.type;
        }
    }
    if (known)
        *known = false;
    return FieldType::Number;
}

QString createTableSql(const TableDef& table) {
    QStringList columns;
    for (const FieldDef& f : table.storedFields()) {
        QString column = QStringLiteral("\"%1\" %2").arg(f.name, sqlType(f));
        if (table.uniqueOrderField && f.name == table.orderField)
            column += QStringLiteral(" NOT NULL PRIMARY KEY COLLATE BINARY");
        columns << column;
    }
    return QStringLiteral("CREATE TABLE \"%1\" (%2)")
        .arg(table.name, columns.join(QStringLiteral(", ")));
}

QString createIndexSql(const TableDef& table) {
    if (table.indexField.isEmpty())
        return {};
    return QStringLiteral("CREATE INDEX \"%1_%2\" ON \"%1\" (\"%2\")")
        .arg(table.name, table.indexField);
}

} // namespace Schema
