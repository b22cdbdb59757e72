#include "ui/CContextSwitch.h"

#include "core/CGui.h"
#include "core/FProgressWin.h"
#include "core/MMain.h"
#include "model/CGameEventMgr.h"
#include "model/IGameContext.h"
#include "platform/RuntimeError.h"
#include "ui/CProgressDisplay.h"

#include <exception>

void CContextSwitch::DropCurrent() const
{
    const auto app = GetApp();
    const auto current = app->Context();
    if (!current) {
        return;
    }
    app->SetContext(nullptr);
    app->EventMgr()->NotifyOfNewContext(source_);
    current->Deactivate();
}

void CContextSwitch::SwitchTo(const std::shared_ptr<IGameContext>& module) const
{
    const auto current = GetApp()->Context();
    if (current && current->Id() == module->Id()) {
        return;
    }
    DropCurrent();
    Activate(module);
}

void CContextSwitch::Activate(const std::shared_ptr<IGameContext>& module) const
{
    const auto app = GetApp();
    CProgressDisplay progress(app->Gui()->ProgressWin());
    // The module is current while it activates: what it builds reads it from the root.
    app->SetContext(module);
    try {
        module->Activate(progress.Window());
    } catch (const RuntimeError& failure) {
        Abandon(*module, failure.Description());
    } catch (const std::exception& failure) {
        Abandon(*module, failure.what());
    }
    app->EventMgr()->NotifyOfNewContext(source_);
}

void CContextSwitch::Abandon(const IGameContext& module, const std::string& reason)
{
    // The activation gave back what it took, and nobody has been told of the module yet.
    GetApp()->SetContext(nullptr);
    throw RuntimeError(Errors::ModuleNotActivated, "CContextSwitch.SwitchTo", "'" + module.Caption() + "'. " + reason);
}
