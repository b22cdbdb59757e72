#pragma once
// The main window's placement across runs, in the settings section "mdiMain": "Left",
// "Top", "Width" and "Height" in twips and "State" (0 normal, 1 minimised, 2 maximised).
// A stored placement is pulled back onto the screen; one that cannot be read as numbers, or
// that lies wholly off every screen (a monitor that is gone), gives the default placement:
// 800 x 600 pixels centred on the screen, maximised.
#include "platform/geometry/Twips.h"
#include "platform/windows/FrameWindow.h"

#include <functional>
#include <memory>

class CConfiguration;

class CWindowPlacement {
public:
    struct Placement {
        Twips::Rect rect;
        FrameWindow::State state = FrameWindow::State::Maximised;
    };
    // Whether any part of a rectangle lies on a screen attached now.
    using OnScreen = std::function<bool(const Twips::Rect&)>;

    CWindowPlacement(std::shared_ptr<CConfiguration> config, Twips::Rect screen, OnScreen onScreen);

    Placement Restore() const;
    // The normal placement, with the state 0.
    void StoreNormal(const Twips::Rect& rect) const;
    // A minimised or maximised window keeps its last normal placement: only the state.
    void StoreState(FrameWindow::State state) const;

private:
    Twips::Rect DefaultRect() const;
    // Keeps the bottom and then the right edge on the screen.
    Twips::Rect Clamp(Twips::Rect rect) const;

    std::shared_ptr<CConfiguration> config_;
    Twips::Rect screen_;
    OnScreen onScreen_;
};
