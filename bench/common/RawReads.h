#pragma once

#include <cstdint>
#include <QString>

struct sqlite3;
struct sqlite3_stmt;

// The raw SQLite work a vehicle change is compared with: one connection on
// the vehicle file with the others attached, and the three indexed selects
// of a vehicle's task, repair and fuel rows, reading every column.
class RawReads {
public:
    explicit RawReads(const QString& directory);
    ~RawReads();
    RawReads(const RawReads&) = delete;
    RawReads& operator=(const RawReads&) = delete;

    sqlite3* handle() const { return m_db; }
    // The three selects for the vehicle with that key; a sum over what was read.
    int64_t vehicle(int autoId);
    // Steps the statement to its end, reading every column of every row.
    static int64_t readAll(sqlite3_stmt* statement);

private:
    sqlite3* m_db = nullptr;
    sqlite3_stmt* m_task = nullptr;
    sqlite3_stmt* m_repair = nullptr;
    sqlite3_stmt* m_fuel = nullptr;
};
