/*
 * Fills the Help menu's five items, hiding the two link items and their separator, and binds only
 * About, which opens the program's About dialog.
 */
#include "ui/CHelpMenu.h"

#include "core/CGui.h"
#include "core/MMain.h"
#include "ui/FAboutDlg.h"

void CHelpMenu::Constructor(const CVector<MenuItem>& items)
{
    TakeItem(items, 1, "&Help");
    TakeItem(items, 2, "&Email Us...", false);
    TakeItem(items, 3, "&Visit Us On The Web...", false);
    TakeItem(items, 4, "-", false);
    mwAbout = TakeItem(items, 5, "&About...");
    OnClick(mwAbout, [this] { About(); });
}

void CHelpMenu::About() const
{
    GetApp()->Gui()->AboutDlg()->Display();
}
