// The packed module file's header and directory entries, byte for byte.
#include "core/PackedModuleLayout.h"
#include "core/CInputStream.h"
#include "core/COutputStream.h"
#include "core/CRecordReader.h"
#include "support/ErrorOf.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Layout = PackedModuleLayout;

// Copies each char as one byte; the callers build their strings with an explicit length so that
// embedded zero bytes survive.
std::vector<std::uint8_t> Bytes(const std::string& text)
{
    return {text.begin(), text.end()};
}

// The writer's buffer is longer than what was written, so only the bytes before Offset are
// compared.
std::vector<std::uint8_t> Written(COutputStream& out)
{
    return {out.Bytes().begin(), out.Bytes().begin() + out.Offset()};
}

CInputStream ReaderOf(const std::vector<std::uint8_t>& bytes)
{
    CInputStream in;
    in.ConstructFrom(bytes);
    return in;
}

TEST(PackedModuleLayout, HeaderIsTheTwoDirectoryLengthsAsLongs)
{
    // 0x1234 is stored as 34 12 00 00 and 0x105 as 05 01 00 00: two 4-byte little-endian values,
    // which is why kHeaderLength must be 8.
    const std::vector<std::uint8_t> bytes = Bytes(std::string("\x34\x12\x00\x00\x05\x01\x00\x00", 8));
    COutputStream out;
    Layout::WriteHeader(out, {0x1234, 0x105});
    EXPECT_EQ(Written(out), bytes);
    EXPECT_EQ(Written(out).size(), static_cast<std::size_t>(Layout::kHeaderLength));

    CInputStream in = ReaderOf(bytes);
    CRecordReader reader(in, "CResFileMgr.LoadDirectory");
    const Layout::Header header = Layout::ReadHeader(reader);
    EXPECT_EQ(header.DirectoryLength, 0x1234);
    EXPECT_EQ(header.PackedDirectoryLength, 0x105);

    // A header cut short is refused, not read as zeros.
    CInputStream shortIn = ReaderOf({bytes.begin(), bytes.end() - 1});
    CRecordReader shortReader(shortIn, "CResFileMgr.LoadDirectory");
    EXPECT_EQ(ErrorOf([&] { Layout::ReadHeader(shortReader); }), 321);
}

TEST(PackedModuleLayout, EntryIsTheNameInWindows1252ThenOffsetAndSizes)
{
    struct Row {
        Layout::Entry entry;
        std::string bytes;
    };
    // Each row is a one-byte name length, the name, then three 4-byte little-endian values: 14 for
    // "pics\\board.bmp", then 1, 300 as 2C 01 and 1000 as E8 03, 27 bytes in all. The UTF-8 e
    // acute (C3 A9) becomes the single byte E9, so the second name is 7 bytes long. The empty
    // entry is all zeros.
    const std::vector<Row> rows = {
        {{"pics\\board.bmp", 1, 300, 1000},
         std::string("\x0Epics\\board.bmp\x01\x00\x00\x00\x2C\x01\x00\x00\xE8\x03\x00\x00", 27)},
        {{"\xC3\xA9t\xC3\xA9.gif", 0x01020304, 7, 7}, // e acute: one byte in the file
         std::string("\x07\xE9t\xE9.gif\x04\x03\x02\x01\x07\x00\x00\x00\x07\x00\x00\x00", 20)},
        {{"", 0, 0, 0}, std::string(Layout::kMinEntryLength, '\0')}};
    for (const Row& row : rows) {
        COutputStream out;
        Layout::WriteEntry(out, row.entry);
        EXPECT_EQ(Written(out), Bytes(row.bytes)) << row.entry.Name;

        CInputStream in = ReaderOf(Bytes(row.bytes));
        CRecordReader reader(in, "CResFileMgr.LoadDirectory");
        const Layout::Entry read = Layout::ReadEntry(reader);
        EXPECT_EQ(read.Name, row.entry.Name);
        EXPECT_EQ(read.Offset, row.entry.Offset);
        EXPECT_EQ(read.CompSize, row.entry.CompSize);
        EXPECT_EQ(read.OrigSize, row.entry.OrigSize);
        // Nothing may be left over, so ReadEntry must consume exactly the entry's bytes.
        EXPECT_EQ(in.Remaining(), 0) << row.entry.Name;
    }
}

} // namespace
