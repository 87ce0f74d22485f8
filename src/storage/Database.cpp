#include "storage/Database.h"

#include "platform/OdologError.h"
#include "storage/Schema.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>
#include <QTextStream>
#include <QUrl>
#include <sqlite3.h>

namespace {

QString errorText(sqlite3* db) {
    return QString::fromUtf8(sqlite3_errmsg(db));
}

bool isKeyViolation(int extended) {
    return extended == SQLITE_CONSTRAINT_PRIMARYKEY || extended == SQLITE_CONSTRAINT_UNIQUE;
}

QString fileUri(const QString& path) {
    return QUrl::fromLocalFile(path).toString(QUrl::FullyEncoded) + QStringLiteral("?mode=rw");
}

int g_savepoint = 0;

} // namespace

Statement::Statement(sqlite3* db, const QString& sql)
    : m_db(db) {
    const QByteArray utf8 = sql.toUtf8();
    const int rc = sqlite3_prepare_v2(db, utf8.constData(), int(utf8.size()), &m_stmt, nullptr);
    if (rc != SQLITE_OK)
        throw DatabaseError(errorText(db));
}

Statement::~Statement() {
    sqlite3_finalize(m_stmt);
}

int Statement::parameterCount() const {
    return sqlite3_bind_parameter_count(m_stmt);
}

QString Statement::parameterName(int index) const {
    const char* name = sqlite3_bind_parameter_name(m_stmt, index);
    return name ? QString::fromUtf8(name + 1) : QString();
}

void Statement::bind(int index, const QVariant& value) {
    int rc = SQLITE_OK;
    if (!value.isValid() || value.isNull()) {
        rc = sqlite3_bind_null(m_stmt, index);
    } else {
        switch (value.typeId()) {
        case QMetaType::Bool:
        case QMetaType::Int:
        case QMetaType::LongLong:
        case QMetaType::UInt:
        case QMetaType::ULongLong:
            rc = sqlite3_bind_int64(m_stmt, index, value.toLongLong());
            break;
        case QMetaType::Double:
        case QMetaType::Float:
            rc = sqlite3_bind_double(m_stmt, index, value.toDouble());
            break;
        default: {
            const QByteArray text = value.toString().toUtf8();
            rc = sqlite3_bind_text(m_stmt, index, text.constData(), int(text.size()),
                                   SQLITE_TRANSIENT);
        }
        }
    }
    if (rc != SQLITE_OK)
        throw DatabaseError(errorText(m_db));
}

bool Statement::bind(const QString& name, const QVariant& value) {
    bool found = false;
    for (int i = 1; i <= parameterCount(); ++i) {
        if (parameterName(i).compare(name, Qt::CaseInsensitive) == 0) {
            bind(i, value);
            found = true;
        }
    }
    return found;
}

bool Statement::step() {
    const int rc = sqlite3_step(m_stmt);
    if (rc == SQLITE_ROW)
        return true;
    if (rc == SQLITE_DONE)
        return false;
    const int extended = sqlite3_extended_errcode(m_db);
    const QString message = errorText(m_db);
    sqlite3_reset(m_stmt);
    if (isKeyViolation(extended))
        throw DatabaseError(QStringLiteral("Key violation."), DatabaseError::Kind::KeyViolation);
    throw DatabaseError(message);
}

void Statement::reset() {
    sqlite3_reset(m_stmt);
}

int Statement::columnCount() const {
    return sqlite3_column_count(m_stmt);
}

QString Statement::columnName(int column) const {
    return QString::fromUtf8(sqlite3_column_name(m_stmt, column));
}

QString Statement::declaredType(int column) const {
    const char* t = sqlite3_column_decltype(m_stmt, column);
    return t ? QString::fromUtf8(t) : QString();
}

bool Statement::isNull(int column) const {
    return sqlite3_column_type(m_stmt, column) == SQLITE_NULL;
}

double Statement::doubleValue(int column) const {
    return sqlite3_column_double(m_stmt, column);
}

std::optional<double> Statement::optionalDouble(int column) const {
    if (isNull(column))
        return std::nullopt;
    return doubleValue(column);
}

