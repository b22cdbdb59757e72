#pragma once
// The walk of a game record that an open, the module reader and the compiler make before a
// game is built from it: it steps over every entry as the game reader reads it, finds each
// unit's token, and counts what an open keeps in memory (CGameFootprint) without making a
// single item. A record that states more than it holds, or a game past the game's limits,
// is refused at the first count that passes, in a fraction of what building it would cost.
#include "core/CGameLimits.h"

#include <cstdint>
#include <optional>
#include <string>

class CInputStream;
class CRecordTokens;

class CGameRecordWalk {
public:
    // What the walk found: the game's size as the limits count it once opened, and the id of
    // the first unit whose token the table lacks (the walk stops there, its size counted so
    // far).
    struct Result {
        CGameSize size;
        std::optional<std::string> unknownToken;
    };

    // Walks the game record from the stream's offset to the game's end and leaves the offset
    // as it found it. A record that does not hold what it states raises a RuntimeError
    // InvalidFileFormat, a game past a limit a CGameLimits; both as raised by source
    // ("Class.Member", a literal).
    static Result Walk(CInputStream& record, const CRecordTokens& tokens, const char* source);

    // An older record is one flat list of maps, read into groups of 100: the number of groups
    // and the group (from 1) of the map at that position (from 1). Every group but the last
    // is frozen, and each shows its last map.
    static int OlderRecordGroups(int maps);
    static int OlderRecordGroupOf(int map, int maps);
};
