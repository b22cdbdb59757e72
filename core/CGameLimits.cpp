/*
 * Words the size limits of a game file and checks counts against them, raising a CGameLimits
 * refusal (an overflow error) whose text is an opening followed by the limit that was passed.
 * Opening a game uses TooLarge, and edits use RequireRoom and RequireRoomToGrow, which begin
 * "Nothing was changed". Saving uses RequireSavable and RecordCount, which begin "The game was not
 * saved". The per-list count, the maps in all, the record length and the memory kept beyond the
 * record are each worded by a helper of their own.
 */
#include "core/CGameLimits.h"

#include "core/CGameFootprint.h"
#include "core/COutputStream.h"

#include <string_view>

namespace {

struct ListWords {
    std::string_view items;
    // Where the limit holds, after the items.
    std::string_view scope;
    // What holds the list; a map is named instead.
    std::string_view holder;
};

ListWords WordsOf(CGameLimits::List list)
{
    switch (list) {
    case CGameLimits::List::UnitsOfMap: return {"units", "on one map, counting the two ends of each arrow", ""};
    case CGameLimits::List::ArrowsOfMap: return {"arrows", "on one map", ""};
    case CGameLimits::List::MapsOfGroup: return {"maps", "in one map group", "the map group"};
    case CGameLimits::List::GroupsOfGame: return {"map groups", "in one game", "the game"};
    }
    // Reached only for a value outside the four listed kinds.
    return {"items", "in one list", "the game"};
}

// "a game file stores at most 32767 units on one map, counting the two ends of each arrow,
// and the map 'Turn 3' would hold 32768"
std::string ListLimit(CGameLimits::List list, std::int64_t count, const std::string& mapName, std::string_view holds)
{
    const ListWords words = WordsOf(list);
    // An empty holder means the limit is per map, so the map is named instead.
    const std::string holder = words.holder.empty() ? "the map '" + mapName + "'" : std::string(words.holder);
    return "a game file stores at most " + std::to_string(CGameLimits::kMaxCount) + " " + std::string(words.items) +
           " " + std::string(words.scope) + ", and " + holder + " " + std::string(holds) + " " + std::to_string(count);
}

std::string RecordLimit(std::int64_t recordBytes, const char* takes)
{
    return "a game file holds a game of at most " + std::to_string(CGameLimits::kMaxRecordLength) +
           " bytes, and this one " + takes + " " + std::to_string(recordBytes);
}

// The first limit the game passes, or "". Given the growth that made it, only what grew is
// asked: an edit that grows nothing past a limit is never refused for another.
std::string PassedLimit(const CGameSize& game, const CGameSize* growth, const char* holds, const char* takes,
                        const char* keeps)
{
    // With no growth, as when saving, every part is checked; with a growth, a part is checked only
    // if it grew by more than 0, so a part that shrinks is never refused. The checks run in the
    // order below, and only the first limit passed is reported.
    const auto grew = [growth](std::int64_t CGameSize::*part) { return !growth || growth->*part > 0; };
    // Every group holds a map: the maps in all bound the groups too.
    if (grew(&CGameSize::maps) && game.maps > CGameLimits::kMaxMaps) {
        return CGameLimits::MapsLimit(game.maps, holds);
    }
    if (grew(&CGameSize::recordBytes) && game.recordBytes > CGameLimits::kMaxRecordLength) {
        return RecordLimit(game.recordBytes, takes);
    }
    if (grew(&CGameSize::openBytes) && game.openBytes > CGameLimits::MaxOpenBytes(game.recordBytes)) {
        return CGameLimits::OpenBytesLimit(keeps);
    }
    return "";
}

} // namespace

// Keeps the bare limit beside the full message, which adds the opening and a final period.
CGameLimits::CGameLimits(std::string source, const std::string& opening, std::string limit)
    : Refusal(Errors::Overflow, std::move(source), opening + limit + "."), limit_(std::move(limit))
{
}

CGameLimits CGameLimits::TooLarge(std::string source, std::string limit)
{
    return CGameLimits(std::move(source), "The game is too large: ", std::move(limit));
}

std::string CGameLimits::MapsLimit(std::int64_t maps, const char* holds)
{
    return "the program opens a game of at most " + std::to_string(kMaxMaps) + " maps in all, and this one " + holds +
           " " + std::to_string(maps);
}

std::string CGameLimits::OpenBytesLimit(const char* keeps)
{
    // Shifting by 20 turns bytes into whole MiB, rounded down.
    return "the program opens a game that keeps at most " + std::to_string(kMaxOpenBytesBeyondRecord >> 20) +
           " MiB of memory more than its game file holds, for its map names and texts and the units and arrows of "
           "the newest map of each map group, and this one " +
           keeps + " more";
}

void CGameLimits::RequireRoom(List list, std::int64_t count, const std::string& mapName, std::string source)
{
    if (count > kMaxCount) {
        throw CGameLimits(std::move(source), "Nothing was changed: ", ListLimit(list, count, mapName, "would hold"));
    }
}

void CGameLimits::RequireRoomToGrow(const CGameSize& game, const CGameSize& growth, std::string source)
{
    // Tests the size after the edit, but PassedLimit looks only at the parts that the growth
    // raises.
    const CGameSize grown = game + growth;
    if (std::string limit = PassedLimit(grown, &growth, "would hold", "would take", "would keep"); !limit.empty()) {
        throw CGameLimits(std::move(source), "Nothing was changed: ", std::move(limit));
    }
}

CGameSize CGameLimits::TextGrowth(const std::string& from, const std::string& to, bool shortString)
{
    const auto recordBytes = shortString ? COutputStream::SmallStringLength : COutputStream::StringLength;
    // A text edit changes only the last two parts: the record length in the chosen string form,
    // and the memory the text takes beside its item. Going from "abc" to a 20-character text gives
    // a memory part of 52, since 3 characters take 0 bytes and 20 characters take 20 + 32.
    return {0, 0, recordBytes(to) - recordBytes(from), CGameFootprint::TextBytes(to) - CGameFootprint::TextBytes(from)};
}

void CGameLimits::RequireSavable(const CGameSize& game, std::string source)
{
    // Passing no growth makes every limit apply, worded for the game as it stands.
    if (std::string limit = PassedLimit(game, nullptr, "holds", "takes", "keeps"); !limit.empty()) {
        throw CGameLimits(std::move(source), "The game was not saved: ", std::move(limit));
    }
}

std::int16_t CGameLimits::RecordCount(List list, std::int64_t count, const std::string& mapName, std::string source)
{
    if (count > kMaxCount) {
        throw CGameLimits(std::move(source), "The game was not saved: ", ListLimit(list, count, mapName, "holds"));
    }
    // Reached only with a count no larger than kMaxCount, which is then narrowed to 16 bits.
    return static_cast<std::int16_t>(count);
}
