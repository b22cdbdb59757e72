#pragma once
// A clock that moves on by a step each time it is read, as work between two readings
// takes time. With a step of an hour no status text waits for its minimum time.
#include "platform/runtime/MonotonicClock.h"

class SteppingClock final : public MonotonicClock {
public:
    explicit SteppingClock(std::chrono::nanoseconds step) : step_(step) {}
    std::chrono::nanoseconds Now() const override { return now_ += step_; }

private:
    std::chrono::nanoseconds step_;
    mutable std::chrono::nanoseconds now_{0};
};
