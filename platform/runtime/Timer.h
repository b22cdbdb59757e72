#pragma once
// A window-timer control: while enabled it calls its handler every Interval milliseconds
// from the event loop, as an entry of its own (EventEntry). Without an event loop (tests) it
// only keeps its state.
#include "platform/runtime/Control.h"

#include <functional>
#include <memory>

class QTimer;

class Timer : public Control {
public:
    Timer();
    ~Timer() override;
    Timer(const Timer&) = delete;
    Timer& operator=(const Timer&) = delete;

    int Interval() const;
    void SetInterval(int milliseconds);
    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    // The timer event; an empty handler stops handling it.
    void SetHandler(std::function<void()> handler);

private:
    std::unique_ptr<QTimer> timer_;
    std::function<void()> handler_;
    bool enabled_ = false;
};
