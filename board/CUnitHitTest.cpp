#include "board/CUnitHitTest.h"

#include "model/CUnit.h"
#include "model/IToken.h"
#include "platform/mapview/MapView.h"

std::shared_ptr<CUnit> CUnitHitTest::HitTestUnit(const MapView& view, const CVector<CUnit>& units, std::int32_t x,
                                                 std::int32_t y, const std::string& skipId)
{
    if (!view.ItemAt(x, y)) {
        return nullptr;
    }
    // The board draws the units in map order, the last on top: the one the user sees answers.
    for (int i = units.Count(); i >= 1; --i) {
        auto unit = units.Item(i);
        if (!unit || !unit->Token() || unit->Id() == skipId) {
            continue;
        }
        const auto place = view.PlaceOf(unit->Id());
        if (!place) {
            continue;
        }
        const IToken& token = *unit->Token();
        // In 64 bits: regions come from module files and may be as wide as they like.
        const std::int64_t left = std::int64_t{place->left} + token.RegionLeft();
        const std::int64_t top = std::int64_t{place->top} + token.RegionTop();
        if (left <= x && x <= left + token.RegionWidth() && top <= y && y <= top + token.RegionHeight()) {
            return unit;
        }
    }
    return nullptr;
}
