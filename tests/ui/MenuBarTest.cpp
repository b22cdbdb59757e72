// The menu bar made from one table, and the frame's menus following their items.
#include "platform/windows/FrameWindow.h"
#include "platform/windows/MenuItem.h"
#include "ui/CMenuBar.h"

#include <QAction>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>

#include <gtest/gtest.h>

namespace {

TEST(MenuBarTest, EachMenuHasItsItemsAllHiddenAndTheArchiveItemsLieInTheirSubmenu)
{
    const CMenuBar bar;
    // Each count includes the menu's own title item; File has 8 items, and its tree node holds the
    // other 7 as children.
    const std::pair<CMenuBar::Menu, int> counts[] = {
        {CMenuBar::Menu::File, 8}, {CMenuBar::Menu::Action, 6}, {CMenuBar::Menu::View, 17},
        {CMenuBar::Menu::Game, 7}, {CMenuBar::Menu::Tools, 6},  {CMenuBar::Menu::Help, 5},
    };
    for (const auto& [menu, count] : counts) {
        const CVector<MenuItem>& items = bar.Items(menu);
        EXPECT_EQ(items.Count(), count);
        for (int position = 1; position <= items.Count(); ++position) {
            EXPECT_FALSE(items.Item(position)->Visible());
        }
    }
    // In the tree, the first item of each menu is its title; View has 17 items: its title, 5
    // entries, and 11 more beneath its sixth item, the submenu.
    const std::vector<MenuNode> tree = bar.Tree();
    ASSERT_EQ(tree.size(), 6u);
    const MenuNode& view = tree[2];
    EXPECT_EQ(view.item, bar.Items(CMenuBar::Menu::View).Item(1));
    ASSERT_EQ(view.children.size(), 5u);
    EXPECT_EQ(view.children[4].item, bar.Items(CMenuBar::Menu::View).Item(6));
    EXPECT_EQ(view.children[4].children.size(), 11u);
    EXPECT_EQ(view.children[4].children[10].item, bar.Items(CMenuBar::Menu::View).Item(17));
    EXPECT_EQ(tree[0].children.size(), 7u);
}

TEST(MenuBarTest, TheFramesMenusFollowTheirItemsAndRunTheirHandlers)
{
    const CMenuBar bar;
    FrameWindow frame;
    frame.SetMenus(bar.Tree());
    const CVector<MenuItem>& file = bar.Items(CMenuBar::Menu::File);
    std::vector<std::string> calls;
    frame.SetCommandHandler([&] { calls.push_back("before"); });
    file.Item(1)->SetOpenHandler([&] { calls.push_back("open"); });
    file.Item(2)->SetClickHandler([&] { calls.push_back("new"); });
    file.Item(1)->SetCaption("&File");
    file.Item(1)->SetVisible(true);
    file.Item(2)->SetCaption("&New Game");
    file.Item(2)->SetVisible(true);
    file.Item(4)->SetCaption("-");
    file.Item(4)->SetVisible(true);

    auto* window = qobject_cast<QMainWindow*>(frame.Handle().widget);
    ASSERT_NE(window, nullptr);
    // A non-native menu bar stays inside the Qt window, so its actions can be inspected directly.
    EXPECT_FALSE(window->menuBar()->isNativeMenuBar());
    const QList<QAction*> menus = window->menuBar()->actions();
    ASSERT_EQ(menus.size(), 6);
    EXPECT_EQ(menus[0]->text(), "&File");
    EXPECT_TRUE(menus[0]->isVisible());
    EXPECT_FALSE(menus[1]->isVisible());
    QMenu* fileMenu = menus[0]->menu();
    const QList<QAction*> items = fileMenu->actions();
    // The File menu holds one action for each of items 2 to 8: item 2 with its caption, item 3
    // hidden because it was never made visible, and item 4 a separator because its caption is "-".
    ASSERT_EQ(items.size(), 7);
    EXPECT_EQ(items[0]->text(), "&New Game");
    EXPECT_TRUE(items[2]->isSeparator());
    EXPECT_FALSE(items[1]->isVisible());

    // Emitting aboutToShow stands in for the user opening the menu and runs the open handler.
    emit fileMenu->aboutToShow();
    items[0]->trigger();
    // Changes to a MenuItem reach its QAction at once.
    file.Item(2)->SetEnabled(false);
    EXPECT_FALSE(items[0]->isEnabled());
    file.Item(2)->SetChecked(true);
    EXPECT_TRUE(items[0]->isChecked());
    // The command handler runs before the menu opens and before its command.
    EXPECT_EQ(calls, (std::vector<std::string>{"before", "open", "before", "new"}));
}

} // namespace
