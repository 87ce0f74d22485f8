#include "app/FirstRun.h"
#include "records/DataDirectory.h"
#include "storage/Database.h"
#include "support/ScriptedMessages.h"
#include "support/TempDataDir.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

using namespace Qt::StringLiterals;

namespace {
enum Button { Sample, Empty, Quit };

int vehicles(const QString& directory) {
    Database db(directory);
    Statement count(db.handle(), u"SELECT COUNT(*) FROM auto_12"_s);
    return count.step() ? count.value(0).toInt() : -1;
}
} // namespace

// A first start: no alias, no data files where the program was started. Every
// case runs with the user's data and config directories and the current
// directory in a scratch place of its own.
class TestFirstRun : public QObject {
    Q_OBJECT
    std::unique_ptr<QTemporaryDir> m_home;
    QString m_startDirectory;

    QString dataHome() const { return m_home->filePath(u"data"_s); }
    QString defaultDirectory() const { return dataHome() + u"/odolog"_s; }
    QString aliasFile() const { return m_home->filePath(u"config/odolog/aliases.conf"_s); }

private Q_SLOTS:
    void init() {
        m_home = std::make_unique<QTemporaryDir>();
        qputenv("XDG_DATA_HOME", QFile::encodeName(dataHome()));
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(m_home->filePath(u"config"_s)));
        m_startDirectory = m_home->filePath(u"home"_s);
        QDir().mkpath(m_startDirectory);
        QDir::setCurrent(m_startDirectory);
        QCOMPARE(Database::aliasFile(), aliasFile());
        QCOMPARE(DataDirectory::defaultLocation(), defaultDirectory());
    }

    void cleanup() {
        QDir::setCurrent(QDir::tempPath());
        m_home.reset();
    }

    void choices_data() {
        QTest::addColumn<int>("button");
        QTest::addColumn<int>("vehicles");
        QTest::newRow("sample data") << int(Sample) << 3;
        QTest::newRow("empty") << int(Empty) << 0;
    }

    void choices() {
        QFETCH(int, button);
        QFETCH(int, vehicles);
        ScriptedMessages messages;
        messages.expectChoice(button);
        const std::optional<QString> chosen = FirstRun::chooseDataDirectory({});
        QVERIFY2(messages.clean(), qPrintable(messages.report()));
        QCOMPARE(messages.choiceButtons().constFirst(),
                 (QStringList{u"Sample data"_s, u"Empty"_s, u"Quit"_s}));
        QVERIFY(messages.texts().constFirst().contains(defaultDirectory()));
        QCOMPARE(chosen.value_or(QString()), defaultDirectory());
        QVERIFY(DataDirectory::holdsTables(defaultDirectory()));
        QCOMPARE(::vehicles(defaultDirectory()), vehicles);
        QCOMPARE(Database::definedAliasDirectory().value_or(QString()), defaultDirectory());
    }

    void quitCreatesNothing_data() {
        QTest::addColumn<int>("button");
        QTest::newRow("Quit") << int(Quit);
        QTest::newRow("box closed") << -1;
    }

    void quitCreatesNothing() {
        QFETCH(int, button);
        ScriptedMessages messages;
        messages.expectChoice(button);
        QVERIFY(!FirstRun::chooseDataDirectory({}));
        QVERIFY2(messages.clean(), qPrintable(messages.report()));
        QVERIFY(!QFileInfo::exists(dataHome()));
        QVERIFY(!QFileInfo::exists(aliasFile()));
        QVERIFY(QDir(m_startDirectory).isEmpty());
    }

    // Tables made earlier (by odolog-newdata, or a lost alias table) are
    // taken as they are, without a question.
    void existingDirectoryWithTables() {
        QDir().mkpath(defaultDirectory());
        Database::createTables(defaultDirectory());
        ScriptedMessages messages;
        QCOMPARE(FirstRun::chooseDataDirectory({}).value_or(QString()), defaultDirectory());
        QVERIFY2(messages.clean(), qPrintable(messages.report()));
        QCOMPARE(Database::definedAliasDirectory().value_or(QString()), defaultDirectory());
    }

    // With an alias, data files in the start directory or --data, nothing is
    // asked and nothing is made, even where the files are missing: start-up
    // then ends with the store's own message.
    void notAFirstRun() {
        ScriptedMessages messages;
        QCOMPARE(FirstRun::chooseDataDirectory(u"rel"_s).value_or(QString()),
                 m_startDirectory + u"/rel"_s);
        QFile(m_startDirectory + u"/auto_12.DB"_s).open(QIODevice::WriteOnly);
        QCOMPARE(FirstRun::chooseDataDirectory({}).value_or(QString()), m_startDirectory);
        Database::defineAlias(Database::defaultAlias(), u"/nowhere/cars"_s);
        QCOMPARE(FirstRun::chooseDataDirectory({}).value_or(QString()), u"/nowhere/cars"_s);
        QVERIFY2(messages.clean(), qPrintable(messages.report()));
        QVERIFY(!QFileInfo::exists(dataHome()));
    }

    // A directory that cannot be made (here: a file stands where a parent
    // should be) gives the system's reason, and nothing is left.
    void directoryCannotBeMade() {
        QFile blocker(dataHome());
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        qputenv("XDG_DATA_HOME", QFile::encodeName(dataHome() + u"/deeper/still"_s));
        ScriptedMessages messages;
        messages.expectChoice(Sample).expect(MessageKind::Error);
        QVERIFY(!FirstRun::chooseDataDirectory({}));
        QVERIFY2(messages.clean(), qPrintable(messages.report()));
        QVERIFY2(messages.texts().constLast().contains(u"Not a directory"_s),
                 qPrintable(messages.texts().constLast()));
        QVERIFY(QFileInfo(dataHome()).isFile());
        QVERIFY(!QFileInfo::exists(aliasFile()));
    }

    // The alias table cannot be written: the new directory goes again, with
    // the parents made for it.
    void aliasCannotBeWritten() {
        QFile blocker(m_home->filePath(u"config"_s));
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        ScriptedMessages messages;
        messages.expectChoice(Empty).expect(MessageKind::Error);
        QVERIFY(!FirstRun::chooseDataDirectory({}));
        QVERIFY2(messages.clean(), qPrintable(messages.report()));
        QVERIFY(messages.texts().constLast().contains(u"alias table"_s));
        QVERIFY(!QFileInfo::exists(dataHome()));
    }
};

QTEST_GUILESS_MAIN(TestFirstRun)
#include "tst_firstrun.moc"
