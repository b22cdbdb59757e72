/*
 * Splits a stack. TearOffUnits builds one chained undoable group: it lowers the source's count,
 * places a new unit of the same token centred on the point, gives it the torn count, and sets its
 * moved state. GetPressedNumeric reads a count from the digit keys.
 */
#include "board/CTearOff.h"

#include "actions/CActionAddUnit.h"
#include "actions/CActionEditUnit.h"
#include "actions/CActionGroup.h"
#include "actions/CActionMoveUnit.h"
#include "board/CClickRegion.h"
#include "core/MMain.h"
#include "model/CUnit.h"
#include "platform/input/KeyboardState.h"
#include "tokens/CTokenSteps.h"
#include "tokens/CUnitCount.h"

std::string CTearOff::TearOffUnits(const CUnit& unit, std::int32_t count, std::int32_t x, std::int32_t y)
{
    const std::int32_t stack = CUnitCount::Read(unit.Data());
    // Tearing off the whole stack or more does nothing: a stack of 5 with a count of 5 returns an
    // empty id.
    if (stack <= count) {
        return "";
    }
    const CTokenSteps steps(*RootPart(&CZentavo::ActionMgr));
    const CMapPoint corner = CClickRegion::CentredAt(*unit.Token(), x, y);
    auto place = steps.PlaceAction(*unit.Token(), corner.x, corner.y);
    // Fixed now, so that the members after it can name the unit before it exists.
    place->AddedUnitId = steps.NewId();

    auto group = std::make_shared<CActionGroup>();
    group->SetCaption("Tear Off " + std::to_string(count));
    // A stack of 5 torn by 2 keeps 3, and the new unit gets 2; both carry the source's moved mark.
    group->AddAction(CUnitCount::SetAction(steps, unit.Id(), stack - count, unit.HasMoved()));
    group->AddAction(place);
    group->AddAction(CUnitCount::SetAction(steps, place->AddedUnitId, count, unit.HasMoved()));
    group->AddAction(steps.MoveAction(place->AddedUnitId, corner.x, corner.y, unit.HasMoved()));
    group->SetAllowChain(true);
    steps.Execute(group);
    // The new unit's id, fixed before the group ran.
    return place->AddedUnitId;
}

int CTearOff::GetPressedNumeric(const KeyboardState& keyboard)
{
    // Digits 1 to 9 are checked first and 0 last as 10, so the lowest key held wins.
    for (int result = 1; result <= 10; ++result) {
        const int digit = result % 10;
        if (keyboard.DigitDown(digit) || keyboard.KeypadDown(digit)) {
            return result;
        }
    }
    return 0;
}
