#include "ui/CStatusTiming.h"

#include <cmath>

CStatusTiming::CStatusTiming(std::shared_ptr<const MonotonicClock> clock, std::function<void()> wait)
    : clock_(std::move(clock)), wait_(std::move(wait))
{
}

void CStatusTiming::Reset()
{
    shownAt_.reset();
    minShow_ = std::chrono::milliseconds(0);
}

std::string CStatusTiming::Next(const std::string& text, float minShowSecs)
{
    if (!shownAt_) {
        shownAt_ = clock_->Now();
    }
    while (clock_->Now() - *shownAt_ < minShow_) {
        wait_();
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
