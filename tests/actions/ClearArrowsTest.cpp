// Clearing all arrows of a map: one entry for all, each arrow once with both handles, the
// board redrawn once, the wait pointer while it runs, and Undo and Redo after a map switch
// or after the map was read back.
#include "ArrowTest.h"

#include "actions/CActToolClearArrows.h"
#include "actions/CActionClearArrows.h"
#include "actions/CActionMgr.h"
#include "platform/runtime/RuntimeError.h"
#include "support/ErrorOf.h"

namespace {

using Log = std::vector<std::string>;

class ClearArrowsTest : public ArrowTest {
protected:
    ClearArrowsTest()
    {
        Place("M2.3", "U1", 0, 0);
        for (const std::string name : {"A", "B", "C"}) {
            ids.push_back(PutArrow("M2.3", name, {100, 100}, {200, 200}));
        }
        Place("M2.3", "U2", 0, 0);
        game->SetDirty(0);
    }

    void Clear(const std::string& mapId = "M2.3") const
    {
        auto action = std::make_shared<CActionClearArrows>();
        action->MapId = mapId;
        Run(action);
    }
    // The events that deleting (or adding back) the arrows raise, in the order of ids.
    Log ArrowEvents(const std::string& unitEvent, const std::string& arrowEvent) const
    {
        Log events;
        for (const auto& each : ids) {
            events.push_back(unitEvent + " " + each.head);
            events.push_back(unitEvent + " " + each.tail);
            events.push_back(arrowEvent + " " + each.arrow);
        }
        return events;
    }
    Log HandlesInOrder() const
    {
        Log handles;
        for (const auto& each : ids) {
            handles.push_back(each.head);
            handles.push_back(each.tail);
        }
        return handles;
    }
    Log ArrowsInOrder() const
    {
        Log arrows;
        for (const auto& each : ids) {
            arrows.push_back(each.arrow);
        }
        return arrows;
    }

    std::vector<ArrowIds> ids;
};

Log Joined(Log first, const Log& second)
{
    first.insert(first.end(), second.begin(), second.end());
    return first;
}

} // namespace

TEST_F(ClearArrowsTest, ClearTakesEveryArrowWithItsHandlesAsOneEntryAndRedrawsOnce)
{
    Clear();
    EXPECT_EQ(UnitIds("M2.3"), (Log{"U1", "U2"}));
    EXPECT_EQ(ArrowIdsOn("M2.3"), Log{});
    EXPECT_EQ(Events(), ArrowEvents("UnitDelete", "ArrowDelete"));
    EXPECT_EQ(board->lockValues, (std::vector<int>{1, 0}));
    EXPECT_EQ(pointer->shown, (Log{"wait", "default"}));
    EXPECT_EQ(History().Actions().Count(), 1);
    EXPECT_EQ(History().NextUndoAction()->Caption(), "Clear All Arrows");
    EXPECT_EQ(game->Dirty(), 4);

    Undo();
    // Back at the end of the lists, in the order of the head handles before the clear.
    EXPECT_EQ(UnitIds("M2.3"), Joined({"U1", "U2"}, HandlesInOrder()));
    EXPECT_EQ(ArrowIdsOn("M2.3"), ArrowsInOrder());
    EXPECT_EQ(Events(), ArrowEvents("UnitAdd", "ArrowAdd"));
    EXPECT_EQ(board->lockValues, (std::vector<int>{1, 0, 1, 0}));
    EXPECT_EQ(pointer->shown, (Log{"wait", "default"}));
    EXPECT_EQ(game->Dirty(), 0);

    Redo();
    EXPECT_EQ(UnitIds("M2.3"), (Log{"U1", "U2"}));
    EXPECT_EQ(Events(), ArrowEvents("UnitDelete", "ArrowDelete"));
    EXPECT_EQ(game->Dirty(), 4);
}

