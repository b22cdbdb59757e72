#pragma once
// The rule of the status line of the splash and progress windows: a text stays up for at
// least the seconds that its caller asked for, and the next text waits for that, keeping
// the display alive meanwhile. A text waits for its predecessor's minimum, never its own.
// Texts that ask for no time come faster than the eye follows them (one per token of a
// module): they are painted at most once per repaint interval.
#include "platform/runtime/MonotonicClock.h"

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>

class CStatusTiming {
public:
    static constexpr std::chrono::milliseconds kRepaintInterval{40};

    // The wait keeps the display alive for the time it is given, sleeping between window
    // events; the timing waits again for what is left by the clock.
    CStatusTiming(std::shared_ptr<const MonotonicClock> clock, std::function<void(std::chrono::nanoseconds)> wait);

    // Forgets the last text: the next one shows and is painted at once.
    void Reset();
    // Waits out the text shown before, then gives the text as the label must show it, every
    // "&" doubled so that none is taken for an access key.
    std::string Next(const std::string& text, float minShowSecs);
    // Whether the text that Next gave last is to be painted now: a text that asks for a
    // minimum time always is, any other when the last paint is kRepaintInterval old.
    bool PaintNow();
    // Whether the text that Next gave last was left unpainted: the window paints it before
    // it goes, so that the last text of a quick series is always seen.
    bool PaintPending() const { return paintPending_; }

private:
    std::shared_ptr<const MonotonicClock> clock_;
    std::function<void(std::chrono::nanoseconds)> wait_;
    std::optional<std::chrono::nanoseconds> shownAt_;
    std::chrono::milliseconds minShow_{0};
    std::optional<std::chrono::nanoseconds> paintedAt_;
    bool paintPending_ = false;
};
