/*
 * Checks the binary streams: the little-endian layout of each value type and the conversion of
 * text to a single-byte code page cut to its length field. It covers how the writer's buffer
 * grows, trims and is dumped, and how the reader answers short, out-of-range or implausible reads
 * with zero or empty values. A reader is built over a vector with ConstructFrom, or from a file
 * with Constructor, and only the first Constructor call takes effect.
 */
#include "core/CInputStream.h"
#include "core/COutputStream.h"
#include "platform/runtime/RuntimeError.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

// Only the bytes before Offset were written; the rest of the buffer is unused block space.
std::vector<std::uint8_t> Written(COutputStream& out)
{
    return {out.Bytes().begin(), out.Bytes().begin() + out.Offset()};
}

CInputStream ReaderOf(std::vector<std::uint8_t> bytes)
{
    CInputStream in;
    in.ConstructFrom(std::move(bytes));
    return in;
}

} // namespace

TEST(StreamsTest, EveryEncodingHasItsLittleEndianLayout)
{
    COutputStream out;
    // Integer takes 2 bytes, so -2 is FE FF.
    out.WriteByte(0xAB);
    out.WriteInteger(-2);
    // Booleans take 2 bytes each: true is FF FF and false is 00 00.
    out.WriteBoolean(true);
    out.WriteBoolean(false);
    out.WriteLong(0x01020304);
    out.WriteSingle(1.0f);
    out.WriteDouble(-2.0);
    // Currency is stored as its raw 8-byte integer, so 12345 (0x3039) becomes 39 30 followed by
    // six zeros.
    out.WriteCurrency(12345); // 1.2345
    // SmallString, String and BigString carry 1-, 2- and 4-byte length prefixes. "é€" becomes the
    // two code-page bytes E9 80, so its length is 2.
    out.WriteSmallString("Ab");
    out.WriteString("");
    out.WriteBigString("\xC3\xA9\xE2\x82\xAC"); // "é€"
    // clang-format off
    const std::vector<std::uint8_t> expected = {
        0xAB,
        0xFE, 0xFF,
        0xFF, 0xFF,
        0x00, 0x00,
        0x04, 0x03, 0x02, 0x01,
        0x00, 0x00, 0x80, 0x3F,
        0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0xC0,
        0x39, 0x30, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
        0x02, 'A', 'b',
        0x00, 0x00,
        0x02, 0x00, 0x00, 0x00, 0xE9, 0x80};
    // clang-format on
    EXPECT_EQ(Written(out), expected);

    auto in = ReaderOf(expected);
    EXPECT_EQ(in.ReadByte(), 0xAB);
    EXPECT_EQ(in.ReadInteger(), -2);
    EXPECT_TRUE(in.ReadBoolean());
    EXPECT_FALSE(in.ReadBoolean());
    EXPECT_EQ(in.ReadLong(), 0x01020304);
    EXPECT_EQ(in.ReadSingle(), 1.0f);
    EXPECT_EQ(in.ReadDouble(), -2.0);
    EXPECT_EQ(in.ReadCurrency(), 12345);
    EXPECT_EQ(in.ReadSmallString(), "Ab");
    EXPECT_EQ(in.ReadString(), "");
    EXPECT_EQ(in.ReadBigString(), "\xC3\xA9\xE2\x82\xAC");
    // The final offset equals the byte count, so every read consumed exactly what its write
    // produced.
    EXPECT_EQ(in.Offset(), static_cast<std::int32_t>(expected.size()));
}

// The CJK character has no code-page byte, so it becomes one '?', and the length byte counts the
// converted bytes: 3.
TEST(StreamsTest, TextOutsideTheCodePageIsStoredAsQuestionMarks)
{
    COutputStream out;
    // clang-format off
    out.WriteSmallString("a\xE4\xB8\xAD" "b"); // "a中b"
    // clang-format on
    EXPECT_EQ(Written(out), (std::vector<std::uint8_t>{3, 'a', '?', 'b'}));
}

