#pragma once
// Makes the ids of new games, map groups, maps, units and arrows and the names of the cache's
// files: 32 upper-case hexadecimal digits of a new GUID.
#include <string>

class CIdMaker {
public:
    std::string GenerateId() const;
};
