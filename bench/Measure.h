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
#include <vector>

namespace bench {

inline double Seconds(const timeval& t)
{
    return double(t.tv_sec) + double(t.tv_usec) / 1e6;
}

// CPU seconds (user and system) this process, or the children it waited for, has used so far.
inline double CpuSeconds(int who)
{
    rusage usage{};
    getrusage(who, &usage);
    return Seconds(usage.ru_utime) + Seconds(usage.ru_stime);
}

// This process's counts so far: its own CPU seconds (user) and the system's on its behalf, the
// pages of memory the system handed it on first touch, and its calls to read and to write.
struct ProcessCounters {
    double user = 0, system = 0, pageFaults = 0, readCalls = 0, writeCalls = 0;
};
inline ProcessCounters CountersSoFar()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    ProcessCounters counters{Seconds(usage.ru_utime), Seconds(usage.ru_stime), double(usage.ru_minflt), 0, 0};
    std::ifstream io("/proc/self/io");
    for (std::string name; io >> name;) {
        double value = 0;
        io >> value;
        if (name == "syscr:")
            counters.readCalls = value;
        else if (name == "syscw:")
            counters.writeCalls = value;
    }
    return counters;
}

// What a timed step cost: time on the clock, CPU time, the peak memory it added and the whole
// process's peak while it ran (0 when not measured), and whether it did what it should.
struct Timing {
    double wall = 0;
    double cpu = 0;
    double peak = 0;
    bool ok = true;
    double processPeak = 0;
};

// Times a step on the clock and in CPU time, of this process (RUSAGE_SELF) or of the children it
// starts and waits for (RUSAGE_CHILDREN).
class Stopwatch {
public:
    explicit Stopwatch(int who = RUSAGE_SELF) : m_who(who), m_cpu(CpuSeconds(who)) { m_clock.start(); }

    Timing Elapsed() const { return {double(m_clock.nsecsElapsed()) / 1e9, CpuSeconds(m_who) - m_cpu, 0, true, 0}; }

private:
    int m_who;
    double m_cpu;
    QElapsedTimer m_clock;
};

// The runs of one step, taken in turn with the runs of the steps it is compared with so that
// every side of a ratio sees the same phases of a busy machine. Its figure is the median run, its
// clock and CPU times each taken apart, so that one disturbed sample does not move a ratio; a step
// that failed in any run fails.
class Samples {
public:
    void Add(const Timing& run) { m_runs.push_back(run); }
    std::size_t Count() const { return m_runs.size(); }

    Timing Median() const
    {
        if (m_runs.empty())
            return {0, 0, 0, false, 0};
        std::vector<double> wall, cpu;
        Timing median;
        for (const Timing& run : m_runs) {
            wall.push_back(run.wall);
            cpu.push_back(run.cpu);
            median.peak = std::max(median.peak, run.peak);
            median.processPeak = std::max(median.processPeak, run.processPeak);
            median.ok = median.ok && run.ok;
        }
        std::sort(wall.begin(), wall.end());
        std::sort(cpu.begin(), cpu.end());
        median.wall = wall[wall.size() / 2];
        median.cpu = cpu[cpu.size() / 2];
        return median;
    }

    const Timing& At(std::size_t i) const { return m_runs[i]; }

    // The CPU seconds of every run, in the order they were taken.
    std::string CpuList() const
    {
        std::string list;
        char figure[32];
        for (const Timing& run : m_runs) {
            std::snprintf(figure, sizeof figure, "%s%.2f", list.empty() ? "" : " ", run.cpu);
            list += figure;
        }
        return list;
    }

private:
    std::vector<Timing> m_runs;
};

// The median of three runs of a step taken one after the other.
inline Timing MedianOfThree(const std::function<Timing()>& step)
{
    Samples samples;
    for (int i = 0; i < 3; ++i)
        samples.Add(step());
    return samples.Median();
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
