#pragma once
// Which unit of the shown map lies under a point of the board. A unit's click region is
// placed where its item is shown (so a unit whose picture a drag is moving is hit where the
// picture is), all four edges included: a region of width w covers w + 1 columns. Of units
// whose regions overlap, the one drawn on top wins: the last hit in map order. Units without
// an item, or without a token, are passed over.
#include "core/CVector.h"

#include <cstdint>
#include <memory>
#include <string>

class CUnit;
class MapView;

class CUnitHitTest {
public:
    // Nothing when the view has no item at the point at all: a point inside a click region
    // but outside every picture and label is no hit. skipId names a unit to pass over.
    static std::shared_ptr<CUnit> HitTestUnit(const MapView& view, const CVector<CUnit>& units, std::int32_t x,
                                              std::int32_t y, const std::string& skipId);
};
