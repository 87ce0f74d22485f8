#include "reports/engine/QueryList.h"

void QueryList::add(const QString& name, ReportRows* rows) {
    for (Entry& e : m_entries) {
        if (e.name.compare(name, Qt::CaseInsensitive) == 0) {
            e.rows = rows;
            return;
        }
    }
    m_entries.append({name, rows});
}

ReportRows* QueryList::find(const QString& name) const {
    for (const Entry& e : m_entries) {
        if (e.name.compare(name, Qt::CaseInsensitive) == 0)
            return e.rows;
    }
    return nullptr;
}

QueryList::Field QueryList::resolve(const QString& query, const QString& field) const {
    if (!query.isEmpty()) {
        ReportRows* rows = find(query);
        if (rows == nullptr)
            return {};
        return {rows, rows->fieldIndex(field)};
    }
    for (const Entry& e : m_entries) {
        if (e.rows == nullptr)
            continue;
        const int index = e.rows->fieldIndex(field);
        if (index >= 0)
            return {e.rows, index};
    }
    return {};
}
