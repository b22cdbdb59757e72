// The one-row tab strip: tabs side by side, each as wide as its caption, a selected tab
// scrolled into view when the strip is too narrow for them all, and a press that finds the
// tab under it wherever the strip is scrolled.
#include "platform/controls/TabStrip.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QMouseEvent>
#include <QWidget>

#include <string>
#include <vector>

namespace {

void Press(QWidget& widget, QPoint point)
{
    QMouseEvent event(QEvent::MouseButtonPress, QPointF(point), QPointF(widget.mapToGlobal(point)), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&widget, &event);
}

QPoint Centre(const TabStrip::Rect& tab)
{
    return {tab.left + tab.width / 2, tab.top + tab.height / 2};
}

} // namespace

TEST(TabStripTest, TabsRunInOneRowEachAsWideAsItsCaption)
{
    TabStrip strip;
    strip.PlaceStrip({0, 0, 2000, 30});
    strip.Insert(1, "B", "Turn 2 of the game");
    strip.Insert(2, "C", "3");
    strip.Insert(1, "A", "1");
    ASSERT_EQ(strip.Count(), 3);
    EXPECT_EQ(strip.KeyAt(1), "A");
    EXPECT_EQ(strip.KeyAt(3), "C");
    EXPECT_EQ(strip.TabRect(1).left, 0);
    for (int position = 2; position <= 3; ++position) {
        const TabStrip::Rect before = strip.TabRect(position - 1);
        EXPECT_EQ(strip.TabRect(position).left, before.left + before.width) << position;
        EXPECT_EQ(strip.TabRect(position).height, before.height) << position;
    }
    EXPECT_GT(strip.TabRect(2).width, strip.TabRect(1).width);
    EXPECT_GT(strip.TabRect(1).height, 0);

    strip.SetCaption("B", "1");
    EXPECT_EQ(strip.TabRect(2).width, strip.TabRect(1).width);
    EXPECT_EQ(strip.TabRect(3).left, 2 * strip.TabRect(1).width);
}

TEST(TabStripTest, ASelectedTabBeyondTheStripIsScrolledIntoViewWhereAPressFindsIt)
{
    TabStrip strip;
    strip.SetContainerVisible(true);
    strip.PlaceStrip({0, 0, 300, 30});
    Press(*strip.Widget(), {2, 2}); // an empty strip has nothing to find
    constexpr int kTabs = 500;
    for (int number = 1; number <= kTabs; ++number) {
        strip.Insert(number, "K" + std::to_string(number), "Map " + std::to_string(number));
    }
    std::vector<std::string> selected;
    strip.SetSelectHandler([&] { selected.push_back(strip.SelectedKey()); });

    strip.Select("K400");
    const TabStrip::Rect shown = strip.TabRect(400);
    EXPECT_GE(shown.left, 0);
    EXPECT_LE(shown.left + shown.width, 300);
    EXPECT_LT(strip.TabRect(1).left, 0); // scrolled off to the left

    strip.Select("K1");
    EXPECT_EQ(strip.TabRect(1).left, 0);

    strip.Select("K400");
    Press(*strip.Widget(), Centre(strip.TabRect(399)));
    EXPECT_EQ(strip.SelectedKey(), "K399");
    EXPECT_EQ(selected, (std::vector<std::string>{"K400", "K1", "K400", "K399"}));
}

// A press tells its handler the tab that the strip found under it, the one it then selects,
// wherever the strip is scrolled; 0 beside the tabs.
TEST(TabStripTest, APressTellsTheTabItFound)
{
    TabStrip strip;
    strip.SetContainerVisible(true);
    strip.PlaceStrip({0, 0, 300, 30});
    for (int number = 1; number <= 50; ++number) {
        strip.Insert(number, "K" + std::to_string(number), "Map " + std::to_string(number));
    }
    std::vector<int> found;
    strip.SetPressHandler([&](const TabStrip::Press& press) { found.push_back(press.tab); });
    strip.Select("K40");

    Press(*strip.Widget(), Centre(strip.TabRect(39)));
    const TabStrip::Rect tab = strip.TabRect(39);
    Press(*strip.Widget(), {tab.left, tab.top + 1});
    Press(*strip.Widget(), {2, tab.top + tab.height + 2});
    EXPECT_EQ(found, (std::vector<int>{39, 39, 0}));
    EXPECT_EQ(strip.SelectedKey(), "K39");
}

TEST(TabStripTest, HighlightsGoWithTheirTabsAndAllAtOnce)
{
    TabStrip strip;
    for (const char* key : {"A", "B", "C"}) {
        strip.Insert(strip.Count() + 1, key, key);
    }
    strip.SetHighlighted("A", true);
    strip.SetHighlighted("B", true);
    strip.SetHighlighted("NONE", true);
    EXPECT_FALSE(strip.Highlighted("NONE"));

    strip.Remove("A");
    strip.Insert(1, "A", "A");
    EXPECT_FALSE(strip.Highlighted("A"));
    EXPECT_TRUE(strip.Highlighted("B"));

    strip.SetHighlighted("C", true);
    strip.ClearHighlights();
    for (const char* key : {"A", "B", "C"}) {
        EXPECT_FALSE(strip.Highlighted(key)) << key;
    }
    strip.SetHighlighted("B", true);
    strip.Clear();
    strip.Insert(1, "B", "B");
    EXPECT_FALSE(strip.Highlighted("B"));
}
