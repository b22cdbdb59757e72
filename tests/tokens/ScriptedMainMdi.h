#pragma once
// A main window that shows nothing: its shared popup menu is the real one, shown through a
// scripted menu service whose answers the test queues.
#include "core/CPopupMenu.h"
#include "core/FMainMdi.h"
#include "platform/ScriptedContextMenu.h"

#include <memory>

class ScriptedMainMdi final : public FMainMdi {
public:
    void Load() override {}
    void Show() override {}
    void Hide() override {}
    void Unload() override {}
    void SetFocus() override {}
    WindowHandle hWnd() const override { return {}; }
    std::shared_ptr<FBoardMdc> BoardMdc() const override { return nullptr; }
    std::shared_ptr<FMapTextWin> MapTextWin() const override { return nullptr; }
    std::shared_ptr<CPopupMenu> PopupMenu() const override { return popup_; }
    ScriptedContextMenu& Screen() const { return *screen_; }

private:
    std::shared_ptr<ScriptedContextMenu> screen_ = std::make_shared<ScriptedContextMenu>();
    std::shared_ptr<CPopupMenu> popup_ = std::make_shared<CPopupMenu>(screen_);
};