// 300 characters are cut to 255 (FF) for SmallString. 40000 are cut to 32767 for String, whose
// length sits at bytes 256 and 257 as FF 7F. The total is 1 + 255 + 2 + 32767 bytes.
TEST(StreamsTest, LongTextsAreCutToTheirLengthField)
{
    const std::string text(300, 'x');
    COutputStream out;
    out.WriteSmallString(text);
    out.WriteString(std::string(40000, 'y'));
    const auto bytes = Written(out);
    EXPECT_EQ(bytes[0], 255);
    EXPECT_EQ(bytes.size(), 1u + 255u + 2u + 32767u);
    EXPECT_EQ(bytes[256], 0xFF);
    EXPECT_EQ(bytes[257], 0x7F);

    auto in = ReaderOf(bytes);
    EXPECT_EQ(in.ReadSmallString(), std::string(255, 'x'));
    EXPECT_EQ(in.ReadString(), std::string(32767, 'y'));
}

// One byte gives a 4096-byte buffer. Writing the 4097th byte takes the size to 12288, three whole
// blocks.
TEST(StreamsTest, WriterGrowsInWholeBlocks)
{
    COutputStream out;
    out.WriteByte(1);
    EXPECT_EQ(out.Size(), 4096);
    for (int i = 1; i < 4097; ++i) {
        out.WriteByte(static_cast<std::uint8_t>(i));
    }
    EXPECT_EQ(out.Size(), 12288);
    EXPECT_EQ(out.Offset(), 4097);
    EXPECT_EQ(out.Bytes()[4096], static_cast<std::uint8_t>(4096 & 0xFF));
}

// DumpToFile writes the whole buffer (4096 bytes), not just the 10 written. Resize(Offset, true)
// trims the buffer to those 10 bytes and moves the offset back to 0.
TEST(StreamsTest, ResizeToTheOffsetKeepsExactlyTheWrittenBytes)
{
    COutputStream out;
    for (std::uint8_t i = 1; i <= 10; ++i) {
        out.WriteByte(i);
    }
    std::ostringstream untrimmed;
    ASSERT_TRUE(out.DumpToFile(untrimmed));
    EXPECT_EQ(untrimmed.str().size(), 4096u);

    out.Resize(out.Offset(), true);
    EXPECT_EQ(out.Size(), 10);
    EXPECT_EQ(out.Offset(), 0);
    std::ostringstream trimmed;
    ASSERT_TRUE(out.DumpToFile(trimmed));
    EXPECT_EQ(trimmed.str(), std::string("\x01\x02\x03\x04\x05\x06\x07\x08\x09\x0A"));
}

// Address starts at the buffer's first byte and moves only when MoveAddressToOffset is called;
// after a 4-byte write it points at byte 4.
TEST(StreamsTest, AddressPointsAtTheByteThatMoveAddressToOffsetMarked)
{
    COutputStream out;
    out.WriteLong(0x04030201);
    EXPECT_EQ(out.Address(), out.Bytes().data());
    out.MoveAddressToOffset();
    EXPECT_EQ(out.Address(), out.Bytes().data() + 4);
    // An offset at the end of the buffer marks nothing: the mark stays.
    out.SetOffset(out.Size());
    out.MoveAddressToOffset();
    EXPECT_EQ(out.Address(), out.Bytes().data() + 4);
}

// Three bytes are too few for ReadLong, which gives 0 and stays at offset 0. ReadInteger then
// reads 34 12 as 0x1234. The one byte left is too few for a Boolean or a Double, so both give zero
// and the offset stays at 2.
TEST(StreamsTest, ShortReadsGiveZeroValuesAndDoNotMove)
{
    auto in = ReaderOf({0x34, 0x12, 0x56});
    EXPECT_EQ(in.ReadLong(), 0);
    EXPECT_EQ(in.Offset(), 0);
    EXPECT_EQ(in.ReadInteger(), 0x1234);
    EXPECT_FALSE(in.ReadBoolean());
    EXPECT_EQ(in.ReadDouble(), 0.0);
    EXPECT_EQ(in.Offset(), 2);
}

