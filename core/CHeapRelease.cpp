#include "core/CHeapRelease.h"

#include "core/CClock.h"

CHeapRelease::CHeapRelease(std::weak_ptr<CClock> clock, std::shared_ptr<const MonotonicClock> time)
    : clock_(std::move(clock)), time_(std::move(time))
{
}

void CHeapRelease::Start()
{
    QueueStep();
}

void CHeapRelease::Invoke(std::int32_t /*eventId*/, const std::string& /*data*/)
{
    if (!pages_.Step(*time_, kStepLength)) {
        QueueStep();
    }
}

void CHeapRelease::QueueStep()
{
    if (const auto clock = clock_.lock()) {
        clock->InvokeAfter(kStepDelayMilliseconds, shared_from_this(), 0, "");
    }
}
