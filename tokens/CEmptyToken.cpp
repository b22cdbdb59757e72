/*
 * Gives image pieces a right-click menu that has only Delete. Choosing it deletes the unit through
 * CTokenSteps.
 */
#include "tokens/CEmptyToken.h"

#include "tokens/CTokenMenu.h"
#include "tokens/CTokenSteps.h"

void CEmptyToken::HandleRightClick(CActionMgr& history, const std::shared_ptr<CUnit>& unit)
{
    const CTokenSteps steps(history);
    CTokenMenu menu(steps);
    menu.Add("&Delete", "DELETE");
    if (menu.Choose() == "DELETE") {
        steps.Delete(unit);
    }
}
