/*
 * A right click offers one Delete item; choosing it deletes the unit through the shared token
 * steps.
 */
#include "model/tokens/CEmptyToken.h"

#include "model/tokens/CTokenMenu.h"
#include "model/tokens/CTokenSteps.h"

void CEmptyToken::HandleRightClick(const std::shared_ptr<CUnit>& unit)
{
    CTokenMenu menu;
    menu.Add("&Delete", "DELETE");
    if (menu.Choose() == "DELETE") {
        CTokenSteps::Delete(unit);
    }
}
