#include "ui/CContextSwitch.h"

#include "actions/CActionMgr.h"
#include "actions/IMousePointer.h"
#include "core/CGui.h"
#include "core/FProgressWin.h"
#include "core/MMain.h"
#include "model/CGameEventMgr.h"
#include "model/IGameContext.h"
#include "platform/DialogServices.h"

#include <exception>
#include <optional>
#include <string>

namespace {

// The progress window for the length of one activation.
class CProgressShown {
public:
    explicit CProgressShown(std::shared_ptr<FProgressWin> window) : window_(std::move(window))
    {
        window_->Load();
        window_->Show();
    }
    ~CProgressShown()
    {
        window_->Hide();
        window_->Unload();
    }
    CProgressShown(const CProgressShown&) = delete;
    CProgressShown& operator=(const CProgressShown&) = delete;

    FProgressWin& Window() const { return *window_; }

private:
    std::shared_ptr<FProgressWin> window_;
};

// What a failed activation took goes back; a module that fails even at that has nothing
// more to say than its activation did.
void GiveBack(IGameContext& module)
{
    try {
        module.Deactivate();
    } catch (const std::exception&) {
    }
}

void ReportFailure(const IGameContext& module, const std::string& reason)
{
    const auto app = GetApp();
    if (const auto pointer = app->ActionMgr()->MousePointer()) {
        pointer->ShowDefaultPointer();
    }
    DialogServices::Messages()->Show({.text = "The module \"" + module.Caption() + "\" could not be loaded.\n\n" + reason,
                                      .title = app->Name(),
                                      .icon = MessageBoxIcon::Exclamation,
                                      .buttons = MessageBoxButtons::Ok});
}

} // namespace

bool CContextSwitch::SwitchTo(const std::shared_ptr<IGameContext>& module) const
{
    const auto app = GetApp();
    if (const auto current = app->Context(); current && current->Id() != module->Id()) {
        Drop();
    }
    if (app->Context()) {
        return true;
    }
    std::optional<std::string> failure;
    {
        const CProgressShown progress(app->Gui()->ProgressWin());
        app->SetContext(module);
        try {
            module->Activate(progress.Window());
        } catch (const std::exception& error) {
            failure = error.what();
        }
        if (!failure) {
            app->EventMgr()->NotifyOfNewContext(source_);
            return true;
        }
        app->SetContext(nullptr);
        GiveBack(*module);
    }
    ReportFailure(*module, *failure);
    return false;
}

void CContextSwitch::Drop() const
{
    const auto app = GetApp();
    const auto old = app->Context();
    if (!old) {
        return;
    }
    app->SetContext(nullptr);
    app->EventMgr()->NotifyOfNewContext(source_);
    old->Deactivate();
}
