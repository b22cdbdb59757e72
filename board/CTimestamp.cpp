/*
 * Converts the clock's reading to milliseconds, keeps only its low 32 bits as a tick count, and
 * adds each step forward to a 64-bit total. It returns that total in seconds.
 */
#include "board/CTimestamp.h"

#include <chrono>

CTimestamp::CTimestamp(std::shared_ptr<const MonotonicClock> clock) : clock_(std::move(clock))
{
}

double CTimestamp::GetTimestamp()
{
    const auto milliseconds = std::chrono::duration_cast<std::chrono::milliseconds>(clock_->Now()).count();
    const std::int64_t now = static_cast<std::uint32_t>(milliseconds); // the 32-bit tick count
    if (!started_) {
        started_ = true;
        lastTicks_ = now;
        accumulatedTicks_ = now;
    } else if (now > lastTicks_) {
        accumulatedTicks_ += now - lastTicks_;
    } else if (now < lastTicks_) {
        // Example: last 4294967290, now 5, adds 4294967296 - 4294967290 + 5 = 11 ms; an equal
        // reading adds nothing.
        accumulatedTicks_ += (std::int64_t{1} << 32) - lastTicks_ + now; // the count wrapped
    }
    lastTicks_ = now;
    return static_cast<double>(accumulatedTicks_) / 1000.0;
}
