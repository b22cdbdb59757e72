#pragma once
// Colours as the program keeps them: red + 256 x green + 65536 x blue, or, with the top bit
// set, one of the system's colours by its number, taken from the application's palette.
#include <QColor>

#include <cstdint>

namespace WindowsColor {

// The system colours the windows use.
constexpr std::int32_t kWindowBackground = static_cast<std::int32_t>(0x80000005);
constexpr std::int32_t kButtonFace = static_cast<std::int32_t>(0x8000000F);

} // namespace WindowsColor

QColor FromWindowsColor(std::int32_t color);
