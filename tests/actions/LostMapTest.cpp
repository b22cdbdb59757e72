// An entry that meets a map come back empty from its damaged cache file stops before it
// changes anything: the lost map keeps no unit and no arrow, a composite entry takes back
// the members that ran before, the history forgets its entries without an error, so that no
// Undo or Redo meets the emptied map again, and a new entry undoes and redoes as ever.
#include "ArrowTest.h"
#include "UnitActions.h"

#include "actions/CActionClearArrows.h"
#include "actions/CActionGroup.h"
#include "actions/CActionMgr.h"
#include "actions/CActionNewMap.h"
#include "core/MMain.h"
#include "model/CArrow.h"
#include "model/CMapLock.h"
#include "model/CUnit.h"

#include <filesystem>
#include <functional>
#include <new>

namespace {

using Ids = std::vector<std::string>;

class LostMapTest : public ArrowTest {
protected:
    LostMapTest() { NewGame(); }

    // A new game in which M2.1 holds the unit "KEPT", so that its loss costs something, and
    // an arrow; M2.2 holds the unit "OTHER".
    void NewGame()
    {
        game = MakeGame(2, 3);
        GetApp()->SetGame(game);
        History().Clear();
        Place("M2.1", "KEPT", 10, 10);
        PutArrow("M2.1", "A", {100, 100}, {200, 200});
        Place("M2.2", "OTHER", 20, 20);
    }

    // Shows M2.3, so that the map is swapped out, and removes its cache file.
    void Spoil(const std::string& mapId) const
    {
        Show("M2.3");
        ASSERT_TRUE(Map(mapId)->SwappedOut());
        ASSERT_TRUE(std::filesystem::remove(Map(mapId)->CacheFile()));
        game->SetDirty(0);
        Events();
    }
    int ArrowCount(const std::string& mapId) const
    {
        const CMapLock lock(Map(mapId));
        return Map(mapId)->Arrows()->Count();
    }
    // The names of the maps lost and not told yet.
    Ids LostMaps() const
    {
        Ids names;
        for (const auto& loss : game->TakeUntoldMapLosses()) {
            names.push_back(loss.mapName);
        }
        return names;
    }
    std::shared_ptr<CActionGroup> Group(std::initializer_list<std::shared_ptr<IAction>> members) const
    {
        auto group = std::make_shared<CActionGroup>();
        group->SetCaption("Both");
        for (const auto& member : members) {
            group->AddAction(member);
        }
        return group;
    }
};

} // namespace