QString Statement::text(int column) const {
    const QVariant v = value(column);
    return v.isNull() ? QString() : v.toString();
}

QVariant Statement::value(int column) const {
    // the column's value looked up once and read as it is: the connection is
    // used by one thread only (it is opened without SQLite's mutex), where this
    // is as safe as reading the column again for each question
    sqlite3_value* v = sqlite3_column_value(m_stmt, column);
    switch (sqlite3_value_type(v)) {
    case SQLITE_INTEGER:
        return QVariant(qlonglong(sqlite3_value_int64(v)));
    case SQLITE_FLOAT:
        return QVariant(sqlite3_value_double(v));
    case SQLITE_TEXT: {
        const auto* text = reinterpret_cast<const char*>(sqlite3_value_text(v));
        return QVariant(QString::fromUtf8(text, sqlite3_value_bytes(v)));
    }
    case SQLITE_BLOB: {
        const void* blob = sqlite3_value_blob(v);
        return QVariant(QByteArray(static_cast<const char*>(blob), sqlite3_value_bytes(v)));
    }
    default:
        return QVariant();
    }
}

QVariant Statement::numberValue(int column) const {
    sqlite3_value* v = sqlite3_column_value(m_stmt, column);
    switch (sqlite3_value_type(v)) {
    case SQLITE_INTEGER:
    case SQLITE_FLOAT:
        return QVariant(sqlite3_value_double(v));
    default:
        return value(column);
    }
}

QString Database::defaultAlias() {
    return QStringLiteral("odolog_12");
}

QString Database::aliasFile() {
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           QStringLiteral("/odolog/aliases.conf");
}

QString Database::aliasDirectory(const QString& alias) {
    return definedAliasDirectory(alias).value_or(QDir::currentPath());
}

std::optional<QString> Database::definedAliasDirectory(const QString& alias) {
    QFile file(aliasFile());
    if (file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        QTextStream in(&file);
        while (!in.atEnd()) {
            const QString line = in.readLine().trimmed();
            const qsizetype eq = line.indexOf(u'=');
            if (eq > 0 && line.left(eq).trimmed().compare(alias, Qt::CaseInsensitive) == 0)
                return line.mid(eq + 1).trimmed();
        }
    }
    return std::nullopt;
}

void Database::defineAlias(const QString& alias, const QString& directory) {
    QStringList lines;
    QFile existing(aliasFile());
    if (existing.open(QIODevice::ReadOnly | QIODevice::Text)) {
        QTextStream in(&existing);
        while (!in.atEnd()) {
            const QString line = in.readLine();
            const qsizetype eq = line.indexOf(u'=');
            if (eq > 0 && line.left(eq).trimmed().compare(alias, Qt::CaseInsensitive) == 0)
                continue;
            lines << line;
        }
    }
    lines << alias + u'=' + QDir(directory).absolutePath();
    QDir().mkpath(QFileInfo(aliasFile()).absolutePath());
    QSaveFile out(aliasFile());
    if (!out.open(QIODevice::WriteOnly | QIODevice::Text))
        throw DatabaseError(QStringLiteral("Cannot write the alias table '%1': %2")
                                .arg(aliasFile(), out.errorString()));
    out.write((lines.join(u'\n') + u'\n').toUtf8());
    if (!out.commit())
        throw DatabaseError(QStringLiteral("Cannot write the alias table '%1': %2")
                                .arg(aliasFile(), out.errorString()));
}

std::unique_ptr<Database> Database::openAlias(const QString& alias) {
    return std::make_unique<Database>(aliasDirectory(alias));
}

