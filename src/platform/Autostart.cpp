#include "platform/Autostart.h"

#include "platform/OdologError.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>

namespace {

// A desktop entry's Exec argument: quoted when it holds a reserved character,
// with ", `, $ and \ escaped inside the quotes; then the string escaping of
// the file itself (\ doubled) and % doubled for the field codes.
QString quoteArgument(const QString& argument) {
    static const QString reserved = QStringLiteral(" \t\n\"'\\><~|&;$*?#()`");
    bool needsQuotes = argument.isEmpty();
    for (QChar c : argument)
        needsQuotes = needsQuotes || reserved.contains(c);
    QString quoted;
    if (!needsQuotes) {
        quoted = argument;
    } else {
        quoted = QStringLiteral("\"");
        for (QChar c : argument) {
            if (c == u'"' || c == u'`' || c == u'$' || c == u'\\')
                quoted += u'\\';
            quoted += c;
        }
        quoted += u'"';
    }
    quoted.replace(u'\\', QStringLiteral("\\\\"));
    quoted.replace(u'%', QStringLiteral("%%"));
    return quoted;
}

} // namespace

namespace Autostart {

QString entryPath() {
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           QStringLiteral("/autostart/odolog-reminder.desktop");
}

bool isInstalled() {
    return QFileInfo(entryPath()).isFile();
}

QString execLine(const QString& program, const QStringList& arguments) {
    QStringList parts{quoteArgument(program)};
    for (const QString& argument : arguments)
        parts << quoteArgument(argument);
    return parts.join(u' ');
}

void install(const QString& program, const QStringList& arguments) {
    const QString path = entryPath();
    QDir().mkpath(QFileInfo(path).path());
    QSaveFile file(path);
    const QString entry = QStringLiteral("[Desktop Entry]\n"
                                         "Type=Application\n"
                                         "Name=Odolog reminders\n"
                                         "Comment=Tells at login which vehicle tasks are due\n"
                                         "Exec=%1\n"
                                         "Icon=odolog\n"
                                         "Terminal=false\n"
                                         "NoDisplay=true\n")
                              .arg(execLine(program, arguments));
    if (!file.open(QIODevice::WriteOnly) || file.write(entry.toUtf8()) < 0 || !file.commit())
        throw OdologError(QStringLiteral("Cannot write the login reminder '%1': %2")
                              .arg(path, file.errorString()));
}

void remove() {
    QFile file(entryPath());
    if (file.exists() && !file.remove())
        throw OdologError(QStringLiteral("Cannot remove the login reminder '%1': %2")
                              .arg(entryPath(), file.errorString()));
}

} // namespace Autostart
