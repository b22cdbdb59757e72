#pragma once
// A main window that shows nothing: its board is the one the test gives it, and its shared
// popup menu is the real one, shown through the menu service the test gives it.
#include "core/CPopupMenu.h"
#include "core/FMainMdi.h"
#include "platform/dialogs/ContextMenu.h"

#include <memory>
#include <string>
#include <vector>

class ScriptedMainMdi final : public FMainMdi {
public:
    explicit ScriptedMainMdi(std::shared_ptr<ContextMenu> screen)
        : popup_(std::make_shared<CPopupMenu>(std::move(screen)))
    {
    }

    void Load() override {}
    void Show() override {}
    void Hide() override {}
    void Unload() override {}
    void SetFocus() override {}
    WindowHandle AsOwner() const override { return {}; }
    std::shared_ptr<FBoardMdc> BoardMdc() const override { return board; }
    std::shared_ptr<FMapTextWin> MapTextWin() const override { return nullptr; }
    std::shared_ptr<CPopupMenu> PopupMenu() const override { return popup_; }
    void NotifyPictureLost(const std::string& /*module*/, const std::string& picture,
                           PictureLoss::Reason /*reason*/) override
    {
        lostPictures.push_back(picture);
    }

    std::shared_ptr<FBoardMdc> board;
    std::vector<std::string> lostPictures;

private:
    std::shared_ptr<CPopupMenu> popup_;
};
