#pragma once
// The map text window: a floating tool window in which the user reads and writes the free
// text of the active map. Typing is not applied keystroke by keystroke: the window takes the
// map's text when it is activated and turns what the user changed into one "Edit Map Text"
// action when it loses the activation or is hidden, so a pending text reaches the map it was
// written for before any other command runs. The main window also asks for the commit
// before every menu command and before its close prompt, whatever the window manager did
// with the activation. The window is read-only while the active map is protected. Shown by
// the user it takes the keyboard; come up by itself, with the text of the map switched to, it
// leaves the keyboard on the main window.
#include "model/CGameEventListenerBase.h"
#include "platform/windows/ToolWindow.h"
#include "ui/FMapTextWin.h"

#include <memory>
#include <string>

class CMap;
class TextBox;

class frmMapText final : public FMapTextWin, public CGameEventListenerBase {
public:
    frmMapText();
    ~frmMapText() override;

    void Load() override;
    void Show() override;
    void Hide() override;
    void Unload() override;
    bool Visible() const override;
    // Turns the text typed since the window took the map's text into an edit of that map,
    // when the user changed it.
    void CommitPendingText();

    bool IsLoaded() const { return window_ != nullptr; }

    void NotifyOfMapEdit(const std::string& mapId) override;
    void NotifyOfMapSwitch(const std::string& oldMapId, const std::string& newMapId) override;
    void NotifyOfNewGame() override;

private:
    void ShowOverMainWindow(ToolWindow::Keys keys);
    void Activated(bool active);
    void CloseBox();
    void RefreshText();
    void CommitText();
    void SavePlacement() const;

    std::unique_ptr<ToolWindow> window_;
    TextBox* text_ = nullptr;
    // Set from the activation that took the map's text until the text is committed.
    bool active_ = false;
    // The map's text as the box shows it, line breaks made alike: the box holding anything
    // else means that the user changed it.
    std::string shownText_;
};
