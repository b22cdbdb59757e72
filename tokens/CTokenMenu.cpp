/*
 * Wraps the main window's single popup menu for one right-click: clear it, add commands, show it,
 * read the choice.
 */
#include "tokens/CTokenMenu.h"

#include "core/CGui.h"
#include "core/CPopupMenu.h"
#include "core/FMainMdi.h"
#include "platform/runtime/RuntimeError.h"
#include "tokens/CTokenSteps.h"

CTokenMenu::CTokenMenu(const CTokenSteps& steps) : popup_(steps.Window(&CGui::MainMdi)->PopupMenu())
{
    if (!popup_) {
        throw RuntimeError(Errors::ObjectNotSet, "CTokenMenu.Constructor", "there is no popup menu");
    }
    // Clearing first drops the commands left from the previous menu.
    popup_->Clear();
}

void CTokenMenu::Add(const std::string& caption, const std::string& context)
{
    popup_->Add(caption, context);
}

void CTokenMenu::AddSeparator()
{
    popup_->Add("-", "");
}

std::string CTokenMenu::Choose()
{
    popup_->Show();
    // This is read after Show returns, when the menu has closed.
    return popup_->SelectedItemContext();
}
