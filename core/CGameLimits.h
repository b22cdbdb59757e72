#pragma once
// The limits of a game, in one place: what a game record counts, how long a record a game
// file holds and what the program opens. Every edit that grows a game asks them before it
// changes anything, Save asks them before it writes, and Open (with the module reader and
// the compiler, which check a starting game) counts a file's game against them as it reads
// it, so that every game the program builds it can save, and every file it saves opens.
// A refusal says which limit, in words the user reads.
#include "platform/runtime/Refusal.h"

#include <cstdint>
#include <string>

// What a game takes, counted as the limits count it.
struct CGameSize {
    std::int64_t groups = 0;
    std::int64_t maps = 0;
    // The bytes of its game record.
    std::int64_t recordBytes = 0;
    // The memory it keeps once opened (CGameFootprint): every map's name and texts, and the
    // units and arrows of the maps an open keeps in memory, each group's last map.
    std::int64_t openBytes = 0;

    friend CGameSize operator+(const CGameSize& a, const CGameSize& b)
    {
        return {a.groups + b.groups, a.maps + b.maps, a.recordBytes + b.recordBytes, a.openBytes + b.openBytes};
    }
    friend bool operator==(const CGameSize&, const CGameSize&) = default;
};

class CGameLimits final : public Refusal {
public:
    enum class List { UnitsOfMap, ArrowsOfMap, MapsOfGroup, GroupsOfGame };
    // The record stores the length of each of its lists as an Integer: a map holds at most
    // 32767 units (the two ends of each arrow among them) and 32767 arrows, a map group
    // 32767 maps and a game 32767 map groups.
    static constexpr std::int64_t kMaxCount = 32767;
    // The most maps Add Map grows a game to, over all its groups. A game file may hold more.
    static constexpr int kMaxMapsAdded = 1050;
    // The most maps of a game in all, the most one group holds: as many empty maps, in one
    // group or in groups of one, open in well under a second.
    static constexpr std::int64_t kMaxMaps = 32767;
    // The longest game record: that of the largest game played, 1050 maps, each with a full
    // map text (33 KB with its name and remarks), 4000 units of about 40 bytes and 1000
    // arrows of 55 bytes, about 250 MB. The record's counts allow far more than any memory
    // holds.
    static constexpr std::int32_t kMaxRecordLength = 256 * 1024 * 1024;
    // What an open keeps in memory beyond its record, 128 MiB: with the record it is read
    // from, an open peaks at twice the record and 150 MB at most. Maps not shown live in
    // their cache files and do not count.
    static constexpr std::int64_t kMaxOpenBytesBeyondRecord = 128LL << 20;

    // The least each entry of a record's list takes, so that a count the record cannot hold is
    // refused before it is walked: a map record (version, name, remarks, text, frozen, unit
    // and arrow counts), a group entry of the game record (id and a group record of one
    // map), a unit entry (token index and id, the shortest unit record) and an arrow record
    // (version, id, five Longs).
    static constexpr std::int64_t kMinMapRecord = 2 + 1 + 1 + 2 + 2 + 2 + 2;
    static constexpr std::int64_t kMinGroupEntry = 1 + 2 + 2 + 2 + kMinMapRecord;
    static constexpr std::int64_t kMinUnitEntry = 2 + 1 + 12;
    static constexpr std::int64_t kMinArrowRecord = 2 + 1 + 20;

    // The memory an open of a game with a record of that length may keep.
    static constexpr std::int64_t MaxOpenBytes(std::int64_t recordBytes)
    {
        return recordBytes + kMaxOpenBytesBeyondRecord;
    }

    // Refuses an edit after which the list would hold count items. mapName names the map
    // whose units or arrows are counted; the other lists leave it empty.
    static void RequireRoom(List list, std::int64_t count, const std::string& mapName, std::string source);
    // Refuses an edit that would make the game, as large as it is, grow past a limit that
    // Save or Open asks: its maps in all, its record's length or the memory an open keeps.
    static void RequireRoomToGrow(const CGameSize& game, const CGameSize& growth, std::string source);
    // What a text that replaces another adds to a game: a short string (a name, remarks, a
    // caption) or a string (a map's text) of the record, and the memory beside its item.
    static CGameSize TextGrowth(const std::string& from, const std::string& to, bool shortString);
    // Refuses to save a game past one of those limits.
    static void RequireSavable(const CGameSize& game, std::string source);
    // The count as a record writes it; raises when the list holds more than a record counts.
    static std::int16_t RecordCount(List list, std::int64_t count, const std::string& mapName, std::string source);

    // Raised by an open at the first count past a limit, before the items are made.
    static CGameLimits TooLarge(std::string source, std::string limit);
    // The clauses an open, a save and an edit share.
    static std::string MapsLimit(std::int64_t maps, const char* holds);
    static std::string OpenBytesLimit(const char* keeps);

    // The limit and the count that passes it, as a clause: "a game file stores at most ...".
    const std::string& Limit() const noexcept { return limit_; }

private:
    CGameLimits(std::string source, const std::string& opening, std::string limit);

    std::string limit_;
};
