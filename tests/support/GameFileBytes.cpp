#include "support/GameFileBytes.h"

#include "platform/files/Compression.h"

#include <cstdint>
#include <stdexcept>

namespace {

std::string Integer(std::int16_t value)
{
    return {static_cast<char>(value & 0xFF), static_cast<char>((value >> 8) & 0xFF)};
}

std::string Long(std::int32_t value)
{
    return Integer(static_cast<std::int16_t>(value & 0xFFFF)) + Integer(static_cast<std::int16_t>(value >> 16));
}

std::string SmallString(const std::string& text)
{
    return static_cast<char>(text.size()) + text;
}

} // namespace

std::string GameFileBytes::Of(const std::string& moduleId, const std::vector<std::string>& tokenIds)
{
    std::vector<Unit> units;
    for (const std::string& id : tokenIds) {
        units.push_back({.tokenId = id});
    }
    return OfUnits(moduleId, units);
}

std::string GameFileBytes::OfUnits(const std::string& moduleId, const std::vector<Unit>& units)
{
    // Game version 2 with id, name and remarks, one group; the group (version 1, not
    // frozen) with one map (version 1, name, remarks, empty text, not frozen).
    std::string record = Integer(2) + SmallString("G") + SmallString("Game") + SmallString("") + Integer(1) +
                         SmallString("g") + Integer(1) + Integer(0) + Integer(1) + Integer(1) + SmallString("Map") +
                         SmallString("") + Integer(0) + Integer(0) + Integer(static_cast<std::int16_t>(units.size()));
    std::int16_t index = 0;
    for (const Unit& unit : units) {
        // Token index and id; a unit record of version 2: x, y, caption, data, not moved.
        record += Integer(++index) + SmallString(unit.tokenId) + Integer(2) + Long(unit.x) + Long(unit.y) +
                  SmallString("c") + SmallString("") + Integer(0);
    }
    record += Integer(0); // no arrows
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(record.data());
    std::string packed(Compression::Bound(record.size()), '\0');
    const auto length =
        Compression::Compress({bytes, record.size()}, {reinterpret_cast<std::uint8_t*>(packed.data()), packed.size()});
    if (!length) {
        throw std::runtime_error("the game record could not be compressed");
    }
    packed.resize(*length);
    std::string file = "QX01" + SmallString(moduleId) + Long(static_cast<std::int32_t>(record.size())) + packed;
    file.resize((file.size() + 3) / 4 * 4, '\0');
    return file;
}
