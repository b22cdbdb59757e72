// Every key is consumed by the board; the navigation keys scroll the document area.
#include "RecordingScroller.h"
#include "board/CBoardKeys.h"
#include "board/CWinApi.h"
#include "platform/KeyboardState.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// Modifier bits passed as the shift argument; they can be combined, as in kCtrl + kShift.
constexpr int kShift = 1;
constexpr int kCtrl = 2;
constexpr int kAlt = 4;

TEST(BoardKeysTest, NavigationKeysScrollByTheKeyTable)
{
    struct Row {
        int keyCode;
        int shift;
        std::vector<std::string> steps;
    };
    // Keys 40, 38, 37 and 39 move one step, or a page with Ctrl alone, and any Shift or Alt stops
    // them; 34, 33, 36 and 35 page whatever the modifiers; other keys do nothing.
    const std::vector<Row> rows = {
        {40, 0, {"down"}},
        {40, kCtrl, {"page down"}},
        {40, kShift, {}},
        {40, kCtrl + kShift, {}},
        {38, 0, {"up"}},
        {38, kCtrl, {"page up"}},
        {37, 0, {"left"}},
        {37, kCtrl, {"page left"}},
        {37, kAlt, {}},
        {39, 0, {"right"}},
        {39, kCtrl, {"page right"}},
        {34, 0, {"page down"}},
        {34, kShift + kAlt, {"page down"}},
        {33, kCtrl, {"page up"}},
        {36, 0, {"page left"}},
        {36, kShift, {"page left"}},
        {35, kAlt, {"page right"}},
        {'A', 0, {}},
        {'5', kCtrl, {}},
        {0, 0, {}},
    };
    const CWinApi winApi(std::make_shared<KeyboardState>());
    RecordingScroller area;
    for (const Row& row : rows) {
        // KeyDown takes the code by reference; every row expects it set to 0, even for keys that
        // do nothing, so the widget never sees the key.
        int keyCode = row.keyCode;
        CBoardKeys::KeyDown(keyCode, row.shift, winApi, area);
        // Each row's expected steps are only those of its own key.
        EXPECT_EQ(area.Take(), row.steps) << "key " << row.keyCode << " shift " << row.shift;
        EXPECT_EQ(keyCode, 0) << "key " << row.keyCode << " reaches the widget";
    }
}

} // namespace
