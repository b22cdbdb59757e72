#pragma once
// The main window, as the layers below the windows reach it through the window holder.
// The main window implements it; tests give a scripted one.
#include "platform/pictures/PictureLoss.h"
#include "platform/windows/WindowHandle.h"

#include <memory>
#include <string>

class CPopupMenu;
class FBoardMdc;
class FMapTextWin;

class FMainMdi {
public:
    virtual ~FMainMdi() = default;
    // Builds the window, its menu handlers, popup menu, board and map text window, and
    // places it as the settings say. Once, at start-up.
    virtual void Load() = 0;
    // Refreshes the caption and shows the window without blocking.
    virtual void Show() = 0;
    virtual void Hide() = 0;
    // Closes the window as its close box does: the save prompt may keep it open.
    virtual void Unload() = 0;
    // Gives the window the keyboard focus; a window that cannot take it is left as it is.
    virtual void SetFocus() = 0;
    // The frame, as the owner of the dialogs and message boxes shown over it.
    virtual WindowHandle AsOwner() const = 0;
    // The board window and the map text window, which the window's Load creates.
    virtual std::shared_ptr<FBoardMdc> BoardMdc() const = 0;
    virtual std::shared_ptr<FMapTextWin> MapTextWin() const = 0;
    // The one shared right-click menu, the same object on every call.
    virtual std::shared_ptr<CPopupMenu> PopupMenu() const = 0;
    // A picture file of the module of that title that cannot be shown, and why: the window
    // tells the user once the drawing and the command that met it have stopped. Called while
    // a window paints, so it shows nothing and must not raise.
    virtual void NotifyPictureLost(const std::string& module, const std::string& picture,
                                   PictureLoss::Reason reason) = 0;
};