Database::Database(const QString& directory)
    : m_directory(QDir(directory).absolutePath()) {
    checkDirectory();
    const TableDef& first = Schema::autoTable();
    const QString path = QDir(m_directory).filePath(first.fileName);
    const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_URI | SQLITE_OPEN_NOMUTEX;
    if (sqlite3_open_v2(fileUri(path).toUtf8().constData(), &m_db, flags, nullptr) != SQLITE_OK) {
        const QString message = m_db ? errorText(m_db) : QStringLiteral("out of memory");
        sqlite3_close(m_db);
        m_db = nullptr;
        throw DatabaseError(
            QStringLiteral("Cannot open the table file '%1': %2").arg(path, message),
            DatabaseError::Kind::Missing);
    }
    try {
        sqlite3_extended_result_codes(m_db, 1);
        sqlite3_busy_timeout(m_db, 2000);
        // Opening reads nothing: the first statement that does reads every file attached by
        // then. The main file is read on its own first, and each other file as it is
        // attached, so that a damaged file is reported under its own name.
        readSchema(QStringLiteral("main"), path);
        for (const TableDef* table : Schema::all()) {
            if (table != &first)
                attach(*table);
        }
        for (const TableDef* table : Schema::all())
            checkTable(*table);
        exec(QStringLiteral("PRAGMA foreign_keys = OFF"));
        for (const TableDef* table : Schema::all()) {
            const QString schema = table == &first ? QStringLiteral("main") : table->name;
            // Setting the journal mode takes a lock on the file even when the mode
            // is already right, which would make a second reader wait.
            Statement mode(m_db, QStringLiteral("PRAGMA \"%1\".journal_mode").arg(schema));
            if (!mode.step() || mode.value(0).toString().compare(u"delete", Qt::CaseInsensitive))
                exec(QStringLiteral("PRAGMA \"%1\".journal_mode = DELETE").arg(schema));
            exec(QStringLiteral("PRAGMA \"%1\".synchronous = FULL").arg(schema));
        }
    } catch (...) {
        sqlite3_close(m_db);
        m_db = nullptr;
        throw;
    }
}

Database::~Database() {
    // statements still prepared (a query kept after its store) close it when they go
    sqlite3_close_v2(m_db);
}

void Database::checkDirectory() const {
    const QFileInfo dir(m_directory);
    if (!dir.exists() || !dir.isDir())
        throw DatabaseError(
            QStringLiteral("The data directory '%1' does not exist.").arg(m_directory),
            DatabaseError::Kind::Missing);
    for (const TableDef* table : Schema::all()) {
        const QFileInfo file(QDir(m_directory).filePath(table->fileName));
        if (!file.exists())
            throw DatabaseError(
                QStringLiteral("The table file '%1' is missing from the data directory '%2'.")
                    .arg(table->fileName, m_directory),
                DatabaseError::Kind::Missing);
        if (!file.isFile() || !file.isReadable())
            throw DatabaseError(
                QStringLiteral("The table file '%1' cannot be read.").arg(file.filePath()));
        if (!file.isWritable())
            throw DatabaseError(
                QStringLiteral("The table file '%1' is read-only.").arg(file.filePath()));
    }
    if (!dir.isWritable())
        throw DatabaseError(
            QStringLiteral("The data directory '%1' is read-only.").arg(m_directory));
}

void Database::attach(const TableDef& table) {
    const QString path = QDir(m_directory).filePath(table.fileName);
    Statement attach(m_db, QStringLiteral("ATTACH DATABASE ? AS \"%1\"").arg(table.name));
    attach.bind(1, fileUri(path));
    try {
        attach.step();
    } catch (const DatabaseError& e) {
        throw DatabaseError(
            QStringLiteral("Cannot open the table file '%1': %2").arg(path, e.message()));
    }
    readSchema(table.name, path);
}

void Database::readSchema(const QString& schema, const QString& path) {
    try {
        Statement read(m_db,
                       QStringLiteral("SELECT count(*) FROM \"%1\".sqlite_master").arg(schema));
        read.step();
    } catch (const DatabaseError& e) {
        throw DatabaseError(
            QStringLiteral("Cannot open the table file '%1': %2").arg(path, e.message()));
    }
}

