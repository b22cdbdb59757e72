#pragma once
// What the system reports of the running process, for the figures of its memory and time.
#include <ctime>
#include <fstream>
#include <string>

// A line of /proc/self/status in KiB, such as "VmRSS:"; -1 when there is no such line.
inline long StatusKiB(const std::string& field)
{
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        if (line.starts_with(field)) {
            return std::stol(line.substr(field.size()));
        }
    }
    return -1;
}

// From here on "VmHWM:" is the peak of what follows: it starts again at the resident memory.
inline void ResetPeak()
{
    std::ofstream("/proc/self/clear_refs") << "5";
}

// Processor seconds the clock has counted: CLOCK_PROCESS_CPUTIME_ID for the whole process,
// CLOCK_THREAD_CPUTIME_ID for the calling thread.
inline double ProcessorSeconds(clockid_t clock = CLOCK_PROCESS_CPUTIME_ID)
{
    timespec now{};
    ::clock_gettime(clock, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}
