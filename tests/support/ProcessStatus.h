#pragma once
// What the system reports of the running process, for the figures of its memory.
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
