/*
 * Gives text units their starting label and runs their right-click menu; editing reads both texts
 * from the dialog and applies them as one edit step.
 */
#include "tokens/CTextToken.h"

#include "core/FEditUnitTextDlg.h"
#include "model/CUnit.h"
#include "tokens/CTokenMenu.h"
#include "tokens/CTokenSteps.h"

std::string CTextToken::DefaultCaption(const IGameContext*) const
{
    // Custom text wins when it is set; the module argument is not read.
    return Custom().empty() ? Caption() : Custom();
}

void CTextToken::HandleRightClick(CActionMgr& history, const std::shared_ptr<CUnit>& unit)
{
    const CTokenSteps steps(history);
    CTokenMenu menu(steps);
    menu.Add("&Edit", "EDIT");
    menu.AddSeparator();
    menu.Add("&Delete", "DELETE");
    const std::string chosen = menu.Choose();
    if (chosen == "EDIT") {
        EditUnit(steps, *unit);
    } else if (chosen == "DELETE") {
        steps.Delete(unit);
    }
}

void CTextToken::EditUnit(const CTokenSteps& steps, const CUnit& unit)
{
    const auto dialog = steps.Window(&CGui::EditUnitTextDlg);
    if (dialog->Display(unit) == DialogResult::Ok) {
        // Passing the current moved mark lets an edit leave it as it was.
        steps.Edit(unit, dialog->Extended(), dialog->Text(), unit.HasMoved());
    }
}
