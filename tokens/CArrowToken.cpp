/*
 * Turns arrow gestures into undoable actions on the active map. Each handler wraps the history in
 * a CTokenSteps, fills in an arrow action and runs it through those steps. A drop needs no
 * existing unit. A move or delete goes ahead only when the handle's Data parses as a handle
 * reference, and it passes that Data on in the action.
 */
#include "tokens/CArrowToken.h"

#include "actions/CActionAddArrow.h"
#include "actions/CActionDeleteArrow.h"
#include "actions/CActionMoveArrow.h"
#include "actions/CHandleReference.h"
#include "model/CUnit.h"
#include "tokens/CTokenMenu.h"
#include "tokens/CTokenSteps.h"

void CArrowToken::HandleDrop(CActionMgr& history, std::int32_t x, std::int32_t y)
{
    const CTokenSteps steps(history);
    auto action = std::make_shared<CActionAddArrow>();
    action->MapId = steps.ActiveMapId();
    action->TokenId = Id();
    action->LocationX = x;
    action->LocationY = y;
    steps.Execute(action);
}

void CArrowToken::HandleMove(CActionMgr& history, std::int32_t x, std::int32_t y, const std::shared_ptr<CUnit>& unit)
{
    // If the Data does not parse, the handler returns before any action is built, so nothing
    // reaches the history.
    if (!CHandleReference::Parse(unit->Data())) {
        return;
    }
    const CTokenSteps steps(history);
    auto action = std::make_shared<CActionMoveArrow>();
    action->MapId = steps.ActiveMapId();
    action->DestX = x;
    action->DestY = y;
    action->UnitId = unit->Id();
    action->Data = unit->Data();
    steps.Execute(action);
}

void CArrowToken::HandleRightClick(CActionMgr& history, const std::shared_ptr<CUnit>& unit)
{
    const CTokenSteps steps(history);
    CTokenMenu menu(steps);
    menu.Add("&Delete", "DELETE");
    // The menu choice is checked first, so a choice other than Delete returns without reading the
    // handle's Data.
    if (menu.Choose() != "DELETE" || !CHandleReference::Parse(unit->Data())) {
        return;
    }
    auto action = std::make_shared<CActionDeleteArrow>();
    action->MapId = steps.ActiveMapId();
    action->Data = unit->Data();
    steps.Execute(action);
}
