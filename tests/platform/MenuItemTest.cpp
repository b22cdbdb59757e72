/*
 * Checks that a MenuItem passes a click to its handler only when it is both visible and enabled,
 * and that its change handler fires only when a setter really alters the stored value.
 */
#include "platform/windows/MenuItem.h"

#include <gtest/gtest.h>

namespace {

TEST(MenuItemTest, ClickReachesTheHandlerOnlyWhileTheItemShowsAndIsEnabled)
{
    struct Row {
        bool visible;
        bool enabled;
        int clicks;
    };
    // Each row gives visibility, enablement and the expected click count; only the
    // visible-and-enabled row expects one.
    for (const Row& row : {Row{true, true, 1}, Row{true, false, 0}, Row{false, true, 0}, Row{false, false, 0}}) {
        MenuItem item;
        int clicks = 0;
        item.SetClickHandler([&] { ++clicks; });
        item.SetVisible(row.visible);
        item.SetEnabled(row.enabled);
        item.Click();
        EXPECT_EQ(clicks, row.clicks) << row.visible << row.enabled;
    }
}

TEST(MenuItemTest, TheMenuBarHearsOfEachRealChangeOnly)
{
    MenuItem item;
    int changes = 0;
    item.SetChangeHandler([&] { ++changes; });
    item.SetCaption("&New Game");
    item.SetCaption("&New Game");
    item.SetVisible(true);
    item.SetEnabled(false);
    item.SetChecked(true);
    item.SetChecked(true);
    // Three changes: the first caption, disabling and checking. The repeated caption, the repeated
    // check and SetVisible(true) on a fresh item add none.
    EXPECT_EQ(changes, 3);
    EXPECT_EQ(item.Caption(), "&New Game");
    EXPECT_FALSE(item.Enabled());
    EXPECT_TRUE(item.Checked());
}

} // namespace
