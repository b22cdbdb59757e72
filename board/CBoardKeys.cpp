#include "board/CBoardKeys.h"

#include "board/CWinApi.h"

#include <array>

namespace {

using ScrollOperation = void (CWinApi::*)(Scroller&) const;

constexpr int kCtrl = 2;

struct KeyRow {
    int keyCode;
    ScrollOperation plain;
    ScrollOperation ctrl;
    // The page keys scroll whatever the modifiers.
    bool anyModifier;
};

constexpr std::array<KeyRow, 8> kKeys = {{
    {40, &CWinApi::WndScrollDown, &CWinApi::WndScrollDownLarge, false},       // Down
    {38, &CWinApi::WndScrollUp, &CWinApi::WndScrollUpLarge, false},           // Up
    {37, &CWinApi::WndScrollLeft, &CWinApi::WndScrollLeftLarge, false},       // Left
    {39, &CWinApi::WndScrollRight, &CWinApi::WndScrollRightLarge, false},     // Right
    {34, &CWinApi::WndScrollDownLarge, &CWinApi::WndScrollDownLarge, true},   // Page Down
    {33, &CWinApi::WndScrollUpLarge, &CWinApi::WndScrollUpLarge, true},       // Page Up
    {36, &CWinApi::WndScrollLeftLarge, &CWinApi::WndScrollLeftLarge, true},   // Home
    {35, &CWinApi::WndScrollRightLarge, &CWinApi::WndScrollRightLarge, true}, // End
}};

} // namespace

void CBoardKeys::KeyDown(int& keyCode, int shift, const CWinApi& winApi, Scroller& area)
{
    const int key = keyCode;
    keyCode = 0;
    for (const KeyRow& row : kKeys) {
        if (row.keyCode != key) {
            continue;
        }
        if (row.anyModifier || shift == 0) {
            (winApi.*row.plain)(area);
        } else if (shift == kCtrl) {
            (winApi.*row.ctrl)(area);
        }
        return;
    }
}
