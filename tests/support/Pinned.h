#pragma once

#include "platform/Clock.h"
#include "platform/Locale.h"

// Pins the locale and the clock for the life of a test, and lets go afterwards.
class PinnedLocale {
public:
    explicit PinnedLocale(const LocaleSettings& settings = Locale::enUS()) {
        Locale::pin(settings);
    }
    ~PinnedLocale() { Locale::useSystem(); }
    PinnedLocale(const PinnedLocale&) = delete;
    PinnedLocale& operator=(const PinnedLocale&) = delete;
};

class PinnedClock {
public:
    explicit PinnedClock(const QDateTime& moment) { Clock::setFixed(moment); }
    ~PinnedClock() { Clock::useSystem(); }
    PinnedClock(const PinnedClock&) = delete;
    PinnedClock& operator=(const PinnedClock&) = delete;
};
