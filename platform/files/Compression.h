#pragma once
// zlib streams: compressing a block at the highest level and inflating a stream into a
// block of a known length; and zlib's CRC-32 of a block.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

class Compression {
public:
    // The most bytes that Compress can make of length bytes.
    static std::size_t Bound(std::size_t length);
    // Compresses the bytes as one zlib stream into the target, which should hold Bound
    // bytes; the stream's length, or nothing when it does not fit or zlib fails.
    static std::optional<std::size_t> Compress(std::span<const std::uint8_t> bytes, std::span<std::uint8_t> target);
    // Inflates the zlib stream at the start of the bytes into the target, which it must
    // fill exactly, ending there; bytes after the stream are ignored.
    static bool Inflate(std::span<const std::uint8_t> bytes, std::span<std::uint8_t> target);
    // The CRC-32 of the bytes: what a file read back is checked against.
    static std::uint32_t Checksum(std::span<const std::uint8_t> bytes);
    // The zlib version in use.
    static const char* Version();
};
