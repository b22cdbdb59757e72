/*
 * Keeps pending calls in a queue sorted by due time and drives one timer, which is armed for the
 * front call only. A timestamp is a calendar base, fixed at construction, plus the monotonic
 * counter. HandleTimer takes the due calls off the queue before it runs any of them. It then
 * rearms the timer for whatever is left, including calls queued during delivery.
 */
#include "core/CClock.h"

#include "core/CDebug.h"
#include "core/CFlagGuard.h"
#include "platform/runtime/RuntimeError.h"

#include <algorithm>
#include <chrono>
#include <ctime>
#include <exception>
#include <limits>

namespace {

constexpr Currency kTicksPerSecond = 10000;

// Whole seconds from 1 January 2000, 00:00 local time, to the given calendar time.
Currency SecondsSince2000(std::time_t when)
{
    // tm_year counts from 1900, so 100 is 2000; the month and time of day stay 0, and tm_isdst set
    // to -1 lets mktime decide whether daylight saving applies.
    std::tm start{};
    start.tm_year = 100;
    start.tm_mday = 1;
    start.tm_isdst = -1;
    return static_cast<Currency>(std::difftime(when, std::mktime(&start)));
}

} // namespace

CClock::CClock(std::shared_ptr<Timer> timer, std::shared_ptr<CDebug> trace, std::shared_ptr<const MonotonicClock> clock)
    : timer_(std::move(timer)), trace_(std::move(trace)), clock_(std::move(clock))
{
    // The calendar moment at which the monotonic counter read 0.
    const Currency counterSeconds = CounterTicks() / kTicksPerSecond;
    const std::time_t start = std::time(nullptr) - static_cast<std::time_t>(counterSeconds);
    baseTime_ = SecondsSince2000(start) * kTicksPerSecond;
    timer_->SetInterval(1);
    timer_->SetHandler([this] { HandleTimer(); });
}

CClock::~CClock()
{
    // The handler captures this, so the timer is stopped and its handler cleared before the clock
    // goes away.
    timer_->SetEnabled(false);
    timer_->SetHandler(nullptr);
}

Currency CClock::CounterTicks() const
{
    const auto now = clock_->Now();
    // Adding half a tick (50 µs) before the truncating cast rounds to the nearest tenth of a
    // millisecond: 149 µs gives 1 tick, and 150 µs gives 2.
    return std::chrono::duration_cast<std::chrono::duration<Currency, std::ratio<1, 10000>>>(
               now + std::chrono::microseconds(50))
        .count();
}

Currency CClock::GetTimestamp() const
{
    return baseTime_ + CounterTicks();
}

void CClock::InvokeAfter(std::int32_t delayMilliseconds, std::shared_ptr<IAsyncEvent> target, std::int32_t eventId,
                         const std::string& data)
{
    if (!target) {
        throw RuntimeError(Errors::ObjectNotSet, "CClock.InvokeAfter");
    }
    auto event = std::make_shared<CClockEvent>();
    // Each millisecond is 10 ticks, so a 250 ms delay lands 2500 ticks after now.
    event->AlarmTS = GetTimestamp() + static_cast<Currency>(delayMilliseconds) * (kTicksPerSecond / 1000);
    event->Target = std::move(target);
    event->EventId = eventId;
    event->Data = data;

    int position = 1;
    // Positions are 1-based, and stepping past every equal due time keeps calls that are due
    // together in call order.
    while (position <= queue_.Count() && queue_.Item(position)->AlarmTS <= event->AlarmTS) {
        ++position;
    }
    queue_.InsertItem(std::move(event), position);
    // A delivery under way sets the timer once it is done.
    if (position == 1 && !delivering_) {
        WakeWhenDue();
    }
}

void CClock::WakeWhenDue()
{
    // Clock ticks are tenths of a millisecond.
    const Currency wait = queue_.Item(1)->AlarmTS - GetTimestamp();
    // Rounds up to whole milliseconds, with a floor of 1: a wait of 25 ticks gives 3 ms, and an
    // overdue call gives 1 ms.
    const Currency milliseconds = std::clamp<Currency>((wait + 9) / 10, 1, std::numeric_limits<int>::max());
    timer_->SetInterval(static_cast<int>(milliseconds));
    timer_->SetEnabled(true);
}

void CClock::TraceFailure(const std::string& reason) const noexcept
{
    try {
        if (trace_) {
            trace_->DenoteMethod("CClock: a deferred call failed: " + reason);
        }
    } catch (...) {
        // The trace itself failed; the clock must keep running regardless.
    }
}

void CClock::HandleTimer()
{
    timer_->SetEnabled(false);
    if (delivering_) {
        return; // a call being delivered pumps messages; the outer delivery resumes the timer
    }
    const CFlagGuard guard(delivering_);
    if (queue_.Count() > 0) {
        const Currency now = GetTimestamp();
        CVector<CClockEvent> due;
        // The due calls are moved out before any of them runs, so a call that queues another call
        // or raises cannot disturb this loop; new calls wait for the rearm below.
        while (queue_.Count() > 0 && queue_.Item(1)->AlarmTS <= now) {
            due.AddItem(queue_.Item(1));
            queue_.DeleteItem(1);
        }
        for (const auto& event : due) {
            try {
                event->Target->Invoke(event->EventId, event->Data);
            } catch (const std::exception& error) {
                TraceFailure(error.what());
            } catch (...) {
                TraceFailure("unknown error");
            }
        }
    }
    if (queue_.Count() > 0) {
        WakeWhenDue();
    }
}