TEST_F(ClearArrowsTest, WithoutABoardTheClearAndItsUndoChangeTheMapAllTheSame)
{
    mainMdi->board = nullptr;
    Clear();
    EXPECT_EQ(ArrowIdsOn("M2.3"), Log{});
    Undo();
    EXPECT_EQ(ArrowIdsOn("M2.3"), ArrowsInOrder());
    EXPECT_EQ(board->lockValues, std::vector<int>{});
}

TEST_F(ClearArrowsTest, ClearOfAMapWithoutArrowsCountsOnlyItself)
{
    Clear("M2.1");
    EXPECT_EQ(Events(), (Log{"MapSwitch M2.3 M2.1"}));
    EXPECT_EQ(board->lockValues, std::vector<int>{});
    EXPECT_EQ(game->Dirty(), 1);
    Undo();
    EXPECT_EQ(game->Dirty(), 0);
}

TEST_F(ClearArrowsTest, UndoOnAnotherMapShowsTheClearedMapFirst)
{
    Clear();
    Show("M2.1");
    Events();
    Undo();
    EXPECT_EQ(Events(), Joined({"MapSwitch M2.1 M2.3"}, ArrowEvents("UnitAdd", "ArrowAdd")));
}

TEST_F(ClearArrowsTest, ArrowNamedByTwoHeadHandlesGoesOnceAndBrokenHeadHandlesStay)
{
    // A second head handle with the first arrow's reference, a head handle that names no
    // arrow, and a unit of another token that carries a head reference.
    Place("M2.3", "TWIN", 0, 0, false, "ARROW")->SetData(ids[0].HeadData());
    Place("M2.3", "BROKEN", 0, 0, false, "ARROW")->SetData(IdsOf("Z").HeadData());
    Place("M2.3", "OTHER", 0, 0, false, "INF")->SetData(ids[1].HeadData());
    Clear();
    EXPECT_EQ(UnitIds("M2.3"), (Log{"U1", "U2", "TWIN", "BROKEN", "OTHER"}));
    EXPECT_EQ(Events(), ArrowEvents("UnitDelete", "ArrowDelete"));
    EXPECT_EQ(game->Dirty(), 4);
}

TEST_F(ClearArrowsTest, RedoFindsTheArrowsAfterTheMapWasReadBack)
{
    Clear();
    Undo();
    SwapOut("M2.3");
    Redo();
    EXPECT_EQ(UnitIds("M2.3"), (Log{"U1", "U2"}));
    EXPECT_EQ(ArrowIdsOn("M2.3"), Log{});
    SwapOut("M2.3");
    Undo();
    EXPECT_EQ(ArrowIdsOn("M2.3"), ArrowsInOrder());
}

TEST_F(ClearArrowsTest, FailureOnTheWayLeavesTheBoardUnlockedAndThePointerNormal)
{
    listener->OnEvent = [](const std::string&) {
        throw RuntimeError(Errors::InvalidProcedureCall, "Listener", "failed");
    };
    EXPECT_EQ(ErrorOf([&] { Clear(); }), 5);
    listener->OnEvent = nullptr;
    EXPECT_EQ(board->lock, 0);
    EXPECT_EQ(pointer->shown, (Log{"wait", "default"}));
    // The arrows are gone but not undoable: the history is empty and the changes unsaved.
    EXPECT_EQ(History().Actions().Count(), 0);
    EXPECT_NE(game->Dirty(), 0);
}

TEST_F(ClearArrowsTest, CommandClearsTheActiveMapAsOneEntryAndDoesNothingWithoutArrows)
{
    CActToolClearArrows tool;
    EXPECT_EQ(tool.Caption(), "Clear All Arro&ws");
    tool.Invoke(History());
    ASSERT_EQ(History().Actions().Count(), 1);
    EXPECT_EQ(History().Actions().Item(1)->Caption(), "Clear All Arrows");
    EXPECT_EQ(ArrowIdsOn("M2.3"), Log{});

    Events();
    tool.Invoke(History()); // the map holds no arrow now
    EXPECT_EQ(History().Actions().Count(), 1);
    EXPECT_EQ(Events(), Log{});
}
