#include "platform/Autostart.h"
#include "platform/OdologError.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

using namespace Qt::StringLiterals;

class TestAutostart : public QObject {
    Q_OBJECT
    QTemporaryDir m_config;

private Q_SLOTS:
    void initTestCase() { qputenv("XDG_CONFIG_HOME", QFile::encodeName(m_config.path())); }

    void execLine_data() {
        QTest::addColumn<QString>("program");
        QTest::addColumn<QString>("exec");
        QTest::newRow("plain") << u"/usr/bin/odolog"_s << u"/usr/bin/odolog --check-due --notify"_s;
        QTest::newRow("space") << u"/opt/my cars/odolog"_s
                               << u"\"/opt/my cars/odolog\" --check-due --notify"_s;
        // inside quotes $ and " take a backslash, which the file's own
        // escaping then doubles
        QTest::newRow("dollar and quote")
            << u"/home/a$b/\"x\"/odolog"_s
            << u"\"/home/a\\\\$b/\\\\\"x\\\\\"/odolog\" --check-due --notify"_s;
        QTest::newRow("percent") << u"/srv/100%/odolog"_s
                                 << u"/srv/100%%/odolog --check-due --notify"_s;
    }

    void execLine() {
        QFETCH(QString, program);
        QFETCH(QString, exec);
        QCOMPARE(Autostart::execLine(program, {u"--check-due"_s, u"--notify"_s}), exec);
    }

    void installAndRemove() {
        QCOMPARE(Autostart::entryPath(), m_config.path() + u"/autostart/odolog-reminder.desktop"_s);
        QVERIFY(!Autostart::isInstalled());
        Autostart::install(u"/usr/bin/odolog"_s, {u"--check-due"_s, u"--notify"_s});
        QVERIFY(Autostart::isInstalled());
        QFile entry(Autostart::entryPath());
        QVERIFY(entry.open(QIODevice::ReadOnly));
        const QString text = QString::fromUtf8(entry.readAll());
        QVERIFY(text.startsWith(u"[Desktop Entry]\nType=Application\n"_s));
        QVERIFY(text.contains(u"\nExec=/usr/bin/odolog --check-due --notify\n"_s));
        Autostart::remove();
        QVERIFY(!Autostart::isInstalled());
        Autostart::remove(); // nothing there: nothing to do
    }

    void unwritable() {
        QTemporaryDir other;
        QFile blocker(other.filePath(u"autostart"_s));
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(other.path()));
        QVERIFY_THROWS_EXCEPTION(OdologError, Autostart::install(u"/usr/bin/odolog"_s, {}));
        QVERIFY(!Autostart::isInstalled());
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(m_config.path()));
    }
};

QTEST_GUILESS_MAIN(TestAutostart)
#include "tst_autostart.moc"
