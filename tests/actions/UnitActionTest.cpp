// Placing, deleting, moving and editing units through the history: the model after each
// Execute, Undo and Redo, the events in order, the change counter, the captions and the
// merge rules.
#include "ActionTest.h"
#include "UnitActions.h"

#include "actions/CActionMgr.h"
#include "core/CDebug.h"
#include "core/CProgramFolders.h"
#include "core/MMain.h"
#include "support/ErrorOf.h"
#include "support/TempDir.h"

#include <regex>

namespace {

using Log = std::vector<std::string>;

// A unit as "x,y caption/data moved".
std::string Describe(const std::shared_ptr<CUnit>& unit)
{
    // A missing unit prints as "none", which is how the tests see that a placement was undone.
    if (!unit) {
        return "none";
    }
    // Empty caption and data leave just "x,y /", and " moved" is added only when the mark is set.
    return std::to_string(unit->x()) + "," + std::to_string(unit->y()) + " " + unit->Caption() + "/" + unit->Data() +
           (unit->HasMoved() ? " moved" : "");
}

// Every test starts with U1 at (10, 20), U2 at (30, 40) with the moved mark, and U3 at (50, 60) on
// M2.3, in that order.
class UnitActionTest : public ActionTest {
protected:
    UnitActionTest()
    {
        Place("M2.3", "U1", 10, 20);
        Place("M2.3", "U2", 30, 40, true);
        Place("M2.3", "U3", 50, 60);
        // Cleared after placing, so the setup's changes are not counted.
        game->SetDirty(0);
    }
    std::string Unit(const std::string& unitId, const std::string& mapId = "M2.3") const
    {
        return Describe(UnitOn(mapId, unitId));
    }
    // Gives "-" when nothing is left to undo.
    std::string NextUndoCaption() const
    {
        const auto action = History().NextUndoAction();
        return action ? action->Caption() : "-";
    }
};

} // namespace

// Placing.

TEST_F(UnitActionTest, PlacementMakesItsIdOnceAndBringsTheUnitBackUnderIt)
{
    const auto action = Add("INF", 100, 200, "M2.3");
    Run(action);
    // The id is read only after Run, because the placement makes it when it executes.
    const std::string id = action->AddedUnitId;
    EXPECT_TRUE(std::regex_match(id, std::regex("[0-9A-F]{32}"))) << id;
    // A placed unit of token INF starts with caption "1 INF" and data "1".
    EXPECT_EQ(Unit(id), "100,200 1 INF/1");
    EXPECT_EQ(UnitOn("M2.3", id)->Token(), infantry);
    EXPECT_EQ(NextUndoCaption(), "Place New Unit");
    EXPECT_EQ(game->Dirty(), 1);

    Undo();
    EXPECT_EQ(Unit(id), "none");
    EXPECT_EQ(game->Dirty(), 0);
    Redo();
    // Redo reuses the id made on the first Execute and appends the unit after U3.
    EXPECT_EQ(action->AddedUnitId, id);
    EXPECT_EQ(UnitIds("M2.3"), (Log{"U1", "U2", "U3", id}));
    EXPECT_EQ(game->Dirty(), 1);
    // The events of Execute, Undo and Redo, in that order, all carry the same id.
    EXPECT_EQ(Events(), (Log{"UnitAdd " + id, "UnitDelete " + id, "UnitAdd " + id}));
}

TEST_F(UnitActionTest, PlacementWithAPresetIdUsesIt)
{
    Run(Add("INF", 1, 2, "M2.3", "TORN"));
    EXPECT_EQ(Unit("TORN"), "1,2 1 INF/1");
}

TEST_F(UnitActionTest, UndoOfAPlacementOnAnotherMapShowsThatMapFirst)
{
    const auto action = Add("INF", 5, 5, "M2.3", "NEW");
    Run(action);
    Show("M2.1");
    Events();
    // Undo switches from M2.1 back to M2.3 before it deletes the unit.
    Undo();
    EXPECT_EQ(Events(), (Log{"MapSwitch M2.1 M2.3", "UnitDelete NEW"}));
}

