#pragma once
// The signatures of the metafile kinds (placeable, plain and enhanced), which the program
// does not read: pictures are refused by them before any decoding, by the main program and
// the compiler alike.
#include <cstddef>
#include <span>

class MetafileSignature {
public:
    // The most bytes of a start that tell: an enhanced metafile's mark ends at byte 44.
    static constexpr std::size_t kLength = 44;
    // Whether the start of a file (its first bytes, as many as there are) is a metafile's.
    static bool Matches(std::span<const std::byte> start);
};
