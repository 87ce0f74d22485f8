#pragma once

#include <QString>

// A desktop notification through the freedesktop notification service on the
// session bus. False, with the reason in `error`, when no service took it.
namespace DesktopNotification {
bool send(const QString& summary, const QString& body, QString* error);
}
