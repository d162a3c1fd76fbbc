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

void LocalTime::setSource(Source source)
{
    installedSource() = std::move(source);
}

}  // namespace sys
