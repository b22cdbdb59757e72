#pragma once
// A handler of one menu of the main window's menu bar: it captions its items, works out
// their states when the menu opens, carries out their commands and follows the game
// through the game events.
#include "core/CVector.h"
#include "model/IGameEventListener.h"
#include "platform/MenuItem.h"

class IMenuHandler : public IGameEventListener {
public:
    // Called once, right after the handler is made, with the menu's items in menu order,
    // item 1 being the menu's top-level entry. The handler keeps the items it needs.
    virtual void Constructor(const CVector<MenuItem>& items) = 0;
};
