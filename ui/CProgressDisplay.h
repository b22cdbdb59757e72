#pragma once
// Loads and shows the progress window for as long as it lives, and hides and unloads it
// after, also when the work in between fails.
#include <memory>

class FProgressWin;

class CProgressDisplay {
public:
    explicit CProgressDisplay(std::shared_ptr<FProgressWin> window);
    ~CProgressDisplay();
    CProgressDisplay(const CProgressDisplay&) = delete;
    CProgressDisplay& operator=(const CProgressDisplay&) = delete;

    FProgressWin& Window() const { return *window_; }

private:
    std::shared_ptr<FProgressWin> window_;
};
