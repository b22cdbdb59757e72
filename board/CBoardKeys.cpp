/*
 * Turns key presses into scroll steps through a fixed table. Each row gives the step for no
 * modifier, the step for Ctrl alone, and whether the plain step applies under any modifier.
 */
#include "board/CBoardKeys.h"

#include "platform/mapview/Scroller.h"

#include <array>

namespace {

// Ctrl alone in the shift sum: Ctrl+Shift (3) matches neither branch, so an arrow key held with it
// scrolls nothing.
constexpr int kCtrl = 2;

struct Scroll {
    ScrollBarAxis axis;
    ScrollStep step;
};
constexpr Scroll kLineDown{ScrollBarAxis::Vertical, ScrollStep::LineForward};
constexpr Scroll kPageDown{ScrollBarAxis::Vertical, ScrollStep::PageForward};
constexpr Scroll kLineUp{ScrollBarAxis::Vertical, ScrollStep::LineBack};
constexpr Scroll kPageUp{ScrollBarAxis::Vertical, ScrollStep::PageBack};
constexpr Scroll kLineLeft{ScrollBarAxis::Horizontal, ScrollStep::LineBack};
constexpr Scroll kPageLeft{ScrollBarAxis::Horizontal, ScrollStep::PageBack};
constexpr Scroll kLineRight{ScrollBarAxis::Horizontal, ScrollStep::LineForward};
constexpr Scroll kPageRight{ScrollBarAxis::Horizontal, ScrollStep::PageForward};

struct KeyRow {
    int keyCode;
    Scroll plain;
    Scroll ctrl;
    // The page keys scroll whatever the modifiers.
    bool anyModifier;
};

constexpr std::array<KeyRow, 8> kKeys = {{
    {40, kLineDown, kPageDown, false},   // Down
    {38, kLineUp, kPageUp, false},       // Up
    {37, kLineLeft, kPageLeft, false},   // Left
    {39, kLineRight, kPageRight, false}, // Right
    {34, kPageDown, kPageDown, true},    // Page Down
    {33, kPageUp, kPageUp, true},        // Page Up
    {36, kPageLeft, kPageLeft, true},    // Home
    {35, kPageRight, kPageRight, true},  // End
}};

} // namespace

void CBoardKeys::KeyDown(int& keyCode, int shift, Scroller& area)
{
    const int key = keyCode;
    // Cleared before the lookup, so the caller sees 0 for every key, including keys not in the
    // table.
    keyCode = 0;
    for (const KeyRow& row : kKeys) {
        if (row.keyCode != key) {
            continue;
        }
        // Down with shift 2 pages down, with shift 1 does nothing; Page Down with shift 5 still
        // pages down.
        if (row.anyModifier || shift == 0) {
            area.Scroll(row.plain.axis, row.plain.step);
        } else if (shift == kCtrl) {
            area.Scroll(row.ctrl.axis, row.ctrl.step);
        }
        // The key codes in the table differ, so the first match is the only one.
        return;
    }
}
