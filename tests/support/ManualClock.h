#pragma once
// A monotonic clock that moves only when the test says so.
#include "platform/runtime/MonotonicClock.h"

class ManualClock final : public MonotonicClock {
public:
    std::chrono::nanoseconds Now() const override { return now_; }
    void Advance(std::chrono::nanoseconds step) { now_ += step; }
    void Set(std::chrono::nanoseconds now) { now_ = now; }

private:
    std::chrono::nanoseconds now_{std::chrono::hours(1)};
};
