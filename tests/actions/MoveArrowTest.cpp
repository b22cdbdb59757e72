// Dragging an arrow's handle: where the end and the handle go, the merging of a drag's
// steps into one entry, and Undo and Redo after the map was read back or another group
// was shown.
#include "ArrowTest.h"

#include "actions/CActionMgr.h"
#include "actions/CActionMoveArrow.h"
#include "model/CArrow.h"

#include <functional>

namespace {

using Log = std::vector<std::string>;

// Each test starts from arrow "A" on map M2.3, with its tail at (100, 100), its head at (200, 200)
// and the change counter at zero.
class MoveArrowTest : public ArrowTest {
protected:
    // The member initializer of a runs before this body, so clearing the counter here drops the
    // changes that putting the arrow made.
    MoveArrowTest() { game->SetDirty(0); }

    // One step of a drag of the head or the tail handle, its picture's corner to the point.
    std::shared_ptr<CActionMoveArrow> Drag(const ArrowIds& ids, bool head, CMapPoint corner,
                                           const std::string& mapId = "M2.3") const
    {
        auto action = std::make_shared<CActionMoveArrow>();
        // Data and UnitId are both taken from the same end, so the action always names one handle.
        // The destination is that handle picture's top-left corner, not the end point.
        action->Data = head ? ids.HeadData() : ids.TailData();
        action->MapId = mapId;
        action->UnitId = head ? ids.head : ids.tail;
        action->DestX = corner.x;
        action->DestY = corner.y;
        Run(action);
        return action;
    }
    // The arrow's ends and its handles' corners, "head (x, y) at (x, y), tail (x, y) at (x, y)".
    std::string Where(const ArrowIds& ids, const std::string& mapId = "M2.3") const
    {
        // The end is read from the arrow and the corner from its handle unit, so one string shows
        // whether both moved together.
        const auto drawn = ArrowOn(mapId, ids.arrow);
        return "head " + Text({drawn->HeadX(), drawn->HeadY()}) + " at " + Text(CornerOf(mapId, ids.head)) + ", tail " +
               Text({drawn->TailX(), drawn->TailY()}) + " at " + Text(CornerOf(mapId, ids.tail));
    }
    static std::string Text(const CMapPoint& point)
    {
        return "(" + std::to_string(point.x) + ", " + std::to_string(point.y) + ")";
    }
    // Counts entries in the history, not changes: merged steps stay one entry while the counter
    // goes up for each step.
    int Entries() const { return History().Actions().Count(); }

    ArrowIds a = PutArrow("M2.3", "A", {100, 100}, {200, 200});
};

} // namespace

TEST_F(MoveArrowTest, DraggedHandleMovesItsEndToThePictureCentreAndIsCentredOnIt)
{
    struct Row {
        int size; // of the unit pictures and of the arrow token's picture
        CMapPoint corner;
        std::string where;
    };
    // With size 25 the corner 101 gives 101 + 12.5 = 113.5, rounded to the even 114, and the
    // handle goes back to 114 - 12.5 = 101.5, rounded to 102. With size 24 nothing halves: 100 +
    // 12 = 112 and 112 - 12 = 100.
    const std::vector<Row> rows = {
        // 112.5 goes to the even 112, and 112 - 12.5 = 99.5 to 100.
        {25, {100, 100}, "head (112, 112) at (100, 100), tail (100, 100) at (88, 88)"},
        {25, {101, 101}, "head (114, 114) at (102, 102), tail (100, 100) at (88, 88)"},
        {24, {100, 100}, "head (112, 112) at (100, 100), tail (100, 100) at (88, 88)"},
    };
    for (const auto& row : rows) {
        arrow->SetImageSize(row.size, row.size);
        SetUnitSize(row.size, row.size);
        Drag(a, true, row.corner);
        EXPECT_EQ(Where(a), row.where) << row.size;
    }
}

TEST_F(MoveArrowTest, DragInStepsIsOneEntryUndoneToItsStartAndRedoneToItsEnd)
{
    const std::string before = Where(a);
    for (const int step : {150, 160, 170}) {
        Drag(a, true, {step, step});
    }
    EXPECT_EQ(Entries(), 1);
    EXPECT_EQ(History().NextUndoAction()->Caption(), "Move Arrow");
    // One change is counted for each step, although the three steps share one entry.
    EXPECT_EQ(game->Dirty(), 3);
    const std::string after = Where(a);
    EXPECT_EQ(after, "head (182, 182) at (170, 170), tail (100, 100) at (88, 88)");
    Events();

    Undo();
    EXPECT_EQ(Where(a), before);
    // Undo takes back all three counted changes at once, while Redo counts the merged entry as a
    // single change, so the counter goes 3, 0, 1, 0.
    EXPECT_EQ(game->Dirty(), 0);
    EXPECT_EQ(Events(), (Log{"UnitEdit " + a.head, "ArrowEdit " + a.arrow}));
    Redo();
    EXPECT_EQ(Where(a), after);
    EXPECT_EQ(game->Dirty(), 1);
    Undo();
    EXPECT_EQ(game->Dirty(), 0);
}

