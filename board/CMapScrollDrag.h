#pragma once
// Ctrl-drag scrolling of the board: the pointer is pinned where the drag began, and the
// direction of each small movement away from there steers the document area one line a
// step, on both axes at once when both differ, at most one step per 0.02 seconds however
// many moves arrive.
#include "board/CTimestamp.h"
#include "platform/input/PointerPosition.h"

#include <memory>

class Scroller;

class CMapScrollDrag {
public:
    // The least time between two steps; the timestamps count whole milliseconds.
    static constexpr long long kStepMilliseconds = 20;

    CMapScrollDrag(std::shared_ptr<PointerPosition> pointer,
                   std::shared_ptr<const MonotonicClock> clock = MonotonicClock::System());

    // Anchors the drag where the pointer is now.
    void Start();
    void Stop() { active_ = false; }
    bool Active() const { return active_; }
    // A move of the pointer while the drag runs.
    void Move(Scroller& area);

private:
    std::shared_ptr<PointerPosition> pointer_;
    CTimestamp timestamp_;
    bool active_ = false;
    ScreenPoint anchor_;
    double lastStep_ = 0;
};
