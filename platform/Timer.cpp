#include "platform/Timer.h"

#include <QCoreApplication>
#include <QTimer>
#include <QtGlobal>

#include <exception>

Timer::Timer() : timer_(std::make_unique<QTimer>())
{
    timer_->setInterval(1);
    // No exception may cross the event loop: a failing handler is reported and the
    // timer goes on as its handler left it.
    QObject::connect(timer_.get(), &QTimer::timeout, [this] {
        if (!handler_) {
            return;
        }
        try {
            handler_();
        } catch (const std::exception& error) {
            qCritical("Timer: the timer event failed: %s", error.what());
        } catch (...) {
            qCritical("Timer: the timer event failed");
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
