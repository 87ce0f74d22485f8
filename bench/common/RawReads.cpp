#include "common/RawReads.h"

#include <QDir>
#include <sqlite3.h>

RawReads::RawReads(const QString& directory) {
    const QDir dir(directory);
    sqlite3_open(dir.filePath(QStringLiteral("auto_12.DB")).toUtf8().constData(), &m_db);
    for (const char* name : {"task_12", "repair_12", "mpg_12"}) {
        const QByteArray sql =
            "ATTACH '" + dir.filePath(QString::fromLatin1(name) + QStringLiteral(".DB")).toUtf8() +
            "' AS " + name;
        sqlite3_exec(m_db, sql.constData(), nullptr, nullptr, nullptr);
    }
    sqlite3_prepare_v2(m_db, "SELECT rowid, * FROM task_12 WHERE AutoID = ? ORDER BY Taskid", -1,
                       &m_task, nullptr);
    sqlite3_prepare_v2(m_db, "SELECT rowid, * FROM repair_12 WHERE AutoID = ? ORDER BY RepairID",
                       -1, &m_repair, nullptr);
    sqlite3_prepare_v2(m_db, "SELECT rowid, * FROM mpg_12 WHERE Autoid = ? ORDER BY rowid", -1,
                       &m_fuel, nullptr);
}

RawReads::~RawReads() {
    sqlite3_finalize(m_task);
    sqlite3_finalize(m_repair);
    sqlite3_finalize(m_fuel);
    sqlite3_close(m_db);
}

int64_t RawReads::readAll(sqlite3_stmt* statement) {
    int64_t n = 0;
    while (sqlite3_step(statement) == SQLITE_ROW) {
        for (int c = 0; c < sqlite3_column_count(statement); ++c) {
            if (sqlite3_column_type(statement, c) == SQLITE_TEXT)
                n += sqlite3_column_bytes(statement, c);
            else
                n += int64_t(sqlite3_column_double(statement, c));
        }
    }
    sqlite3_reset(statement);
    return n;
}

int64_t RawReads::vehicle(int autoId) {
    int64_t n = 0;
    for (sqlite3_stmt* st : {m_task, m_repair, m_fuel}) {
        sqlite3_bind_double(st, 1, autoId);
        n += readAll(st);
    }
    return n;
}
