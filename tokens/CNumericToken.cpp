#include "tokens/CNumericToken.h"

#include "model/CUnit.h"
#include "tokens/CTokenMenu.h"
#include "tokens/CTokenSteps.h"
#include "tokens/CUnitCount.h"

std::string CNumericToken::DefaultCaption() const
{
    return CUnitCount::Caption(DefaultData());
}

void CNumericToken::HandleRightClick(const std::shared_ptr<CUnit>& unit)
{
    const std::int32_t value = CUnitCount::Read(unit->Data());
    CTokenMenu menu;
    menu.Add("&Edit", "EDIT");
    menu.AddSeparator();
    if (value < CUnitCount::kMaximum) {
        menu.Add("&Add 1", "ADD_1");
    }
    if (value > 0) {
        menu.Add("&Subtract 1", "SUB_1");
    }
    menu.AddSeparator();
    menu.Add("&Delete", "DELETE");

    const std::string chosen = menu.Choose();
    if (chosen == "EDIT") {
        CUnitCount::Edit(*unit, 0);
    } else if (chosen == "ADD_1") {
        CUnitCount::AddTo(*unit, 1);
    } else if (chosen == "SUB_1") {
        CUnitCount::AddTo(*unit, -1);
    } else if (chosen == "DELETE") {
        CTokenSteps::Delete(unit);
    }
}
