// Ctrl-drag scrolling: the pointer stays pinned where the drag began, each movement away
// from there steers one line a step, at most one step per 0.02 seconds.
#include "FakePointerPosition.h"
#include "RecordingScroller.h"
#include "board/CMapScrollDrag.h"
#include "support/ManualClock.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace std::chrono_literals;

TEST(MapScrollDragTest, StepsFollowTheDirectionAtMostOncePer20MillisecondsWithThePointerPinned)
{
    auto clock = std::make_shared<ManualClock>();
    auto pointer = std::make_shared<FakePointerPosition>();
    pointer->at = {500, 400};
    RecordingScroller area;
    CMapScrollDrag drag(pointer, clock);
    drag.Start();
    EXPECT_TRUE(drag.Active());

    struct Row {
        std::chrono::milliseconds later;
        ScreenPoint pointerAt;
        std::vector<std::string> steps;
    };
    const std::vector<Row> rows = {
        // clang-format off
        {0ms, {490, 400}, {}},                // too soon after the press
        {20ms, {490, 400}, {}},               // 0.02 s is not more than 0.02 s
        {21ms, {490, 400}, {"left"}},         // 41 ms after the start
        {5ms, {490, 400}, {}},
        {16ms, {510, 390}, {"right", "up"}},  // both axes in one step
        {30ms, {500, 420}, {"down"}},
        {30ms, {500, 400}, {}},               // back on the anchor: no direction
        // clang-format on
    };
    for (const Row& row : rows) {
        clock->Advance(row.later);
        pointer->at = row.pointerAt;
        drag.Move(area);
        EXPECT_EQ(area.Take(), row.steps) << (&row - rows.data());
        EXPECT_EQ(pointer->at.x, 500) << "pinned";
        EXPECT_EQ(pointer->at.y, 400) << "pinned";
    }
    drag.Stop();
    EXPECT_FALSE(drag.Active());
}

} // namespace
