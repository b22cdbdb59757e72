#pragma once
// One unit dragged on the board: the unit, held so that a map swapped out and back during
// the drag cannot leave it dangling, and where its picture was grabbed. Each step of the
// drag is turned into what the board shows or into a call of the unit's token.
#include "actions/CMapPoint.h"

#include <cstdint>
#include <memory>

class CUnit;
class MapView;

class CUnitDrag {
public:
    // Grabbed at (x, y), map pixels, of a picture whose corner is at (left, top).
    CUnitDrag(std::shared_ptr<CUnit> unit, std::int32_t x, std::int32_t y, std::int32_t left, std::int32_t top);

    const std::shared_ptr<CUnit>& Unit() const { return unit_; }
    // Where the picture's corner goes with the grab point under (x, y).
    CMapPoint CornerAt(std::int32_t x, std::int32_t y) const;
    // The pointer over the board at (x, y): an arrow handle moves its arrow end in the model
    // at once; any other unit's picture follows in the view, the model waiting for the drop.
    void Over(MapView& view, std::int32_t x, std::int32_t y) const;
    // The drop at (x, y): a merge into the unit under the pointer when the token merges,
    // the other is of the same token and the picture lands within one click region of it
    // (its place in the model, edges included); else a move where the picture was shown.
    void Drop(const std::shared_ptr<CUnit>& under, std::int32_t x, std::int32_t y) const;

private:
    bool MergesInto(const std::shared_ptr<CUnit>& under, const CMapPoint& corner) const;

    std::shared_ptr<CUnit> unit_;
    std::int32_t grabX_;
    std::int32_t grabY_;
};
