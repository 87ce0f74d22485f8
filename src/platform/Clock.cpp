#include "platform/Clock.h"

#include <cmath>
#include <optional>

namespace {
const qint64 kDayZeroJulian = QDate(1899, 12, 30).toJulianDay();
std::optional<QDateTime> g_fixed;
} // namespace

QDateTime Clock::currentDateTime() {
    return g_fixed ? *g_fixed : QDateTime::currentDateTime();
}

namespace {
// The local time as a day number, from the system clock in milliseconds and the
// local time's offset from UTC. The offset is looked up again every minute
// (a report page header reads the clock on every page, and the full local-time
// conversion costs more than the rest of the page's texts).
double systemNow() {
    constexpr qint64 kRecheck = 60 * 1000;
    constexpr double kDayOfEpoch = 25569.0; // 1970-01-01
    static qint64 offsetMs = 0;
    static qint64 checkedAt = 0;
    static bool checked = false;
    const qint64 utc = QDateTime::currentMSecsSinceEpoch();
    if (!checked || utc - checkedAt >= kRecheck || utc < checkedAt) {
        checked = true;
        offsetMs = qint64(QDateTime::fromMSecsSinceEpoch(utc).offsetFromUtc()) * 1000;
        checkedAt = utc;
    }
    return kDayOfEpoch + double(utc + offsetMs) / 86400000.0;
}
} // namespace

double Clock::today() {
    return g_fixed ? fromDate(g_fixed->date()) : std::floor(systemNow());
}

double Clock::now() {
    return g_fixed ? fromDateTime(*g_fixed) : systemNow();
}

void Clock::setFixed(const QDateTime& moment) {
    g_fixed = moment;
}

void Clock::useSystem() {
    g_fixed.reset();
}

double Clock::fromDate(const QDate& date) {
    return date.isValid() ? double(date.toJulianDay() - kDayZeroJulian) : 0.0;
}

QDate Clock::toDate(double dayNumber) {
    // far beyond any calendar (or not a number): no date, rather than an
    // undefined conversion to a whole number
    if (!(std::fabs(dayNumber) < 1e9))
        return {};
    return QDate::fromJulianDay(kDayZeroJulian + qint64(std::floor(dayNumber)));
}

double Clock::fromDateTime(const QDateTime& moment) {
    const QTime t = moment.time();
    return fromDate(moment.date()) + t.msecsSinceStartOfDay() / 86400000.0;
}

QDateTime Clock::toDateTime(double dayNumber) {
    const double whole = std::floor(dayNumber);
    const qint64 msecs = qint64(std::llround((dayNumber - whole) * 86400000.0));
    return QDateTime(toDate(whole),
                     QTime::fromMSecsSinceStartOfDay(int(std::min<qint64>(msecs, 86399999))));
}
