// Deleting an arrow with its handles, and its Undo and Redo, also after the arrow was made
// anew by a Redo or the map was read back from its cache file.
#include "ArrowTest.h"

#include "actions/CActionAddArrow.h"
#include "actions/CActionDeleteArrow.h"
#include "actions/CActionMgr.h"

namespace {

using Log = std::vector<std::string>;

// Fixture: map M2.3 holds U1, then arrow A's tail and head handles, then U2, so the handles sit
// between two other units and a restore to the list's end can be seen.
class DeleteArrowTest : public ArrowTest {
protected:
    DeleteArrowTest()
    {
        Place("M2.3", "U1", 0, 0);
        a = PutArrow("M2.3", "A", {100, 100}, {200, 200});
        Place("M2.3", "U2", 0, 0);
        // Putting the units and the arrow raised the change count; starting from 0 lets each test
        // read the exact counts that Execute, Undo and Redo add.
        game->SetDirty(0);
    }

    // Builds a delete of the arrow named by the handle reference in data, on map M2.3, and sends
    // it through the history.
    void Delete(const std::string& data) const
    {
        auto action = std::make_shared<CActionDeleteArrow>();
        action->Data = data;
        action->MapId = "M2.3";
        Run(action);
    }

    ArrowIds a;
};

} // namespace

// Each pass is undone before the next, so the second pass deletes by the tail handle the arrow
// that the first pass's Undo moved to the end of the list.
TEST_F(DeleteArrowTest, EitherHandleDeletesTheArrowWithBothHandlesAndUndoPutsThemAtTheEnd)
{
    for (const bool byHead : {true, false}) {
        Delete(byHead ? a.HeadData() : a.TailData());
        EXPECT_EQ(Events(), (Log{"UnitDelete " + a.head, "UnitDelete " + a.tail, "ArrowDelete " + a.arrow}));
        EXPECT_EQ(UnitIds("M2.3"), (Log{"U1", "U2"}));
        EXPECT_EQ(ArrowIdsOn("M2.3"), Log{});
        EXPECT_EQ(History().NextUndoAction()->Caption(), "Delete Arrow");
        EXPECT_EQ(game->Dirty(), 1);

        Undo();
        EXPECT_EQ(Events(), (Log{"UnitAdd " + a.head, "UnitAdd " + a.tail, "ArrowAdd " + a.arrow}));
        EXPECT_EQ(UnitIds("M2.3"), (Log{"U1", "U2", a.head, a.tail}));
        EXPECT_EQ(ArrowIdsOn("M2.3"), Log{a.arrow});
        // The head end is at 200,200 and the arrow token is 24 by 24 pixels, so the centred head
        // handle's corner is 200 - 12 = 188 on each axis.
        EXPECT_EQ(CornerOf("M2.3", a.head), (CMapPoint{188, 188}));
        EXPECT_EQ(game->Dirty(), 0);
    }
}

TEST_F(DeleteArrowTest, RedoFindsTheArrowThatAnotherRedoMadeAnew)
{
    auto place = std::make_shared<CActionAddArrow>();
    place->TokenId = "ARROW";
    place->LocationX = 300;
    place->LocationY = 300;
    place->MapId = "M2.3";
    Run(place);
    const auto units = UnitIds("M2.3");
    // U1, A's tail, A's head and U2 fill places 0 to 3; the added arrow's handles come after them,
    // tail at 4 and head at 5.
    const ArrowIds placed{units.at(5), units.at(4), ArrowIdsOn("M2.3").back()};
    // Undo twice takes back the delete and then the add; the first Redo makes the arrow anew, and
    // the second Redo must find that new arrow by its ids to delete it again.
    Delete(placed.HeadData());
    Undo();
    Undo();
    Redo();
    Redo();
    EXPECT_EQ(UnitIds("M2.3"), (Log{"U1", a.tail, a.head, "U2"}));
    EXPECT_EQ(ArrowIdsOn("M2.3"), Log{a.arrow});
    Undo();
    EXPECT_EQ(UnitIds("M2.3"), (Log{"U1", a.tail, a.head, "U2", placed.head, placed.tail}));
}

TEST_F(DeleteArrowTest, RedoFindsTheArrowAfterTheMapWasReadBack)
{
    Delete(a.TailData());
    Undo();
    // The swap replaces the map's unit and arrow objects with ones read back from the cache, so
    // the Redo has to find the arrow again by its ids.
    SwapOut("M2.3");
    Redo();
    EXPECT_EQ(UnitIds("M2.3"), (Log{"U1", "U2"}));
    EXPECT_EQ(ArrowIdsOn("M2.3"), Log{});
    SwapOut("M2.3");
    Undo();
    EXPECT_EQ(UnitIds("M2.3"), (Log{"U1", "U2", a.head, a.tail}));
}

TEST_F(DeleteArrowTest, UndoOnAnotherMapShowsTheArrowsMapFirst)
{
    Delete(a.HeadData());
    Show("M2.1");
    // Clears the MapSwitch event that Show raised, so the log below holds only what the Undo
    // raised.
    Events();
    Undo();
    EXPECT_EQ(Events(), (Log{"MapSwitch M2.1 M2.3", "UnitAdd " + a.head, "UnitAdd " + a.tail, "ArrowAdd " + a.arrow}));
}
