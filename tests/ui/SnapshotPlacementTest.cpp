/*
 * Checks CSnapshotPlacement::Fit, which places a picture in a client area. It scales the picture
 * down by the smaller of its width and height factors, never enlarges it, and centres it. Each row
 * gives the client and picture sizes and the expected left, top, width and height.
 */
#include "ui/CSnapshotPlacement.h"

#include <gtest/gtest.h>

TEST(SnapshotPlacementTest, ThePictureShrinksToFitButNeverGrowsAndIsCentred)
{
    struct Row {
        const char* behaviour;
        int clientWidth, clientHeight, pictureWidth, pictureHeight;
        CSnapshotPlacement expected;
    };
    const Row rows[] = {
        {"a smaller picture keeps its size", 1000, 700, 400, 300, {300, 200, 400, 300}},
        {"a picture of the client's size fills it", 1000, 700, 1000, 700, {0, 0, 1000, 700}},
        {"twice as wide: half size, centred down", 1000, 700, 2000, 1000, {0, 100, 1000, 500}},
        {"too tall but narrow enough: the height decides", 1000, 700, 500, 1400, {375, 0, 250, 700}},
        {"both too large: the smaller factor wins", 1000, 700, 2000, 2800, {250, 0, 500, 700}},
        {"equal factors", 1000, 700, 2000, 1400, {0, 0, 1000, 700}},
        {"a third: sizes round to the nearest pixel", 1000, 700, 3000, 350, {0, 292, 1000, 117}},
        {"half a pixel of margin goes to the even side", 1000, 700, 401, 301, {300, 200, 401, 301}},
        {"one pixel wider than the client", 800, 600, 801, 200, {0, 200, 800, 200}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.behaviour);
        // For a 2000×1000 picture in 1000×700 the factors are 0.5 and 0.7, so 0.5 wins and gives
        // 1000×500, with a top of (700 − 500) / 2 = 100.
        EXPECT_EQ(CSnapshotPlacement::Fit(row.clientWidth, row.clientHeight, row.pictureWidth, row.pictureHeight),
                  row.expected);
    }
}
