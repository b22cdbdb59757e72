/*
 * Wraps zlib's one-shot compress2, a single inflate call, crc32_z and zlibVersion. Each function
 * works only on the spans it is given and keeps no state between calls.
 */
#include "platform/files/Compression.h"

#include <limits>
#include <zlib.h>

std::size_t Compression::Bound(std::size_t length)
{
    return compressBound(static_cast<uLong>(length));
}

std::optional<std::size_t> Compression::Compress(std::span<const std::uint8_t> bytes, std::span<std::uint8_t> target)
{
    // zlib wants a readable input even for no bytes.
    static const Bytef kNothing = 0;
    // length goes in as the target's room and comes back as the stream's length; a target too
    // small makes compress2 fail, which gives nothing.
    uLongf length = static_cast<uLongf>(target.size());
    if (compress2(target.data(), &length, bytes.empty() ? &kNothing : bytes.data(), static_cast<uLong>(bytes.size()),
                  Z_BEST_COMPRESSION) != Z_OK) {
        return std::nullopt;
    }
    return static_cast<std::size_t>(length);
}

std::uint32_t Compression::Checksum(std::span<const std::uint8_t> bytes)
{
    return static_cast<std::uint32_t>(crc32_z(crc32_z(0, nullptr, 0), bytes.data(), bytes.size()));
}

bool Compression::Inflate(std::span<const std::uint8_t> bytes, std::span<std::uint8_t> target)
{
    // avail_in and avail_out are uInt, so larger spans are refused rather than cut short.
    if (bytes.size() > std::numeric_limits<uInt>::max() || target.size() > std::numeric_limits<uInt>::max()) {
        return false;
    }
    z_stream stream{};
    if (inflateInit(&stream) != Z_OK) {
        return false;
    }
    stream.next_in = const_cast<Bytef*>(bytes.data());
    stream.avail_in = static_cast<uInt>(bytes.size());
    stream.next_out = target.data();
    stream.avail_out = static_cast<uInt>(target.size());
    const int result = inflate(&stream, Z_FINISH);
    // With Z_FINISH, only a stream that ends having filled the target exactly passes; a shorter or
    // longer stream fails.
    const bool exact = result == Z_STREAM_END && stream.total_out == target.size();
    inflateEnd(&stream);
    return exact;
}

const char* Compression::Version()
{
    return zlibVersion();
}
