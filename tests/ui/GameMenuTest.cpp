// The Game menu over the real history, actions and broadcaster: what it offers in each
// state, the actions its dialogs lead to, and the removal of a map, which is no action.
#include "MenuFixture.h"

#include "actions/CActionMgr.h"
#include "actions/IAction.h"
#include "core/MMain.h"
#include "model/CGame.h"
#include "model/CGameEventMgr.h"
#include "model/CMap.h"
#include "model/CMapGroup.h"
#include "model/ModelTestSupport.h"
#include "ui/CGameMenu.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// Which part of the game a state case freezes before the menu opens: nothing, the active map
// group, or the active map of that group.
enum class Frozen { Nothing, Group, Map };

// One row of the menu state table. Its defaults are a current module and one group of three maps
// with nothing frozen, so each row in kStateCases sets only the fields it changes.
struct StateCase {
    const char* name;
    bool module = true;
    // The game's groups and the maps of each; no groups for no game. The last group is
    // active, with its last map.
    int groups = 1;
    int mapsPerGroup = 3;
    Frozen frozen = Frozen::Nothing;
    // Game Properties, Add Map, Remove Map, Map Properties.
    std::vector<std::string> shown;
};

// The four entries when no game command may run. Properties stay captioned but disabled, while Add
// and Remove show their "Can't" captions. The rows for no game, no module and a frozen active
// group all expect this.
const std::vector<std::string> kLocked = {"Game &Properties... (disabled)", "Can't Add Map (disabled)",
                                          "Can't Remove Map (disabled)", "&Map Properties... (disabled)"};

// Remove names the active map as group.map, e.g. '7.150' for the last map of the seventh group. A
// frozen map still allows every command, but a frozen group locks them all. Seven groups of 150
// maps disable Add Map, while 149 per group leave it enabled. One map in the active group disables
// Remove even when older groups hold more maps.
const std::vector<StateCase> kStateCases = {
    // clang-format off
    {.name = "no game", .groups = 0, .shown = kLocked},
    {.name = "no module", .module = false, .shown = kLocked},
    {.name = "frozen active group", .frozen = Frozen::Group, .shown = kLocked},
    {.name = "three maps", .shown = {"Game &Properties...", "&Add Map...", "&Remove '1.3'", "&Map Properties..."}},
    {.name = "protected active map", .frozen = Frozen::Map,
     .shown = {"Game &Properties...", "&Add Map...", "&Remove '1.3'", "&Map Properties..."}},
    {.name = "one map", .mapsPerGroup = 1,
     .shown = {"Game &Properties...", "&Add Map...", "Can't Remove Map (disabled)", "&Map Properties..."}},
    {.name = "one map in the active group, more in older groups", .groups = 2, .mapsPerGroup = 1,
     .shown = {"Game &Properties...", "&Add Map...", "Can't Remove Map (disabled)", "&Map Properties..."}},
    {.name = "1049 maps", .groups = 7, .mapsPerGroup = 149,
     .shown = {"Game &Properties...", "&Add Map...", "&Remove '7.149'", "&Map Properties..."}},
    {.name = "1050 maps", .groups = 7, .mapsPerGroup = 150,
     .shown = {"Game &Properties...", "Can't Add Map (disabled)", "&Remove '7.150'", "&Map Properties..."}},
    // clang-format on
};

class GameMenuTest : public testing::Test, public MenuFixture {
protected:
    // propertyDialogs is handed to MenuFixture; GameMenuWithoutDialogsTest passes false to run the
    // menu in a program without the property dialogs.
    explicit GameMenuTest(bool propertyDialogs = true) : MenuFixture(propertyDialogs)
    {
        // The menu captions its seven items before module A is added, so every test starts from a
        // built menu.
        menu_->Constructor(*items_);
        AddModule("A");
    }

    // Module A and a game of the groups and maps, the active map at the position of the
    // active group.
    void Start(int groups, int mapsPerGroup, int activePosition = 0)
    {
        // The false brings module A in without a game; the game is built below and handed over
        // only once its name and active map are set.
        MakeCurrent("A", false);
        auto game = MakeGame(groups, mapsPerGroup);
        game->SetName("Campaign");
        // Position 0 keeps the group's own active map, the last one. Positions count from 1, so
        // Start(1, 3, 2) makes M1.2 active, which the Map Properties test logs as "1.2".
        if (activePosition > 0) {
            const auto group = game->ActiveMapGroup();
            group->SwitchTo(group->Maps().Item(activePosition));
        }
        GetApp()->SetGame(game);
    }

    std::vector<std::string> OpenMenu() const
    {
        // Item 1 is the "&Game" title, and opening it sets the entries for the current state.
        // Positions 3 and 6 are separators and are skipped, leaving the four entries that
        // StateCase::shown lists.
        items_->Item(1)->Open();
        return Describe(*items_, {2, 4, 5, 7});
    }

    std::vector<std::string> MapIds() const
    {
        std::vector<std::string> ids;
        // Ids of the active group's maps in their order, e.g. "M1.1", "M1.2", "M1.3" for Start(1,
        // 3).
        for (const auto& map : GetApp()->Game()->ActiveMapGroup()->Maps()) {
            ids.push_back(map->Id());
        }
        return ids;
    }

