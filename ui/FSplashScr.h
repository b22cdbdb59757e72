#pragma once
// The splash window that the start procedure shows while the root is built: a progress
// monitor that is loaded and shown before the managers are made, then hidden and unloaded
// once the main window is up.
#include "core/IProgressMonitor.h"

class FSplashScr : public IProgressMonitor {
public:
    // Loads the window unless it is loaded.
    virtual void Load() = 0;
    // Fills the version and notice, starts the status timing afresh and shows the window
    // without an owner, without blocking.
    virtual void Show() = 0;
    virtual void Hide() = 0;
    // Unloads the window if it is loaded.
    virtual void Unload() = 0;
};
