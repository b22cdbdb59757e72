#pragma once
// Mouse buttons and modifier keys in the program's numbers: buttons 1 left, 2 right and
// 4 middle, modifiers 1 Shift, 2 Ctrl and 4 Alt, each added up.
#include <Qt>

inline int MouseButtonNumbers(Qt::MouseButtons buttons)
{
    return (buttons.testFlag(Qt::LeftButton) ? 1 : 0) | (buttons.testFlag(Qt::RightButton) ? 2 : 0) |
           (buttons.testFlag(Qt::MiddleButton) ? 4 : 0);
}

inline int ModifierNumbers(Qt::KeyboardModifiers modifiers)
{
    return (modifiers.testFlag(Qt::ShiftModifier) ? 1 : 0) | (modifiers.testFlag(Qt::ControlModifier) ? 2 : 0) |
           (modifiers.testFlag(Qt::AltModifier) ? 4 : 0);
}
