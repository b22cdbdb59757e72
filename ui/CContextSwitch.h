#pragma once
// Changes the current game module as New Game, Open Game and the command line do: the
// module that goes is emptied from the root, announced and deactivated; the module that
// comes is made current and activated behind the progress window, then announced. A
// module that is already current stays as it is. Every announcement names the given
// source.
#include "model/CEventSource.h"

#include <memory>
#include <string>

class IGameContext;

class CContextSwitch {
public:
    explicit CContextSwitch(CEventSource source) : source_(source) {}

    // Leaves no module current. Nothing happens when none is.
    void DropCurrent() const;
    // Makes the module current. When its activation fails, no module is current, the
    // progress window is closed, and error 31037 names the module and the reason.
    void SwitchTo(const std::shared_ptr<IGameContext>& module) const;

private:
    void Activate(const std::shared_ptr<IGameContext>& module) const;
    // After a failed activation: leaves no module current and raises error 31037.
    [[noreturn]] static void Abandon(const IGameContext& module, const std::string& reason);

    CEventSource source_;
};
