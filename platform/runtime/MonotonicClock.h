#pragma once
// Time that only moves forward, for tick counts and performance counters. Tests inject
// their own clock to make timing deterministic.
#include <chrono>
#include <memory>

class MonotonicClock {
public:
    virtual ~MonotonicClock() = default;
    virtual std::chrono::nanoseconds Now() const = 0;

    // The system's steady clock.
    static std::shared_ptr<const MonotonicClock> System();
};
