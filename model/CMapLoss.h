#pragma once
// A map that has lost its units and arrows because its cache file no longer held what the
// map wrote to it. The current game keeps the loss, counted as a change, until the windows
// have told the user; nothing below the windows shows it.
#include <string>

class CMap;

struct CMapLoss {
    // What became of the program's working copy of the map, outside the program.
    enum class Cause { Removed, Changed };

    std::string mapName;
    Cause cause = Cause::Changed;
    // Found by a save, which then stops before the game file is touched.
    bool foundBySave = false;
    // The game's file holds the map as last saved (CMap::InGameFile).
    bool inGameFile = false;

    // Hands the loss to the current game when the map is one of its own.
    static void Report(const CMap& map, Cause cause, bool foundBySave);
};