void Database::checkTable(const TableDef& table) {
    const QString file = QDir(m_directory).filePath(table.fileName);
    const QString schema = &table == &Schema::autoTable() ? QStringLiteral("main") : table.name;
    QStringList columns;
    try {
        Statement info(m_db,
                       QStringLiteral("PRAGMA \"%1\".table_info(\"%2\")").arg(schema, table.name));
        while (info.step())
            columns << info.value(1).toString();
    } catch (const DatabaseError& e) {
        throw DatabaseError(QStringLiteral("The table file '%1' is not an Odolog table: %2")
                                .arg(file, e.message()));
    }
    if (columns.isEmpty())
        throw DatabaseError(
            QStringLiteral("The table file '%1' holds no table '%2'.").arg(file, table.name));
    for (const FieldDef& f : table.storedFields()) {
        if (!columns.contains(f.name, Qt::CaseInsensitive))
            throw DatabaseError(QStringLiteral("The table '%1' in '%2' lacks the field '%3'.")
                                    .arg(table.name, file, f.name));
    }
}

void Database::exec(const QString& sql) {
    char* message = nullptr;
    const int rc = sqlite3_exec(m_db, sql.toUtf8().constData(), nullptr, nullptr, &message);
    if (rc != SQLITE_OK) {
        const QString text = message ? QString::fromUtf8(message) : errorText(m_db);
        sqlite3_free(message);
        if (isKeyViolation(sqlite3_extended_errcode(m_db)))
            throw DatabaseError(QStringLiteral("Key violation."),
                                DatabaseError::Kind::KeyViolation);
        throw DatabaseError(text);
    }
}

void Database::fail(int code) const {
    if (isKeyViolation(code))
        throw DatabaseError(QStringLiteral("Key violation."), DatabaseError::Kind::KeyViolation);
    throw DatabaseError(errorText(m_db));
}

void Database::createTables(const QString& directory) {
    const QDir dir(directory);
    if (!dir.exists())
        throw DatabaseError(
            QStringLiteral("The data directory '%1' does not exist.").arg(directory));
    for (const TableDef* table : Schema::all()) {
        if (QFileInfo::exists(dir.filePath(table->fileName)))
            throw DatabaseError(
                QStringLiteral("The table file '%1' exists already; nothing was created.")
                    .arg(dir.filePath(table->fileName)));
    }
    QStringList created;
    try {
        for (const TableDef* table : Schema::all()) {
            const QString path = dir.filePath(table->fileName);
            sqlite3* db = nullptr;
            const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;
            if (sqlite3_open_v2(path.toUtf8().constData(), &db, flags, nullptr) != SQLITE_OK) {
                const QString message = db ? errorText(db) : QString();
                sqlite3_close(db);
                throw DatabaseError(QStringLiteral("Cannot create '%1': %2").arg(path, message));
            }
            created << path;
            QStringList statements{Schema::createTableSql(*table)};
            if (!table->indexField.isEmpty())
                statements << Schema::createIndexSql(*table);
            for (const QString& sql : statements) {
                char* message = nullptr;
                if (sqlite3_exec(db, sql.toUtf8().constData(), nullptr, nullptr, &message) !=
                    SQLITE_OK) {
                    const QString text = QString::fromUtf8(message);
                    sqlite3_free(message);
                    sqlite3_close(db);
                    throw DatabaseError(QStringLiteral("Cannot create '%1': %2").arg(path, text));
                }
            }
            sqlite3_close(db);
        }
    } catch (...) {
        for (const QString& path : created)
            QFile::remove(path);
        throw;
    }
}

Transaction::Transaction(Database& db)
    : m_db(db)
    , m_name(QStringLiteral("odolog_%1").arg(++g_savepoint)) {
    m_db.exec(QStringLiteral("SAVEPOINT ") + m_name);
}

Transaction::~Transaction() {
    if (m_done)
        return;
    // Never throws: a failed rollback leaves the storage to undo the journal.
    sqlite3_exec(m_db.handle(), ("ROLLBACK TO " + m_name.toUtf8()).constData(), nullptr, nullptr,
                 nullptr);
    sqlite3_exec(m_db.handle(), ("RELEASE " + m_name.toUtf8()).constData(), nullptr, nullptr,
                 nullptr);
}

void Transaction::commit() {
    m_db.exec(QStringLiteral("RELEASE ") + m_name);
    m_done = true;
}
