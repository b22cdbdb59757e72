#pragma once
// Gives the heap's free memory back to the system once the program has been left idle.
// Started when a closed game has gone, it waits on the clock until no input has come for
// kIdle, and then gives the memory back on a thread of its own, so that the window answers
// however long that takes. A game opened before then takes the freed memory as it is,
// without faulting its pages in again.
#include "core/IAsyncEvent.h"
#include "platform/InputWatch.h"
#include "platform/MonotonicClock.h"

#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <thread>

class CClock;

class CHeapRelease final : public IAsyncEvent, public std::enable_shared_from_this<CHeapRelease> {
public:
    // The clock's pending call keeps the release alive until the memory is back. giveBack
    // runs once, on the release's thread.
    CHeapRelease(std::weak_ptr<CClock> clock, std::shared_ptr<const MonotonicClock> time,
                 std::function<void()> giveBack);
    // Waits for the thread when it is still giving memory back.
    ~CHeapRelease() override;
    CHeapRelease(const CHeapRelease&) = delete;
    CHeapRelease& operator=(const CHeapRelease&) = delete;

    // Starts the wait; without a clock, as the program ends, nothing is given back.
    void Start();
    void Invoke(std::int32_t eventId, const std::string& data) override;

    static constexpr std::chrono::seconds kIdle{10};
    // How often the clock looks whether the thread is done.
    static constexpr std::int32_t kDonePollMilliseconds = 100;

private:
    void QueueCall(std::int32_t delayMilliseconds);

    std::weak_ptr<CClock> clock_;
    std::shared_ptr<const MonotonicClock> time_;
    std::function<void()> giveBack_;
    InputWatch input_;
    std::thread giving_;
    std::atomic<bool> given_{false};
};
