/*
 * Reads the unit picture size once from the current module. Half of that size converts between a
 * handle's top-left corner and the arrow end it stands for.
 */
#include "actions/CHandlePlacement.h"

#include "actions/CActionRun.h"
#include "core/RoundToLong.h"
#include "model/CUnit.h"
#include "model/IGameContext.h"
#include "model/IToken.h"
#include "platform/pictures/ImageList.h"

CHandlePlacement::CHandlePlacement(const CActionRun& run)
{
    const auto& module = run.Module();
    const auto units = module ? module->UnitImgLst() : nullptr;
    // A module without a unit image list counts as no module, and Refuse does not return.
    if (!units) {
        run.Refuse("No module with unit pictures is current");
    }
    width_ = units->ImageWidth();
    height_ = units->ImageHeight();
}

void CHandlePlacement::Centre(CUnit& handle, const CMapPoint& end) const
{
    // With width 33 and end.x 100, 100 - 16.5 gives 83.5, which rounds to even, so x becomes 84.
    handle.SetX(RoundToLong(end.x - width_ / 2.0));
    handle.SetY(RoundToLong(end.y - height_ / 2.0));
}

CMapPoint CHandlePlacement::EndOf(const IToken& token, const CMapPoint& corner)
{
    return {RoundToLong(corner.x + token.ImageWidth() / 2.0), RoundToLong(corner.y + token.ImageHeight() / 2.0)};
}