TEST_F(UnitActionTest, RedoneEditsComeBackInOrderAfterThePlacement)
{
    Run(Add("INF", 5, 5, "M2.3", "NEW"));
    Run(Edit("NEW", "3 INF", "3", "M2.3"));
    Undo();
    Undo();
    // The first Redo brings back the placement as it was placed; only the second brings back the
    // edit.
    Redo();
    EXPECT_EQ(Unit("NEW"), "5,5 1 INF/1");
    Redo();
    EXPECT_EQ(Unit("NEW"), "5,5 3 INF/3");
}

TEST_F(UnitActionTest, PlacementIsRefusedForAMissingTokenOrATakenId)
{
    EXPECT_EQ(ErrorOf([&] { Run(Add("NONE", 5, 5, "M2.3")); }), 91);
    // "NONE" names no token, and "U2" is already taken on the map. Both are refused with error 91
    // before anything is recorded or changed.
    EXPECT_EQ(ErrorOf([&] { Run(Add("INF", 5, 5, "M2.3", "U2")); }), 91);
    EXPECT_EQ(UnitIds("M2.3"), (Log{"U1", "U2", "U3"}));
    EXPECT_EQ(History().Actions().Count(), 0);
    EXPECT_EQ(game->Dirty(), 0);
    EXPECT_EQ(Events(), Log{});
}

// Deleting.

TEST_F(UnitActionTest, UndoneDeletionPutsTheUnitLastWithItsValues)
{
    // These values are set straight in the model, outside the history, so the deletion must keep
    // values it did not make.
    UnitOn("M2.3", "U2")->SetCaption("Guards");
    UnitOn("M2.3", "U2")->SetData("elite");
    Run(Delete(UnitOn("M2.3", "U2"), "M2.3"));
    EXPECT_EQ(UnitIds("M2.3"), (Log{"U1", "U3"}));
    EXPECT_EQ(NextUndoCaption(), "Delete Unit");
    Undo();
    // Undo appends U2 after U3 instead of putting it back between U1 and U3.
    EXPECT_EQ(UnitIds("M2.3"), (Log{"U1", "U3", "U2"}));
    EXPECT_EQ(Unit("U2"), "30,40 Guards/elite moved");
    EXPECT_EQ(Events(), (Log{"UnitDelete U2", "UnitAdd U2"}));
    EXPECT_EQ(game->Dirty(), 0);
}

TEST_F(UnitActionTest, DeletionOfAPlacedUnitIsRedoneAfterThePlacementWasRedone)
{
    // The placement's Redo makes a new object for the unit; the deletion finds it by id.
    const auto place = Add("INF", 5, 5, "M2.3", "NEW");
    Run(place);
    Run(Delete(UnitOn("M2.3", "NEW"), "M2.3"));
    Undo();
    Undo();
    Redo();
    Redo();
    // The deletion, redone after the placement's Redo, took the new object away again.
    EXPECT_EQ(UnitIds("M2.3"), (Log{"U1", "U2", "U3"}));
    Undo();
    EXPECT_EQ(Unit("NEW"), "5,5 1 INF/1");
    // The counter runs: place 1, delete 2, two Undos 0, two Redos 2, this Undo 1.
    EXPECT_EQ(game->Dirty(), 1);
}

TEST_F(UnitActionTest, DeletionIsRedoneOnAMapReadBackFromItsCacheFile)
{
    Run(Delete(UnitOn("M2.3", "U1"), "M2.3"));
    Undo();
    Show("M2.1"); // M2.3 goes to its cache file and comes back as new objects
    Events();
    // Redo shows M2.3 again and finds U1 by id among the objects read back.
    Redo();
    EXPECT_EQ(Events(), (Log{"MapSwitch M2.1 M2.3", "UnitDelete U1"}));
    EXPECT_EQ(UnitIds("M2.3"), (Log{"U2", "U3"}));
    Show("M2.2");
    Undo();
    // U1 returns to its first place with empty caption and data.
    EXPECT_EQ(Unit("U1"), "10,20 /");
}

