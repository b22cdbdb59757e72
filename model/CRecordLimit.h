#pragma once
// What a game record can count. The record stores the length of each of its lists as an
// Integer, so a map holds at most 32767 units (the two ends of each arrow among them) and
// 32767 arrows, a map group 32767 maps and a game 32767 map groups. An edit that would pass
// one of them is refused before it changes anything; a save that meets one anyway writes
// nothing. Either way the words say which limit.
#include "platform/runtime/Refusal.h"

#include <cstdint>
#include <string>

class CRecordLimit final : public Refusal {
public:
    enum class List { UnitsOfMap, ArrowsOfMap, MapsOfGroup, GroupsOfGame };
    static constexpr std::int64_t kMaxCount = 32767;

    // Refuses an edit after which the list would hold count items. mapName names the map
    // whose units or arrows are counted; the other lists leave it empty.
    static void RequireRoom(List list, std::int64_t count, const std::string& mapName, std::string source);
    // The count as a record writes it; raises when the list holds more than a record counts.
    static std::int16_t RecordCount(List list, std::int64_t count, const std::string& mapName, std::string source);

    // The limit and the count that passes it, as a clause: "a game file stores at most ...".
    const std::string& Limit() const noexcept { return limit_; }

private:
    CRecordLimit(std::string source, const std::string& opening, std::string limit);

    std::string limit_;
};
