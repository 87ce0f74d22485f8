#pragma once

#include "storage/Database.h"

#include <memory>
#include <QTemporaryDir>

// A fresh data directory with the five empty tables, made by the same code as
// odolog-newdata, and the data store opened on it.
class TempDataDir {
public:
    TempDataDir() {
        Database::createTables(m_dir.path());
        m_db = std::make_unique<Database>(m_dir.path());
    }
    QString path() const { return m_dir.path(); }
    Database& db() { return *m_db; }
    void reopen() {
        m_db.reset();
        m_db = std::make_unique<Database>(m_dir.path());
    }
    // Runs SQL directly against the files, beside the table objects.
    void sql(const QString& text) { m_db->exec(text); }
    QVariant scalar(const QString& text) {
        Statement st(m_db->handle(), text);
        return st.step() ? st.value(0) : QVariant();
    }

private:
    QTemporaryDir m_dir;
    std::unique_ptr<Database> m_db;
};
