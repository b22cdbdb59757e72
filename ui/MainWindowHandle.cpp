#include "ui/MainWindowHandle.h"

#include "core/CGui.h"
#include "core/FMainMdi.h"
#include "core/MMain.h"

// Each link of the chain may be missing, so each is tested in turn; an empty handle means no
// owner.
WindowHandle MainWindowHandle()
{
    const auto app = GetApp();
    const auto gui = app ? app->Gui() : nullptr;
    const auto mainMdi = gui ? gui->MainMdi() : nullptr;
    return mainMdi ? mainMdi->AsOwner() : WindowHandle{};
}
