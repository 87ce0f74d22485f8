#include "platform/OdologError.h"
#include "storage/Database.h"
#include "storage/Schema.h"
#include "support/TempDataDir.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>
#include <sqlite3.h>
#include <unistd.h>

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
    Truncated,
    Garbage,
    MissingField,
    ReadOnlyDirectory,
    ReadOnlyFile
};

bool isPermissionCase(Damage damage) {
    return damage == Damage::ReadOnlyDirectory || damage == Damage::ReadOnlyFile;
}

// What an unprivileged run of one test case gave.
struct UnprivilegedRun {
    QString impossible; // why there could be none; empty when it ran
    int exitCode = -1;
    QString output;
};

const uint Nobody = 65534;

// Root may write anywhere, so a permission case is run again as the user nobody: a copy
// of this program, in a directory under /tmp that nobody can reach, runs the one case
// through setpriv with that user's own temporary directory.
UnprivilegedRun runAsNobody(const QString& testCase) {
    UnprivilegedRun run;
    const QString setpriv = QStandardPaths::findExecutable(QStringLiteral("setpriv"));
    if (setpriv.isEmpty()) {
        run.impossible = QStringLiteral("setpriv is not installed");
        return run;
    }
    QTemporaryDir place(QStringLiteral("/tmp/tst_database-XXXXXX"));
    const QString program = place.filePath(QStringLiteral("tst_database"));
    const QString tmp = place.filePath(QStringLiteral("tmp"));
    const auto open = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup |
                      QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther;
    if (!place.isValid() || !QFile::setPermissions(place.path(), open) ||
        !QFile::copy(QCoreApplication::applicationFilePath(), program) ||
        !QFile::setPermissions(program, open) || !QDir().mkdir(tmp) ||
        chown(QFile::encodeName(tmp).constData(), Nobody, Nobody) != 0) {
        run.impossible = QStringLiteral("no directory for the user nobody under /tmp");
        return run;
    }
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("TMPDIR"), tmp);
    env.insert(QStringLiteral("HOME"), tmp);
    // a leak suppression file the sanitizers are told of goes along, nobody may not reach it
    QString lsan = env.value(QStringLiteral("LSAN_OPTIONS"));
    static const QRegularExpression suppressions(QStringLiteral("suppressions=([^:]+)"));
    if (const auto m = suppressions.match(lsan); m.hasMatch()) {
        const QString copy = place.filePath(QStringLiteral("lsan.supp"));
        QFile::copy(m.captured(1), copy);
        QFile::setPermissions(copy, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther);
        env.insert(QStringLiteral("LSAN_OPTIONS"),
                   lsan.replace(m.capturedStart(1), m.capturedLength(1), copy));
    }
    const QStringList asNobody{QStringLiteral("--reuid=%1").arg(Nobody),
                               QStringLiteral("--regid=%1").arg(Nobody),
                               QStringLiteral("--clear-groups"), QStringLiteral("--")};
    auto start = [&](const QStringList& arguments, QString* output) {
        QProcess child;
        child.setProcessEnvironment(env);
        child.setWorkingDirectory(tmp);
        child.setProcessChannelMode(QProcess::MergedChannels);
        child.start(setpriv, asNobody + QStringList{program} + arguments);
        if (!child.waitForFinished(120000))
            child.kill();
        child.waitForFinished();
        *output = QString::fromLocal8Bit(child.readAll());
        return child.exitStatus() == QProcess::NormalExit ? child.exitCode() : -1;
    };
    // listing the test functions proves that nobody can run the program at all
    QString probe;
    if (start({QStringLiteral("-functions")}, &probe) != 0) {
        run.impossible = QStringLiteral("the user nobody cannot run it: ") + probe.trimmed();
        return run;
    }
    run.exitCode = start({testCase}, &run.output);
    return run;
}
} // namespace
Q_DECLARE_METATYPE(Damage)

