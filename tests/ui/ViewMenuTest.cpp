// The View menu over the real broadcaster and history: what it offers for each shape of
// game, and the switch to an older map group, which is no edit.
#include "MenuFixture.h"

#include "actions/CActionEditGame.h"
#include "actions/CActionMgr.h"
#include "actions/RecordingListener.h"
#include "core/MMain.h"
#include "model/CGame.h"
#include "model/CGameEventMgr.h"
#include "model/CMap.h"
#include "model/CMapGroup.h"
#include "model/ModelTestSupport.h"
#include "ui/CViewMenu.h"
#include "ui/FMapTextWin.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// A map text window that only says whether it is visible and writes its showing and hiding
// into the log.
class FakeMapTextWin final : public FMapTextWin {
public:
    explicit FakeMapTextWin(CallLog& log) : log_(log) {}

    bool visible = false;

    void Load() override {}
    void Show() override
    {
        log_.push_back("Map Text Show");
        visible = true;
    }
    void Hide() override
    {
        log_.push_back("Map Text Hide");
        visible = false;
    }
    void Unload() override {}
    bool Visible() const override { return visible; }

private:
    CallLog& log_;
};

// Archive items from the number on that stand for no group: the number and two blanks.
std::vector<std::string> Unreached(int from)
{
    std::vector<std::string> items;
    for (int number = from; number <= 9; ++number) {
        items.push_back("&" + std::to_string(number) + ".   (disabled)");
    }
    return items;
}

// Archive items 1 to the count for the groups of one map each below the newest of the
// given count, newest first: "&1.  'G-1.1'", ...
std::vector<std::string> SingleMapGroups(int groups, int count)
{
    std::vector<std::string> items;
    for (int number = 1; number <= count; ++number) {
        items.push_back("&" + std::to_string(number) + ".  '" + std::to_string(groups - number) + ".1'");
    }
    return items;
}

std::vector<std::string> Join(std::vector<std::string> first, const std::vector<std::string>& second)
{
    first.insert(first.end(), second.begin(), second.end());
    return first;
}

struct ShapeCase {
    const char* name;
    // No groups for no game; the last group is active unless another is named.
    int groups;
    int mapsPerGroup;
    int activeGroup;
    bool mapTextVisible;
    // Map Text, Full Screen, Archive, Current.
    std::vector<std::string> head;
    // Archive items 1 to 9.
    std::vector<std::string> archive;
};

const std::vector<std::string> kOpenHead = {"&Map Text", "&Full Screen...", "Archi&ve", "&Current (checked)"};

const ShapeCase kShapes[] = {
    // clang-format off
    {"no game", 0, 0, 0, true,
     {"&Map Text (disabled)", "&Full Screen... (disabled)", "Archi&ve (disabled)", "&Current (disabled)"},
     {"&1. (disabled)", "&2. (disabled)", "&3. (disabled)", "&4. (disabled)", "&5. (disabled)", "&6. (disabled)",
      "&7. (disabled)", "&8. (disabled)", "&9. (disabled)"}},
    {"one group", 1, 3, 1, false, kOpenHead, Unreached(1)},
    {"three groups, the first active, map text showing", 3, 3, 1, true,
     {"&Map Text (checked)", "&Full Screen...", "Archi&ve", "&Current"},
     Join({"&1.  '2.3'  to  '2.1'", "&2.  '1.3'  to  '1.1' (checked)"}, Unreached(3))},
    {"three groups of one map", 3, 1, 3, false, kOpenHead, Join(SingleMapGroups(3, 2), Unreached(3))},
    {"ten groups", 10, 1, 10, false, kOpenHead, SingleMapGroups(10, 9)},
    {"eleven groups: the oldest has no item", 11, 1, 11, false, kOpenHead, SingleMapGroups(11, 9)},
    {"eleven groups, the oldest active: no item checked", 11, 1, 1, false,
     {"&Map Text", "&Full Screen...", "Archi&ve", "&Current"}, SingleMapGroups(11, 9)},
    // clang-format on
};

class ViewMenuTest : public testing::Test, public MenuFixture {
protected:
    ViewMenuTest()
    {
        mainMdi->mapTextWin = mapText_;
        menu_->Constructor(*items_);
        GetApp()->EventMgr()->Register(menu_);
        GetApp()->EventMgr()->Register(events_);
    }

