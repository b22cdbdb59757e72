#include "core/CGameFootprint.h"

#include "core/CGameLimits.h"

namespace {

// What each item takes in memory at most, its short texts included (measured on a 64-bit
// build with glibc's allocator, with room to spare).
constexpr std::int64_t kGroupBytes = 512;
constexpr std::int64_t kMapBytes = 1024;
constexpr std::int64_t kUnitBytes = 256;
constexpr std::int64_t kArrowBytes = 384;
// The longest text a string keeps in itself, and what a block of memory takes beside its bytes.
constexpr std::size_t kShortText = 15;
constexpr std::int64_t kBlockBytes = 32;

} // namespace

CGameFootprint::CGameFootprint(std::string source, std::int64_t recordBytes)
    : source_(std::move(source)), recordBytes_(recordBytes)
{
}

void CGameFootprint::AddGroups(std::int64_t count)
{
    AddBytes(GroupBytes(count));
}

void CGameFootprint::AddMaps(std::int64_t count)
{
    if (maps_ + count > CGameLimits::kMaxMaps) {
        throw CGameLimits::TooLarge(source_, CGameLimits::MapsLimit(maps_ + count, "holds at least"));
    }
    maps_ += count;
    AddBytes(MapBytes(count));
}

std::int64_t CGameFootprint::GroupBytes(std::int64_t count)
{
    return count * kGroupBytes;
}

std::int64_t CGameFootprint::MapBytes(std::int64_t count)
{
    return count * kMapBytes;
}

std::int64_t CGameFootprint::UnitBytes(std::int64_t count)
{
    return count * kUnitBytes;
}

std::int64_t CGameFootprint::ArrowBytes(std::int64_t count)
{
    return count * kArrowBytes;
}

std::int64_t CGameFootprint::TextBytes(const std::string& text)
{
    return text.size() > kShortText ? static_cast<std::int64_t>(text.size()) + kBlockBytes : 0;
}

void CGameFootprint::AddBytes(std::int64_t bytes)
{
    if (bytes_ + bytes > CGameLimits::MaxOpenBytes(recordBytes_)) {
        throw CGameLimits::TooLarge(source_, CGameLimits::OpenBytesLimit("keeps"));
    }
    bytes_ += bytes;
}
