#include "platform/system/LocalTime.h"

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
    return source ? source().toMSecsSinceEpoch() : QDateTime::currentMSecsSinceEpoch();
}

void LocalTime::setSource(Source source)
{
    installedSource() = std::move(source);
}

}  // namespace sys
