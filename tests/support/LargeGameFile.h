#pragma once
// Game files of many maps, units or long texts, written as korvel writes them (a version 2
// record, deflated at level 9), for the checks and benchmarks of what an open takes: a few
// kilobytes of file can state millions of empty maps or units.
#include <cstdint>
#include <string>

struct LargeGameFile {
    int groups = 1;
    int mapsPerGroup = 1;
    // Units of the token "INF" (index 1, no id of its own) on each map, all at 0, 0.
    int unitsPerMap = 0;
    // Each map's text: that many bytes 0x80, the euro sign, which takes three in memory.
    int textBytes = 0;
    // Arrows on each map, each with an id of its own (the handles are not among the units).
    int arrowsPerMap = 0;

    // The length of the game record.
    std::int64_t RecordLength() const;
    // Writes the game file of the module; false when it could not be written.
    bool Write(const std::string& path, const std::string& moduleId) const;
};