    static std::string ActiveMapId() { return GetApp()->Game()->ActiveMapGroup()->ActiveMap()->Id(); }

    MenuItem& Item(int position) const { return *items_->Item(position); }

    std::shared_ptr<CVector<MenuItem>> items_ = MakeItems(7);
    std::shared_ptr<CGameMenu> menu_ = std::make_shared<CGameMenu>();
};

TEST_F(GameMenuTest, TheOpenMenuOffersWhatTheGameAllows)
{
    for (const StateCase& row : kStateCases) {
        SCOPED_TRACE(row.name);
        // Module and game are cleared for each row so nothing carries over from the previous row;
        // a row with no groups is then left with no game.
        GetApp()->SetContext(nullptr);
        GetApp()->SetGame(nullptr);
        if (row.groups > 0) {
            Start(row.groups, row.mapsPerGroup);
        }
        if (!row.module) {
            // Start made module A current, so clearing the context here leaves a game without a
            // module.
            GetApp()->SetContext(nullptr);
        }
        if (row.frozen == Frozen::Group) {
            GetApp()->Game()->ActiveMapGroup()->SetFrozen(true);
        } else if (row.frozen == Frozen::Map) {
            GetApp()->Game()->ActiveMapGroup()->ActiveMap()->SetFrozen(true);
        }
        EXPECT_EQ(OpenMenu(), row.shown);
    }
}

TEST_F(GameMenuTest, TheConstructorCaptionsAndShowsEveryItem)
{
    // The fresh items are hidden first, so the expectation proves that Constructor makes each one
    // visible. Before any opening, Add and Remove carry their "Can't" captions.
    auto items = MakeItems(7);
    for (const auto& item : *items) {
        item->SetVisible(false);
    }
    CGameMenu().Constructor(*items);
    EXPECT_EQ(Describe(*items, {1, 2, 3, 4, 5, 6, 7}),
              (std::vector<std::string>{"&Game", "Game &Properties...", "-", "Can't Add Map", "Can't Remove Map", "-",
                                        "&Map Properties..."}));
}

TEST_F(GameMenuTest, GamePropertiesRenamesTheGameAsOneUndoableAction)
{
    Start(1, 3);
    // The answer gives the name and then the remarks; the log shows the dialog and a single
    // GameEdit.
    gamePropsDlg->answer = {"Turn 5", "Rain expected"};
    Choose(Item(2));
    EXPECT_EQ(TakeLog(), (CallLog{"Game Properties dialog", "GameEdit"}));
    EXPECT_EQ(GetApp()->Game()->Name(), "Turn 5");
    EXPECT_EQ(GetApp()->Game()->Remarks(), "Rain expected");
    EXPECT_EQ(GetApp()->ActionMgr()->NextUndoAction()->Caption(), "Edit Game Properties");
}

TEST_F(GameMenuTest, MapPropertiesEditsTheActiveMapAsOneUndoableAction)
{
    Start(1, 3, 2);
    mapPropsDlg->answer = {"Bridgehead", "Held", true};
    Choose(Item(7));
    EXPECT_EQ(TakeLog(), (CallLog{"Map Properties dialog 1.2", "MapEdit M1.2"}));
    const auto map = GetApp()->Game()->ActiveMapGroup()->ActiveMap();
    EXPECT_EQ(map->Name(), "Bridgehead");
    EXPECT_EQ(map->Remarks(), "Held");
    EXPECT_TRUE(map->Frozen());
    EXPECT_EQ(GetApp()->ActionMgr()->NextUndoAction()->Caption(), "Edit Map Properties");
}

TEST_F(GameMenuTest, AddMapAddsToTheGroupUntilItHolds149MapsThenOpensANewGroup)
{
    struct Row {
        int maps;
        int groupsAfter;
        int mapsInActiveGroupAfter;
        bool undoable;
    };
    // With 148 maps, Add keeps one group, which now holds 149, and leaves an undo action. With 149
    // maps, a second group opens holding 50 maps and no undo action remains. The history is
    // cleared first, so only the Add is checked.
    for (const Row& row : {Row{148, 1, 149, true}, Row{149, 2, 50, false}}) {
        SCOPED_TRACE(row.maps);
        Start(1, row.maps);
        GetApp()->ActionMgr()->Clear();
        newMapDlg->answer = {"Next turn", ""};
        Choose(Item(4));
        const auto game = GetApp()->Game();
        EXPECT_EQ(game->MapGroups().Count(), row.groupsAfter);
        EXPECT_EQ(game->ActiveMapGroup()->Maps().Count(), row.mapsInActiveGroupAfter);
        EXPECT_EQ(game->ActiveMapGroup()->ActiveMap()->Name(), "Next turn");
        EXPECT_EQ(GetApp()->ActionMgr()->NextUndoAction() != nullptr, row.undoable);
    }
}

