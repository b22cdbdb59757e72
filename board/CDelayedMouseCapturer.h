#pragma once
// Captures the mouse for the board's view one clock tick after it is asked to, so that the
// capture comes after the press has been handled. The clock's queue keeps it alive until
// its call has run; a view gone by then is left alone.
#include "core/IAsyncEvent.h"

#include <memory>

class MapView;

class CDelayedMouseCapturer final : public IAsyncEvent, public std::enable_shared_from_this<CDelayedMouseCapturer> {
public:
    void CaptureMouse(std::weak_ptr<MapView> view);
    void Invoke(std::int32_t eventId, const std::string& data) override;

private:
    std::weak_ptr<MapView> view_;
};
