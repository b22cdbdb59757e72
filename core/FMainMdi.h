#pragma once
// The main window, as the layers below the windows reach it through the window holder.
// The main window implements it; tests give a scripted one.
#include <memory>

class CPopupMenu;

class FMainMdi {
public:
    virtual ~FMainMdi() = default;
    // The one shared right-click menu, the same object on every call.
    virtual std::shared_ptr<CPopupMenu> PopupMenu() const = 0;
};
