// `odolog --check-due --notify` against a notification service of the test's
// own, on a session bus of its own.
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

using namespace Qt::StringLiterals;

// Takes the notifications as a desktop's notification service would.
class FakeNotifications : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.Notifications")
public:
    QStringList summaries;
    QStringList bodies;

public Q_SLOTS:
    uint Notify(const QString& /*appName*/, uint /*replacesId*/, const QString& /*icon*/,
                const QString& summary, const QString& body, const QStringList& /*actions*/,
                const QVariantMap& /*hints*/, int /*timeout*/) {
        summaries << summary;
        bodies << body;
        return uint(summaries.size());
    }
};

class TestDueNotify : public QObject {
    Q_OBJECT
    QTemporaryDir m_home;
    QProcess m_bus;
    QString m_address;

    QProcessEnvironment environment() const {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(u"HOME"_s, m_home.path());
        env.insert(u"XDG_CONFIG_HOME"_s, m_home.filePath(u"config"_s));
        env.insert(u"DBUS_SESSION_BUS_ADDRESS"_s, m_address);
        env.remove(u"DISPLAY"_s);
        return env;
    }

private Q_SLOTS:
    void initTestCase() {
        m_bus.start(u"dbus-daemon"_s, {u"--session"_s, u"--nofork"_s, u"--print-address"_s});
        if (!m_bus.waitForStarted())
            QSKIP("dbus-daemon is not installed");
        QVERIFY(m_bus.waitForReadyRead(10000));
        m_address = QString::fromUtf8(m_bus.readLine()).trimmed();
        QVERIFY(!m_address.isEmpty());
        QCOMPARE(QProcess::execute(QStringLiteral(ODOLOG_NEWDATA_PATH),
                                   {m_home.filePath(u"cars"_s), u"--sample"_s, u"--no-alias"_s}),
                 0);
    }

    void cleanupTestCase() {
        m_bus.kill();
        m_bus.waitForFinished();
    }

    void notificationCarriesTheList() {
        QDBusConnection bus = QDBusConnection::connectToBus(m_address, u"service"_s);
        QVERIFY(bus.isConnected());
        FakeNotifications service;
        QVERIFY(bus.registerObject(u"/org/freedesktop/Notifications"_s, &service,
                                   QDBusConnection::ExportAllSlots));
        QVERIFY(bus.registerService(u"org.freedesktop.Notifications"_s));

        QProcess check;
        check.setProcessEnvironment(environment());
        check.start(QStringLiteral(ODOLOG_PATH),
                    {u"--data"_s, m_home.filePath(u"cars"_s), u"--check-due"_s, u"--notify"_s});
        // the service answers on this thread's event loop while the check waits
        QTRY_VERIFY_WITH_TIMEOUT(check.state() == QProcess::NotRunning, 20000);
        QCOMPARE(check.exitCode(), 1);
        const QString listed = QString::fromUtf8(check.readAllStandardOutput());
        QVERIFY2(check.readAllStandardError().isEmpty(), "no complaint expected");
        QCOMPARE(service.summaries.size(), 1);
        QCOMPARE(service.summaries.constFirst(),
                 u"Odolog: %1 tasks are due"_s.arg(listed.count(u'\n')));
        QCOMPARE(service.bodies.constFirst() + u'\n', listed);
        QDBusConnection::disconnectFromBus(u"service"_s);
    }
};

QTEST_GUILESS_MAIN(TestDueNotify)
#include "tst_duenotify.moc"
