/*
 * Computes the two stroke ends of an arrow head. Strokes turns the points y-upwards, takes the
 * shaft's angle from DirectionCode's octant plus an arctangent of the absolute offsets, and
 * reverses it by 180 degrees. It then places each stroke 15 pixels from the head and turns the
 * results back. For example, a shaft from (0,0) east to (10,0) on a map 100 high has angle 0 and a
 * back direction of 180, so the strokes are at 163 and 197 degrees and end near (-4,-4) and
 * (-4,4).
 */
#include "board/CArrowHead.h"

#include "core/RoundToLong.h"

#include <cmath>
#include <cstdlib>

namespace {

// Pi as the program has always reckoned it, to 14 decimals.
constexpr double kPi = 3.14159265358979;

} // namespace

std::pair<CMapPoint, CMapPoint> CArrowHead::Strokes(CMapPoint tail, CMapPoint head, std::int32_t height)
{
    // Held within 32 bits: the points are map positions from game files.
    const auto upwards = [height](CMapPoint point) {
        return CMapPoint{point.x, RoundToLong(static_cast<double>(height) - point.y)};
    };
    const CMapPoint headUp = upwards(head);
    // The back direction may reach up to 540 degrees; cos and sin in PointAtAngle take any angle,
    // so it is never brought back below 360.
    const double back = ShaftAngle(upwards(tail), headUp) + 180.0;
    return {upwards(PointAtAngle(back - kStrokeAngle, headUp)), upwards(PointAtAngle(back + kStrokeAngle, headUp))};
}

int CArrowHead::DirectionCode(CMapPoint a, CMapPoint b)
{
    // The four diagonal cases come first, so every later case has at least one equal coordinate; a
    // point level with a and to its east, or a itself, falls through to 0.
    if (b.x > a.x && b.y > a.y) {
        return 1;
    }
    if (b.x < a.x && b.y > a.y) {
        return 3;
    }
    if (b.x > a.x && b.y < a.y) {
        return 7;
    }
    if (b.x < a.x && b.y < a.y) {
        return 5;
    }
    if (b.x == a.x && b.y > a.y) {
        return 2;
    }
    if (b.x == a.x && b.y < a.y) {
        return 6;
    }
    if (b.x < a.x) {
        return 4;
    }
    return 0;
}

double CArrowHead::ShaftAngle(CMapPoint tail, CMapPoint head)
{
    // In 64 bits: the ends are map positions from game files and may lie far apart.
    const auto dx = static_cast<double>(std::llabs(static_cast<long long>(head.x) - tail.x));
    const auto dy = static_cast<double>(std::llabs(static_cast<long long>(head.y) - tail.y));
    switch (DirectionCode(tail, head)) {
    // Each diagonal adds the arctangent within its quarter: in case 3 (north-west) a small dx and
    // a large dy give just over 90.
    case 1: return AngleOf(dy, dx);
    case 2: return 90.0;
    case 3: return 90.0 + AngleOf(dx, dy);
    case 4: return 180.0;
    case 5: return 180.0 + AngleOf(dy, dx);
    case 6: return 270.0;
    case 7: return 270.0 + AngleOf(dx, dy);
    default: return 0.0;
    }
}

double CArrowHead::AngleOf(double a, double b)
{
    // Reached only from the diagonal cases, where neither offset is zero.
    return RadToDeg(std::atan(a / b));
}

CMapPoint CArrowHead::PointAtAngle(double degrees, CMapPoint origin)
{
    const double radians = DegToRad(degrees);
    return {RoundToLong(origin.x + kStrokeLength * std::cos(radians)),
            RoundToLong(origin.y + kStrokeLength * std::sin(radians))};
}

double CArrowHead::DegToRad(double degrees)
{
    return degrees * kPi / 180.0;
}

double CArrowHead::RadToDeg(double radians)
{
    return radians * 180.0 / kPi;
}
