#pragma once
// The colours of the stand-in pictures, in the program's order (red in the low byte).
// None of them is a mask colour of the modules (C0C0C0 or FF00FF).
#include <cstdint>
#include <string_view>

namespace StandInColours {

constexpr std::int32_t Rgb(int red, int green, int blue)
{
    return red | green << 8 | blue << 16;
}

constexpr std::int32_t kInk = Rgb(32, 28, 24);
constexpr std::int32_t kPaper = Rgb(246, 242, 230);

// The ground of a palette category's counters: a colour per country, power or army.
std::int32_t GroundOf(std::string_view category);
// A text colour that reads well on the ground.
std::int32_t InkOn(std::int32_t ground);

} // namespace StandInColours