TEST_F(UnitActionTest, DeletionOfAUnitNoLongerThereIsRefused)
{
    const auto unit = UnitOn("M2.3", "U1");
    Run(Delete(unit, "M2.3"));
    // unit still points at the deleted object, which is no longer on the map. A null unit is
    // refused the same way, and neither refusal adds an entry or a change.
    EXPECT_EQ(ErrorOf([&] { Run(Delete(unit, "M2.3")); }), 91);
    EXPECT_EQ(ErrorOf([&] { Run(Delete(nullptr, "M2.3")); }), 91);
    EXPECT_EQ(History().Actions().Count(), 1);
    EXPECT_EQ(game->Dirty(), 1);
}

// Moving.

TEST_F(UnitActionTest, MoveRoundsHalvesToTheEvenPixel)
{
    // Halves go to the even integer, 2.49 and 2.51 go to the nearest one, and 1e10, past the
    // 32-bit range, gives the largest 32-bit value.
    const std::vector<std::pair<float, std::int32_t>> rows = {
        {10.5f, 10}, {11.5f, 12}, {-0.5f, 0}, {-1.5f, -2}, {2.49f, 2}, {2.51f, 3}, {1e10f, 2147483647},
    };
    for (const auto& [dest, expected] : rows) {
        Run(Move("U1", dest, 0, "M2.3"));
        EXPECT_EQ(UnitOn("M2.3", "U1")->x(), expected) << dest;
    }
}

TEST_F(UnitActionTest, TwoMovesOfOneUnitAreUndoneAsOne)
{
    Run(Move("U1", 100, 100, "M2.3", true));
    // Same unit on the same map, so the second move merges into the first entry; each move counts
    // a change.
    Run(Move("U1", 200, 300, "M2.3", true));
    EXPECT_EQ(History().Actions().Count(), 1);
    EXPECT_EQ(NextUndoCaption(), "Move Unit");
    EXPECT_EQ(game->Dirty(), 2);
    Undo();
    // Undo goes back past both moves to the start, and drops the moved mark U1 never had.
    EXPECT_EQ(Unit("U1"), "10,20 /");
    EXPECT_EQ(game->Dirty(), 0);
    Redo();
    EXPECT_EQ(Unit("U1"), "200,300 / moved");
    // Redo counts the merged entry as one change.
    EXPECT_EQ(game->Dirty(), 1);
    // Two Executes, one Undo and one Redo each report U1.
    EXPECT_EQ(Events(), (Log{"UnitEdit U1", "UnitEdit U1", "UnitEdit U1", "UnitEdit U1"}));
}

TEST_F(UnitActionTest, MoveReportsOnlyAVisibleChangeButAlwaysCounts)
{
    // (destination, moved flag, events)
    struct Row {
        float x;
        float y;
        bool moved;
        Log events;
    };
    const std::vector<Row> rows = {
        {10, 20, false, {}},             // dropped where it was
        {10.4f, 19.6f, false, {}},       // rounds to where it was
        {10, 20, true, {"UnitEdit U1"}}, // only the moved mark changes
        {11, 20, true, {"UnitEdit U1"}},
    };
    int dirty = 0;
    // All rows move U1 on M2.3, so they merge into one entry while the counter rises by one each
    // time. An event comes only when the place or the mark changes.
    for (const auto& row : rows) {
        Run(Move("U1", row.x, row.y, "M2.3", row.moved));
        EXPECT_EQ(Events(), row.events) << row.x << " " << row.moved;
        EXPECT_EQ(game->Dirty(), ++dirty);
        EXPECT_EQ(History().Actions().Count(), 1);
    }
}

TEST_F(UnitActionTest, RedoOfAMoveOnAnotherMapShowsItAndReportsTheUnit)
{
    Run(Move("U1", 10, 20, "M2.3")); // already there: nothing to report
    Undo();
    Show("M2.2");
    Events();
    // Although the move left U1 in place, Redo after a map switch shows M2.3 and reports U1.
    Redo();
    EXPECT_EQ(Events(), (Log{"MapSwitch M2.2 M2.3", "UnitEdit U1"}));
}

