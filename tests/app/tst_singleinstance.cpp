#include "app/SingleInstance.h"

#include <QDir>
#include <QFile>
#include <QLockFile>
#include <QProcess>
#include <QSignalSpy>
#include <QSysInfo>
#include <QTemporaryDir>
#include <QtTest>

using namespace Qt::StringLiterals;

class TestSingleInstance : public QObject {
    Q_OBJECT
    QTemporaryDir m_runtime;

private Q_SLOTS:
    void initTestCase() {
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(m_runtime.path()));
        QFile::setPermissions(m_runtime.path(),
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }

    // The same directory reached by another path is the same directory.
    void secondStartReachesTheFirst() {
        QTemporaryDir data;
        QDir().mkpath(data.filePath(u"a"_s));
        SingleInstance first(data.filePath(u"a"_s));
        QVERIFY(first.claim());
        QSignalSpy asked(&first, &SingleInstance::activationRequested);

        SingleInstance second(data.filePath(u"a/../a/"_s));
        QCOMPARE(second.lockFileName(), first.lockFileName());
        QVERIFY(!second.claim());
        QVERIFY(second.activateRunning());
        QVERIFY(asked.wait(5000));
        QCOMPARE(asked.size(), 1);
    }

    void otherDirectoriesRunSideBySide() {
        QTemporaryDir one, two;
        SingleInstance a(one.path()), b(two.path());
        QVERIFY(a.claim());
        QVERIFY(b.claim());
    }

    // A copy that ended (or crashed: its lock file stays) blocks nothing.
    void lockOfAnEndedCopyIsTakenOver() {
        QTemporaryDir data;
        {
            SingleInstance ended(data.path());
            QVERIFY(ended.claim());
        }
        SingleInstance next(data.path());
        QVERIFY(next.claim());
    }

    void staleLockOfACrashedCopy() {
        QTemporaryDir data;
        SingleInstance next(data.path());
        // a lock file as a killed copy leaves it: its process is gone
        QProcess gone;
        gone.start(u"true"_s);
        const qint64 pid = gone.processId();
        QVERIFY(gone.waitForFinished());
        QFile lock(next.lockFileName());
        QVERIFY(lock.open(QIODevice::WriteOnly));
        lock.write(QByteArray::number(pid) + "\nodolog\n" + QSysInfo::machineHostName().toUtf8() +
                   '\n');
        lock.close();
        QVERIFY(next.claim());
        // and the copy that took it over is the one a later start reaches
        QSignalSpy asked(&next, &SingleInstance::activationRequested);
        SingleInstance later(data.path());
        QVERIFY(!later.claim());
        QVERIFY(later.activateRunning());
        QVERIFY(asked.wait(5000));
    }

    void nobodyAnswersWithoutARunningCopy() {
        QTemporaryDir data;
        SingleInstance alone(data.path());
        QVERIFY(!alone.activateRunning());
    }
};

QTEST_GUILESS_MAIN(TestSingleInstance)
#include "tst_singleinstance.moc"
