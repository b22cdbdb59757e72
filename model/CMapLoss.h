#pragma once
// A map that has come back empty because its cache file no longer held what the map wrote
// to it. The current game keeps the loss, counted as a change, until the windows have told
// the user; nothing below the windows shows it.
#include <string>

class CMap;

struct CMapLoss {
    // What became of the program's working copy of the map, outside the program.
    enum class Cause { Removed, Changed };

    std::string mapName;
    Cause cause = Cause::Changed;
    // Found by a save, which then stops before the game file is touched.
    bool foundBySave = false;

    // Traces what befell the map's cache file ("is missing", "has been changed") and hands
    // the loss to the current game when the map is one of its own.
    static void Report(const CMap& map, Cause cause, bool foundBySave, const std::string& damage);
};
