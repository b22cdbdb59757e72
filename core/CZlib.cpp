#include "core/CZlib.h"

#include "platform/files/Compression.h"

#include <algorithm>
#include <cmath>

namespace {

// zlib cannot expand data by more than about 1032 to 1, so a declared size beyond that
// bound is a lie and is refused before anything is allocated.
constexpr std::int64_t kMaxInflateRatio = 1032;

} // namespace

std::shared_ptr<COutputStream> CZlib::Compact(COutputStream& source) const
{
    const std::int32_t length = std::max<std::int32_t>(source.Size(), 0);
    // The traditional capacity of 1% + 12 bytes is a little short of zlib's bound for
    // incompressible data; the larger of the two is always enough.
    const auto traditional = static_cast<std::size_t>(std::nearbyint(length * 0.01 + length + 12));
    const std::size_t capacity = std::max(Compression::Bound(static_cast<std::size_t>(length)), traditional);
    if (capacity > static_cast<std::size_t>(INT32_MAX)) {
        return nullptr;
    }
    auto target = std::make_shared<COutputStream>();
    target->Constructor(static_cast<std::int32_t>(capacity));
    const auto compressed =
        Compression::Compress(source.Bytes().first(static_cast<std::size_t>(length)), {target->Address(), capacity});
    if (!compressed) {
        return nullptr;
    }
    target->Resize(static_cast<std::int32_t>(*compressed), true);
    return target;
}

std::shared_ptr<CInputStream> CZlib::Decompact(CInputStream& source, std::int32_t uncompressedSize) const
{
    const std::int64_t available = std::max<std::int32_t>(source.Size(), 0);
    if (uncompressedSize <= 0 || available == 0 || uncompressedSize > available * kMaxInflateRatio + 64) {
        return nullptr;
    }
    auto target = std::make_shared<CInputStream>();
    target->Constructor(uncompressedSize);
    const bool exact = Compression::Inflate(source.Bytes().first(static_cast<std::size_t>(available)),
                                            {target->Address(), static_cast<std::size_t>(uncompressedSize)});
    return exact ? target : nullptr;
}

const char* CZlib::Version()
{
    return Compression::Version();
}
