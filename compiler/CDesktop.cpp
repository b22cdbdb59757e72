/*
 * Reads the three display variables once into a CDesktop and answers from them alone: HasDisplay
 * rules out a headless Qt platform before looking for an X11 or Wayland display, and
 * PlatformWithFallback builds the Qt platform list with offscreen last.
 */
#include "compiler/CDesktop.h"

#include <cstdlib>

namespace {

std::optional<std::string> Variable(const char* name)
{
    const char* value = std::getenv(name);
    return value != nullptr ? std::optional<std::string>(value) : std::nullopt;
}

bool IsSet(const std::optional<std::string>& value)
{
    // An empty variable counts as unset, so DISPLAY="" gives no display.
    return value && !value->empty();
}

// The first platform of a Qt platform list such as "xcb;offscreen" or "offscreen:fontengine=x".
std::string FirstPlatform(const std::string& list)
{
    return list.substr(0, list.find_first_of(";:"));
}

} // namespace

CDesktop::CDesktop(std::optional<std::string> display, std::optional<std::string> waylandDisplay,
                   std::optional<std::string> qtPlatform)
    : display_(std::move(display)), waylandDisplay_(std::move(waylandDisplay)), qtPlatform_(std::move(qtPlatform))
{
}

CDesktop CDesktop::FromEnvironment()
{
    return CDesktop(Variable("DISPLAY"), Variable("WAYLAND_DISPLAY"), Variable("QT_QPA_PLATFORM"));
}

bool CDesktop::HasDisplay() const
{
    if (IsSet(qtPlatform_)) {
        const std::string platform = FirstPlatform(*qtPlatform_);
        // Only the first platform of the list decides, so "xcb;offscreen" still counts as a
        // desktop.
        if (platform == "offscreen" || platform == "minimal" || platform == "minimalegl") {
            return false;
        }
    }
    return IsSet(display_) || IsSet(waylandDisplay_);
}

std::string CDesktop::PlatformWithFallback() const
{
    if (IsSet(qtPlatform_)) {
        // Example: "wayland" becomes "wayland;offscreen".
        return *qtPlatform_ + ";offscreen";
    }
    return IsSet(waylandDisplay_) ? "wayland;xcb;offscreen" : "xcb;offscreen";
}
