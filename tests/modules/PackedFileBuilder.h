#pragma once
// Writes packed module files byte by byte for the tests, independently of the compiler:
// well-formed ones from a list of members, and the parts to assemble broken ones.
#include <cstdint>
#include <string>
#include <vector>

class PackedFileBuilder {
public:
    struct Member {
        std::string Name;
        std::string Bytes;
        bool Compress = true;
    };
    struct Entry {
        std::string Name;
        std::int32_t Offset = 0;
        std::int32_t CompSize = 0;
        std::int32_t OrigSize = 0;
    };

    static std::string Long(std::int32_t value);
    // One zlib stream at level 9.
    static std::string Deflate(const std::string& bytes);
    // The directory before compression: the count, then name, offset, stored and unpacked size.
    static std::string Directory(const std::vector<Entry>& entries);
    // Header (directory length, packed length), the packed directory, then the data area.
    static std::string File(const std::string& directory, const std::string& data);
    // A whole file with the members in the given order, each compressed when asked and
    // shorter that way, else raw.
    static std::string Module(const std::vector<Member>& members);
    // A module whose one member "module.def" states the definition's whole length but keeps
    // only the first half of its zlib stream: its start inflates, the whole of it does not,
    // so whoever reads it whole fails.
    static std::string CutDefinitionModule(const std::string& definition);
};
