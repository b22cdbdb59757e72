#pragma once
// The root clock's timer ticks once, 1 ms later on the test's own clock: the calls a press
// asks for a tick later (a palette drag, the board's mouse capture) are due and delivered.
#include "core/CClock.h"
#include "core/MMain.h"
#include "support/ManualClock.h"

#include <chrono>

inline void ClockTick(ManualClock& time)
{
    time.Advance(std::chrono::milliseconds(1));
    GetApp()->Clock()->HandleTimer();
}
