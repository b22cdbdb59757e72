#pragma once
// Decides whether the compiler may show its report in a message box as well: only on a
// desktop display, never on Qt's offscreen or minimal platform and never without a display.
#include <optional>
#include <string>

class CDesktop {
public:
    // The environment as read at start: DISPLAY, WAYLAND_DISPLAY and QT_QPA_PLATFORM
    // (nothing when a variable is unset).
    CDesktop(std::optional<std::string> display, std::optional<std::string> waylandDisplay,
             std::optional<std::string> qtPlatform);
    static CDesktop FromEnvironment();

    // True when a window can be shown at all, to be checked before any Qt application
    // object is made.
    bool HasDisplay() const;
    // The platform list for Qt, ending in the offscreen platform so that an unreachable
    // display gives no window instead of ending the program.
    std::string PlatformWithFallback() const;

private:
    std::optional<std::string> display_;
    std::optional<std::string> waylandDisplay_;
    std::optional<std::string> qtPlatform_;
};
