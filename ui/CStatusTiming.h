#pragma once
// The rule of the status line of the splash and progress windows: a text stays up for at
// least the seconds that its caller asked for, and the next text waits for that, keeping
// the display alive meanwhile. A text waits for its predecessor's minimum, never its own.
#include "platform/MonotonicClock.h"

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>

class CStatusTiming {
public:
    // The wait runs pending window events once; it is called until the time is up.
    CStatusTiming(std::shared_ptr<const MonotonicClock> clock, std::function<void()> wait);

    // Forgets the last text: the next one shows at once.
    void Reset();
    // Waits out the text shown before, then gives the text as the label must show it, every
    // "&" doubled so that none is taken for an access key.
    std::string Next(const std::string& text, float minShowSecs);

private:
    std::shared_ptr<const MonotonicClock> clock_;
    std::function<void()> wait_;
    std::optional<std::chrono::nanoseconds> shownAt_;
    std::chrono::milliseconds minShow_{0};
};
