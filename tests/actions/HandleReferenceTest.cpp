// Handle references come from game files: a move or delete whose reference is malformed or
// names no arrow on the map does nothing at all, where it once moved an arrow to the
// origin or stopped the program.
#include "ArrowTest.h"

#include "actions/CActionDeleteArrow.h"
#include "actions/CActionMgr.h"
#include "actions/CActionMoveArrow.h"
#include "model/CArrow.h"
#include "support/ErrorOf.h"

namespace {

using Log = std::vector<std::string>;

// Fixture: the member initializer runs before the constructor body, so arrow A's handles come
// first in the list and U1 after them.
class HandleReferenceTest : public ArrowTest {
protected:
    HandleReferenceTest()
    {
        // A 32-character id lets U1 stand in a well-formed reference, as in the "another unit as
        // head" row.
        Place("M2.3", Id32("U1"), 0, 0);
        game->SetDirty(0);
    }

    // Everything an action could have changed.
    std::string State() const
    {
        // Reads both arrow ends, each unit's corner, the arrow count, the change count and the
        // entry count, so any change an action makes shows up as a different string.
        const auto drawn = ArrowOn("M2.3", a.arrow);
        std::string text = std::to_string(drawn->HeadX()) + "," + std::to_string(drawn->HeadY()) + " " +
                           std::to_string(drawn->TailX()) + "," + std::to_string(drawn->TailY());
        for (const auto& id : UnitIds("M2.3")) {
            const auto corner = CornerOf("M2.3", id);
            // Ids are 32 characters, padded with "0", so the first two characters, such as "AH" or
            // "U1", are enough to tell the units apart.
            text += " " + id.substr(0, 2) + "@" + std::to_string(corner.x) + "," + std::to_string(corner.y);
        }
        return text + " arrows " + std::to_string(ArrowIdsOn("M2.3").size()) + " dirty " +
               std::to_string(game->Dirty()) + " entries " + std::to_string(History().Actions().Count());
    }

    ArrowIds a = PutArrow("M2.3", "A", {100, 100}, {200, 200});
};

} // namespace

TEST_F(HandleReferenceTest, ReferenceThatNamesNoArrowOnTheMapMakesMoveAndDeleteDoNothing)
{
    // A well-formed reference is "HEAD" or "TAIL" followed by three 32-character ids: 4 + 96 = 100
    // characters.
    const std::string ids = a.head + a.tail + a.arrow;
    // (what is wrong, the reference, the dragged unit)
    struct Row {
        std::string wrong;
        std::string data;
        std::string unitId;
    };
    // The too-short row lacks the arrow id (68 characters) and the too-long row has 101; the last
    // row carries a valid reference but drags a unit that is not its handle.
    const std::vector<Row> rows = {
        {"empty", "", a.head},
        {"too short", "HEAD" + a.head + a.tail, a.head},
        {"too long", "HEAD" + ids + "0", a.head},
        {"kind unknown", "BODY" + ids, a.head},
        {"kind in small letters", "head" + ids, a.head},
        {"arrow missing", "HEAD" + a.head + a.tail + Id32("ZA"), a.head},
        {"head missing", "HEAD" + Id32("ZH") + a.tail + a.arrow, Id32("ZH")},
        {"tail missing", "TAIL" + a.head + Id32("ZT") + a.arrow, Id32("ZT")},
        {"handles swapped", "HEAD" + a.tail + a.head + a.arrow, a.tail},
        {"another unit as head", "HEAD" + Id32("U1") + a.tail + a.arrow, Id32("U1")},
        {"dragged unit no handle", a.HeadData(), Id32("U1")},
    };
    const std::string before = State();
    for (const auto& row : rows) {
        auto move = std::make_shared<CActionMoveArrow>();
        move->Data = row.data;
        move->MapId = "M2.3";
        move->UnitId = row.unitId;
        // An ErrorOf result of 0 means no error reached the caller.
        EXPECT_EQ(ErrorOf([&] { Run(move); }), 0) << row.wrong;
        EXPECT_EQ(State(), before) << row.wrong;

        // With this row's valid reference, a delete would really remove the arrow and change the
        // state.
        if (row.wrong == "dragged unit no handle") {
            continue; // a delete names no dragged unit
        }
        auto remove = std::make_shared<CActionDeleteArrow>();
        remove->Data = row.data;
        remove->MapId = "M2.3";
        EXPECT_EQ(ErrorOf([&] { Run(remove); }), 0) << row.wrong;
        EXPECT_EQ(State(), before) << row.wrong;
    }
    // Across every row, neither the moves nor the deletes raised a single event.
    EXPECT_EQ(Events(), Log{});
}

TEST_F(HandleReferenceTest, ActionThatDoesNothingKeepsTheEntriesThatCanBeRedone)
{
    auto first = std::make_shared<CActionMoveArrow>();
    first->Data = a.HeadData();
    first->MapId = "M2.3";
    first->UnitId = a.head;
    first->DestX = 300;
    Run(first);
    Undo();
    // A bare "HEAD" names no arrow, so the delete does nothing and must not be recorded, since
    // recording it would drop the pending redo.
    auto broken = std::make_shared<CActionDeleteArrow>();
    broken->Data = "HEAD";
    broken->MapId = "M2.3";
    Run(broken);
    EXPECT_EQ(History().NextRedoAction(), first);
}

TEST_F(HandleReferenceTest, RedoOfAMoveWhoseArrowIsGoneIsRefusedAndKeepsItsPlace)
{
    auto move = std::make_shared<CActionMoveArrow>();
    move->Data = a.HeadData();
    move->MapId = "M2.3";
    move->UnitId = a.head;
    move->DestX = 300;
    Run(move);
    Undo();
    // Empties the arrow list directly, bypassing the history, so the Redo meets a move whose arrow
    // is gone.
    ActiveMap()->Arrows()->Clear(); // a state no history leads to
    // Kept so the test can check that the refused Redo adds nothing to the change count.
    const int dirty = game->Dirty();
    EXPECT_EQ(ErrorOf([&] { Redo(); }), 91);
    // The refused move stays next to redo rather than being dropped from the history.
    EXPECT_EQ(History().NextRedoAction(), move);
    EXPECT_EQ(game->Dirty(), dirty);
}
