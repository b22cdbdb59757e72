#pragma once
// Gives the heap's free memory back to the system once the program has been left idle.
// Started when a closed game has gone, it waits on the clock until no input has come for
// kIdle, and then gives the memory back on a thread of its own, so that the window answers
// however long that takes. A game opened before then takes the freed memory as it is,
// without faulting its pages in again.
//
// While it waits, the clock's pending call keeps the release alive; once the memory is being
// given back, its thread does, and the release ends when the thread has done: nobody polls
// for it, and the program may end meanwhile without waiting for memory it gives up anyway.
#include "core/IAsyncEvent.h"
#include "platform/input/InputWatch.h"
#include "platform/runtime/MonotonicClock.h"

#include <chrono>
#include <functional>
#include <memory>
#include <thread>

class CClock;

class CHeapRelease final : public IAsyncEvent, public std::enable_shared_from_this<CHeapRelease> {
public:
    // giveBack runs once, on the release's thread.
    CHeapRelease(std::weak_ptr<CClock> clock, std::shared_ptr<const MonotonicClock> time,
                 std::function<void()> giveBack);
    // Made by the thread's end, or on another thread before the thread has started.
    ~CHeapRelease() override;
    CHeapRelease(const CHeapRelease&) = delete;
    CHeapRelease& operator=(const CHeapRelease&) = delete;

    // Starts the wait; without a clock, as the program ends, nothing is given back.
    void Start();
    void Invoke(std::int32_t eventId, const std::string& data) override;

    static constexpr std::chrono::seconds kIdle{10};

private:
    void QueueCall(std::int32_t delayMilliseconds);

    std::weak_ptr<CClock> clock_;
    std::shared_ptr<const MonotonicClock> time_;
    std::function<void()> giveBack_;
    // Watches the application's input until the wait is over; taken off it on the thread
    // that waits, before the giving back starts.
    std::unique_ptr<InputWatch> input_;
    std::thread giving_;
};
