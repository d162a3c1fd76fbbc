#pragma once

#include <QElapsedTimer>
#include <cstdio>
#include <functional>

namespace bench {

// Runs work(i) for i from 0 to count - 1 and prints the time per call.
inline void report(const char* name, int count, const std::function<void(int)>& work)
{
    QElapsedTimer timer;
    timer.start();
    for (int i = 0; i < count; ++i)
        work(i);
    const double ns = static_cast<double>(timer.nsecsElapsed());
    std::printf("%-44s %9d calls %10.1f ns/call %10.0f calls/s\n", name, count, ns / count, count / (ns / 1e9));
}

}  // namespace bench
