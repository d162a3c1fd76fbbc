#pragma once

#include <QElapsedTimer>
#include <algorithm>
#include <array>
#include <cstdio>
#include <fstream>
#include <functional>
#include <string>
#include <sys/resource.h>
#include <thread>

namespace bench {

// CPU seconds (user and system) this process, or the children it waited for, has used so far.
inline double CpuSeconds(int who)
{
    rusage usage{};
    getrusage(who, &usage);
    const auto seconds = [](const timeval& t) { return double(t.tv_sec) + double(t.tv_usec) / 1e6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

// What a timed step cost: time on the clock, CPU time, the peak memory it added (0 when not
// measured), and whether it did what it should.
struct Timing {
    double wall = 0;
    double cpu = 0;
    double peak = 0;
    bool ok = true;
};

// Times a step on the clock and in CPU time, of this process (RUSAGE_SELF) or of the children it
// starts and waits for (RUSAGE_CHILDREN).
class Stopwatch {
public:
    explicit Stopwatch(int who = RUSAGE_SELF) : m_who(who), m_cpu(CpuSeconds(who)) { m_clock.start(); }

    Timing Elapsed() const { return {double(m_clock.nsecsElapsed()) / 1e9, CpuSeconds(m_who) - m_cpu, 0, true}; }

private:
    int m_who;
    double m_cpu;
    QElapsedTimer m_clock;
};

// The median of three runs of a step, its clock and CPU times each taken apart, so that one
// disturbed sample does not move a ratio. A step that fails in any run makes the median fail.
inline Timing MedianOfThree(const std::function<Timing()>& step, std::array<double, 3>* samples = nullptr)
{
    std::array<Timing, 3> runs;
    for (Timing& run : runs)
        run = step();
    std::array<double, 3> wall{runs[0].wall, runs[1].wall, runs[2].wall};
    std::array<double, 3> cpu{runs[0].cpu, runs[1].cpu, runs[2].cpu};
    if (samples)
        *samples = wall;
    std::sort(wall.begin(), wall.end());
    std::sort(cpu.begin(), cpu.end());
    Timing median{wall[1], cpu[1], 0, true};
    for (const Timing& run : runs)
        median.ok = median.ok && run.ok;
    return median;
}

// The machine's load averages over 1, 5 and 15 minutes beside its number of cores, as
// /proc/loadavg gives them: figures taken on a busy machine are read by their CPU time.
inline std::string MachineLoad()
{
    std::ifstream file("/proc/loadavg");
    std::string one, five, fifteen;
    file >> one >> five >> fifteen;
    if (one.empty())
        return "load unknown";
    return "load " + one + " " + five + " " + fifteen + " on " + std::to_string(std::thread::hardware_concurrency())
           + " cores";
}

inline void PrintLoad(const char* when)
{
    std::printf("machine %s: %s\n", when, MachineLoad().c_str());
}

}  // namespace bench
