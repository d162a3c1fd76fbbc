#pragma once

#include "bench/Measure.h"

#include <cstdio>
#include <functional>

namespace bench {

// Runs work(i) for i from 0 to count - 1 and prints the time per call, on the clock and in CPU
// time.
inline void report(const char* name, int count, const std::function<void(int)>& work)
{
    const Stopwatch watch;
    for (int i = 0; i < count; ++i)
        work(i);
    const Timing timing = watch.Elapsed();
    const double ns = timing.wall * 1e9;
    std::printf("%-44s %9d calls %10.1f ns/call %10.0f calls/s  cpu %10.1f ns/call\n", name, count, ns / count,
                count / timing.wall, timing.cpu * 1e9 / count);
}

}  // namespace bench
