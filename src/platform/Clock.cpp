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

double Clock::today() {
    return fromDate(currentDateTime().date());
}

double Clock::now() {
    return fromDateTime(currentDateTime());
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
