#pragma once
// The byte layout of a packed module file: the one definition that the compiler writes and
// the module file reader reads. A header of two Longs (the directory's length, then the
// length of its zlib stream), that stream, then the data area with every member's stored
// bytes back to back. Inflated, the directory is the member count (Long), then per member
// its name (SmallString), its offset in the data area counted from 1, its stored size and
// its unpacked size (Longs). A member whose stored size equals its unpacked size is stored
// raw, any other is one zlib stream.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

class COutputStream;
class CRecordReader;

class PackedModuleLayout {
public:
    struct Header {
        std::int32_t DirectoryLength = 0;       // the directory before compression
        std::int32_t PackedDirectoryLength = 0; // its zlib stream
    };

    struct Entry {
        std::string Name;
        std::int32_t Offset = 0;   // in the data area, from 1
        std::int32_t CompSize = 0; // stored size
        std::int32_t OrigSize = 0; // unpacked size
    };

    static constexpr std::int32_t kHeaderLength = 8;
    // An entry's name length byte and its three Longs; the name adds up to kMaxNameLength.
    static constexpr std::int32_t kMinEntryLength = 1 + 3 * 4;
    static constexpr std::size_t kMaxNameLength = 255;
    // The member that holds the module definition.
    static constexpr std::string_view kDefinitionMember = "module.def";
    // What the reader accepts, checked before it allocates; the compiler never writes a
    // file beyond them, which could not be loaded. The directory of the largest module
    // that a definition can describe takes about 26 MB.
    static constexpr std::int64_t kMaxDirectoryLength = std::int64_t{32} << 20;
    static constexpr std::int64_t kMaxMemberLength = std::int64_t{256} << 20;
    // The definition member is parsed whole into a tree on activation: 16 MB is over 300
    // times the largest definition in use (49 KB) and holds the most tokens that a module
    // can have (32767) at 500 bytes each, about what a real token takes.
    static constexpr std::int64_t kMaxDefinitionLength = std::int64_t{16} << 20;

    static void WriteHeader(COutputStream& stream, const Header& header);
    // Reading is strict: a header or entry cut short raises (RuntimeError InvalidFileFormat).
    static Header ReadHeader(CRecordReader& reader);
    static void WriteEntry(COutputStream& stream, const Entry& entry);
    static Entry ReadEntry(CRecordReader& reader);
};
