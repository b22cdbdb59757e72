// A game record counts the units and arrows of a map, the maps of a group and the groups of
// a game in Integers: an edit that would take one of them past 32767 is refused when it is
// made, in words that name the limit, and leaves the game and the history as they were.
#include "ArrowTest.h"
#include "UnitActions.h"

#include "actions/CActionAddArrow.h"
#include "actions/CActionGroup.h"
#include "actions/CActionMgr.h"
#include "actions/CActionNewMap.h"
#include "actions/CActionNewMapGroup.h"
#include "core/CGameLimits.h"
#include "core/MMain.h"
#include "model/CArrow.h"
#include "model/CMapGroup.h"
#include "model/CUnit.h"

#include <functional>

namespace {

constexpr int kMax = 32767;

class RecordCountTest : public ArrowTest {
protected:
    // A new game whose map M2.3 holds the stack "STACK" of 5 at (10, 10), and no history.
    void NewGame()
    {
        game = MakeGame(2, 3);
        GetApp()->SetGame(game);
        History().Clear();
        const auto stack = Place("M2.3", "STACK", 10, 10);
        stack->SetCaption("x5");
        stack->SetData("5");
    }

    std::shared_ptr<CMapGroup> ActiveGroup() const { return game->ActiveMapGroup(); }

    // Tops the lists up to that many items, straight in the model.
    void FillUnits(int count) const
    {
        const auto units = Map("M2.3")->Units();
        while (units->Count() < count) {
            auto unit = std::make_shared<CUnit>();
            unit->Constructor("FILL" + std::to_string(units->Count()), infantry);
            units->AddItem(std::move(unit));
        }
    }
    void FillArrows(int count) const
    {
        const auto arrows = Map("M2.3")->Arrows();
        while (arrows->Count() < count) {
            auto drawn = std::make_shared<CArrow>();
            drawn->Constructor("FILL" + std::to_string(arrows->Count()));
            arrows->AddItem(std::move(drawn));
        }
    }
    // Tops the game up to that many maps in all.
    void FillMaps(int count) const
    {
        auto& maps = ActiveGroup()->Maps();
        while (game->GetMapCount() < count) {
            auto map = std::make_shared<CMap>();
            map->Constructor("FILL" + std::to_string(maps.Count()), ActiveGroup()->Id());
            maps.AddItem(std::move(map));
        }
    }
    void FillGroups(int count) const
    {
        auto& groups = game->MapGroups();
        while (game->GetMapCount() < count) {
            auto group = std::make_shared<CMapGroup>();
            group->Constructor("FILL" + std::to_string(groups.Count()));
            auto map = std::make_shared<CMap>();
            map->Constructor("FILLMAP" + std::to_string(groups.Count()), group->Id());
            group->Maps().AddItem(std::move(map));
            groups.AddItem(std::move(group));
        }
    }

    // What the edits change: every count, the stack a tear-off or split counts down, and the
    // change counter.
    std::string State() const
    {
        const auto stack = UnitOn("M2.3", "STACK");
        return std::to_string(game->MapGroups().Count()) + " groups, " + std::to_string(ActiveGroup()->Maps().Count()) +
               " maps, " + std::to_string(Map("M2.3")->Units()->Count()) + " units, " +
               std::to_string(Map("M2.3")->Arrows()->Count()) + " arrows, stack " + stack->Caption() + " at " +
               std::to_string(stack->x()) + ", dirty " + std::to_string(game->Dirty());
    }
};

std::shared_ptr<CActionGroup> Group(const std::string& caption, std::initializer_list<std::shared_ptr<IAction>> members)
{
    auto group = std::make_shared<CActionGroup>();
    group->SetCaption(caption);
    for (const auto& member : members) {
        group->AddAction(member);
    }
    return group;
}

} // namespace

TEST_F(RecordCountTest, AnEditPastWhatAGameRecordCountsIsRefusedAndChangesNothing)
{
    struct Row {
        std::string name;
        // Fills the list the edit adds to, up to that many items; and counts them.
        std::function<void(int)> fill;
        std::function<int()> count;
        // The items the edit adds to the list.
        int adds;
        std::function<std::shared_ptr<IAction>()> edit;
        std::string words;
    };
    const std::string unitLimit =
        "Nothing was changed: a game file stores at most 32767 units on one map, counting the "
        "two ends of each arrow, and the map '2.3' would hold ";
    const auto placeArrow = [] {
        auto action = std::make_shared<CActionAddArrow>();
        action->TokenId = "ARROW";
        action->LocationX = 40;
        action->LocationY = 40;
        action->MapId = "M2.3";
        return action;
    };
    const std::string mapsLimit =
        "Nothing was changed: the program opens a game of at most 32767 maps in all, and this one would hold 32768.";
    const auto units = [&] { return Map("M2.3")->Units()->Count(); };
    const auto arrows = [&] { return Map("M2.3")->Arrows()->Count(); };
    const std::vector<Row> rows = {
        {"a placed unit", [&](int count) { FillUnits(count); }, units, 1, [] { return Add("INF", 5, 5, "M2.3"); },
         unitLimit + "32768."},
        {"a placed arrow, by its two ends", [&](int count) { FillUnits(count); }, units, 2, placeArrow,
         unitLimit + "32768."},
        {"a placed arrow", [&](int count) { FillArrows(count); }, arrows, 1, placeArrow,
         "Nothing was changed: a game file stores at most 32767 arrows on one map, and the map '2.3' would hold "
         "32768."},
        // The stack is counted down before the new unit is placed: that is taken back.
        {"a tear-off", [&](int count) { FillUnits(count); }, units, 1,
         [] {
             return Group("Tear Off 2", {Edit("STACK", "x3", "3", "M2.3"), Add("INF", 60, 60, "M2.3", "TORN"),
                                         Edit("TORN", "x2", "2", "M2.3"), Move("TORN", 60, 60, "M2.3")});
         },
         unitLimit + "32768."},
        {"a split", [&](int count) { FillUnits(count); }, units, 1,
         [] {
             return Group("Split Off 2", {Edit("STACK", "x3", "3", "M2.3"), Add("INF", 60, 60, "M2.3", "SPLIT"),
                                          Edit("SPLIT", "x2", "2", "M2.3")});
         },
         unitLimit + "32768."},
        // A group holds no more maps than a game, nor a game more groups: the maps in all are
        // what an open counts.
        {"a new map", [&](int count) { FillMaps(count); }, [&] { return game->GetMapCount(); }, 1,
         [] { return std::make_shared<CActionNewMap>(); }, mapsLimit},
        {"a new map group", [&](int count) { FillGroups(count); }, [&] { return game->GetMapCount(); }, 1,
         [] { return std::make_shared<CActionNewMapGroup>(); }, mapsLimit},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Up to the limit exactly.
        NewGame();
        row.fill(kMax - row.adds);
        EXPECT_NO_THROW(Run(row.edit()));
        EXPECT_EQ(row.count(), kMax);

        // One past it, after an entry that Undo takes back afterwards.
        NewGame();
        Run(Move("STACK", 30, 30, "M2.3"));
        row.fill(kMax - row.adds + 1);
        const std::string before = State();
        try {
            Run(row.edit());
            ADD_FAILURE() << "not refused";
        } catch (const CGameLimits& limit) {
            EXPECT_EQ(limit.Words(), row.words);
        }
        EXPECT_EQ(State(), before);
        EXPECT_EQ(History().Actions().Count(), 1);
        ASSERT_EQ(History().UndoPos(), 1);
        Undo();
        EXPECT_EQ(UnitOn("M2.3", "STACK")->x(), 10);
    }
}