TEST_F(GameMenuTest, ACancelledDialogLeadsToNoAction)
{
    Start(1, 3);
    // Empty answers stand for cancelled dialogs. Each dialog is still logged, but no action is
    // recorded and the game keeps its three maps.
    gamePropsDlg->answer = {};
    newMapDlg->answer = {};
    mapPropsDlg->answer = {};
    for (const int position : {2, 4, 7}) {
        Choose(Item(position));
    }
    EXPECT_EQ(TakeLog(), (CallLog{"Game Properties dialog", "New Map dialog", "Map Properties dialog 1.3"}));
    EXPECT_EQ(GetApp()->ActionMgr()->Actions().Count(), 0);
    EXPECT_EQ(GetApp()->Game()->GetMapCount(), 3);
}

TEST_F(GameMenuTest, RemoveMapShowsTheMapBeforeTheRemovedOneOrTheSecondForTheFirst)
{
    struct Row {
        int activePosition;
        std::string removed;
        std::string shownAfter;
        std::vector<std::string> mapsAfter;
    };
    // Removing the first map shows the second; removing any other map shows the one before it.
    const std::vector<Row> rows = {
        {1, "M1.1", "M1.2", {"M1.2", "M1.3"}},
        {2, "M1.2", "M1.1", {"M1.1", "M1.3"}},
        {3, "M1.3", "M1.2", {"M1.1", "M1.2"}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.activePosition);
        Start(1, 3, row.activePosition);
        // Dirty starts at 4 and a rename is recorded first, so the checks show removal raising
        // Dirty to 6 and leaving the history empty. TakeLog drops the rename's entries.
        GetApp()->Game()->SetDirty(4);
        gamePropsDlg->answer = {"Renamed", ""};
        Choose(Item(2));
        TakeLog();
        messages->answers = {MessageBoxResult::Yes};

        Choose(Item(5));

        // The message names the map without its leading "M", e.g. "M1.2" becomes "1.2".
        const std::string name = row.removed.substr(1);
        // The map to show is switched to before the removed map is deleted.
        EXPECT_EQ(TakeLog(), (CallLog{"Message Removal of '" + name + "' cannot be undone.",
                                      "MapSwitch " + row.removed + " " + row.shownAfter, "MapDelete " + row.removed}));
        EXPECT_EQ(MapIds(), row.mapsAfter);
        EXPECT_EQ(ActiveMapId(), row.shownAfter);
        EXPECT_EQ(GetApp()->Game()->Dirty(), 6);
        EXPECT_EQ(GetApp()->ActionMgr()->Actions().Count(), 0);
    }
}

TEST_F(GameMenuTest, RemoveMapAsksWithNoAsTheDefaultAndNoChangesNothing)
{
    Start(1, 3, 2);
    gamePropsDlg->answer = {"Renamed", ""};
    Choose(Item(2));
    // Declining leaves the maps, the active map and the rename action untouched. defaultButton 2
    // is No, the second button of YesNo.
    messages->answers = {MessageBoxResult::No};
    Choose(Item(5));
    ASSERT_EQ(messages->shown.size(), 1u);
    const MessageBoxRequest& asked = messages->shown[0];
    EXPECT_EQ(asked.text, "Removal of '1.2' cannot be undone.\n\nDo you want to continue ?");
    EXPECT_EQ(asked.title, "Zentavo");
    EXPECT_EQ(asked.icon, MessageBoxIcon::Question);
    EXPECT_EQ(asked.buttons, MessageBoxButtons::YesNo);
    EXPECT_EQ(asked.defaultButton, 2);
    EXPECT_EQ(MapIds(), (std::vector<std::string>{"M1.1", "M1.2", "M1.3"}));
    EXPECT_EQ(ActiveMapId(), "M1.2");
    EXPECT_EQ(GetApp()->ActionMgr()->Actions().Count(), 1);
}

TEST_F(GameMenuTest, RemoveMapLeavesTheLastMapOfTheActiveGroup)
{
    // The active group holds only one map, so Remove asks nothing, logs nothing and both maps
    // remain.
    Start(2, 1);
    Choose(Item(5));
    EXPECT_EQ(TakeLog(), CallLog{});
    EXPECT_EQ(GetApp()->Game()->GetMapCount(), 2);
}

class GameMenuWithoutDialogsTest : public GameMenuTest {
protected:
    GameMenuWithoutDialogsTest() : GameMenuTest(false) {}
};

TEST_F(GameMenuWithoutDialogsTest, ACommandWhoseDialogTheProgramLacksIsReportedAndChangesNothing)
{
    Start(1, 3);
    for (const int position : {2, 4, 7}) {
        Choose(Item(position));
    }
    const CallLog reported = TakeLog();
    ASSERT_EQ(reported.size(), 3u);
    for (const std::string& entry : reported) {
        // rfind from position 0 matches only a log entry that starts with "Report CGameMenu.".
        EXPECT_EQ(entry.rfind("Report CGameMenu.", 0), 0u) << entry;
    }
    EXPECT_EQ(GetApp()->Game()->GetMapCount(), 3);
    EXPECT_EQ(GetApp()->ActionMgr()->Actions().Count(), 0);
}

} // namespace
