#pragma once
// A target of a deferred call: the clock calls Invoke when the call is due.
#include <cstdint>
#include <string>

class IAsyncEvent {
public:
    virtual ~IAsyncEvent() = default;
    virtual void Invoke(std::int32_t eventId, const std::string& data) = 0;
};