TEST_F(LostMapTest, AnEntryThatMeetsALostMapStopsBeforeItChangesAnything)
{
    struct Row {
        std::string name;
        // Builds the history; Spoil then damages M2.1.
        std::function<void()> before;
        // The call that meets the damage.
        std::function<void()> meet;
        // What the other map M2.2 holds afterwards.
        Ids otherUnits;
    };
    const std::vector<Row> rows = {
        {"Redo of a placed unit",
         [&] {
             Run(Add("INF", 5, 5, "M2.1", "NEW"));
             Undo();
         },
         [&] { Redo(); },
         {"OTHER"}},
        {"Undo of a deleted unit",
         [&] {
             Place("M2.1", "GONE", 5, 5);
             Run(Delete(UnitOn("M2.1", "GONE"), "M2.1"));
         },
         [&] { Undo(); },
         {"OTHER"}},
        {"Undo of Clear All Arrows",
         [&] {
             auto clear = std::make_shared<CActionClearArrows>();
             clear->MapId = "M2.1";
             Run(clear);
         },
         [&] { Undo(); },
         {"OTHER"}},
        // The board shows another map: the move's map step brings the lost one to the front.
        {"Undo of a move, shown from another map",
         [&] { Run(Move("KEPT", 50, 50, "M2.1")); },
         [&] { Undo(); },
         {"OTHER"}},
        {"Redo of a move",
         [&] {
             Run(Move("KEPT", 50, 50, "M2.1"));
             Undo();
         },
         [&] { Redo(); },
         {"OTHER"}},
        // The first member runs on another map before the second meets the lost one; it is
        // taken back.
        {"a composite entry, executed",
         [] {},
         [&] {
             Run(Group({Add("INF", 1, 1, "M2.2", "FIRST"), Add("INF", 2, 2, "M2.1", "SECOND")}));
         },
         {"OTHER"}},
        {"a composite entry, redone",
         [&] {
             Run(Group({Add("INF", 1, 1, "M2.2", "FIRST"), Add("INF", 2, 2, "M2.1", "SECOND")}));
             Undo();
         },
         [&] { Redo(); },
         {"OTHER"}},
        // Undone last member first: the member on M2.2 is undone, then the one on the lost map
        // stops, and the entry stays done.
        {"a composite entry, undone",
         [&] {
             Run(Group({Add("INF", 2, 2, "M2.1", "SECOND"), Add("INF", 1, 1, "M2.2", "FIRST")}));
         },
         [&] { Undo(); },
         {"OTHER", "FIRST"}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        NewGame();
        Show("M2.1");
        row.before();
        Spoil("M2.1");

        row.meet();
        EXPECT_EQ(LostMaps(), Ids{"2.1"});
        EXPECT_EQ(UnitIds("M2.1"), Ids{});
        EXPECT_EQ(ArrowCount("M2.1"), 0);
        EXPECT_EQ(UnitIds("M2.2"), row.otherUnits);
        EXPECT_EQ(History().Actions().Count(), 0);
        EXPECT_EQ(History().UndoPos(), 0);
        const int dirty = game->Dirty();
        EXPECT_GT(dirty, 0) << "the game no longer matches its file";
        Events();

        // Nothing is left to meet the emptied map a second time.
        for (const auto& again : {std::function<void()>([&] { Undo(); }), std::function<void()>([&] { Redo(); })}) {
            again();
            EXPECT_EQ(UnitIds("M2.1"), Ids{});
            EXPECT_EQ(ArrowCount("M2.1"), 0);
            EXPECT_EQ(UnitIds("M2.2"), row.otherUnits);
            EXPECT_EQ(game->Dirty(), dirty);
            EXPECT_EQ(Events(), Ids{});
        }

        // A new entry undoes and redoes as ever.
        Run(Add("INF", 3, 3, "M2.1", "LATER"));
        Undo();
        EXPECT_EQ(UnitIds("M2.1"), Ids{});
        Redo();
        EXPECT_EQ(UnitIds("M2.1"), Ids{"LATER"});
        EXPECT_EQ(LostMaps(), Ids{});
    }
}

// Add Map copies the group's last map: a copy of a lost map is not made.
TEST_F(LostMapTest, ARedoneNewMapWhoseSourceIsLostMakesNoMap)
{
    Show("M2.3");
    Place("M2.3", "LAST", 1, 1);
    auto add = std::make_shared<CActionNewMap>();
    add->Name = "Turn 4";
    Run(add);
    Undo();
    Show("M2.1");
    ASSERT_TRUE(std::filesystem::remove(Map("M2.3")->CacheFile()));

    Redo();
    EXPECT_EQ(LostMaps(), Ids{"2.3"});
    EXPECT_EQ(game->ActiveMapGroup()->Maps().Count(), 3);
    EXPECT_EQ(UnitIds("M2.3"), Ids{});
    EXPECT_EQ(History().Actions().Count(), 0);
    EXPECT_EQ(History().UndoPos(), 0);
}

// A loss found outside the history (the windows showing the map) takes the entries recorded
// before it at once: no entry is offered, and none puts back what the map lost. An entry
// recorded after the loss undoes and redoes as ever.
TEST_F(LostMapTest, ALossFoundOutsideTheHistoryTakesTheEntriesBeforeIt)
{
    Show("M2.1");
    Place("M2.1", "GONE", 5, 5);
    Run(Delete(UnitOn("M2.1", "GONE"), "M2.1"));
    Run(Add("INF", 6, 6, "M2.1", "NEW"));
    Undo();
    Spoil("M2.1");

    Show("M2.1");
    EXPECT_EQ(LostMaps(), Ids{"2.1"});
    EXPECT_EQ(History().Actions().Count(), 0);
    EXPECT_EQ(History().UndoPos(), 0);
    EXPECT_EQ(History().NextUndoAction(), nullptr);
    EXPECT_EQ(History().NextRedoAction(), nullptr);
    Redo();
    Undo();
    EXPECT_EQ(UnitIds("M2.1"), Ids{});

    Run(Add("INF", 3, 3, "M2.1", "LATER"));
    EXPECT_EQ(History().Actions().Count(), 1);
    Undo();
    EXPECT_EQ(UnitIds("M2.1"), Ids{});
    Redo();
    EXPECT_EQ(UnitIds("M2.1"), Ids{"LATER"});
}

// Only the loss's own failure ends a call quietly: any other error reaches the caller, even
// one that comes after a map was lost.
TEST_F(LostMapTest, AnyOtherFailureAfterALossReachesTheCaller)
{
    class LockingAction final : public IAction {
    public:
        explicit LockingAction(std::shared_ptr<CMap> map) : map_(std::move(map)) {}
        std::string Caption() const override { return "Lock"; }
        void Execute(const CActionContext&) override
        {
            const CMapLock lock(map_);
            throw std::bad_alloc();
        }
        void Reverse(const CActionContext&) override {}
        bool CanChain(const IAction&) const override { return false; }
        void Chain(const IAction&) override {}
        bool Reversable() const override { return true; }

    private:
        std::shared_ptr<CMap> map_;
    };
    Show("M2.1");
    Spoil("M2.1");
    EXPECT_THROW(Run(std::make_shared<LockingAction>(Map("M2.1"))), std::bad_alloc);
    EXPECT_EQ(LostMaps(), Ids{"2.1"});
}

// Undo may take the game back past its last save (a change count below 0); the history goes
// with a loss, so nothing can bring the game back to its file: it counts as changed.
TEST_F(LostMapTest, ALossLeavesTheGameChangedAfterUndoHadGonePastTheSave)
{
    Show("M2.1");
    Run(Move("KEPT", 50, 50, "M2.1"));
    game->SetDirty(0);
    Undo();
    ASSERT_EQ(game->Dirty(), -1);
    Show("M2.3");
    ASSERT_TRUE(std::filesystem::remove(Map("M2.1")->CacheFile()));

    Show("M2.1");
    EXPECT_EQ(LostMaps(), Ids{"2.1"});
    EXPECT_GT(game->Dirty(), 0);
}
