// A test-only program: makes keys as fast as it can and writes them on its standard output, one
// a line, so that its parent can start it twice at once and look for keys both made. It says
// "ready" and waits for a line on its standard input before it starts, so that both start at once.
//
//   key_maker_child <unique|sequential|random> <count> <shared time file> [fixed-random]
//
// "fixed-random" makes every random draw of the GUID service the same number, as two processes
// whose random sources agree would draw.
#include "framework/values/CDwexKey.h"
#include "platform/system/Guid.h"

#include <QCoreApplication>
#include <QString>
#include <cstdio>
#include <functional>

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 4 || args.size() > 5) {
        std::fprintf(stderr, "usage: key_maker_child <unique|sequential|random> <count> <shared time file> "
                             "[fixed-random]\n");
        return 2;
    }
    if (args.size() == 5 && args[4] == QLatin1String("fixed-random"))
        sys::Guid::setRandomSource([] { return std::uint64_t{0x5EED5EED5EED5EEDULL}; });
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
