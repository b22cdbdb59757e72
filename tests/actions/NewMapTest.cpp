// Adding a map: the copy of the group's last map, the ids it keeps and makes, Undo and
// Redo (also after the archive showed another group), and the new group that the 150th map
// of a group opens.
#include "ArrowTest.h"

#include "actions/CActionMgr.h"
#include "actions/CActionNewMap.h"
#include "actions/CActionNewMapGroup.h"
#include "core/MMain.h"
#include "model/CArrow.h"
#include "model/CMapLock.h"
#include "support/ErrorOf.h"

namespace {

using Log = std::vector<std::string>;

class NewMapTest : public ArrowTest {
protected:
    NewMapTest()
    {
        Place("M2.3", "U1", 10, 20, true);
        a = PutArrow("M2.3", "A", {100, 100}, {200, 200});
        Place("M2.3", "U2", 30, 40);
        Map("M2.3")->SetText("orders");
        Map("M2.3")->SetFrozen(true);
        game->SetDirty(0);
    }

    template <class Action>
    std::shared_ptr<Action> Add(const std::string& name = "Turn 4") const
    {
        auto action = std::make_shared<Action>();
        action->Name = name;
        action->Remarks = "remarks of " + name;
        Run(action);
        return action;
    }
    // The ids of the maps of the group, in order.
    Log MapIds(const std::string& groupId) const
    {
        Log ids;
        for (const auto& map : game->GroupById(groupId)->Maps()) {
            ids.push_back(map->Id());
        }
        return ids;
    }
    // Replaces the fixture's game by one group "G1" of the given maps "M1.1" onwards.
    void UseGameOfOneGroup(int maps)
    {
        game = MakeGame(1, maps);
        GetApp()->SetGame(game);
    }

    ArrowIds a;
};

} // namespace

TEST_F(NewMapTest, NewMapIsACopyOfTheGroupsLastMapAndIsShown)
{
    Show("M2.1");
    Add<CActionNewMap>();
    const std::string added = MapIds("G2").back();
    EXPECT_EQ(MapIds("G2").size(), 4u);
    // The copied map counts as the one shown before.
    EXPECT_EQ(Events(), (Log{"MapAdd " + added, "MapSwitch M2.3 " + added}));
    EXPECT_EQ(ActiveMap()->Id(), added);
    EXPECT_EQ(History().NextUndoAction()->Caption(), "New Map");
    EXPECT_EQ(game->Dirty(), 1);

    const auto map = Map(added);
    EXPECT_EQ(map->Name() + "/" + map->Remarks(), "Turn 4/remarks of Turn 4");
    EXPECT_EQ(map->Text(), "");
    EXPECT_FALSE(map->Frozen());
    const auto ids = UnitIds(added);
    ASSERT_EQ(ids.size(), 4u);
    // Arrow handles and arrows keep their ids, other units get new ones.
    EXPECT_EQ(ids[1], a.tail);
    EXPECT_EQ(ids[2], a.head);
    EXPECT_EQ(ArrowIdsOn(added), Log{a.arrow});
    EXPECT_NE(ids[0], "U1");
    EXPECT_NE(ids[3], "U2");
    const auto first = UnitOn(added, ids[0]);
    EXPECT_EQ(first->x(), 10);
    EXPECT_EQ(first->y(), 20);
    EXPECT_TRUE(first->HasMoved());
    EXPECT_EQ(first->Token(), infantry);
    EXPECT_EQ(UnitOn(added, a.head)->Data(), a.HeadData());
    EXPECT_EQ(ArrowOn(added, a.arrow)->Color(), 255);
}

TEST_F(NewMapTest, UndoTakesTheMapAwayAndRedoMakesItAgainUnderTheSameIds)
{
    Add<CActionNewMap>();
    const std::string added = MapIds("G2").back();
    const auto ids = UnitIds(added);
    Events();

    Undo();
    EXPECT_EQ(Events(), (Log{"MapSwitch " + added + " M2.3", "MapDelete " + added}));
    EXPECT_EQ(MapIds("G2"), (Log{"M2.1", "M2.2", "M2.3"}));
    EXPECT_EQ(ActiveMap()->Id(), "M2.3");
    EXPECT_EQ(game->Dirty(), 0);

    Redo();
    EXPECT_EQ(MapIds("G2").back(), added);
    EXPECT_EQ(UnitIds(added), ids);
    EXPECT_EQ(game->Dirty(), 1);

    // Undone while another map is shown, the map just goes.
    Show("M2.1");
    Events();
    Undo();
    EXPECT_EQ(Events(), (Log{"MapDelete " + added}));
    EXPECT_EQ(ActiveMap()->Id(), "M2.1");
}

