#include "model/CRecordLimit.h"

#include <string_view>

namespace {

struct ListWords {
    std::string_view items;
    // Where the limit holds, after the items.
    std::string_view scope;
    // What holds the list; a map is named instead.
    std::string_view holder;
};

ListWords WordsOf(CRecordLimit::List list)
{
    switch (list) {
    case CRecordLimit::List::UnitsOfMap: return {"units", "on one map, counting the two ends of each arrow", ""};
    case CRecordLimit::List::ArrowsOfMap: return {"arrows", "on one map", ""};
    case CRecordLimit::List::MapsOfGroup: return {"maps", "in one map group", "the map group"};
    case CRecordLimit::List::GroupsOfGame: return {"map groups", "in one game", "the game"};
    }
    return {"items", "in one list", "the game"};
}

// "a game file stores at most 32767 units on one map, counting the two ends of each arrow,
// and the map 'Turn 3' would hold 32768"
std::string LimitWords(CRecordLimit::List list, std::int64_t count, const std::string& mapName, std::string_view holds)
{
    const ListWords words = WordsOf(list);
    const std::string holder = words.holder.empty() ? "the map '" + mapName + "'" : std::string(words.holder);
    return "a game file stores at most " + std::to_string(CRecordLimit::kMaxCount) + " " + std::string(words.items) +
           " " + std::string(words.scope) + ", and " + holder + " " + std::string(holds) + " " + std::to_string(count);
}

} // namespace

CRecordLimit::CRecordLimit(std::string source, const std::string& opening, std::string limit)
    : Refusal(Errors::Overflow, std::move(source), opening + limit + "."), limit_(std::move(limit))
{
}

void CRecordLimit::RequireRoom(List list, std::int64_t count, const std::string& mapName, std::string source)
{
    if (count > kMaxCount) {
        throw CRecordLimit(std::move(source), "Nothing was changed: ", LimitWords(list, count, mapName, "would hold"));
    }
}

std::int16_t CRecordLimit::RecordCount(List list, std::int64_t count, const std::string& mapName, std::string source)
{
    if (count > kMaxCount) {
        throw CRecordLimit(std::move(source), "The game was not saved: ", LimitWords(list, count, mapName, "holds"));
    }
    return static_cast<std::int16_t>(count);
}
