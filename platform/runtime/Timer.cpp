#include "platform/runtime/Timer.h"

#include "platform/runtime/EventEntry.h"

#include <QCoreApplication>
#include <QTimer>

Timer::Timer() : timer_(std::make_unique<QTimer>())
{
    timer_->setInterval(1);
    QObject::connect(timer_.get(), &QTimer::timeout, [this] {
        // Kept whole while it runs: the handler may install another, or none.
        const std::function<void()> handler = handler_;
        if (handler) {
            EventEntry::Run(handler);
        }
    });
}

Timer::~Timer() = default;

int Timer::Interval() const
{
    return timer_->interval();
}

void Timer::SetInterval(int milliseconds)
{
    timer_->setInterval(milliseconds);
}

void Timer::SetEnabled(bool enabled)
{
    enabled_ = enabled;
    // Qt timers need an event loop; without an application object the state is all there is.
    if (QCoreApplication::instance() == nullptr) {
        return;
    }
    if (enabled) {
        timer_->start();
    } else {
        timer_->stop();
    }
}

void Timer::SetHandler(std::function<void()> handler)
{
    handler_ = std::move(handler);
}
