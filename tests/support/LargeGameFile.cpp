/*
 * Builds a game record in memory from little-endian integers and length-prefixed strings, nested
 * as groups of maps that each hold a text, units and arrows. It then compresses the record with
 * Compression and writes a file made of a four-byte signature, the module id, the unpacked record
 * length and the packed bytes, padded with zeros to a multiple of four. RecordLength computes the
 * same size in advance, so it must change together with Write whenever a field is added or
 * removed.
 */
#include "support/LargeGameFile.h"

#include "platform/files/Compression.h"

#include <fstream>
#include <vector>

namespace {

// Appends fields to one growing byte vector; every multi-byte number is stored low byte first.
class RecordWriter {
public:
    // For example, 258 is written as the bytes 02 01.
    void Integer(std::int16_t value)
    {
        bytes_.push_back(static_cast<std::uint8_t>(value & 0xFF));
        bytes_.push_back(static_cast<std::uint8_t>((value >> 8) & 0xFF));
    }
    // The cast to unsigned makes the shifts well defined for negative values; 255 is written as FF
    // 00 00 00.
    void Long(std::int32_t value)
    {
        for (int i = 0; i < 4; ++i) {
            bytes_.push_back(static_cast<std::uint8_t>((static_cast<std::uint32_t>(value) >> (8 * i)) & 0xFF));
        }
    }
    // The length takes a single byte, so this form carries ids and short names; an empty text is
    // the single byte 0.
    void Small(const std::string& text)
    {
        bytes_.push_back(static_cast<std::uint8_t>(text.size()));
        bytes_.insert(bytes_.end(), text.begin(), text.end());
    }
    // The length takes two bytes, so a map text can be longer than a Small string allows.
    void Text(const std::string& text)
    {
        Integer(static_cast<std::int16_t>(text.size()));
        bytes_.insert(bytes_.end(), text.begin(), text.end());
    }
    // Returns a mutable reference so that callers can reserve capacity and push raw bytes, such as
    // the signature.
    std::vector<std::uint8_t>& Bytes() { return bytes_; }

private:
    std::vector<std::uint8_t> bytes_;
};

// 32 hexadecimal digits of the number.
std::string IdOf(std::int64_t number)
{
    // Digits are filled in from the right and the rest stay '0': 26 gives 30 zeros followed by
    // "1A", and 0 gives all zeros.
    std::string id(32, '0');
    for (int i = 31; i >= 0 && number > 0; --i, number /= 16) {
        id[static_cast<std::size_t>(i)] = "0123456789ABCDEF"[number % 16];
    }
    return id;
}

} // namespace

std::int64_t LargeGameFile::RecordLength() const
{
    // Each unit takes 19 bytes: Integer 2, Small "INF" 1+3, Integer 2, two Longs 4+4, two empty
    // Smalls 1+1, and Integer 2.
    constexpr std::int64_t unitEntry = 2 + 1 + 3 + 2 + 4 + 4 + 1 + 1 + 2;
    // Each arrow takes 55 bytes: Integer 2, a Small 32-digit id 1+32, and five Longs 20.
    constexpr std::int64_t arrow = 2 + 1 + 32 + 5 * 4;
    // The map total is computed in 64 bits, so millions of maps or units multiply without
    // overflowing int.
    const std::int64_t map = 2 + 1 + 1 + 2 + textBytes + 2 + 2 + unitsPerMap * unitEntry + 2 + arrowsPerMap * arrow;
    const std::int64_t group = 1 + 32 + 2 + 2 + 2 + std::int64_t{mapsPerGroup} * map;
    // Follows the order of Write. With every default (1, 1, 0, 0, 0), a map is 12 bytes and a
    // group is 1+32+6+12 = 51, so the record is 2+33+6+1+2+51 = 95 bytes.
    return 2 + 1 + 32 + 1 + 5 + 1 + 2 + std::int64_t{groups} * group;
}

bool LargeGameFile::Write(const std::string& path, const std::string& moduleId) const
{
    RecordWriter record;
    // Reserving the exact length means a large record is never reallocated while it grows.
    record.Bytes().reserve(static_cast<std::size_t>(RecordLength()));
    record.Integer(2);
    record.Small(IdOf(1));
    record.Small("Large");
    record.Small("");
    record.Integer(static_cast<std::int16_t>(groups));
    // The text is built once and the same string is written into every map.
    const std::string text(static_cast<std::size_t>(textBytes), '\x80');
    for (int group = 1; group <= groups; ++group) {
        // Group ids start at IdOf(2), so they differ from the record's own IdOf(1).
        record.Small(IdOf(group + 1));
        record.Integer(1);
        record.Integer(0);
        record.Integer(static_cast<std::int16_t>(mapsPerGroup));
        for (int map = 1; map <= mapsPerGroup; ++map) {
            record.Integer(1);
            record.Small("");
            record.Small("");
            record.Text(text);
            record.Integer(0);
            record.Integer(static_cast<std::int16_t>(unitsPerMap));
            for (int unit = 1; unit <= unitsPerMap; ++unit) {
                record.Integer(1);
                record.Small("INF");
                record.Integer(2);
                record.Long(0);
                record.Long(0);
                record.Small("");
                record.Small("");
                record.Integer(0);
            }
            record.Integer(static_cast<std::int16_t>(arrowsPerMap));
            for (int arrow = 1; arrow <= arrowsPerMap; ++arrow) {
                record.Integer(1);
                record.Small(IdOf(arrow));
                // The five Longs of an arrow are its number twice, then 0, 0 and 255.
                for (const std::int32_t value : {arrow, arrow, 0, 0, 255}) {
                    record.Long(value);
                }
            }
        }
    }
    const std::vector<std::uint8_t>& bytes = record.Bytes();
    // The output buffer is sized by Compression::Bound for the record's length; Compress returns
    // the number of bytes it used, or nothing on failure.
    std::vector<std::uint8_t> packed(Compression::Bound(bytes.size()));
    const auto packedLength = Compression::Compress(bytes, packed);
    if (!packedLength) {
        return false;
    }
    RecordWriter header;
    for (const char signature : std::string("QX01")) {
        header.Bytes().push_back(static_cast<std::uint8_t>(signature));
    }
    header.Small(moduleId);
    // The header stores the unpacked record length, not the packed one.
    header.Long(static_cast<std::int32_t>(bytes.size()));
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(header.Bytes().data()),
               static_cast<std::streamsize>(header.Bytes().size()));
    file.write(reinterpret_cast<const char*>(packed.data()), static_cast<std::streamsize>(*packedLength));
    const std::size_t written = header.Bytes().size() + *packedLength;
    // Pads the whole file to a multiple of four: 37 bytes written gives 3 zero bytes, and 40 gives
    // none.
    file.write("\0\0\0", static_cast<std::streamsize>((4 - written % 4) % 4));
    // The stream's state reflects both a failed open and any failed write.
    return static_cast<bool>(file);
}
