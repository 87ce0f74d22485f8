#include "platform/DesktopNotification.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QStringList>
#include <QVariantMap>

namespace {
constexpr int NotifyTimeoutMs = 5000;
constexpr int ServerDecidesExpiry = -1;
} // namespace

namespace DesktopNotification {

bool send(const QString& summary, const QString& body, QString* error) {
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected()) {
        *error = QStringLiteral("there is no session bus (%1)").arg(bus.lastError().message());
        return false;
    }
    QDBusMessage call = QDBusMessage::createMethodCall(
        QStringLiteral("org.freedesktop.Notifications"),
        QStringLiteral("/org/freedesktop/Notifications"),
        QStringLiteral("org.freedesktop.Notifications"), QStringLiteral("Notify"));
    call << QStringLiteral("Odolog") << 0u << QStringLiteral("odolog") << summary << body
         << QStringList() << QVariantMap() << ServerDecidesExpiry;
    const QDBusMessage reply = bus.call(call, QDBus::Block, NotifyTimeoutMs);
    if (reply.type() != QDBusMessage::ReplyMessage) {
        *error = reply.errorMessage().isEmpty() ? reply.errorName() : reply.errorMessage();
        return false;
    }
    return true;
}

} // namespace DesktopNotification
