/*
 * Hands out the steady clock as a MonotonicClock: one shared instance, made on first use.
 */
#include "platform/runtime/MonotonicClock.h"

namespace {

class SteadyClock final : public MonotonicClock {
public:
    std::chrono::nanoseconds Now() const override { return std::chrono::steady_clock::now().time_since_epoch(); }
};

} // namespace

std::shared_ptr<const MonotonicClock> MonotonicClock::System()
{
    static const auto clock = std::make_shared<const SteadyClock>();
    return clock;
}
