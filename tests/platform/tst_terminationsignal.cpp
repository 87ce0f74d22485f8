#include "platform/TerminationSignal.h"

#include <csignal>
#include <QSignalSpy>
#include <QtTest>

class TestTerminationSignal : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // A signal caught before there is anything to deliver it to waits for it.
    void caughtBeforeTheEventLoop() {
        TerminationSignal::catchFromNow();
        std::raise(SIGTERM);
        TerminationSignal termination;
        QSignalSpy received(&termination, &TerminationSignal::received);
        QVERIFY(received.wait(5000));
        QCOMPARE(received.constFirst().constFirst().toInt(), SIGTERM);
    }

    void eachSignalOnce_data() {
        QTest::addColumn<int>("number");
        QTest::newRow("SIGTERM") << SIGTERM;
        QTest::newRow("SIGINT") << SIGINT;
        QTest::newRow("SIGHUP") << SIGHUP;
    }

    void eachSignalOnce() {
        QFETCH(int, number);
        TerminationSignal termination;
        QSignalSpy received(&termination, &TerminationSignal::received);
        std::raise(number);
        QVERIFY(received.wait(5000));
        QCOMPARE(received.size(), 1);
        QCOMPARE(received.constFirst().constFirst().toInt(), number);
    }
};

QTEST_GUILESS_MAIN(TestTerminationSignal)
#include "tst_terminationsignal.moc"
