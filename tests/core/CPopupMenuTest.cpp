// The shared popup menu: what it shows after Clear and Add, and what it reports of the
// user's choice.
#include "core/CPopupMenu.h"
#include "platform/dialogs/ScriptedContextMenu.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using Captions = std::vector<std::string>;

// The menu draws through a scripted screen. QueueItem sets which item the next Show picks, and
// Shown returns one caption list for each Show so far.
class CPopupMenuTest : public testing::Test {
protected:
    std::shared_ptr<ScriptedContextMenu> screen = std::make_shared<ScriptedContextMenu>();
    // The menu shares the screen pointer, so tests can queue picks and read captions after the
    // menu is built.
    CPopupMenu menu{screen};
};

} // namespace

TEST_F(CPopupMenuTest, ChoosingTheOnlyItemGivesItsNumberAndContext)
{
    menu.Clear();
    menu.Add("&Delete", "DELETE");
    screen->QueueItem(1);
    menu.Show();
    EXPECT_EQ(screen->Shown(), std::vector<Captions>{{"&Delete"}});
    EXPECT_EQ(menu.SelectedItem(), 1);
    EXPECT_EQ(menu.SelectedItemContext(), "DELETE");
}

TEST_F(CPopupMenuTest, ClosingWithoutAChoiceSelectsNothing)
{
    menu.Clear();
    menu.Add("&Edit", "EDIT");
    menu.Add("&Delete", "DELETE");
    menu.Show();
    // Nothing was queued, so the menu closed without a choice. The selected item is then 0 and the
    // context is empty.
    EXPECT_EQ(menu.SelectedItem(), 0);
    EXPECT_EQ(menu.SelectedItemContext(), "");
}

// Sixteen commands are added and all count in ItemCount, but only the first fifteen are shown.
// Picking item 15 still reports its context, C15.
TEST_F(CPopupMenuTest, CommandsBeyondTheFifteenthOnlyCount)
{
    menu.Clear();
    for (int i = 1; i <= 16; ++i) {
        menu.Add("Item " + std::to_string(i), "C" + std::to_string(i));
    }
    screen->QueueItem(15);
    menu.Show();
    EXPECT_EQ(menu.ItemCount(), 16);
    ASSERT_EQ(screen->Shown().size(), 1u);
    EXPECT_EQ(screen->Shown()[0].size(), 15u);
    EXPECT_EQ(screen->Shown()[0].back(), "Item 15");
    EXPECT_EQ(menu.SelectedItemContext(), "C15");
}

TEST_F(CPopupMenuTest, ASecondShowWithoutClearKeepsTheEarlierChoice)
{
    menu.Clear();
    menu.Add("&Edit", "EDIT");
    menu.Add("&Delete", "DELETE");
    screen->QueueItem(2);
    menu.Show();
    // The second Show has no queued pick, yet the earlier choice of item 2 stays until Clear
    // resets it.
    menu.Show();
    EXPECT_EQ(menu.SelectedItem(), 2);
    EXPECT_EQ(menu.SelectedItemContext(), "DELETE");

    menu.Clear();
    EXPECT_EQ(menu.SelectedItem(), 0);
    EXPECT_EQ(menu.SelectedItemContext(), "");
}

TEST_F(CPopupMenuTest, AShorterMenuShowsNoStaleCommand)
{
    menu.Clear();
    menu.Add("&Edit", "EDIT");
    menu.Add("-", "");
    menu.Add("&Delete", "DELETE");
    menu.Show();
    menu.Clear();
    menu.Add("&Delete", "DELETE");
    menu.Show();
    // The second Show lists only "&Delete", with nothing carried over from the three captions
    // before it.
    EXPECT_EQ(screen->Shown(), (std::vector<Captions>{{"&Edit", "-", "&Delete"}, {"&Delete"}}));
}

TEST_F(CPopupMenuTest, AnEmptyMenuShowsOneBlankItemWithoutContext)
{
    menu.Add("&Edit", "EDIT");
    menu.Clear();
    screen->QueueItem(1);
    menu.Show();
    // After Clear the menu shows a single blank caption. Picking it gives item 1 with an empty
    // context.
    EXPECT_EQ(screen->Shown(), std::vector<Captions>{{""}});
    EXPECT_EQ(menu.SelectedItem(), 1);
    EXPECT_EQ(menu.SelectedItemContext(), "");
}

TEST_F(CPopupMenuTest, AClickOutsideTheShownItemsSelectsNothing)
{
    menu.Clear();
    menu.Add("&Delete", "DELETE");
    screen->QueueItem(2);
    menu.Show();
    // Item 2 lies outside a one-item menu, so it counts as no choice.
    EXPECT_EQ(menu.SelectedItem(), 0);
}
