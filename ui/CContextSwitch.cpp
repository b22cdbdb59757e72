#include "ui/CContextSwitch.h"

#include "core/MMain.h"
#include "model/CGameEventMgr.h"
#include "model/IGameContext.h"
#include "platform/runtime/RuntimeError.h"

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

void CContextSwitch::Adopt(const std::shared_ptr<IGameContext>& module) const
{
    DropCurrent();
    GetApp()->SetContext(module);
    GetApp()->EventMgr()->NotifyOfNewContext(source_);
}

void CContextSwitch::ActivateAside(IGameContext& module, IProgressMonitor& monitor)
{
    // What the player can do comes before the cause, which names what only a module's
    // author or a report can use.
    const auto refuse = [&module](const std::string& reason, std::vector<std::string> paths = {}) {
        return RuntimeError(Errors::ModuleNotActivated, "CContextSwitch.SwitchTo",
                            "'" + module.Caption() +
                                "'. Its module file may be damaged: install the module again with Tools > Install "
                                "Module..., or choose another module.\n\nWhat went wrong: " +
                                reason,
                            std::move(paths));
    };
    // The activation gives back what it took when it fails.
    try {
        module.Activate(monitor);
    } catch (const RuntimeError& failure) {
        throw refuse(failure.Description(), failure.Paths());
    } catch (const std::exception& failure) {
        throw refuse(failure.what());
    }
}
