#include "app/DueCheck.h"

#include "app/CommandLine.h"
#include "platform/Clock.h"
#include "platform/DesktopNotification.h"
#include "platform/OdologError.h"
#include "records/OverdueScan.h"
#include "storage/Database.h"

#include <QDir>
#include <QTextStream>

namespace {

QString dataDirectoryOf(const CommandLine& line) {
    if (!line.dataDirectory.isEmpty())
        return QDir(line.dataDirectory).absolutePath();
    return Database::aliasDirectory();
}

void notify(const QStringList& lines) {
    const QString summary = lines.size() == 1
                                ? QStringLiteral("Odolog: 1 task is due")
                                : QStringLiteral("Odolog: %1 tasks are due").arg(lines.size());
    QString error;
    if (!DesktopNotification::send(summary, lines.join(u'\n'), &error))
        QTextStream(stderr) << "odolog: no notification could be sent: " << error << '\n';
}

} // namespace

namespace DueCheck {

int run(const CommandLine& line) {
    QStringList lines;
    try {
        Database database(dataDirectoryOf(line));
        const OverdueScan::Soon soon{double(line.dueDays), line.dueDistance};
        for (const OverdueScan::Overdue& task : OverdueScan::findDue(database, Clock::now(), soon))
            lines << OverdueScan::reminderLine(task);
    } catch (const OdologError& e) {
        QTextStream(stderr) << "odolog: " << e.message() << '\n';
        return DataUnreadable;
    }
    QTextStream out(stdout);
    for (const QString& text : lines)
        out << text << '\n';
    out.flush();
    if (line.notify && !lines.isEmpty())
        notify(lines);
    return lines.isEmpty() ? NothingDue : SomethingDue;
}

} // namespace DueCheck
