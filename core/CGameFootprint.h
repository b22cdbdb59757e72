#pragma once
// What a game takes in memory, counted from what its record declares before the items are
// made: a game file of a few kilobytes can declare millions of empty maps or units, which
// zlib packs hundreds to one, and such a file is refused at the first count that passes a
// limit (CGameLimits), before memory is taken for it. An open keeps in memory every map's
// name and texts and the units and arrows of each group's newest map, the one it shows;
// the units and arrows of the other maps go to their cache files as they are read, and
// leave the count.
#include <cstdint>
#include <string>

class CGameFootprint {
public:
    // Refusals are reported as raised by the given member ("Class.Member"); the memory kept
    // may grow to what CGameLimits allows beside a record of that length.
    CGameFootprint(std::string source, std::int64_t recordBytes);

    // Each raises CGameLimits, before the items are made, when they would pass a limit.
    void AddGroups(std::int64_t count);
    void AddMaps(std::int64_t count);
    void AddUnits(std::int64_t count) { AddBytes(UnitBytes(count)); }
    void AddArrows(std::int64_t count) { AddBytes(ArrowBytes(count)); }
    // A text kept beside its item, once it is read (it is never longer than 96 KB).
    void AddText(const std::string& text) { AddBytes(TextBytes(text)); }
    // Texts that take that many bytes (TextBytes) beside their items.
    void AddTexts(std::int64_t bytes) { AddBytes(bytes); }
    // Memory given back: units and arrows that went to their cache file.
    void TakeOff(std::int64_t bytes) { bytes_ -= bytes; }

    // The maps counted, and the memory kept now.
    std::int64_t Maps() const { return maps_; }
    std::int64_t Bytes() const { return bytes_; }

    // What each kind of item takes in memory.
    static std::int64_t GroupBytes(std::int64_t count);
    static std::int64_t MapBytes(std::int64_t count);
    static std::int64_t UnitBytes(std::int64_t count);
    static std::int64_t ArrowBytes(std::int64_t count);
    // The memory a text takes beside its item: a text longer than a string keeps in itself
    // takes a block of its own.
    static std::int64_t TextBytes(const std::string& text);

private:
    void AddBytes(std::int64_t bytes);

    std::string source_;
    std::int64_t recordBytes_;
    std::int64_t maps_ = 0;
    std::int64_t bytes_ = 0;
};
