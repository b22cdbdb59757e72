// Centring a token's click region on a point: halves truncated towards zero, and corners
// held within 32 bits whatever a module says of its regions.
#include "board/CClickRegion.h"
#include "tokens/CEmptyToken.h"

#include <gtest/gtest.h>

#include <limits>
#include <vector>

namespace {

TEST(ClickRegionTest, TheRegionsMiddleGoesOnThePoint)
{
    constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
    constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
    struct Row {
        std::int32_t left, top, width, height;
        std::int32_t x, y;
        CMapPoint corner;
    };
    const std::vector<Row> rows = {
        {0, 0, 8, 8, 100, 50, {96, 46}},
        {2, 0, 9, 9, 100, 50, {94, 46}},     // 9 \ 2 = 4
        {-5, -5, 31, 21, 100, 50, {90, 45}}, // a region beyond the picture
        {0, 0, -9, -9, 100, 50, {104, 54}},  // -9 \ 2 = -4, towards zero
        {0, 0, 1, 1, 0, 0, {0, 0}},
        {-2147483647, 0, 0, 0, kMax, 0, {kMax, 0}},
        {2147483647, 2147483647, 2, 2, kMin, kMin, {kMin, kMin}},
    };
    for (const Row& row : rows) {
        CEmptyToken token;
        token.Constructor("T", 1, nullptr, "T", "T", 20, 20, row.left, row.top, row.width, row.height);
        const CMapPoint corner = CClickRegion::CentredAt(token, row.x, row.y);
        EXPECT_EQ(corner, row.corner) << "region " << row.left << "," << row.top << " " << row.width << "x"
                                      << row.height << " at " << row.x << "," << row.y;
    }
}

} // namespace
