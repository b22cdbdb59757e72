#pragma once
// One pending deferred call of the clock.
#include "core/Currency.h"
#include "core/IAsyncEvent.h"

#include <memory>

class CClockEvent {
public:
    Currency AlarmTS = 0;                // due time in clock seconds × 10000
    std::shared_ptr<IAsyncEvent> Target; // kept alive until it is called
    std::int32_t EventId = 0;
    std::string Data;
};
