#pragma once
// The switch of the current game module that File > New Game, File > Open Game and the
// command line share. A module other than the current one first drops the current one;
// then, with none current, the new one becomes current and is activated behind the
// progress window, and each change is told to the program. An activation that fails (a
// damaged module file) gives back what it took and leaves no module current, no progress
// window and no wait pointer, and says in one message which module could not be loaded.
#include "model/CEventSource.h"

#include <memory>

class IGameContext;

class CContextSwitch {
public:
    // The object that makes the switch, as the source of its broadcasts.
    explicit CContextSwitch(CEventSource source) : source_(source) {}

    // True when the module is current afterwards.
    bool SwitchTo(const std::shared_ptr<IGameContext>& module) const;
    // Leaves no module current: the current one, if any, is emptied, told and deactivated.
    void Drop() const;

private:
    CEventSource source_;
};
