#pragma once
// A handler of one menu of the main window's menu bar: it captions its items, works out
// their states when the menu opens and carries out their commands. The handlers follow the
// game through the game events as well (CMenuHandler).
#include "core/CVector.h"
#include "platform/windows/MenuItem.h"

class IMenuHandler {
public:
    virtual ~IMenuHandler() = default;
    // Called once, right after the handler is made, with the menu's items in menu order,
    // item 1 being the menu's top-level entry. The handler keeps the items it needs.
    virtual void Constructor(const CVector<MenuItem>& items) = 0;
};
