/*
 * Paces the status texts against an injected clock and wait function, so the rules can be driven
 * without real time passing.
 */
#include "ui/CStatusTiming.h"

#include <cmath>

CStatusTiming::CStatusTiming(std::shared_ptr<const MonotonicClock> clock,
                             std::function<void(std::chrono::nanoseconds)> wait)
    : clock_(std::move(clock)), wait_(std::move(wait))
{
}

void CStatusTiming::Reset()
{
    shownAt_.reset();
    minShow_ = std::chrono::milliseconds(0);
    paintedAt_.reset();
    paintPending_ = false;
}

std::string CStatusTiming::Next(const std::string& text, float minShowSecs)
{
    if (!shownAt_) {
        shownAt_ = clock_->Now();
    }
    // Loops because the wait can return early, for example on a window event; the clock is read
    // again each time, and only the shortfall is waited.
    for (auto up = clock_->Now() - *shownAt_; up < minShow_; up = clock_->Now() - *shownAt_) {
        wait_(minShow_ - up);
    }
    std::string shown;
    for (const char character : text) {
        shown += character;
        if (character == '&') {
            shown += '&';
        }
    }
    shownAt_ = clock_->Now();
    // Whole milliseconds: 0.2 as a Single is a hair above 0.2 seconds.
    minShow_ = std::chrono::milliseconds(std::lround(minShowSecs * 1000.0f));
    return shown;
}

bool CStatusTiming::PaintNow()
{
    const auto now = clock_->Now();
    // With no minimum asked and a last paint 25 ms ago, the paint is held and paintedAt_ keeps its
    // old time; a call at 45 ms paints and restarts the interval.
    paintPending_ = minShow_.count() == 0 && paintedAt_ && now - *paintedAt_ < kRepaintInterval;
    if (!paintPending_) {
        paintedAt_ = now;
    }
    return !paintPending_;
}
