#pragma once

#include <memory>
#include <optional>
#include <QString>
#include <QVariant>

struct sqlite3;
struct sqlite3_stmt;
struct TableDef;

// One prepared SQL statement. Parameters are bound by name, matching without
// regard to case (":ToDoTime" binds "todotime").
class Statement {
public:
    Statement(sqlite3* db, const QString& sql);
    ~Statement();
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    int parameterCount() const;
    QString parameterName(int index) const; // 1-based, without the leading ':'
    void bind(int index, const QVariant& value);
    // False when the statement has no parameter of that name.
    bool bind(const QString& name, const QVariant& value);

    // True while a row is available.
    bool step();
    void reset();

    int columnCount() const;
    QString columnName(int column) const;
    QString declaredType(int column) const;
    QVariant value(int column) const;
    // The same, a whole number given as a number with a fraction (for columns
    // that hold numbers, money or dates); text stays text.
    QVariant numberValue(int column) const;
    // Without a QVariant, for loops over many rows.
    bool isNull(int column) const;
    double doubleValue(int column) const;
    // The column's number; nothing when it is NULL.
    std::optional<double> optionalDouble(int column) const;
    // The column as text; empty when it is NULL.
    QString text(int column) const;

private:
    sqlite3* m_db;
    sqlite3_stmt* m_stmt = nullptr;
};

// The data directory: the five table files of the schema, opened over one
// connection (the first file, with the others attached under their table
// names) so that SQL over several tables runs as written.
class Database {
public:
    // Opens the tables in `directory`; throws DatabaseError naming the
    // directory or file when anything is missing, unreadable or read-only.
    // Nothing is created or changed.
    explicit Database(const QString& directory);
    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    // The directory the alias names in the alias table, else the current directory.
    static QString aliasDirectory(const QString& alias = defaultAlias());
    // The directory the alias table names for the alias; nothing when it names none.
    static std::optional<QString> definedAliasDirectory(const QString& alias = defaultAlias());
    static void defineAlias(const QString& alias, const QString& directory);
    static QString aliasFile();
    static QString defaultAlias(); // odolog_12
    static std::unique_ptr<Database> openAlias(const QString& alias = defaultAlias());

    // Creates the five empty tables in `directory`; refuses, touching nothing,
    // when any of the files is there already.
    static void createTables(const QString& directory);

    const QString& directory() const { return m_directory; }
    sqlite3* handle() const { return m_db; }
    void exec(const QString& sql);

    // Raises the storage's last error as a DatabaseError; a key violation is
    // marked as such.
    [[noreturn]] void fail(int code) const;

private:
    void checkDirectory() const;
    void attach(const TableDef& table);
    // Reads the file attached as `schema` (its table list), naming `path` when it cannot.
    void readSchema(const QString& schema, const QString& path);
    void checkTable(const TableDef& table);

    QString m_directory;
    sqlite3* m_db = nullptr;
};

// All of it or none of it: rolls back unless committed. Nests.
class Transaction {
public:
    explicit Transaction(Database& db);
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;
    void commit();

private:
    Database& m_db;
    QString m_name;
    bool m_done = false;
};
