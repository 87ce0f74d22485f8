#pragma once

#include <memory>
#include <QObject>

class QSocketNotifier;

// SIGTERM (a logout, `kill`), SIGINT and SIGHUP delivered as a Qt signal on
// the event loop, so that the program can quit as if its window were closed
// instead of dying with records half-entered. One at a time.
class TerminationSignal : public QObject {
    Q_OBJECT
public:
    // Catches the signals from now on, before there is an event loop to
    // deliver them: one that arrives meanwhile is delivered once a
    // TerminationSignal exists.
    static void catchFromNow();

    TerminationSignal();
    ~TerminationSignal() override;

Q_SIGNALS:
    void received(int signalNumber);

private:
    void readPipe();

    std::unique_ptr<QSocketNotifier> m_notifier;
};
