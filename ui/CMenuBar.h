#pragma once
// The items of the main window's menu bar, made from one table: for each of the six menus
// its items in menu order, item 1 being the top-level entry, every one hidden until its
// handler captions and shows it. The View menu's archive items lie in a submenu.
#include "core/CVector.h"
#include "platform/windows/FrameWindow.h"
#include "platform/windows/MenuItem.h"

#include <array>
#include <vector>

class CMenuBar {
public:
    enum class Menu { File, Action, View, Game, Tools, Help };
    static constexpr int kMenuCount = 6;

    CMenuBar();

    // The items of one menu, as its handler's Constructor takes them.
    const CVector<MenuItem>& Items(Menu menu) const;
    // The whole bar, in menu order, for the frame to show.
    std::vector<MenuNode> Tree() const;

private:
    std::array<CVector<MenuItem>, kMenuCount> items_;
};
