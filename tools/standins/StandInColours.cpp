/*
 * Maps a palette category's name to a counter ground colour by an exact match in a fixed table,
 * falling back to a neutral grey for unknown names. It also picks dark ink or light paper text for
 * any ground by its weighted brightness.
 */
#include "StandInColours.h"

#include <array>
#include <utility>

namespace StandInColours {

namespace {

// Some names share one colour, such as Russia and U.S.S.R., or U.K. and Britain, so either
// spelling gets the same ground. Matching is exact and case-sensitive.
constexpr std::array<std::pair<std::string_view, std::int32_t>, 17> kGrounds{{
    {"Germany", Rgb(112, 116, 120)},
    {"Russia", Rgb(158, 48, 40)},
    {"U.S.S.R.", Rgb(158, 48, 40)},
    {"U.K.", Rgb(200, 172, 112)},
    {"Britain", Rgb(200, 172, 112)},
    {"U.S.A.", Rgb(96, 120, 60)},
    {"Japan", Rgb(226, 150, 48)},
    {"W. Europe", Rgb(60, 96, 164)},
    {"Austria", Rgb(232, 228, 210)},
    {"France", Rgb(72, 112, 196)},
    {"Ottoman", Rgb(44, 120, 84)},
    {"Neutral", Rgb(150, 140, 118)},
    {"Misc", Rgb(104, 92, 132)},
    {"Union", Rgb(44, 64, 144)},
    {"Confederate", Rgb(146, 146, 156)},
    {"White", Rgb(246, 242, 230)},
    {"Black", Rgb(40, 36, 34)},
}};

} // namespace

std::int32_t GroundOf(std::string_view category)
{
    for (const auto& [name, ground] : kGrounds) {
        if (name == category) {
            return ground;
        }
    }
    return Rgb(128, 128, 120);
}

std::int32_t InkOn(std::int32_t ground)
{
    const int red = ground & 0xFF;
    const int green = ground >> 8 & 0xFF;
    const int blue = ground >> 16 & 0xFF;
    // The weights sum to 1000, so the total is brightness times 1000. For Japan's (226, 150, 48)
    // it is 67574 + 88050 + 5472 = 161096, which is above 140000, so the text gets kInk.
    return red * 299 + green * 587 + blue * 114 > 140000 ? kInk : kPaper;
}

} // namespace StandInColours
