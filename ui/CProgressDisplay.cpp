#include "ui/CProgressDisplay.h"

#include "core/FProgressWin.h"

CProgressDisplay::CProgressDisplay(std::shared_ptr<FProgressWin> window) : window_(std::move(window))
{
    window_->Load();
    window_->Show();
}

CProgressDisplay::~CProgressDisplay()
{
    try {
        window_->Hide();
        window_->Unload();
    } catch (...) {
        // A status window that cannot be closed must not hide the failure that ended the work.
    }
}
