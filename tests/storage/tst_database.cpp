#include "platform/OdologError.h"
#include "storage/Database.h"
#include "storage/Schema.h"
#include "support/TempDataDir.h"

#include <QDir>
#include <QFile>
#include <QtTest>
#include <sqlite3.h>

class TestDatabase : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void opensFreshDirectory();
    void refusesBadDirectory_data();
    void refusesBadDirectory();
    void newDataRefusesExistingFiles();
    void aliasTable();
    void transactionRollsBack();
    void masterTaskFileKeepsItsLayout();
};

void TestDatabase::opensFreshDirectory() {
    TempDataDir dir;
    for (const TableDef* t : Schema::all())
        QCOMPARE(dir.scalar(QStringLiteral("SELECT count(*) FROM \"%1\"").arg(t->name)).toInt(), 0);
    // every file of the store matches the backup mask
    const QStringList files = QDir(dir.path()).entryList(QDir::Files);
    QCOMPARE(files.size(), 5);
    for (const QString& f : files)
        QVERIFY2(QDir::match(QStringLiteral("*_12.*"), f), qPrintable(f));
}

namespace {
enum class Damage {
    MissingDirectory,
    MissingFile,
    NotADatabase,
    MissingField,
    ReadOnlyDirectory,
    ReadOnlyFile
};
}
Q_DECLARE_METATYPE(Damage)

void TestDatabase::refusesBadDirectory_data() {
    QTest::addColumn<Damage>("damage");
    QTest::addColumn<QString>("expected");
    QTest::newRow("no directory") << Damage::MissingDirectory << "does not exist";
    QTest::newRow("no task file") << Damage::MissingFile << "'task_12.DB' is missing";
    QTest::newRow("not a database") << Damage::NotADatabase << "repair_12.DB";
    QTest::newRow("field missing") << Damage::MissingField << "lacks the field 'MilesTraveled'";
    QTest::newRow("read-only directory") << Damage::ReadOnlyDirectory << "is read-only";
    QTest::newRow("read-only file") << Damage::ReadOnlyFile << "auto_12.DB' is read-only";
}

void TestDatabase::refusesBadDirectory() {
    QFETCH(Damage, damage);
    QFETCH(QString, expected);
    QTemporaryDir tmp;
    QString path = tmp.path();
    Database::createTables(path);
    const QDir dir(path);
    switch (damage) {
    case Damage::MissingDirectory:
        path += QStringLiteral("/nowhere");
        break;
    case Damage::MissingFile:
        QFile::remove(dir.filePath(QStringLiteral("task_12.DB")));
        break;
    case Damage::NotADatabase: {
        QFile f(dir.filePath(QStringLiteral("repair_12.DB")));
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(QByteArray(4096, 'x'));
        break;
    }
    case Damage::MissingField: {
        QFile::remove(dir.filePath(QStringLiteral("mpg_12.DB")));
        sqlite3* db = nullptr;
        sqlite3_open(dir.filePath(QStringLiteral("mpg_12.DB")).toUtf8().constData(), &db);
        sqlite3_exec(db, "CREATE TABLE mpg_12 (Autoid REAL, MPGDate REAL)", nullptr, nullptr,
                     nullptr);
        sqlite3_close(db);
        break;
    }
    case Damage::ReadOnlyDirectory:
        QFile::setPermissions(path, QFile::ReadOwner | QFile::ExeOwner);
        break;
    case Damage::ReadOnlyFile:
        QFile::setPermissions(dir.filePath(QStringLiteral("auto_12.DB")), QFile::ReadOwner);
        break;
    }
    if (geteuid() == 0 && (damage == Damage::ReadOnlyDirectory || damage == Damage::ReadOnlyFile))
        QSKIP("root may write anywhere; permissions cannot be tested as root");
    const QStringList before = QDir(path).entryList(QDir::Files);
    try {
        Database db(path);
        QFAIL("the damaged directory was opened");
    } catch (const DatabaseError& e) {
        QVERIFY2(e.message().contains(expected), qPrintable(e.message()));
    }
    QCOMPARE(QDir(path).entryList(QDir::Files), before);
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

void TestDatabase::newDataRefusesExistingFiles() {
    QTemporaryDir tmp;
    QFile f(QDir(tmp.path()).filePath(QStringLiteral("mpg_12.DB")));
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write("keep me");
    f.close();
    QVERIFY_THROWS_EXCEPTION(DatabaseError, Database::createTables(tmp.path()));
    QCOMPARE(QDir(tmp.path()).entryList(QDir::Files), QStringList{QStringLiteral("mpg_12.DB")});
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(f.readAll(), QByteArray("keep me"));
}

void TestDatabase::aliasTable() {
    QTemporaryDir config;
    qputenv("XDG_CONFIG_HOME", config.path().toUtf8());
    QCOMPARE(Database::aliasDirectory(), QDir::currentPath());
    Database::defineAlias(QStringLiteral("other"), QStringLiteral("/tmp/a"));
    Database::defineAlias(Database::defaultAlias(), QStringLiteral("/tmp/b"));
    Database::defineAlias(Database::defaultAlias(), QStringLiteral("/tmp/c"));
    QCOMPARE(Database::aliasDirectory(), QStringLiteral("/tmp/c"));
    QCOMPARE(Database::aliasDirectory(QStringLiteral("other")), QStringLiteral("/tmp/a"));
    qunsetenv("XDG_CONFIG_HOME");
}

void TestDatabase::transactionRollsBack() {
    TempDataDir dir;
    {
        Transaction outer(dir.db());
        dir.sql(QStringLiteral("INSERT INTO MasterTask_12 VALUES ('A')"));
        {
            Transaction inner(dir.db());
            dir.sql(QStringLiteral("INSERT INTO MasterTask_12 VALUES ('B')"));
        } // not committed: B goes
        outer.commit();
    }
    QCOMPARE(dir.scalar(QStringLiteral("SELECT group_concat(MasterTaskName) FROM MasterTask_12"))
                 .toString(),
             QStringLiteral("A"));
    try {
        dir.sql(QStringLiteral("INSERT INTO MasterTask_12 VALUES ('A')"));
        QFAIL("duplicate accepted");
    } catch (const DatabaseError& e) {
        QVERIFY(e.isKeyViolation());
    }
}

// The master task name is required of the user, but the file is made as it always
// was, so that files made before open and files made now open elsewhere.
void TestDatabase::masterTaskFileKeepsItsLayout() {
    const TableDef& t = Schema::masterTaskTable();
    QVERIFY(t.find(QStringLiteral("MasterTaskName"))->required);
    const QString sql = QStringLiteral(
        "CREATE TABLE \"MasterTask_12\" (\"MasterTaskName\" VARCHAR(100) NOT NULL PRIMARY KEY "
        "COLLATE BINARY)");
    QCOMPARE(Schema::createTableSql(t), sql);
    TempDataDir dir;
    QCOMPARE(dir.scalar(QStringLiteral("SELECT sql FROM MasterTask_12.sqlite_master WHERE name = "
                                       "'MasterTask_12'"))
                 .toString(),
             sql);
}

QTEST_GUILESS_MAIN(TestDatabase)
#include "tst_database.moc"
