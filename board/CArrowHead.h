#pragma once
// The head of an arrow: two strokes from the head point, 15 pixels long and 17 degrees off
// the shaft on either side, ending on whole pixels. The angles are reckoned y upwards,
// counter-clockwise from east, so the map's points are turned over the map's height first.
#include "actions/CMapPoint.h"

#include <cstdint>
#include <utility>

class CArrowHead {
public:
    static constexpr double kStrokeLength = 15.0;
    static constexpr double kStrokeAngle = 17.0;

    // The far ends of the two strokes of a shaft from tail to head, on a map of that height:
    // the first at the shaft's backward direction less 17 degrees, the second plus 17.
    static std::pair<CMapPoint, CMapPoint> Strokes(CMapPoint tail, CMapPoint head, std::int32_t height);

    // Where b lies seen from a, y upwards: 0 east (also the same point), 1 north-east,
    // 2 north, 3 north-west, 4 west, 5 south-west, 6 south, 7 south-east.
    static int DirectionCode(CMapPoint a, CMapPoint b);
    // The direction of a shaft from tail to head, y upwards, in degrees from 0 to below 360.
    // Straight shafts get their angle from the direction alone, so no arctangent divides
    // by zero.
    static double ShaftAngle(CMapPoint tail, CMapPoint head);

private:
    static double AngleOf(double a, double b);
    static CMapPoint PointAtAngle(double degrees, CMapPoint origin);
    static double DegToRad(double degrees);
    static double RadToDeg(double radians);
};
