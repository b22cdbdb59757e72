// When the compiler may show its report in a message box too.
#include "compiler/CDesktop.h"

#include <gtest/gtest.h>

namespace {

// Each case holds the three optional values given to CDesktop, whether a display is expected, and
// the expected platform list.
struct DesktopRow {
    std::optional<std::string> display;
    std::optional<std::string> wayland;
    std::optional<std::string> platform;
    bool hasDisplay;
    std::string platformList;
};

TEST(CDesktop, AMessageBoxNeedsADisplayAndAWindowingPlatform)
{
    // An empty value counts as unset, and either display value is enough. A platform of offscreen
    // or minimal rules out the box, even with options after a colon. Every list ends in offscreen,
    // led by the given platform, or else by wayland or xcb.
    const std::vector<DesktopRow> rows = {
        {std::nullopt, std::nullopt, std::nullopt, false, "xcb;offscreen"},
        {":0", std::nullopt, std::nullopt, true, "xcb;offscreen"},
        {"", "", std::nullopt, false, "xcb;offscreen"},
        {std::nullopt, "wayland-0", std::nullopt, true, "wayland;xcb;offscreen"},
        {":0", std::nullopt, "offscreen", false, "offscreen;offscreen"},
        {":0", std::nullopt, "minimal", false, "minimal;offscreen"},
        {":0", std::nullopt, "offscreen:fontengine=freetype", false, "offscreen:fontengine=freetype;offscreen"},
        {":0", std::nullopt, "xcb", true, "xcb;offscreen"},
        {std::nullopt, std::nullopt, "xcb", false, "xcb;offscreen"}};
    for (const DesktopRow& row : rows) {
        const CDesktop desktop(row.display, row.wayland, row.platform);
        EXPECT_EQ(desktop.HasDisplay(), row.hasDisplay) << row.display.value_or("-") << row.platform.value_or("-");
        EXPECT_EQ(desktop.PlatformWithFallback(), row.platformList);
    }
}

} // namespace
