#pragma once
// Seconds with millisecond resolution from the system's 32-bit millisecond tick count,
// carried across the count's wrap, so that it never decreases: what the Ctrl-drag scrolling
// measures its steps by.
#include "platform/runtime/MonotonicClock.h"

#include <cstdint>
#include <memory>

class CTimestamp {
public:
    explicit CTimestamp(std::shared_ptr<const MonotonicClock> clock = MonotonicClock::System());

    double GetTimestamp();

private:
    std::shared_ptr<const MonotonicClock> clock_;
    bool started_ = false;
    std::int64_t lastTicks_ = 0;        // milliseconds, as the 32-bit counter read
    std::int64_t accumulatedTicks_ = 0; // milliseconds
};
