#include "records/DueCalendar.h"

#include "platform/Clock.h"
#include "platform/DateText.h"
#include "platform/NumberText.h"
#include "platform/OdologError.h"
#include "records/DueComputation.h"
#include "records/DueProjection.h"
#include "storage/Database.h"

#include <optional>
#include <QSaveFile>

namespace {

namespace Text {
const QString productId = QStringLiteral("-//Odolog//Due Dates 2.01//EN");
const QString timeSummary = QStringLiteral("%1: %2 (due by time)");
const QString projectedSummary = QStringLiteral("%1: %2 (projected by distance)");
const QString timeDescription =
    QStringLiteral("Due every %1 months since the last completion on %2.");
const QString projectedDescription = QStringLiteral("Due when the odometer reads %1. %2");
const QString cannotWrite = QStringLiteral("The calendar could not be written to %1: %2");
} // namespace Text

const QString AllSql =
    QStringLiteral("SELECT a.AutoID, a.AutoYear, a.AutoMake, a.AutoModel, a.CurrentMilage, "
                   "t.Taskid, t.TaskName, t.TaskCompletedEveryMileage, t.LastCompletedMileage, "
                   "t.TaskCompletedEveryTime, t.LastCompletedDate "
                   "FROM auto_12 a JOIN task_12 t ON t.AutoID = a.AutoID ");
const QString OrderSql = QStringLiteral("ORDER BY a.AutoID, t.Taskid");

enum Column {
    AutoId,
    Year,
    Make,
    Model,
    Mileage,
    TaskId,
    TaskName,
    EveryMileage,
    LastMileage,
    EveryTime,
    LastDate
};

// "1995 Honda Civic", the year as its field shows it.
QString vehicleName(const Statement& row) {
    const std::optional<double> year = row.optionalDouble(Year);
    QStringList parts;
    if (year)
        parts << NumberText::general(*year);
    parts << row.text(Make) << row.text(Model);
    parts.removeAll(QString());
    return parts.join(u' ');
}

QString uid(const QString& taskId, const char* kind) {
    return QStringLiteral("task-%1-%2@odolog").arg(taskId, QString::fromLatin1(kind));
}

QByteArray dateValue(double day) {
    return Clock::toDate(day).toString(QStringLiteral("yyyyMMdd")).toLatin1();
}

// "NAME:value" folded, with its line end.
void addLine(QByteArray& out, const QByteArray& line) {
    out += DueCalendar::folded(line);
    out += "\r\n";
}

void addText(QByteArray& out, const char* name, const QString& value) {
    addLine(out, QByteArray(name) + ':' + DueCalendar::escaped(value).toUtf8());
}

bool isContinuationByte(char c) {
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

} // namespace

namespace DueCalendar {

QList<Event> events(Database& database, const QVariant& autoId, double today) {
    const bool one = autoId.isValid() && !autoId.isNull();
    Statement row(database.handle(),
                  AllSql + (one ? QStringLiteral("WHERE a.AutoID = ? ") : QString()) + OrderSql);
    if (one)
        row.bind(1, autoId);
    QList<Event> out;
    QVariant rateVehicle;
    DueProjection::Rate rate;
    while (row.step()) {
        // the pace is read once per vehicle
        const QVariant vehicle = row.value(AutoId);
        if (vehicle != rateVehicle) {
            rateVehicle = vehicle;
            rate = DueProjection::rateOf(database, vehicle, today);
        }
        TaskIntervals task;
        task.everyMileage = row.optionalDouble(EveryMileage);
        task.lastMileage = row.optionalDouble(LastMileage);
        task.everyMonths = row.optionalDouble(EveryTime);
        task.lastCompleted = row.optionalDouble(LastDate);
        const TaskDue due =
            DueComputation::compute(task, row.optionalDouble(Mileage).value_or(0), today);
        const QString taskId = row.text(TaskId);
        const QString name = vehicleName(row);
        const QString taskName = row.text(TaskName);
        if (due.dueDate) {
            out.append({uid(taskId, "time"), *due.dueDate, Text::timeSummary.arg(name, taskName),
                        Text::timeDescription.arg(NumberText::general(*task.everyMonths),
                                                  DateText::dateToText(*task.lastCompleted))});
        }
        if (const auto day = DueProjection::projectedDay(due.milesToGo, rate, today)) {
            out.append({uid(taskId, "projected"), *day, Text::projectedSummary.arg(name, taskName),
                        Text::projectedDescription.arg(
                            NumberText::general(*due.dueMiles),
                            DueProjection::explanation(due.milesToGo, rate, today))});
        }
    }
    return out;
}

QByteArray calendar(const QList<Event>& events, const QDateTime& stamp) {
    const QByteArray dtstamp =
        stamp.toUTC().toString(QStringLiteral("yyyyMMdd'T'HHmmss'Z'")).toLatin1();
    QByteArray out;
    addLine(out, "BEGIN:VCALENDAR");
    addLine(out, "VERSION:2.0");
    addText(out, "PRODID", Text::productId);
    addLine(out, "CALSCALE:GREGORIAN");
    for (const Event& event : events) {
        addLine(out, "BEGIN:VEVENT");
        addText(out, "UID", event.uid);
        addLine(out, "DTSTAMP:" + dtstamp);
        addLine(out, "DTSTART;VALUE=DATE:" + dateValue(event.day));
        addLine(out, "DTEND;VALUE=DATE:" + dateValue(event.day + 1));
        addText(out, "SUMMARY", event.summary);
        if (!event.description.isEmpty())
            addText(out, "DESCRIPTION", event.description);
        addLine(out, "TRANSP:TRANSPARENT");
        addLine(out, "END:VEVENT");
    }
    addLine(out, "END:VCALENDAR");
    return out;
}

QString escaped(const QString& text) {
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        switch (c.unicode()) {
        case u'\\':
            out += QStringLiteral("\\\\");
            break;
        case u';':
            out += QStringLiteral("\\;");
            break;
        case u',':
            out += QStringLiteral("\\,");
            break;
        case u'\r':
            // a CRLF pair is one line break
            if (i + 1 < text.size() && text.at(i + 1) == u'\n')
                ++i;
            out += QStringLiteral("\\n");
            break;
        case u'\n':
            out += QStringLiteral("\\n");
            break;
        default:
            out += c;
        }
    }
    return out;
}

QByteArray folded(const QByteArray& line) {
    constexpr qsizetype Octets = 75;
    if (line.size() <= Octets)
        return line;
    QByteArray out;
    qsizetype at = 0;
    qsizetype room = Octets; // the first line has all 75; a continuation's blank takes one
    while (line.size() - at > room) {
        qsizetype end = at + room;
        while (end > at && isContinuationByte(line.at(end)))
            --end; // the character that starts here goes to the next line whole
        out += line.mid(at, end - at);
        out += "\r\n ";
        at = end;
        room = Octets - 1;
    }
    out += line.mid(at);
    return out;
}

void save(const QString& fileName, const QByteArray& text) {
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly) || file.write(text) != text.size() || !file.commit())
        throw OdologError(Text::cannotWrite.arg(fileName, file.errorString()));
}

} // namespace DueCalendar
