#pragma once

#include <QDate>
#include <QDateTime>

// "Today" and "now" as day numbers: day 0 is 1899-12-30 and the time of day is
// the fraction. Tests fix the moment; the program reads the system clock.
class Clock {
public:
    static double today();
    static double now();

    static void setFixed(const QDateTime& moment);
    static void useSystem();

    static double fromDate(const QDate& date);
    static QDate toDate(double dayNumber);
    static double fromDateTime(const QDateTime& moment);
    static QDateTime toDateTime(double dayNumber);
    static QDateTime currentDateTime();
};
