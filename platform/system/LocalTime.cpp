#include "platform/system/LocalTime.h"

#include <cstdint>
#include <ctime>

namespace sys {

namespace {
LocalTime::Source& installedSource()
{
    static LocalTime::Source source;
    return source;
}
}  // namespace

QDateTime LocalTime::now()
{
    const auto& source = installedSource();
    return source ? source() : QDateTime::currentDateTime();
}

qint64 LocalTime::nowMSecsSinceEpoch()
{
    const auto& source = installedSource();
    if (source)
        return source().toMSecsSinceEpoch();
    // The system's clock read straight: a new row's key reads it for every row. Its nanoseconds
    // are never negative: divided as unsigned, without the signed division's corrections.
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    return qint64(now.tv_sec) * 1000 + qint64(std::uint64_t(now.tv_nsec) / 1'000'000);
}

void LocalTime::setSource(Source source)
{
    installedSource() = std::move(source);
}

}  // namespace sys
