#pragma once
// The program measures windows in twips: 15 to the pixel on every screen.
#include <cmath>

namespace Twips {

constexpr int kPerPixel = 15;

// Twips to whole pixels, a half rounded to the even neighbour.
inline int ToPixels(double twips)
{
    return static_cast<int>(std::nearbyint(twips / kPerPixel));
}

constexpr int FromPixels(int pixels)
{
    return pixels * kPerPixel;
}

// A rectangle in twips, as the program's form layouts give them.
struct Rect {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;

    bool operator==(const Rect&) const = default;
};

} // namespace Twips
