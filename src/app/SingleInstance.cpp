#include "app/SingleInstance.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>
#include <QStandardPaths>

namespace {

constexpr int ConnectTimeoutMs = 2000;
const QByteArray ActivateRequest = QByteArrayLiteral("activate\n");

QString canonical(const QString& directory) {
    const QString path = QFileInfo(directory).canonicalFilePath();
    return path.isEmpty() ? QDir(directory).absolutePath() : path;
}

QString runtimeDirectory() {
    QString dir = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (dir.isEmpty())
        dir = QDir::tempPath();
    return dir;
}

} // namespace

SingleInstance::SingleInstance(const QString& dataDirectory) {
    const QByteArray hash =
        QCryptographicHash::hash(canonical(dataDirectory).toUtf8(), QCryptographicHash::Sha256);
    m_key = QStringLiteral("odolog-") + QString::fromLatin1(hash.toHex().left(24));
    m_lockFileName = runtimeDirectory() + u'/' + m_key + QStringLiteral(".lock");
}

SingleInstance::~SingleInstance() = default;

bool SingleInstance::claim() {
    auto lock = std::make_unique<QLockFile>(m_lockFileName);
    // held for the whole run: only a dead holder makes a lock stale, not its age
    lock->setStaleLockTime(0);
    if (!lock->tryLock(0))
        return false;
    m_lock = std::move(lock);
    // with the lock ours, a socket left by a crashed copy can go
    QLocalServer::removeServer(m_key);
    m_server = std::make_unique<QLocalServer>();
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    connect(m_server.get(), &QLocalServer::newConnection, this, &SingleInstance::acceptConnection);
    if (!m_server->listen(m_key))
        qWarning("odolog: later starts cannot reach this one: %s",
                 qUtf8Printable(m_server->errorString()));
    return true;
}

bool SingleInstance::activateRunning() const {
    QLocalSocket socket;
    socket.connectToServer(m_key);
    if (!socket.waitForConnected(ConnectTimeoutMs))
        return false;
    socket.write(ActivateRequest);
    const bool sent = socket.waitForBytesWritten(ConnectTimeoutMs);
    socket.disconnectFromServer();
    return sent;
}

void SingleInstance::acceptConnection() {
    while (QLocalSocket* socket = m_server->nextPendingConnection()) {
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        auto readRequest = [this, socket] {
            if (socket->readAll().contains(ActivateRequest))
                Q_EMIT activationRequested();
        };
        connect(socket, &QLocalSocket::readyRead, this, readRequest);
        if (socket->bytesAvailable() > 0)
            readRequest();
    }
}
