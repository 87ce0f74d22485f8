#pragma once

#include "reports/engine/ReportRows.h"

#include <QList>
#include <QString>

// The queries of a report's window, by name, for expressions such as
// qryMPGAll.CostOfGas. Names match without regard to case; a field without a
// query name is looked up in the queries in the order they were added.
class QueryList {
public:
    struct Entry {
        QString name;
        ReportRows* rows = nullptr;
    };
    struct Field {
        ReportRows* rows = nullptr;
        int index = -1;
        bool isValid() const { return rows != nullptr && index >= 0; }
    };

    void add(const QString& name, ReportRows* rows);
    ReportRows* find(const QString& name) const;
    // query may be empty; an unknown query or field gives an invalid Field.
    Field resolve(const QString& query, const QString& field) const;
    const QList<Entry>& entries() const { return m_entries; }
    void clear() { m_entries.clear(); }

private:
    QList<Entry> m_entries;
};
