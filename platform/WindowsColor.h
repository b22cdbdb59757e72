#pragma once
// Colours as the program keeps them: red + 256 x green + 65536 x blue.
#include <QColor>

#include <cstdint>

inline QColor FromWindowsColor(std::int32_t color)
{
    const auto value = static_cast<std::uint32_t>(color);
    return QColor(static_cast<int>(value & 0xFF), static_cast<int>((value >> 8) & 0xFF),
                  static_cast<int>((value >> 16) & 0xFF));
}
