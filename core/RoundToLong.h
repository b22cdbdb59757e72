#pragma once
// A real number as a 32-bit Long, rounded to the nearest whole number with a half going to
// the even neighbour (the default rounding mode), and held within the Long's range; not a
// number gives 0.
#include <cmath>
#include <cstdint>
#include <limits>

inline std::int32_t RoundToLong(double value)
{
    const double rounded = std::nearbyint(value);
    if (std::isnan(rounded)) {
        return 0;
    }
    if (rounded <= std::numeric_limits<std::int32_t>::min()) {
        return std::numeric_limits<std::int32_t>::min();
    }
    if (rounded >= std::numeric_limits<std::int32_t>::max()) {
        return std::numeric_limits<std::int32_t>::max();
    }
    return static_cast<std::int32_t>(rounded);
}
