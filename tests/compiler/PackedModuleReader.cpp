/*
 * Takes a packed module file apart for the tests: two little-endian 32-bit lengths, a zlib-packed
 * directory, then the data area. Read inflates the directory and walks its entries: a one-byte
 * name length, the name, then offset, stored size and unpacked size. Stored slices a member from
 * the data area, and Unpacked inflates it unless both sizes match. Bad fields give a non-fatal
 * test failure and a fallback value, so the rest of the test still runs.
 */
#include "PackedModuleReader.h"

#include <gtest/gtest.h>
#include <zlib.h>

namespace {

std::int32_t LongAt(const std::string& bytes, std::size_t position)
{
    if (position + 4 > bytes.size()) {
        ADD_FAILURE() << "a Long at " << position << " lies past the end (" << bytes.size() << " bytes)";
        return 0;
    }
    std::uint32_t value = 0;
    // Bytes are read from the highest address down, so the first byte is the least significant: 01
    // 00 00 00 reads as 1.
    for (int i = 3; i >= 0; --i) {
        value = (value << 8) | static_cast<unsigned char>(bytes[position + static_cast<std::size_t>(i)]);
    }
    return static_cast<std::int32_t>(value);
}

} // namespace

std::string Inflate(const std::string& stream, std::size_t expectedLength)
{
    std::string out(expectedLength, '\0');
    // The length goes in as the buffer size and comes back as what uncompress wrote, so a stream
    // that inflates short fails the second check.
    uLongf length = static_cast<uLongf>(expectedLength);
    const int result = uncompress(reinterpret_cast<Bytef*>(out.data()), &length,
                                  reinterpret_cast<const Bytef*>(stream.data()), static_cast<uLong>(stream.size()));
    EXPECT_EQ(result, Z_OK) << "not a whole zlib stream";
    EXPECT_EQ(length, expectedLength);
    return out;
}

PackedModule PackedModule::Read(const std::string& file)
{
    PackedModule module;
    module.directoryLength = LongAt(file, 0);
    module.packedDirectoryLength = LongAt(file, 4);
    const auto packedLength = static_cast<std::size_t>(module.packedDirectoryLength);
    if (8 + packedLength > file.size()) {
        ADD_FAILURE() << "the packed directory runs past the end";
        return module;
    }
    const std::string directory =
        Inflate(file.substr(8, packedLength), static_cast<std::size_t>(module.directoryLength));
    module.dataArea = file.substr(8 + packedLength);

    const std::int32_t count = LongAt(directory, 0);
    std::size_t position = 4;
    // The position check stops a count larger than the entries present, and the checks after the
    // loop then report the mismatch.
    for (std::int32_t i = 0; i < count && position < directory.size(); ++i) {
        PackedMember member;
        const auto nameLength = static_cast<unsigned char>(directory[position]);
        member.name = directory.substr(position + 1, nameLength);
        position += 1 + nameLength;
        member.offset = LongAt(directory, position);
        member.storedSize = LongAt(directory, position + 4);
        member.unpackedSize = LongAt(directory, position + 8);
        position += 12;
        module.members.push_back(member);
    }
    EXPECT_EQ(static_cast<std::size_t>(count), module.members.size());
    EXPECT_EQ(position, directory.size()) << "the directory holds exactly its entries";
    return module;
}

std::string PackedModule::Stored(const PackedMember& member) const
{
    // Offsets count from 1, and an offset of 0 would wrap start, so the offset < 1 test is what
    // rejects it.
    const auto start = static_cast<std::size_t>(member.offset) - 1;
    const auto length = static_cast<std::size_t>(member.storedSize);
    if (member.offset < 1 || start + length > dataArea.size()) {
        ADD_FAILURE() << "member " << member.name << " lies outside the data area";
        return "";
    }
    return dataArea.substr(start, length);
}

std::string PackedModule::Unpacked(const PackedMember& member) const
{
    const std::string stored = Stored(member);
    // Equal sizes mean the member is stored raw; a compressed member must be strictly smaller.
    if (member.storedSize == member.unpackedSize) {
        return stored;
    }
    EXPECT_LT(member.storedSize, member.unpackedSize) << member.name;
    return Inflate(stored, static_cast<std::size_t>(member.unpackedSize));
}

const PackedMember* PackedModule::Find(const std::string& name) const
{
    for (const PackedMember& member : members) {
        if (member.name == name) {
            return &member;
        }
    }
    return nullptr;
}
