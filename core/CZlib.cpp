#include "core/CZlib.h"

#include <algorithm>
#include <cmath>
#include <zlib.h>

namespace {

// zlib cannot expand data by more than about 1032 to 1, so a declared size beyond that
// bound is a lie and is refused before anything is allocated.
constexpr std::int64_t kMaxInflateRatio = 1032;

} // namespace

std::shared_ptr<COutputStream> CZlib::Compact(COutputStream& source) const
{
    const std::int32_t length = std::max<std::int32_t>(source.Size(), 0);
    const uLong bound = compressBound(static_cast<uLong>(length));
    // The traditional capacity of 1% + 12 bytes is a little short of zlib's bound for
    // incompressible data; the larger of the two is always enough.
    const auto traditional = static_cast<uLong>(std::nearbyint(length * 0.01 + length + 12));
    uLongf capacity = std::max(bound, traditional);
    if (capacity > static_cast<uLong>(INT32_MAX)) {
        return nullptr;
    }
    auto target = std::make_shared<COutputStream>();
    target->Constructor(static_cast<std::int32_t>(capacity));
    static const Bytef kNothing = 0;
    const Bytef* input = length > 0 ? source.Bytes().data() : &kNothing;
    if (compress2(target->Address(), &capacity, input, static_cast<uLong>(length), 9) != Z_OK) {
        return nullptr;
    }
    target->Resize(static_cast<std::int32_t>(capacity), true);
    return target;
}

std::shared_ptr<CInputStream> CZlib::Decompact(CInputStream& source, std::int32_t uncompressedSize) const
{
    const std::int64_t available = std::max<std::int32_t>(source.Size(), 0);
    if (uncompressedSize <= 0 || available == 0 ||
        uncompressedSize > available * kMaxInflateRatio + 64) {
        return nullptr;
    }
    auto target = std::make_shared<CInputStream>();
    target->Constructor(uncompressedSize);

    z_stream stream{};
    if (inflateInit(&stream) != Z_OK) {
        return nullptr;
    }
    stream.next_in = const_cast<Bytef*>(source.Bytes().data());
    stream.avail_in = static_cast<uInt>(available);
    stream.next_out = target->Address();
    stream.avail_out = static_cast<uInt>(uncompressedSize);
    const int result = inflate(&stream, Z_FINISH);
    const bool exact = result == Z_STREAM_END && stream.total_out == static_cast<uLong>(uncompressedSize);
    inflateEnd(&stream);
    return exact ? target : nullptr;
}

const char* CZlib::Version()
{
    return zlibVersion();
}
