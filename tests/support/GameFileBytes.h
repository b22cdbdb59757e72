#pragma once
// Game files written byte by byte for the tests, independently of the game model: one map
// group of one map with one unit for each token id named.
#include <cstdint>
#include <string>
#include <vector>

struct GameFileBytes {
    struct Unit {
        std::string tokenId;
        std::int32_t x = 10;
        std::int32_t y = 20;
    };
    // "QX01", the module id, the record's length, the zlib stream and the fill to a
    // multiple of 4, as a game file of the module is saved. Each unit is an image unit
    // (its record holds no id).
    static std::string Of(const std::string& moduleId, const std::vector<std::string>& tokenIds);
    // The same with each unit where it is placed.
    static std::string OfUnits(const std::string& moduleId, const std::vector<Unit>& units);
};
