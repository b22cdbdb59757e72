#pragma once
// When the user last gave the program input (a key, a pointer button or move, the wheel),
// on the given clock. It watches the running application's events for as long as it lives.
#include "platform/runtime/MonotonicClock.h"

#include <chrono>
#include <memory>

class InputWatch {
public:
    // Until the first input, the time of the watch's creation.
    explicit InputWatch(std::shared_ptr<const MonotonicClock> time);
    ~InputWatch();
    InputWatch(const InputWatch&) = delete;
    InputWatch& operator=(const InputWatch&) = delete;

    std::chrono::nanoseconds LastInput() const;

private:
    class Filter;
    std::unique_ptr<Filter> filter_;
};
