#pragma once

#include <QString>
#include <QStringList>

// The reminder started at login: an XDG autostart entry
// ($XDG_CONFIG_HOME/autostart/odolog-reminder.desktop) that runs a command.
namespace Autostart {
QString entryPath();
bool isInstalled();
// Writes the entry for `program` with `arguments`; throws OdologError naming
// the file when it cannot.
void install(const QString& program, const QStringList& arguments);
// Removes the entry; throws OdologError when it is there and cannot go.
void remove();
// The Exec line's value for the command, quoted as desktop entries require.
QString execLine(const QString& program, const QStringList& arguments);
} // namespace Autostart
