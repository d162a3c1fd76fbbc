#pragma once

#include <QDateTime>
#include <functional>

namespace sys {

// The local clock with milliseconds. Tests replace the source to fix or step the time.
class LocalTime {
public:
    using Source = std::function<QDateTime()>;

    static QDateTime now();
    // The same moment as milliseconds since the epoch, without the time-zone work of now().
    static qint64 nowMSecsSinceEpoch();
    // Installs a clock for tests; an empty source restores the real clock.
    static void setSource(Source source);
};

// Restores the real clock when it leaves scope.
class ScopedClock {
public:
    explicit ScopedClock(LocalTime::Source source) { LocalTime::setSource(std::move(source)); }
    ~ScopedClock() { LocalTime::setSource({}); }
    ScopedClock(const ScopedClock&) = delete;
    ScopedClock& operator=(const ScopedClock&) = delete;
};

}  // namespace sys