TEST_F(UnitActionTest, ThreeAdditionsToAStackAreOneEntry)
{
    // The stack is made straight in the model, so only the three edits enter the history.
    Place("M2.3", "STACK", 0, 0);
    UnitOn("M2.3", "STACK")->SetCaption("x2");
    UnitOn("M2.3", "STACK")->SetData("2");
    for (int count = 3; count <= 5; ++count) {
        Run(Edit("STACK", "x" + std::to_string(count), std::to_string(count), "M2.3"));
    }
    EXPECT_EQ(History().Actions().Count(), 1);
    EXPECT_EQ(NextUndoCaption(), "Edit Unit");
    // Three merged edits count three changes; Undo takes all three back and Redo counts one.
    EXPECT_EQ(game->Dirty(), 3);
    Undo();
    EXPECT_EQ(Unit("STACK"), "0,0 x2/2");
    EXPECT_EQ(game->Dirty(), 0);
    Redo();
    EXPECT_EQ(Unit("STACK"), "0,0 x5/5");
    EXPECT_EQ(game->Dirty(), 1);
}

TEST_F(UnitActionTest, EditSetsAllThreeValuesAndUndoRestoresThem)
{
    // Passing false as the last argument clears U2's mark, which Undo sets again.
    Run(Edit("U2", "Guards", "elite", "M2.3", false));
    EXPECT_EQ(Unit("U2"), "30,40 Guards/elite");
    Undo();
    EXPECT_EQ(Unit("U2"), "30,40 / moved");
    EXPECT_EQ(Events(), (Log{"UnitEdit U2", "UnitEdit U2"}));
}

TEST_F(UnitActionTest, MergeNeedsTheSameKindTheSameUnitAndTheSameMap)
{
    struct Row {
        std::shared_ptr<IAction> first;
        std::shared_ptr<IAction> second;
        bool merges;
    };
    // Placements and deletions never merge, even with equal arguments. Moves and edits merge only
    // with their own kind, on the same unit and the same map.
    const std::vector<Row> rows = {
        {Move("U1", 1, 1, "M2.3"), Move("U1", 2, 2, "M2.3"), true},
        {Move("U1", 1, 1, "M2.3"), Move("U2", 2, 2, "M2.3"), false},
        {Move("U1", 1, 1, "M2.3"), Move("U1", 2, 2, "M2.2"), false}, // a copy of the unit on another map
        {Move("U1", 1, 1, "M2.3"), Edit("U1", "", "", "M2.3"), false},
        {Edit("U1", "a", "", "M2.3"), Move("U1", 2, 2, "M2.3"), false},
        {Edit("U1", "a", "", "M2.3"), Edit("U1", "b", "", "M2.3"), true},
        {Edit("U1", "a", "", "M2.3"), Edit("U2", "b", "", "M2.3"), false},
        {Edit("U1", "a", "", "M2.3"), Edit("U1", "b", "", "M2.2"), false},
        {Add("INF", 1, 1, "M2.3"), Add("INF", 1, 1, "M2.3"), false},
        {Delete(nullptr, "M2.3"), Delete(nullptr, "M2.3"), false},
    };
    for (std::size_t i = 0; i < rows.size(); ++i) {
        // CanChain is only asked here; no action is run, so nothing is placed or deleted.
        EXPECT_EQ(rows[i].first->CanChain(*rows[i].second), rows[i].merges) << "row " << i;
    }
}

TEST_F(UnitActionTest, MovesOfOneArrowHandleOnTwoMapsStayApart)
{
    // Map copies keep the ids of arrow handles: the same id stands on two maps.
    Place("M2.2", "HANDLE", 0, 0, false, "ARROW");
    Place("M2.3", "HANDLE", 0, 0, false, "ARROW");
    // The same id on two maps makes two entries, and the first Undo takes back only the move on
    // M2.2.
    Run(Move("HANDLE", 5, 5, "M2.3"));
    Run(Move("HANDLE", 7, 7, "M2.2"));
    EXPECT_EQ(History().Actions().Count(), 2);
    Undo();
    EXPECT_EQ(Unit("HANDLE", "M2.2"), "0,0 /");
    EXPECT_EQ(Unit("HANDLE", "M2.3"), "5,5 /");
    Undo();
    EXPECT_EQ(Unit("HANDLE", "M2.3"), "0,0 /");
    EXPECT_EQ(game->Dirty(), 0);
}

