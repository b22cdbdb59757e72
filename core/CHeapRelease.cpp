/*
 * Each Invoke measures how long there has been no input and queues itself on the clock for what is
 * left of kIdle. Once kIdle has passed, it drops the input watch and runs giveBack on a thread
 * that holds the release.
 */
#include "core/CHeapRelease.h"

#include "core/CClock.h"

CHeapRelease::CHeapRelease(std::weak_ptr<CClock> clock, std::shared_ptr<const MonotonicClock> time,
                           std::function<void()> giveBack)
    : clock_(std::move(clock)), time_(std::move(time)), giveBack_(std::move(giveBack)),
      input_(std::make_unique<InputWatch>(time_))
{
}

CHeapRelease::~CHeapRelease()
{
    // The thread holds the release for as long as it runs: it ends it as its last step.
    if (giving_.joinable()) {
        // The last reference can drop on that thread itself, and a thread cannot join itself, so
        // it is detached.
        giving_.detach();
    }
}

void CHeapRelease::Start()
{
    QueueCall(static_cast<std::int32_t>(std::chrono::milliseconds(kIdle).count()));
}

void CHeapRelease::Invoke(std::int32_t /*eventId*/, const std::string& /*data*/)
{
    const auto idle = time_->Now() - input_->LastInput();
    if (idle < kIdle) {
        // With 7.2 s idle, the call comes back after 2800 ms.
        const auto rest = std::chrono::ceil<std::chrono::milliseconds>(kIdle - idle);
        QueueCall(static_cast<std::int32_t>(rest.count()));
        return;
    }
    input_.reset();
    giving_ = std::thread([self = shared_from_this()] { self->giveBack_(); });
}

void CHeapRelease::QueueCall(std::int32_t delayMilliseconds)
{
    // Once the clock has gone, nothing is queued and the release ends.
    if (const auto clock = clock_.lock()) {
        clock->InvokeAfter(delayMilliseconds, shared_from_this(), 0, "");
    }
}
