#include "model/CGameFootprint.h"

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

std::string Count(std::int64_t count)
{
    return std::to_string(count);
}

} // namespace

CGameFootprint::Refused::Refused(std::string source, std::string limit)
    : Refusal(Errors::Overflow, std::move(source), "The game is too large: " + limit + "."), limit_(std::move(limit))
{
}

void CGameFootprint::AddGroups(std::int64_t count)
{
    AddBytes(count * kGroupBytes);
}

void CGameFootprint::AddMaps(std::int64_t count)
{
    if (maps_ + count > kMaxMaps) {
        throw Refused(source_, "the program opens a game of at most " + Count(kMaxMaps) +
                                   " maps in all, and this one holds at least " + Count(maps_ + count));
    }
    maps_ += count;
    AddBytes(count * kMapBytes);
}

void CGameFootprint::AddUnits(std::int64_t count)
{
    AddBytes(count * kUnitBytes);
}

void CGameFootprint::AddArrows(std::int64_t count)
{
    AddBytes(count * kArrowBytes);
}

std::int64_t CGameFootprint::TextBytes(const std::string& text)
{
    return text.size() > kShortText ? static_cast<std::int64_t>(text.size()) + kBlockBytes : 0;
}

void CGameFootprint::AddBytes(std::int64_t bytes)
{
    if (bytes_ + bytes > kMaxBytes) {
        throw Refused(source_, "the program opens a game that takes at most " + Count(kMaxBytes >> 20) +
                                   " MiB of memory with its maps, units, arrows and texts, and this one takes "
                                   "more");
    }
    bytes_ += bytes;
}
