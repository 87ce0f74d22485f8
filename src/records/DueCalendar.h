#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QVariant>

class Database;

// The due dates as an iCalendar file (RFC 5545) for a calendar program: one
// all-day event per task and kind, the task's due date by time (its DUEDATE
// from the due computation) and its projected day by distance
// (DueProjection), each where the task has one. The UIDs are the task's:
// "task-<Taskid>-time@odolog" and "task-<Taskid>-projected@odolog", so that a
// calendar that imports the file again updates its events rather than adding
// them twice.
namespace DueCalendar {

struct Event {
    QString uid;
    double day = 0; // the day of the all-day event
    QString summary;
    QString description; // none when empty
};

// The events of the vehicle with that AutoID, or of every vehicle when
// `autoId` is empty: vehicle by vehicle and task by task in the tables'
// order, a task's time event before its projected one. `today` is a whole day
// number (the projection counts from it).
QList<Event> events(Database& database, const QVariant& autoId, double today);

// The calendar: CRLF line ends, text values escaped, lines longer than 75
// octets folded. `stamp` is the moment of the export (DTSTAMP, written in UTC).
QByteArray calendar(const QList<Event>& events, const QDateTime& stamp);

// A TEXT value with its backslashes, semicolons, commas and line breaks escaped.
QString escaped(const QString& text);
// A content line (without its line end) folded into lines of at most 75
// octets, each continuation starting with a blank, never inside a UTF-8
// character; the folded lines are joined by CRLF.
QByteArray folded(const QByteArray& line);

// Writes the calendar to the file, replacing it whole or not at all; throws
// OdologError naming the file when it cannot be written.
void save(const QString& fileName, const QByteArray& calendar);

} // namespace DueCalendar
