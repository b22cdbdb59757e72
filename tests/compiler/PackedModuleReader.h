#pragma once
// An independent reader of packed module files for the tests: it takes the bytes apart
// field by field with zlib directly, so the compiler's output is checked against the file
// layout and not against the program's own reader.
#include <cstdint>
#include <string>
#include <vector>

struct PackedMember {
    std::string name;        // as stored: Windows-1252 bytes
    std::int32_t offset = 0; // in the data area, from 1
    std::int32_t storedSize = 0;
    std::int32_t unpackedSize = 0;
};

struct PackedModule {
    std::int32_t directoryLength = 0;       // H
    std::int32_t packedDirectoryLength = 0; // C
    std::vector<PackedMember> members;
    std::string dataArea; // everything after the packed directory

    // Takes the file apart; a field that does not fit gives a test failure.
    static PackedModule Read(const std::string& file);
    // The member's stored bytes.
    std::string Stored(const PackedMember& member) const;
    // The member's file: the stored bytes themselves, or inflated when stored compressed.
    std::string Unpacked(const PackedMember& member) const;
    const PackedMember* Find(const std::string& name) const;
};

// Inflates a bare zlib stream that must give exactly the expected length.
std::string Inflate(const std::string& stream, std::size_t expectedLength);
