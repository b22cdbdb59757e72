#pragma once
// Deferred calls: InvokeAfter queues a call of a target, and the hidden timer delivers the
// due calls in due-time order (equal times in call order) from the event loop. Delivery
// never re-enters itself, and a call that raises is traced without stopping the others.
#include "core/CClockEvent.h"
#include "core/CVector.h"
#include "platform/runtime/MonotonicClock.h"
#include "platform/runtime/Timer.h"

#include <memory>

class CDebug;

class CClock {
public:
    CClock(std::shared_ptr<Timer> timer, std::shared_ptr<CDebug> trace,
           std::shared_ptr<const MonotonicClock> clock = MonotonicClock::System());
    ~CClock();
    CClock(const CClock&) = delete;
    CClock& operator=(const CClock&) = delete;

    void InvokeAfter(std::int32_t delayMilliseconds, std::shared_ptr<IAsyncEvent> target, std::int32_t eventId,
                     const std::string& data);
    // Clock seconds × 10000 since 1 January 2000, 00:00 local time, advancing with the
    // monotonic clock only.
    Currency GetTimestamp() const;

    // The timer event: delivers every call that is due now.
    void HandleTimer();
    int PendingCount() const { return queue_.Count(); }

private:
    Currency CounterTicks() const;
    // Sets the timer to go off when the first pending call is due, and no sooner: a call
    // queued far ahead keeps no timer going off every millisecond until then.
    void WakeWhenDue();
    void TraceFailure(const std::string& reason) const noexcept;

    std::shared_ptr<Timer> timer_;
    std::shared_ptr<CDebug> trace_;
    std::shared_ptr<const MonotonicClock> clock_;
    Currency baseTime_ = 0;
    CVector<CClockEvent> queue_;
    bool delivering_ = false;
};