// In each case the length field is consumed (offsetAfter is its width), but the text is returned
// empty when the length is negative or exceeds the bytes left. For example, FF FF read as a 2-byte
// length is -1. With no bytes at all, nothing is consumed.
TEST(StreamsTest, StringLengthsFromTheDataAreTrustedOnlyWhenTheBytesAreThere)
{
    struct Case {
        const char* name;
        std::vector<std::uint8_t> bytes;
        int kind; // 1 SmallString, 2 String, 4 BigString
        std::int32_t offsetAfter;
    };
    const std::vector<Case> cases = {
        {"String of 10 with 4 bytes left", {10, 0, 'a', 'b', 'c', 'd'}, 2, 2},
        {"negative String length", {0xFF, 0xFF, 'a'}, 2, 2},
        {"BigString of 2 GB", {0xFF, 0xFF, 0xFF, 0x7F, 'a'}, 4, 4},
        {"negative BigString length", {0x00, 0x00, 0x00, 0x80, 'a'}, 4, 4},
        {"SmallString past the end", {5, 'a'}, 1, 1},
        {"missing length", {}, 2, 0},
    };
    for (const auto& c : cases) {
        auto in = ReaderOf(c.bytes);
        const std::string text = c.kind == 1   ? in.ReadSmallString()
                                 : c.kind == 2 ? in.ReadString()
                                               : in.ReadBigString();
        EXPECT_EQ(text, "") << c.name;
        EXPECT_EQ(in.Offset(), c.offsetAfter) << c.name;
    }
}

// A negative or past-the-end offset yields 0 or empty and is left as set, while a valid offset of
// 3 still reads the last byte.
TEST(StreamsTest, OffsetsOutsideTheBufferNeverRead)
{
    auto in = ReaderOf({1, 2, 3, 4});
    for (const std::int32_t offset : {-1, -4, 5, INT32_MAX, INT32_MIN}) {
        in.SetOffset(offset);
        EXPECT_EQ(in.ReadLong(), 0) << offset;
        EXPECT_EQ(in.ReadByte(), 0) << offset;
        EXPECT_EQ(in.ReadString(), "") << offset;
        EXPECT_EQ(in.Offset(), offset) << offset;
    }
    in.SetOffset(3);
    EXPECT_EQ(in.ReadByte(), 4);
}

// A positive size allocates that many bytes, with the file at the start and zeros after it. A size
// of -1 uses the file's own size. An empty file with -1 leaves Size at -1 and a null Address. A
// missing file with size 8 still gives 8 bytes.
TEST(StreamsTest, ReaderLoadsFilesWithTheGivenSize)
{
    const TempDir folder;
    const std::string hundred = folder.WriteFile("hundred.bin", std::string(100, '\x07'));
    const std::string empty = folder.WriteFile("empty.bin", "");

    CInputStream padded;
    padded.Constructor(260, hundred);
    ASSERT_EQ(padded.Size(), 260);
    EXPECT_EQ(padded.Bytes()[99], 7);
    EXPECT_EQ(padded.Bytes()[100], 0);
    EXPECT_EQ(padded.Bytes()[259], 0);

    CInputStream whole;
    whole.Constructor(-1, hundred);
    EXPECT_EQ(whole.Size(), 100);

    CInputStream nothing;
    nothing.Constructor(-1, empty);
    EXPECT_EQ(nothing.Size(), -1);
    EXPECT_EQ(nothing.Address(), nullptr);
    EXPECT_EQ(nothing.ReadLong(), 0);

    CInputStream missing;
    missing.Constructor(8, folder.Path() + "absent.bin");
    EXPECT_EQ(missing.Size(), 8);

    whole.Constructor(5, empty); // later calls do nothing
    EXPECT_EQ(whole.Size(), 100);
}

// A write at a negative offset throws RuntimeError and leaves the bytes already written unchanged.
TEST(StreamsTest, WritingAtANegativeOffsetRaises)
{
    COutputStream out;
    out.WriteByte(1);
    out.SetOffset(-1);
    EXPECT_THROW(out.WriteLong(1), RuntimeError);
    EXPECT_EQ(out.Bytes()[0], 1);
}
