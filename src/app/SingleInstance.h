#pragma once

#include <memory>
#include <QObject>
#include <QString>

class QLocalServer;
class QLockFile;

// One running copy per data directory: two copies would each hold rows in
// memory and write over each other's changes. The first copy holds a lock
// named after the directory's canonical path and listens beside it; a later
// start asks it to come to the front instead of opening the files again. A
// lock whose process is gone (a crash) is taken over.
class SingleInstance : public QObject {
    Q_OBJECT
public:
    explicit SingleInstance(const QString& dataDirectory);
    ~SingleInstance() override;

    // True when this copy now runs for the directory; it then listens for
    // later starts. False when a running copy holds it.
    bool claim();
    // Asks the running copy to come to the front; false when it cannot be reached.
    bool activateRunning() const;

    const QString& lockFileName() const { return m_lockFileName; }

Q_SIGNALS:
    // A later start on the same directory asked for the window.
    void activationRequested();

private:
    void acceptConnection();

    QString m_key;
    QString m_lockFileName;
    std::unique_ptr<QLockFile> m_lock;
    std::unique_ptr<QLocalServer> m_server;
};
