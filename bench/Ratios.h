#pragma once

#include "bench/Measure.h"

#include <cstdio>
#include <string>
#include <vector>

namespace bench {

// A ratio's goal: the ratio is to be at least, or at most, the bound.
struct Goal {
    enum class Kind { None, AtLeast, AtMost };
    Kind kind = Kind::None;
    double bound = 0;

    static Goal AtLeast(double bound) { return {Kind::AtLeast, bound}; }
    static Goal AtMost(double bound) { return {Kind::AtMost, bound}; }

    bool MetBy(double ratio) const
    {
        return kind == Kind::AtLeast ? ratio >= bound : kind == Kind::AtMost ? ratio <= bound : true;
    }
};

// The ratios of a bench, each in CPU time with its time on the clock beside it, and its goal. A
// goal is judged by CPU time alone, which the load of a shared machine moves far less than the
// clock, or, printed with PrintByInstructions, by instructions, which it does not move at all:
// it is met or not met. A goal is judged only when every run the bench made did what it
// should: one failed run, or one table holding other rows than it should, and no goal is met.
class Ratios {
public:
    // A run failed or stored the wrong rows: printed at once, and no goal is judged after it.
    void Fail(const std::string& why)
    {
        std::printf("RUN FAILED: %s\n", why.c_str());
        m_failures.push_back(why);
    }

    // Checks a count a run left behind.
    void ExpectCount(const std::string& what, long long counted, long long expected)
    {
        if (counted != expected)
            Fail(what + ": " + std::to_string(counted) + " rows, expected " + std::to_string(expected));
    }

    // Checks a run's outcome.
    void Expect(const std::string& what, const Timing& run)
    {
        if (!run.ok)
            Fail(what);
    }

    void Heading(const char* title) const
    {
        std::printf("\n%s (%s)\n", title, MachineLoad().c_str());
        if (!m_failures.empty())
            std::printf("no goal is judged: %zu run(s) failed or stored the wrong rows\n", m_failures.size());
    }

    // A ratio in CPU time and on the clock, its goal and verdict, and a note after them.
    void Print(const char* what, double wall, double cpu, Goal goal = {}, const char* note = "")
    {
        std::printf("%-48s cpu %6.2f  wall %6.2f", what, cpu, wall);
        PrintGoal(cpu, goal, note);
    }

    // A ratio of instructions a line, judged by them, with its ratio in CPU time beside it.
    void PrintByInstructions(const char* what, double instructions, double cpu, Goal goal = {}, const char* note = "")
    {
        std::printf("%-48s instructions %6.2f  cpu %6.2f", what, instructions, cpu);
        PrintGoal(instructions, goal, note);
    }

    // A figure that has no CPU time beside it, with its goal.
    void PrintValue(const char* what, double value, Goal goal)
    {
        std::printf("%-48s %6.2f                     [%s %5g]  %s\n", what, value,
                    goal.kind == Goal::Kind::AtLeast ? ">=" : "<=", goal.bound, Verdict(value, goal));
    }

    bool Failed() const { return !m_failures.empty(); }
    bool AllMet() const { return m_failures.empty() && m_missed == 0; }

    // 0 when every run worked and every goal was met, 1 otherwise.
    int ExitCode() const { return AllMet() ? 0 : 1; }

private:
    // The goal and the verdict on the figure, when there is a goal, and the note: the end of a line.
    void PrintGoal(double figure, Goal goal, const char* note)
    {
        if (goal.kind != Goal::Kind::None)
            std::printf("  [%s %5.2f]  %-8s", goal.kind == Goal::Kind::AtLeast ? ">=" : "<=", goal.bound,
                        Verdict(figure, goal));
        std::printf("%s\n", note);
    }

    const char* Verdict(double figure, Goal goal)
    {
        if (!m_failures.empty()) {
            ++m_missed;
            return "NOT MET (not judged, a run failed)";
        }
        if (goal.MetBy(figure))
            return "met";
        ++m_missed;
        return "NOT MET";
    }

    std::vector<std::string> m_failures;
    int m_missed = 0;
};

}  // namespace bench
