#include "tokens/CTextToken.h"

#include "core/FEditUnitTextDlg.h"
#include "model/CUnit.h"
#include "tokens/CTokenMenu.h"
#include "tokens/CTokenSteps.h"

std::string CTextToken::DefaultCaption() const
{
    return Custom().empty() ? Caption() : Custom();
}

void CTextToken::HandleRightClick(const std::shared_ptr<CUnit>& unit)
{
    CTokenMenu menu;
    menu.Add("&Edit", "EDIT");
    menu.AddSeparator();
    menu.Add("&Delete", "DELETE");
    const std::string chosen = menu.Choose();
    if (chosen == "EDIT") {
        EditUnit(*unit);
    } else if (chosen == "DELETE") {
        CTokenSteps::Delete(unit);
    }
}

void CTextToken::EditUnit(const CUnit& unit)
{
    const auto dialog = CTokenSteps::Window(&CGui::EditUnitTextDlg);
    if (dialog->Display(unit) == DialogResult::Ok) {
        CTokenSteps::Edit(unit, dialog->Extended(), dialog->Text(), unit.HasMoved());
    }
}
