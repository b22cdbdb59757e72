#include "tokens/CArrowToken.h"

#include "actions/CActionAddArrow.h"
#include "actions/CActionDeleteArrow.h"
#include "actions/CActionMoveArrow.h"
#include "actions/CHandleReference.h"
#include "model/CUnit.h"
#include "tokens/CTokenMenu.h"
#include "tokens/CTokenSteps.h"

void CArrowToken::HandleDrop(std::int32_t x, std::int32_t y)
{
    auto action = std::make_shared<CActionAddArrow>();
    action->MapId = CTokenSteps::ActiveMapId();
    action->TokenId = Id();
    action->LocationX = x;
    action->LocationY = y;
    CTokenSteps::Execute(action);
}

void CArrowToken::HandleMove(std::int32_t x, std::int32_t y, const std::shared_ptr<CUnit>& unit)
{
    if (!CHandleReference::Parse(unit->Data())) {
        return;
    }
    auto action = std::make_shared<CActionMoveArrow>();
    action->MapId = CTokenSteps::ActiveMapId();
    action->DestX = x;
    action->DestY = y;
    action->UnitId = unit->Id();
    action->Data = unit->Data();
    CTokenSteps::Execute(action);
}

void CArrowToken::HandleRightClick(const std::shared_ptr<CUnit>& unit)
{
    CTokenMenu menu;
    menu.Add("&Delete", "DELETE");
    if (menu.Choose() != "DELETE" || !CHandleReference::Parse(unit->Data())) {
        return;
    }
    auto action = std::make_shared<CActionDeleteArrow>();
    action->MapId = CTokenSteps::ActiveMapId();
    action->Data = unit->Data();
    CTokenSteps::Execute(action);
}
