/*
 * Records the time of the latest input event through an event filter on the running application,
 * owned by the watch. LastInput reads that filter's time. Without an application, no filter is
 * installed and the time stays at creation.
 */
#include "platform/input/InputWatch.h"

#include <QCoreApplication>
#include <QEvent>

class InputWatch::Filter final : public QObject {
public:
    explicit Filter(std::shared_ptr<const MonotonicClock> time) : time_(std::move(time)), lastInput_(time_->Now()) {}

    std::chrono::nanoseconds LastInput() const { return lastInput_; }

protected:
    bool eventFilter(QObject* /*watched*/, QEvent* event) override
    {
        if (event->isInputEvent()) {
            lastInput_ = time_->Now();
        }
        // Returning false passes every event on to its target; the filter only watches.
        return false;
    }

private:
    std::shared_ptr<const MonotonicClock> time_;
    std::chrono::nanoseconds lastInput_;
};

InputWatch::InputWatch(std::shared_ptr<const MonotonicClock> time) : filter_(std::make_unique<Filter>(std::move(time)))
{
    if (QCoreApplication* const application = QCoreApplication::instance()) {
        application->installEventFilter(filter_.get());
    }
}

// Destroying the filter takes it off the application.
InputWatch::~InputWatch() = default;

std::chrono::nanoseconds InputWatch::LastInput() const
{
    return filter_->LastInput();
}
