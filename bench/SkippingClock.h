#pragma once
// A clock on which an hour passes between any two readings: no status text waits for its
// minimum time.
#include "platform/MonotonicClock.h"

#include <chrono>

class SkippingClock final : public MonotonicClock {
public:
    std::chrono::nanoseconds Now() const override { return now_ += std::chrono::hours(1); }

private:
    mutable std::chrono::nanoseconds now_{0};
};