TEST_F(NewMapTest, RedoGivesEachCopiedUnitItsOwnIdWhateverTheOrder)
{
    Add<CActionNewMap>();
    const std::string added = MapIds("G2").back();
    const auto ids = UnitIds(added);
    Undo();
    {
        CMapLock lock(Map("M2.3"));
        Map("M2.3")->Units()->Swap(1, 4);
    }
    Redo();
    EXPECT_EQ(UnitIds(added), (Log{ids[3], ids[1], ids[2], ids[0]}));
    EXPECT_EQ(UnitOn(added, ids[0])->x(), 10);
}

TEST_F(NewMapTest, UndoAndRedoAfterTheArchiveShowedAnotherGroupShowTheMapsGroupFirst)
{
    Add<CActionNewMap>();
    const std::string added = MapIds("G2").back();
    Show("M1.1");
    Events();
    Undo();
    EXPECT_EQ(Events(), (Log{"GroupSwitch G1 G2", "MapSwitch " + added + " M2.3", "MapDelete " + added}));
    EXPECT_EQ(MapIds("G1"), (Log{"M1.1", "M1.2", "M1.3"}));
    EXPECT_EQ(MapIds("G2"), (Log{"M2.1", "M2.2", "M2.3"}));

    Show("M1.2");
    Events();
    Redo();
    EXPECT_EQ(Events(), (Log{"GroupSwitch G1 G2", "MapAdd " + added, "MapSwitch M2.3 " + added}));
    EXPECT_EQ(MapIds("G1"), (Log{"M1.1", "M1.2", "M1.3"}));
    EXPECT_EQ(MapIds("G2").back(), added);
    EXPECT_EQ(ActiveMap()->Id(), added);
}

TEST_F(NewMapTest, UndoOfAMapThatIsGoneIsRefusedAndChangesNothing)
{
    Add<CActionNewMap>();
    Show("M2.1");
    game->GroupById("G2")->Maps().DeleteItem(4); // a state no history leads to
    Events();
    EXPECT_EQ(ErrorOf([&] { Undo(); }), 91);
    EXPECT_EQ(Events(), Log{});
    EXPECT_EQ(game->Dirty(), 1);
    EXPECT_EQ(History().UndoPos(), 1);
}

TEST_F(NewMapTest, GroupOf148MapsTakesA149th)
{
    UseGameOfOneGroup(148);
    Add<CActionNewMap>();
    EXPECT_EQ(game->MapGroups().Count(), 1);
    EXPECT_EQ(MapIds("G1").size(), 149u);
}

TEST_F(NewMapTest, NewGroupTakesTheMapsAfterTheHundredthAndTheNewMap)
{
    // (maps in the group, maps it keeps, maps of the new group with the new map)
    const std::vector<std::tuple<int, std::size_t, std::size_t>> rows = {
        {149, 100, 50},
        {101, 100, 2},
        {100, 100, 1},
    };
    for (const auto& [maps, kept, moved] : rows) {
        UseGameOfOneGroup(maps);
        Events();
        EXPECT_EQ(Add<CActionNewMapGroup>()->Caption(), "New Map");
        ASSERT_EQ(game->MapGroups().Count(), 2);
        const auto group = game->MapGroups().Item(2);
        const Log newIds = MapIds(group->Id());
        EXPECT_EQ(MapIds("G1").size(), kept) << maps;
        EXPECT_EQ(newIds.size(), moved) << maps;
        EXPECT_EQ(Events(), (Log{"GroupAdd " + group->Id(), "GroupSwitch G1 " + group->Id()}));
        EXPECT_EQ(game->ActiveMapGroup(), group);
        EXPECT_EQ(ActiveMap()->Id(), newIds.back());
        EXPECT_EQ(Map(newIds.back())->Name(), "Turn 4");
        EXPECT_EQ(game->Dirty(), 1);
        // It cannot be undone: the history is empty.
        EXPECT_EQ(History().NextUndoAction(), nullptr);
        EXPECT_EQ(History().NextRedoAction(), nullptr);
    }
}

TEST_F(NewMapTest, NewGroupOf149MapsHoldsTheFormer101stTo149thThenTheCopyOfTheLast)
{
    UseGameOfOneGroup(149);
    Place("M1.149", "U9", 5, 5);
    Add<CActionNewMapGroup>();
    const Log ids = MapIds(game->MapGroups().Item(2)->Id());
    for (int i = 0; i < 49; ++i) {
        EXPECT_EQ(ids[static_cast<std::size_t>(i)], "M1." + std::to_string(101 + i));
    }
    EXPECT_EQ(MapIds("G1").back(), "M1.100");
    EXPECT_EQ(UnitOn(ids.back(), UnitIds(ids.back()).at(0))->x(), 5);
}