TEST_F(MoveArrowTest, DragOfTheHeadThenTheTailIsOneEntryForBothEnds)
{
    const std::string before = Where(a);
    Drag(a, true, {300, 300});
    // A step on the other handle of the same arrow still merges, so one Undo must bring back both
    // ends.
    Drag(a, false, {0, 0});
    Drag(a, true, {310, 310});
    EXPECT_EQ(Entries(), 1);
    const std::string after = Where(a);
    EXPECT_EQ(after, "head (322, 322) at (310, 310), tail (12, 12) at (0, 0)");
    Undo();
    EXPECT_EQ(Where(a), before);
    Redo();
    EXPECT_EQ(Where(a), after);
    EXPECT_EQ(Events().back(), "ArrowEdit " + a.arrow);
}

TEST_F(MoveArrowTest, OnlyADragOfTheSameArrowOnTheSameMapMergesIntoTheNewestEntry)
{
    const ArrowIds b = PutArrow("M2.3", "B", {300, 300}, {400, 400});
    // The next map was copied from this one: the same arrow ids stand on it.
    const ArrowIds copied = PutArrow("M2.2", "A", {100, 100}, {200, 200});
    struct Row {
        std::string name;
        std::function<void()> drags;
        int entries;
    };
    const std::vector<Row> rows = {
        {"same arrow",
         [&] {
             Drag(a, true, {10, 10});
             Drag(a, true, {20, 20});
         },
         1},
        {"other arrow between",
         [&] {
             Drag(a, true, {10, 10});
             Drag(b, true, {20, 20});
             // b's entry lies between the two steps on a, so the third step starts its own entry:
             // three in all.
             Drag(a, true, {30, 30});
         },
         3},
        {"other arrow undone between",
         [&] {
             Drag(a, true, {10, 10});
             Drag(b, true, {20, 20});
             // Running a new action after this Undo drops b's undone entry and leaves a's entry
             // the newest, so the tail step merges into it.
             Undo();
             Drag(a, false, {30, 30});
         },
         1},
        {"same ids on another map",
         [&] {
             Drag(a, true, {10, 10});
             // copied carries the same arrow and handle ids but stands on M2.2, so the differing
             // map id keeps it in its own entry.
             Drag(copied, true, {20, 20}, "M2.2");
         },
         2},
    };
    for (const auto& row : rows) {
        History().Clear();
        row.drags();
        EXPECT_EQ(Entries(), row.entries) << row.name;
    }
}

TEST_F(MoveArrowTest, StepThatLeavesTheEndInPlaceRaisesNothingButCounts)
{
    // (188, 188) is where the head handle already stands, so the end stays at (200, 200): no event
    // is raised, yet the step makes an entry and counts a change.
    Drag(a, true, {188, 188});
    EXPECT_EQ(Events(), Log{});
    EXPECT_EQ(Entries(), 1);
    EXPECT_EQ(game->Dirty(), 1);
    EXPECT_EQ(Where(a), "head (200, 200) at (188, 188), tail (100, 100) at (88, 88)");
}

TEST_F(MoveArrowTest, RedoAndUndoFindTheArrowAfterTheMapWasReadBack)
{
    Drag(a, true, {150, 150});
    Undo();
    // Redo, and the Undo after the next swap, work on M2.3 as it was read back, not on the objects
    // the drag changed.
    SwapOut("M2.3");
    Redo();
    EXPECT_EQ(Where(a), "head (162, 162) at (150, 150), tail (100, 100) at (88, 88)");
    SwapOut("M2.3");
    Undo();
    EXPECT_EQ(Where(a), "head (200, 200) at (188, 188), tail (100, 100) at (88, 88)");
}

TEST_F(MoveArrowTest, UndoAfterTheArchiveShowedAnotherGroupShowsTheArrowsGroupFirst)
{
    Drag(a, false, {50, 50});
    Show("M1.1");
    Events();
    Undo();
    // Undo first switches from G1 back to the arrow's group G2, then reports the tail handle
    // before the arrow.
    EXPECT_EQ(Events(), (Log{"GroupSwitch G1 G2", "UnitEdit " + a.tail, "ArrowEdit " + a.arrow}));
    EXPECT_EQ(Where(a), "head (200, 200) at (188, 188), tail (100, 100) at (88, 88)");
}

TEST_F(MoveArrowTest, LongDragIsTakenBackWhole)
{
    // More steps than a 16-bit count holds.
    for (int step = 1; step <= 33000; ++step) {
        // x cycles through 1 to 499 and then 0 while y stays 0; every step merges into the one
        // entry.
        Drag(a, true, {step % 500, 0});
    }
    EXPECT_EQ(game->Dirty(), 33000);
    // One Undo takes back all 33000 counted changes.
    Undo();
    EXPECT_EQ(game->Dirty(), 0);
    EXPECT_EQ(Where(a), "head (200, 200) at (188, 188), tail (100, 100) at (88, 88)");
}
