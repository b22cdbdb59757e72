#pragma once
// A point of a map in map pixels: origin top left, y downwards.
#include <cstdint>

struct CMapPoint {
    std::int32_t x = 0;
    std::int32_t y = 0;

    bool operator==(const CMapPoint&) const = default;
};