TEST_F(UnitActionTest, MoveOrEditOfAMissingUnitIsRefusedBeforeAnythingChanges)
{
    Run(Move("U1", 1, 1, "M2.3"));
    Show("M2.1");
    Events();
    // GONE is not on the shown M2.1. The refusal comes before any map switch, entry, change or
    // event.
    EXPECT_EQ(ErrorOf([&] { Run(Move("GONE", 1, 1, "M2.1")); }), 91);
    EXPECT_EQ(ErrorOf([&] { Run(Edit("GONE", "", "", "M2.1")); }), 91);
    EXPECT_EQ(History().Actions().Count(), 1);
    EXPECT_EQ(game->Dirty(), 1);
    EXPECT_EQ(Events(), Log{});
}

// With the trace on, each call of the history and of the action it runs is bracketed and
// names the action and its unit.
TEST_F(UnitActionTest, TheTraceBracketsEachCallOfTheHistoryAndOfTheMove)
{
    // With the trace on, the history and the actions write bracketed lines to debug.txt in the
    // program folder.
    GetApp()->Trace()->SetEnabled(true);
    Run(Move("U1", 1, 1, "M2.3"));
    Undo();
    Redo();
    std::string refusal;
    try {
        Run(Move("GONE", 1, 1, "M2.3"));
    } catch (const RuntimeError& error) {
        // The refusal names the action's Execute as its source and carries the missing id in its
        // text.
        refusal = error.Source() + ": " + error.Description();
    }
    // The trace is switched off before the file is read, so its closing line is written too.
    GetApp()->Trace()->SetEnabled(false);
    EXPECT_EQ(refusal,
              "CActionMoveUnit.IAction_Execute: Object variable not set: The map holds no unit with the id GONE");
    // The first Execute finds an empty history and says Cannot Chain at once. The last one first
    // tests the move of GONE against the move of U1 and cannot chain it, since it is another unit.
    // Undo and Redo run without chain lines, and the refused Execute leaves no UndoPos line.
    EXPECT_EQ(TempDir::ReadFile(CProgramFolders::GetAppPath() + "debug.txt"),
              "[Debug Enabled]\r\n"
              "\t[Enter Method] CActionMgr.Execute >>>\r\n"
              "\t\tAction =CActionMoveUnit\r\n"
              "\t\tCannot Chain\r\n"
              "\t\tExecuting Action CActionMoveUnit\r\n"
              "\t\t[Enter Method] CActionMoveUnit.IAction_Execute >>>\r\n"
              "\t\t\tUnitId=U1\r\n"
              "\t\t<<<[Exit Method]\r\n"
              "\t\tUndoPos=1\r\n"
              "\t<<<[Exit Method]\r\n"
              "\t[Enter Method] CActionMgr.Undo >>>\r\n"
              "\t\t[Enter Method] CActionMoveUnit.IAction_Reverse >>>\r\n"
              "\t\t\tUnitId=U1\r\n"
              "\t\t<<<[Exit Method]\r\n"
              "\t<<<[Exit Method]\r\n"
              "\t[Enter Method] CActionMgr.Redo >>>\r\n"
              "\t\t[Enter Method] CActionMoveUnit.IAction_Execute >>>\r\n"
              "\t\t\tUnitId=U1\r\n"
              "\t\t<<<[Exit Method]\r\n"
              "\t<<<[Exit Method]\r\n"
              "\t[Enter Method] CActionMgr.Execute >>>\r\n"
              "\t\tAction =CActionMoveUnit\r\n"
              "\t\tTesting For Chain\r\n"
              "\t\tCannot Chain\r\n"
              "\t\tExecuting Action CActionMoveUnit\r\n"
              "\t\t[Enter Method] CActionMoveUnit.IAction_Execute >>>\r\n"
              "\t\t\tUnitId=GONE\r\n"
              "\t\t\t[Enter Method] CMap.UnitById >>>\r\n"
              "\t\t\t\tMapId = M2.3\r\n"
              "\t\t\t\tUnit Not Found Id = GONE\r\n"
              "\t\t\t<<<[Exit Method]\r\n"
              "\t\t<<<[Exit Method]\r\n"
              "\t<<<[Exit Method]\r\n"
              "[Debug Disabled]\r\n");
}
