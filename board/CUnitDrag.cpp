/*
 * Keeps the grab point's offset from the picture's corner, so each pointer position gives a
 * corner. Over shows the picture at that corner, or passes an arrow token's move straight to the
 * token. Drop passes the token either a merge into the unit under the pointer or a move, along
 * with the action manager.
 */
#include "board/CUnitDrag.h"

#include "actions/CActionMgr.h"
#include "core/MMain.h"
#include "model/CUnit.h"
#include "model/IToken.h"
#include "platform/mapview/MapView.h"

#include <cstdlib>

CUnitDrag::CUnitDrag(std::shared_ptr<CUnit> unit, std::int32_t x, std::int32_t y, std::int32_t left, std::int32_t top)
    : unit_(std::move(unit)), grabX_(x - left), grabY_(y - top)
{
}

CMapPoint CUnitDrag::CornerAt(std::int32_t x, std::int32_t y) const
{
    // Grabbed at (105, 60) on a picture cornered at (100, 50), the offset is (5, 10), so the
    // pointer at (205, 160) puts the corner at (200, 150).
    return {x - grabX_, y - grabY_};
}

void CUnitDrag::Over(MapView& view, std::int32_t x, std::int32_t y) const
{
    const CMapPoint corner = CornerAt(x, y);
    if (unit_->Token()->Class() == "CArrowToken") {
        unit_->Token()->HandleMove(*RootPart(&CZentavo::ActionMgr), corner.x, corner.y, unit_);
        return;
    }
    const auto place = view.PlaceOf(unit_->Id());
    // Only a changed place moves the item, so a pointer standing still costs no view update.
    if (place && (place->left != corner.x || place->top != corner.y)) {
        view.MoveItem(unit_->Id(), corner.x, corner.y);
    }
}

void CUnitDrag::Drop(const std::shared_ptr<CUnit>& under, std::int32_t x, std::int32_t y) const
{
    const CMapPoint corner = CornerAt(x, y);
    CActionMgr& history = *RootPart(&CZentavo::ActionMgr);
    if (MergesInto(under, corner)) {
        unit_->Token()->HandleMoveOnto(history, unit_, under);
    } else {
        unit_->Token()->HandleMove(history, corner.x, corner.y, unit_);
    }
}

bool CUnitDrag::MergesInto(const std::shared_ptr<CUnit>& under, const CMapPoint& corner) const
{
    const IToken& token = *unit_->Token();
    if (!token.SupportsMoveOnto() || !under || under == unit_ || !under->Token() ||
        under->Token()->Id() != token.Id()) {
        return false;
    }
    // In 64 bits, the difference of two 32-bit coordinates cannot overflow.
    const std::int64_t dx = std::int64_t{corner.x} - under->x();
    const std::int64_t dy = std::int64_t{corner.y} - under->y();
    return std::llabs(dx) <= under->Token()->RegionWidth() && std::llabs(dy) <= under->Token()->RegionHeight();
}
