#pragma once

#include "storage/Database.h"
#include "storage/Schema.h"

#include <QDir>
#include <QFile>
#include <QMap>
#include <QVariant>
#include <sqlite3.h>

// What the backup tests compare: the rows of a table, and every entry of a
// directory with its bytes.
namespace BackupFixture {

// Every row of `table`, in the order it was stored.
inline QList<QVariantList> rows(sqlite3* db, const QString& table) {
    Statement st(db, QStringLiteral("SELECT * FROM \"%1\" ORDER BY rowid").arg(table));
    QList<QVariantList> result;
    while (st.step()) {
        QVariantList row;
        for (int c = 0; c < st.columnCount(); ++c)
            row << st.value(c);
        result << row;
    }
    return result;
}

inline QList<QVariantList> rows(Database& db, const TableDef& table) {
    return rows(db.handle(), table.name);
}

inline QByteArray bytes(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

inline void write(const QString& path, const QByteArray& data) {
    QFile f(path);
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        f.write(data);
}

// Every entry of `directory`, hidden ones included, with the bytes of each
// ordinary file.
inline QMap<QString, QByteArray> contents(const QString& directory) {
    QMap<QString, QByteArray> result;
    const QDir dir(directory);
    const QStringList names =
        dir.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QString& name : names)
        result.insert(name, bytes(dir.filePath(name)));
    return result;
}

inline QStringList tableFiles() {
    QStringList names;
    for (const TableDef* t : Schema::all())
        names << t->fileName;
    std::sort(names.begin(), names.end());
    return names;
}

} // namespace BackupFixture
