/*
 * Writes packed module files: a header holding the directory's raw and deflated sizes, the
 * deflated directory, then the members' stored bytes. Module lays out the members and their
 * entries, Directory encodes the entries, and File puts the header and directory in front of the
 * data. CutDefinitionModule builds a file whose only member's stream is cut in half.
 */
#include "PackedFileBuilder.h"

#include <stdexcept>
#include <zlib.h>

// Writes the four bytes low byte first whatever the host's byte order, so -1 gives four 0xFF bytes
// and 1 gives 01 00 00 00.
std::string PackedFileBuilder::Long(std::int32_t value)
{
    const auto bits = static_cast<std::uint32_t>(value);
    return {static_cast<char>(bits & 0xFF), static_cast<char>((bits >> 8) & 0xFF),
            static_cast<char>((bits >> 16) & 0xFF), static_cast<char>((bits >> 24) & 0xFF)};
}

std::string PackedFileBuilder::Deflate(const std::string& bytes)
{
    // compressBound reserves room for the worst case, and the string is shrunk afterwards to the
    // length compress2 writes back; level 9 packs hardest.
    uLongf length = compressBound(static_cast<uLong>(bytes.size()));
    std::string packed(length, '\0');
    if (compress2(reinterpret_cast<Bytef*>(packed.data()), &length, reinterpret_cast<const Bytef*>(bytes.data()),
                  static_cast<uLong>(bytes.size()), 9) != Z_OK) {
        throw std::runtime_error("compress2 failed");
    }
    packed.resize(length);
    return packed;
}

// Starts with the entry count, then each entry as a one-byte name length, the name, and its
// offset, stored size and original size.
std::string PackedFileBuilder::Directory(const std::vector<Entry>& entries)
{
    std::string directory = Long(static_cast<std::int32_t>(entries.size()));
    for (const Entry& entry : entries) {
        directory += static_cast<char>(entry.Name.size());
        directory += entry.Name;
        directory += Long(entry.Offset) + Long(entry.CompSize) + Long(entry.OrigSize);
    }
    return directory;
}

std::string PackedFileBuilder::File(const std::string& directory, const std::string& data)
{
    const std::string packed = Deflate(directory);
    // The directory's raw size comes before its deflated size, so a reader knows how much to
    // inflate it to.
    return Long(static_cast<std::int32_t>(directory.size())) + Long(static_cast<std::int32_t>(packed.size())) + packed +
           data;
}

std::string PackedFileBuilder::Module(const std::vector<Member>& members)
{
    std::vector<Entry> entries;
    std::string data;
    for (const Member& member : members) {
        // As the compiler does: a stream no shorter than the member is not worth storing.
        std::string stored = member.Compress ? Deflate(member.Bytes) : member.Bytes;
        if (stored.size() >= member.Bytes.size()) {
            stored = member.Bytes;
        }
        // Offsets count from 1 within the data area: the first member is at offset 1, and a member
        // of 10 stored bytes puts the next one at 11.
        entries.push_back({member.Name, static_cast<std::int32_t>(data.size()) + 1,
                           static_cast<std::int32_t>(stored.size()), static_cast<std::int32_t>(member.Bytes.size())});
        data += stored;
    }
    return File(Directory(entries), data);
}

std::string PackedFileBuilder::CutDefinitionModule(const std::string& definition)
{
    const std::string stream = Deflate(definition);
    // The entry records the kept half as the stored size but the whole definition as the original
    // size, so inflating can never give back all the bytes it promises.
    const std::string kept = stream.substr(0, stream.size() / 2);
    return File(Directory({{"module.def", 1, static_cast<std::int32_t>(kept.size()),
                            static_cast<std::int32_t>(definition.size())}}),
                kept);
}
