#pragma once
// Makes the ids of new games, map groups, maps, units and arrows and the names of the cache's
// files: 32 upper-case hexadecimal digits of a new GUID.
#include <cstddef>
#include <string>

class CIdMaker {
public:
    static constexpr std::size_t kIdLength = 32;

    std::string GenerateId() const;
};
