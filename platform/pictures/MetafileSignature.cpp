/*
 * Tests the start against three marks in turn. Each test first checks that the start is long
 * enough for the bytes it reads, so a short start gives false, and only the mark read at bytes 40
 * to 43 needs all 44 bytes.
 */
#include "platform/pictures/MetafileSignature.h"

#include <cstring>

bool MetafileSignature::Matches(std::span<const std::byte> start)
{
    const auto byteAt = [&start](std::size_t index) { return static_cast<unsigned char>(start[index]); };
    if (start.size() >= 4 && byteAt(0) == 0xD7 && byteAt(1) == 0xCD && byteAt(2) == 0xC6 && byteAt(3) == 0x9A) {
        return true; // placeable metafile
    }
    if (start.size() >= 44 && byteAt(0) == 1 && byteAt(1) == 0 && byteAt(2) == 0 && byteAt(3) == 0 &&
        std::memcmp(start.data() + 40, " EMF", 4) == 0) {
        return true; // enhanced metafile
    }
    return start.size() >= 4 && (byteAt(0) == 1 || byteAt(0) == 2) && byteAt(1) == 0 && byteAt(2) == 9 &&
           byteAt(3) == 0; // plain metafile header: type, header size in words
}
