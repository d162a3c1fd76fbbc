#pragma once

#include <cstring>
#include <fstream>
#include <malloc.h>
#include <string>

namespace bench {

// Resident memory of a bench step, from /proc/self/status: Reset before the step, PeakMiB and
// ProcessPeakMiB after.
class PeakMemory {
public:
    // Resets the peak and remembers what is resident now, so a step's peak counts only its own.
    void Reset()
    {
        malloc_trim(0);  // hand freed memory back first, so what is resident is what is in use
        std::ofstream("/proc/self/clear_refs") << "5";
        m_baseline = StatusMiB("VmRSS:");
    }

    // Peak resident memory since the last reset, above what was resident then, in MiB: the step's own.
    double PeakMiB() const { return ProcessPeakMiB() - m_baseline; }

    // The whole process's peak resident memory since the last reset, in MiB: the step's own and
    // what was resident before it (the program's code and libraries, and what earlier steps keep).
    double ProcessPeakMiB() const { return StatusMiB("VmHWM:"); }

private:
    static double StatusMiB(const char* key)
    {
        std::ifstream status("/proc/self/status");
        std::string line;
        while (std::getline(status, line))
            if (line.rfind(key, 0) == 0)
                return std::stod(line.substr(std::strlen(key))) / 1024.0;
        return 0;
    }

    double m_baseline = 0;
};

}  // namespace bench
