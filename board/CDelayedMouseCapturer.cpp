/*
 * Defers mouse capture through the application clock: CaptureMouse keeps the view and schedules
 * Invoke one tick later.
 */
#include "board/CDelayedMouseCapturer.h"

#include "core/CClock.h"
#include "core/MMain.h"
#include "platform/mapview/MapView.h"

void CDelayedMouseCapturer::CaptureMouse(std::weak_ptr<MapView> view)
{
    view_ = std::move(view);
    // With no application or clock, nothing is scheduled and the capture never happens.
    if (const auto app = GetApp(); app && app->Clock()) {
        app->Clock()->InvokeAfter(1, shared_from_this(), 0, "");
    }
}

void CDelayedMouseCapturer::Invoke(std::int32_t, const std::string&)
{
    if (const auto view = view_.lock()) {
        view->CaptureMouse();
    }
}
