#pragma once
// Gives the heap's free memory back to the system on the clock: a step of about 20 ms
// every 10 ms until none is left, so that the window answers in between. Started once a
// closed game has gone.
#include "core/IAsyncEvent.h"
#include "platform/HeapPageRelease.h"
#include "platform/MonotonicClock.h"

#include <chrono>
#include <memory>

class CClock;

class CHeapRelease final : public IAsyncEvent, public std::enable_shared_from_this<CHeapRelease> {
public:
    // The clock's pending call keeps the release alive until its last step.
    CHeapRelease(std::weak_ptr<CClock> clock, std::shared_ptr<const MonotonicClock> time);

    // Queues the first step; without a clock, as the program ends, nothing is given back.
    void Start();
    void Invoke(std::int32_t eventId, const std::string& data) override;

    static constexpr std::int32_t kStepDelayMilliseconds = 10;
    static constexpr std::chrono::milliseconds kStepLength{20};

private:
    void QueueStep();

    std::weak_ptr<CClock> clock_;
    std::shared_ptr<const MonotonicClock> time_;
    HeapPageRelease pages_;
};
