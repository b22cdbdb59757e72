#pragma once
// Tells of a map that has come back empty because its cache file no longer held what the
// map wrote to it: the trace notes it, the current game counts it as a change when the map
// is one of its own, and the user learns which map it was and what befell its cache file.
#include <string>

class CMap;

class CMapLoss {
public:
    // damage completes "its cache file ...": "is missing", "has been changed".
    static void Report(const CMap& map, const std::string& damage);
};
