#pragma once
// The windows and menu handlers that every broadcast reaches first, in their fixed order:
// the main window, the board window, the map text window, then the File, Action, View,
// Game, Tools and Help menu handlers. The main window, which holds them all, implements it.
#include <memory>

class IGameEventListener;

class IGameEventRecipients {
public:
    virtual ~IGameEventRecipients() = default;
    // The recipient at a position from 1 to 9, fetched afresh; empty while that window or
    // handler does not exist.
    virtual std::shared_ptr<IGameEventListener> FixedRecipient(int position) = 0;
};