    // A game of the groups, each of the maps, the given group active with its last map.
    static void StartGame(int groups, int mapsPerGroup, int activeGroup)
    {
        auto game = groups > 0 ? MakeGame(groups, mapsPerGroup) : nullptr;
        if (game) {
            game->SwitchTo(game->MapGroups().Item(activeGroup));
        }
        GetApp()->SetGame(game);
    }

    // Opens the menu and describes Map Text, Full Screen, Archive, Current and the nine
    // archive items.
    std::vector<std::string> OpenMenu() const
    {
        items_->Item(1)->Open();
        return Describe(*items_, {2, 4, 6, 7, 9, 10, 11, 12, 13, 14, 15, 16, 17});
    }

    void ChooseArchiveItem(int number) const
    {
        items_->Item(1)->Open();
        Choose(*items_->Item(number == 0 ? 7 : 8 + number));
    }

    std::shared_ptr<CVector<MenuItem>> items_ = MakeItems(17);
    std::shared_ptr<CViewMenu> menu_ = std::make_shared<CViewMenu>();
    std::shared_ptr<FakeMapTextWin> mapText_ = std::make_shared<FakeMapTextWin>(log);
    std::shared_ptr<RecordingListener> events_ = std::make_shared<RecordingListener>();
};

} // namespace

TEST_F(ViewMenuTest, TheOpenMenuOffersTheNewestGroupsOfTheGame)
{
    for (const ShapeCase& row : kShapes) {
        SCOPED_TRACE(row.name);
        StartGame(row.groups, row.mapsPerGroup, row.activeGroup);
        mapText_->visible = row.mapTextVisible;
        EXPECT_EQ(OpenMenu(), Join(row.head, row.archive));
    }
}

TEST_F(ViewMenuTest, TheConstructorCaptionsAndShowsEveryItem)
{
    auto items = MakeItems(17);
    for (const auto& item : *items) {
        item->SetVisible(false);
    }
    CViewMenu().Constructor(*items);
    EXPECT_EQ(Describe(*items, {1, 2, 3, 4, 5, 6, 7, 8, 9, 17}),
              (std::vector<std::string>{"&View", "&Map Text", "-", "&Full Screen...", "-", "Archi&ve", "&Current", "-",
                                        "&1.", "&9."}));
}

TEST_F(ViewMenuTest, SwitchingGroupsIsBroadcastOnceAndIsNoEdit)
{
    StartGame(3, 3, 3);
    auto rename = std::make_shared<CActionEditGame>();
    rename->Name = "Renamed";
    GetApp()->ActionMgr()->Execute(rename);
    events_->Take();
    const auto game = GetApp()->Game();
    ASSERT_EQ(game->Dirty(), 1);

    ChooseArchiveItem(2);
    EXPECT_EQ(events_->Take(), std::vector<std::string>{"GroupSwitch G3 G1"});
    EXPECT_EQ(game->ActiveMapGroup()->Id(), "G1");
    EXPECT_EQ(game->ActiveMapGroup()->ActiveMap()->Id(), "M1.3");
    EXPECT_EQ(game->Dirty(), 1);
    EXPECT_EQ(GetApp()->ActionMgr()->UndoPos(), 1);

    ChooseArchiveItem(2);
    EXPECT_TRUE(events_->Take().empty());

    ChooseArchiveItem(0);
    EXPECT_EQ(events_->Take(), std::vector<std::string>{"GroupSwitch G1 G3"});
    EXPECT_EQ(game->ActiveMapGroup()->ActiveMap()->Id(), "M3.3");
    EXPECT_EQ(game->Dirty(), 1);
    EXPECT_EQ(GetApp()->ActionMgr()->UndoPos(), 1);
}

TEST_F(ViewMenuTest, MapTextTogglesTheWindowAndFullScreenNeedsAGame)
{
    Choose(*items_->Item(4));
    StartGame(1, 1, 1);
    Choose(*items_->Item(2));
    Choose(*items_->Item(2));
    Choose(*items_->Item(4));
    EXPECT_EQ(TakeLog(), (CallLog{"Map Text Show", "Map Text Hide", "Full Screen"}));
}
