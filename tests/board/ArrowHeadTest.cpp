// The strokes of an arrow's head, by the direction table and against atan2.
#include "board/CArrowHead.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <numbers>
#include <ostream>
#include <vector>

// Found by the test's printer through the point's (global) namespace.
static void PrintTo(const CMapPoint& point, std::ostream* out)
{
    *out << "(" << point.x << ", " << point.y << ")";
}

namespace {

constexpr std::int32_t kHeight = 200;

} // namespace

TEST(ArrowHeadTest, StrokesFollowTheDirectionTable)
{
    // Map points, y downwards, on a map 200 pixels high; the direction is seen y upwards.
    struct Row {
        CMapPoint tail;
        CMapPoint head;
        int direction;
        double angle;
        CMapPoint first;
        CMapPoint second;
    };
    constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
    const std::vector<Row> rows = {
        {{50, 100}, {80, 100}, 0, 0.0, {66, 96}, {66, 104}},                    // east
        {{50, 100}, {80, 60}, 1, 53.130102354156, {68, 69}, {75, 74}},          // north-east
        {{50, 100}, {50, 60}, 2, 90.0, {46, 74}, {54, 74}},                     // north
        {{50, 100}, {20, 60}, 3, 126.869897645844, {25, 74}, {32, 69}},         // north-west
        {{50, 100}, {20, 100}, 4, 180.0, {34, 104}, {34, 96}},                  // west
        {{50, 100}, {20, 140}, 5, 233.130102354156, {32, 131}, {25, 126}},      // south-west
        {{50, 100}, {50, 140}, 6, 270.0, {54, 126}, {46, 126}},                 // south
        {{50, 100}, {80, 140}, 7, 306.869897645844, {75, 126}, {68, 131}},      // south-east
        {{50, 100}, {50, 100}, 0, 0.0, {36, 96}, {36, 104}},                    // head on tail: strokes to the west
        {{-kMax, 100}, {kMax, 100}, 0, 0.0, {kMax - 14, 96}, {kMax - 14, 104}}, // ends far apart
    };
    for (const Row& row : rows) {
        const CMapPoint tailUp{row.tail.x, kHeight - row.tail.y};
        const CMapPoint headUp{row.head.x, kHeight - row.head.y};
        EXPECT_EQ(CArrowHead::DirectionCode(tailUp, headUp), row.direction) << row.direction;
        EXPECT_NEAR(CArrowHead::ShaftAngle(tailUp, headUp), row.angle, 1e-9) << row.direction;
        const auto [first, second] = CArrowHead::Strokes(row.tail, row.head, kHeight);
        EXPECT_EQ(first, row.first) << row.direction;
        EXPECT_EQ(second, row.second) << row.direction;
    }
}

TEST(ArrowHeadTest, ShaftAngleAndStrokesAgreeWithAtan2OverAGrid)
{
    const CMapPoint tail{0, 0};
    for (std::int32_t dx = -40; dx <= 40; ++dx) {
        for (std::int32_t dy = -40; dy <= 40; ++dy) {
            if (dx == 0 && dy == 0) {
                continue;
            }
            const CMapPoint head{dx, dy};
            double expected = std::atan2(dy, dx) * 180.0 / std::numbers::pi;
            if (expected < 0) {
                expected += 360.0;
            }
            ASSERT_NEAR(CArrowHead::ShaftAngle(tail, head), expected, 1e-9) << dx << ", " << dy;

            // The same strokes from atan2's angle, turned back to map points on the map's height.
            const auto strokeEnd = [&](double offset) {
                const double radians = (expected + 180.0 + offset) * std::numbers::pi / 180.0;
                return CMapPoint{static_cast<std::int32_t>(std::nearbyint(dx + 15.0 * std::cos(radians))),
                                 kHeight - static_cast<std::int32_t>(std::nearbyint(dy + 15.0 * std::sin(radians)))};
            };
            const auto [first, second] = CArrowHead::Strokes({0, kHeight}, {dx, kHeight - dy}, kHeight);
            ASSERT_EQ(first, strokeEnd(-17.0)) << dx << ", " << dy;
            ASSERT_EQ(second, strokeEnd(17.0)) << dx << ", " << dy;
        }
    }
}
