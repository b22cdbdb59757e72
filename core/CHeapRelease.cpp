#include "core/CHeapRelease.h"

#include "core/CClock.h"

CHeapRelease::CHeapRelease(std::weak_ptr<CClock> clock, std::shared_ptr<const MonotonicClock> time,
                           std::function<void()> giveBack)
    : clock_(std::move(clock)), time_(std::move(time)), giveBack_(std::move(giveBack)), input_(time_)
{
}

CHeapRelease::~CHeapRelease()
{
    if (giving_.joinable()) {
        giving_.join();
    }
}

void CHeapRelease::Start()
{
    QueueCall(static_cast<std::int32_t>(std::chrono::milliseconds(kIdle).count()));
}

void CHeapRelease::Invoke(std::int32_t /*eventId*/, const std::string& /*data*/)
{
    if (giving_.joinable()) {
        if (given_) {
            giving_.join();
        } else {
            QueueCall(kDonePollMilliseconds);
        }
        return;
    }
    const auto idle = time_->Now() - input_.LastInput();
    if (idle < kIdle) {
        const auto rest = std::chrono::ceil<std::chrono::milliseconds>(kIdle - idle);
        QueueCall(static_cast<std::int32_t>(rest.count()));
        return;
    }
    giving_ = std::thread([this] {
        giveBack_();
        given_ = true;
    });
    QueueCall(kDonePollMilliseconds);
}

void CHeapRelease::QueueCall(std::int32_t delayMilliseconds)
{
    if (const auto clock = clock_.lock()) {
        clock->InvokeAfter(delayMilliseconds, shared_from_this(), 0, "");
    }
}