void TestDatabase::refusesBadDirectory_data() {
    QTest::addColumn<Damage>("damage");
    QTest::addColumn<QString>("file"); // the file damaged, which the message must name
    QTest::addColumn<QString>("expected");
    QTest::newRow("no directory") << Damage::MissingDirectory << QString() << "does not exist";
    QTest::newRow("no task file") << Damage::MissingFile << "task_12.DB"
                                  << "'task_12.DB' is missing";
    // A damaged file is reported under its own name, the main file's (the one the others are
    // attached to) too.
    for (const TableDef* t : Schema::all()) {
        QTest::addRow("%s truncated", qPrintable(t->fileName))
            << Damage::Truncated << t->fileName << "Cannot open the table file";
        QTest::addRow("%s garbage", qPrintable(t->fileName))
            << Damage::Garbage << t->fileName << "Cannot open the table file";
    }
    QTest::newRow("field missing") << Damage::MissingField << "mpg_12.DB"
                                   << "lacks the field 'MilesTraveled'";
    QTest::newRow("read-only directory")
        << Damage::ReadOnlyDirectory << QString() << "is read-only";
    QTest::newRow("read-only file") << Damage::ReadOnlyFile << "auto_12.DB"
                                    << "auto_12.DB' is read-only";
}

void TestDatabase::refusesBadDirectory() {
    QFETCH(Damage, damage);
    QFETCH(QString, file);
    QFETCH(QString, expected);
    if (geteuid() == 0 && isPermissionCase(damage)) {
        const QString testCase =
            QStringLiteral("refusesBadDirectory:") + QString::fromLatin1(QTest::currentDataTag());
        const UnprivilegedRun run = runAsNobody(testCase);
        if (!run.impossible.isEmpty())
            QSKIP(qPrintable(QStringLiteral("root may write anywhere, and there is no "
                                            "unprivileged run: ") +
                             run.impossible));
        QVERIFY2(run.exitCode == 0, qPrintable(run.output));
        QVERIFY2(run.output.contains(QStringLiteral("PASS   : TestDatabase::refusesBadDirectory(") +
                                     QString::fromLatin1(QTest::currentDataTag()) + u')'),
                 qPrintable(run.output));
        return;
    }
    QTemporaryDir tmp;
    QString path = tmp.path();
    Database::createTables(path);
    const QDir dir(path);
    // a file that holds rows, so that a cut leaves a start of real pages
    {
        Database db(path);
        db.exec(QStringLiteral("INSERT INTO MasterTask_12 VALUES ('Oil Change')"));
    }
    switch (damage) {
    case Damage::MissingDirectory:
        path += QStringLiteral("/nowhere");
        break;
    case Damage::MissingFile:
        QFile::remove(dir.filePath(file));
        break;
    case Damage::Truncated:
        QVERIFY(QFile::resize(dir.filePath(file), 100));
        break;
    case Damage::Garbage: {
        QFile f(dir.filePath(file));
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(QByteArray(4096, 'x'));
        break;
    }
    case Damage::MissingField: {
        QFile::remove(dir.filePath(file));
        sqlite3* db = nullptr;
        sqlite3_open(dir.filePath(file).toUtf8().constData(), &db);
        sqlite3_exec(db, "CREATE TABLE mpg_12 (Autoid REAL, MPGDate REAL)", nullptr, nullptr,
                     nullptr);
        sqlite3_close(db);
        break;
    }
    case Damage::ReadOnlyDirectory:
        QFile::setPermissions(path, QFile::ReadOwner | QFile::ExeOwner);
        break;
    case Damage::ReadOnlyFile:
        QFile::setPermissions(dir.filePath(file), QFile::ReadOwner);
        break;
    }
    const QStringList before = QDir(path).entryList(QDir::Files);
    try {
        Database db(path);
        QFAIL("the damaged directory was opened");
    } catch (const DatabaseError& e) {
        QVERIFY2(e.message().contains(expected), qPrintable(e.message()));
        if (!file.isEmpty())
            QVERIFY2(e.message().contains(file), qPrintable(e.message()));
        for (const TableDef* t : Schema::all()) {
            if (t->fileName != file)
                QVERIFY2(!e.message().contains(t->fileName), qPrintable(e.message()));
        }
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
