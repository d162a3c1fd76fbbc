// A test-only program: makes keys as fast as it can and writes them on its standard output, one
// a line, so that its parent can start it twice at once and look for keys both made. It says
// "ready" and waits for a line on its standard input before it starts, so that both start at once.
//
//   key_maker_child <unique|sequential|random> <count> <shared time file> [fixed-random | clock:<ms>:<zone>]
//
// "fixed-random" makes every random draw of the GUID service the same number, as two processes
// whose random sources agree would draw. "clock:<ms>:<zone>" replaces the local clock with one
// that reads the given milliseconds since the epoch in the named time zone and moves on one
// millisecond a reading: two processes given the same clock read the same times.
#include "framework/values/CDwexKey.h"
#include "platform/adodb/foxpro/SqliteConfiguration.h"
#include "platform/system/Guid.h"
#include "platform/system/LocalTime.h"

#include <QCoreApplication>
#include <QString>
#include <QTimeZone>
#include <cstdio>
#include <functional>

namespace {

// Installs the clock an option names; false when the option is not one.
bool SetOption(const QString& option)
{
    if (option == QLatin1String("fixed-random")) {
        sys::Guid::setRandomSource([] { return std::uint64_t{0x5EED5EED5EED5EEDULL}; });
        return true;
    }
    const QStringList clock = option.split(QLatin1Char(':'));
    if (clock.size() != 3 || clock[0] != QLatin1String("clock"))
        return false;
    const QTimeZone zone(clock[2].toLatin1());
    if (!zone.isValid())
        return false;
    sys::LocalTime::setSource([reading = clock[1].toLongLong(), zone]() mutable {
        return QDateTime::fromMSecsSinceEpoch(reading++, zone);
    });
    return true;
}

}  // namespace

int main(int argc, char* argv[])
{
    if (!adodb::foxpro::ConfigureSqliteAtStart(argv[0]))
        return 1;
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 4 || args.size() > 5 || (args.size() == 5 && !SetOption(args[4]))) {
        std::fprintf(stderr, "usage: key_maker_child <unique|sequential|random> <count> <shared time file> "
                             "[fixed-random | clock:<ms>:<zone>]\n");
        return 2;
    }
    CDwexKey key(args[3]);
    std::function<QString()> make;
    if (args[1] == QLatin1String("unique"))
        make = [&] { return key.CreateUniqueKey(); };
    else if (args[1] == QLatin1String("sequential"))
        make = [&] { return key.GetNewSequentialID(); };
    else if (args[1] == QLatin1String("random"))
        make = [&] { return key.GetNewID(); };
    else
        return 2;
    const int count = args[2].toInt();
    std::puts("ready");
    std::fflush(stdout);
    char go[16];
    if (!std::fgets(go, sizeof go, stdin))
        return 3;
    // Made first and written after, so the writing never slows the making.
    QStringList keys;
    keys.reserve(count);
    for (int i = 0; i < count; ++i)
        keys << make();
    std::fputs(qPrintable(keys.join(QLatin1Char('\n')) + QLatin1Char('\n')), stdout);
    return 0;
}
