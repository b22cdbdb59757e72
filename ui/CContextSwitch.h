#pragma once
// Changes the current game module: New Game, Open Game and the command line adopt a module
// they activated aside once its game is read. The module that goes is emptied from the root,
// announced and deactivated; the module that comes is made current, then announced. Every
// announcement names the given source.
#include "model/CEventSource.h"

#include <memory>
#include <string>

class IGameContext;
class IProgressMonitor;

class CContextSwitch {
public:
    explicit CContextSwitch(CEventSource source) : source_(source) {}

    // Makes a module that was activated aside current: the current one is dropped, and the
    // new one announced.
    void Adopt(const std::shared_ptr<IGameContext>& module) const;

    // Activates the module, reporting to the monitor, without making it current. When the
    // activation fails, nothing has changed, and error 31037 names the module and the reason.
    static void ActivateAside(IGameContext& module, IProgressMonitor& monitor);

private:
    // Leaves no module current. Nothing happens when none is.
    void DropCurrent() const;

    CEventSource source_;
};
