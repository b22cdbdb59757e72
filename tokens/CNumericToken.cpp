/*
 * Gives numeric pieces a default caption and a right-click menu, both built through CUnitCount.
 */
#include "tokens/CNumericToken.h"

#include "model/CUnit.h"
#include "tokens/CTokenMenu.h"
#include "tokens/CTokenSteps.h"
#include "tokens/CUnitCount.h"

std::string CNumericToken::DefaultCaption(const IGameContext* module) const
{
    return CUnitCount::Caption(module, DefaultData());
}

void CNumericToken::HandleRightClick(CActionMgr& history, const std::shared_ptr<CUnit>& unit)
{
    const std::int32_t value = CUnitCount::Read(unit->Data());
    const CTokenSteps steps(history);
    CTokenMenu menu(steps);
    menu.Add("&Edit", "EDIT");
    menu.AddSeparator();
    // Items are offered only while the step keeps the value between 0 and CUnitCount::kMaximum. At
    // the maximum there is no Add 1, and at 0 there is no Subtract 1.
    if (value < CUnitCount::kMaximum) {
        menu.Add("&Add 1", "ADD_1");
    }
    if (value > 0) {
        menu.Add("&Subtract 1", "SUB_1");
    }
    menu.AddSeparator();
    menu.Add("&Delete", "DELETE");

    // CUnitCount carries out whichever command was chosen. This token passes 0 where quantity
    // stacks pass 1.
    CUnitCount::RunMenuChoice(steps, unit, menu.Choose(), 0);
}
