/*
 * Checks CZlib against zlib itself: Compact must produce a bare zlib stream that uncompress reads
 * back, and Decompact must return null unless the stream inflates to exactly the declared size.
 * WriterOf and ReaderOf wrap byte vectors in output and input streams, and Sample makes repeatable
 * input of any length.
 */
#include "core/CZlib.h"

#include <gtest/gtest.h>
#include <zlib.h>

namespace {

// Sizes the output stream with Constructor first, then copies the bytes in through Address.
COutputStream WriterOf(const std::vector<std::uint8_t>& bytes)
{
    COutputStream out;
    out.Constructor(static_cast<std::int32_t>(bytes.size()));
    std::copy(bytes.begin(), bytes.end(), out.Address());
    return out;
}

CInputStream ReaderOf(std::span<const std::uint8_t> bytes)
{
    CInputStream in;
    in.ConstructFrom({bytes.begin(), bytes.end()});
    return in;
}

std::vector<std::uint8_t> Sample(std::size_t size)
{
    std::vector<std::uint8_t> bytes(size);
    for (std::size_t i = 0; i < size; ++i) {
        // The pattern repeats every 251 bytes, so it compresses without being uniform; for example
        // i = 36 gives 252 % 251 = 1.
        bytes[i] = static_cast<std::uint8_t>((i * 7) % 251);
    }
    return bytes;
}

} // namespace

TEST(CZlibTest, CompactsToABareZlibStreamThatDecompactsExactly)
{
    const CZlib zlib;
    for (const std::size_t size : {std::size_t{1}, std::size_t{4096}, std::size_t{100000}}) {
        const auto original = Sample(size);
        auto source = WriterOf(original);
        const auto packed = zlib.Compact(source);
        ASSERT_NE(packed, nullptr);
        // The packed stream starts at offset 0, so its Bytes are read from the start.
        EXPECT_EQ(packed->Offset(), 0);

        // Plain zlib reads what the wrapper wrote: nothing is added around the stream.
        std::vector<Bytef> plain(size);
        // uncompress takes the capacity in length and succeeds only if the output fits; the buffer
        // is exactly the original size.
        uLongf length = plain.size();
        ASSERT_EQ(uncompress(plain.data(), &length, packed->Bytes().data(), packed->Bytes().size()), Z_OK);
        EXPECT_EQ(plain, original);

        auto reader = ReaderOf(packed->Bytes());
        const auto unpacked = zlib.Decompact(reader, static_cast<std::int32_t>(size));
        ASSERT_NE(unpacked, nullptr);
        EXPECT_EQ(std::vector<std::uint8_t>(unpacked->Bytes().begin(), unpacked->Bytes().end()), original);
    }
}

TEST(CZlibTest, BytesAfterTheStreamAreIgnored)
{
    const CZlib zlib;
    auto source = WriterOf({0});
    const auto packed = zlib.Compact(source);
    std::vector<std::uint8_t> padded(packed->Bytes().begin(), packed->Bytes().end());
    // Three zero bytes after the end of the stream must not change the result of Decompact.
    padded.resize(padded.size() + 3, 0);
    auto reader = ReaderOf(padded);
    const auto unpacked = zlib.Decompact(reader, 1);
    ASSERT_NE(unpacked, nullptr);
    EXPECT_EQ(unpacked->Size(), 1);
    EXPECT_EQ(unpacked->Bytes()[0], 0);
}

TEST(CZlibTest, AnyInflateThatIsNotExactFails)
{
    const CZlib zlib;
    const auto original = Sample(5000);
    auto source = WriterOf(original);
    const auto packed = zlib.Compact(source);
    std::vector<std::uint8_t> bytes(packed->Bytes().begin(), packed->Bytes().end());

    struct Case {
        const char* name;
        std::vector<std::uint8_t> stream;
        std::int32_t size;
    };
    std::vector<std::uint8_t> damaged = bytes;
    // XOR with 0x55 flips four bits in the middle byte.
    damaged[damaged.size() / 2] ^= 0x55;
    // Each case must give null: a declared size one above or one below the real size, damaged or
    // truncated data, bytes that are not zlib, INT32_MAX, zero or a negative size.
    const std::vector<Case> cases = {
        {"declared size larger than the data", bytes, 5001},
        {"declared size smaller than the data", bytes, 4999},
        {"damaged stream", damaged, 5000},
        {"truncated stream", {bytes.begin(), bytes.begin() + static_cast<long>(bytes.size() / 2)}, 5000},
        {"not a zlib stream", {1, 2, 3, 4, 5, 6}, 5000},
        {"a size no zlib stream of this length can reach", bytes, INT32_MAX},
        {"zero size", bytes, 0},
        {"negative size", bytes, -5},
    };
    for (const auto& c : cases) {
        auto reader = ReaderOf(c.stream);
        EXPECT_EQ(zlib.Decompact(reader, c.size), nullptr) << c.name;
    }
    // A default-constructed input stream holds no bytes at all.
    CInputStream empty;
    EXPECT_EQ(zlib.Decompact(empty, 10), nullptr);
}
