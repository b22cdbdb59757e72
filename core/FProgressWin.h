#pragma once
// The modeless progress window that reports a module's activation: a progress monitor
// that is loaded and shown over the main window for the length of the activation, then
// hidden and unloaded. The windows implement it; tests give a scripted one.
#include "core/IProgressMonitor.h"

class FProgressWin : public IProgressMonitor {
public:
    virtual void Load() = 0;
    // Shows "Please Wait..." and starts the minimum display times afresh.
    virtual void Show() = 0;
    virtual void Hide() = 0;
    virtual void Unload() = 0;
};
