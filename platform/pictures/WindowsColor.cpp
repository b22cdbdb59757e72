#include "platform/pictures/WindowsColor.h"

#include <QGuiApplication>
#include <QPalette>

namespace {

// The system colour numbers of Windows that have a role in Qt's palette.
QPalette::ColorRole RoleOf(std::int32_t index)
{
    switch (index) {
    case 5: // window background
        return QPalette::Base;
    case 8: // window text
        return QPalette::Text;
    case 13: // highlight
        return QPalette::Highlight;
    case 14: // highlighted text
        return QPalette::HighlightedText;
    case 18: // button text
        return QPalette::ButtonText;
    default: // 15, button face, and every other surface
        return QPalette::Button;
    }
}

} // namespace

QColor FromWindowsColor(std::int32_t color)
{
    const auto value = static_cast<std::uint32_t>(color);
    if ((value & 0x80000000u) != 0) {
        return QGuiApplication::palette().color(QPalette::Active, RoleOf(static_cast<std::int32_t>(value & 0xFFu)));
    }
    return {static_cast<int>(value & 0xFFu), static_cast<int>((value >> 8) & 0xFFu),
            static_cast<int>((value >> 16) & 0xFFu)};
}
