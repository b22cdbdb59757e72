#include "tokens/CEmptyToken.h"

#include "tokens/CTokenMenu.h"
#include "tokens/CTokenSteps.h"

void CEmptyToken::HandleRightClick(const std::shared_ptr<CUnit>& unit)
{
    CTokenMenu menu;
    menu.Add("&Delete", "DELETE");
    if (menu.Choose() == "DELETE") {
        CTokenSteps::Delete(unit);
    }
}
