// The arrow kind: a drop draws an arrow with its two handles, a handle drag moves its end,
// and the right-click menu of either handle deletes the whole arrow. Handles whose Data is
// no handle reference build nothing; saved handles keep working.
#include "TokenTest.h"

#include "actions/CActionMgr.h"
#include "core/CInputStream.h"
#include "core/COutputStream.h"
#include "model/CArrow.h"
#include "tokens/CArrowToken.h"

#include <algorithm>

namespace {

// Each test starts from a map with no units or arrows, so a drawn arrow's handles are units 1 and
// 2 and the arrow is arrow 1.
class ArrowTokenTest : public TokenTest {
protected:
    // Draws an arrow with its tail at (100, 100) and gives its tail and head handles.
    std::pair<std::shared_ptr<CUnit>, std::shared_ptr<CUnit>> Draw()
    {
        // The drop's own entry is cleared so that each test sees only the entries of what it does.
        arrow->HandleDrop(History(), 100, 100);
        History().Clear();
        return {Map()->Units()->Item(1), Map()->Units()->Item(2)};
    }
    std::shared_ptr<CArrow> TheArrow() const { return Map()->Arrows()->Item(1); }
};

} // namespace

TEST_F(ArrowTokenTest, DropDrawsAnArrowWithTwoHandlesThatNameIt)
{
    // The custom text sets the colour, as the last check shows.
    arrow->SetCustom("255");
    arrow->HandleDrop(History(), 100, 100);
    EXPECT_EQ(Entries(), std::vector<std::string>{"Place New Arrow"});
    ASSERT_EQ(Map()->Units()->Count(), 2);
    ASSERT_EQ(Map()->Arrows()->Count(), 1);
    const auto tail = Map()->Units()->Item(1);
    const auto head = Map()->Units()->Item(2);
    // A 4-letter tag followed by 96 characters: the head's, the tail's and the arrow's ids in that
    // order, the same on both handles.
    EXPECT_EQ(tail->Data().size(), 100u);
    EXPECT_EQ(tail->Data().substr(0, 4), "TAIL");
    EXPECT_EQ(head->Data().substr(0, 4), "HEAD");
    EXPECT_EQ(tail->Data().substr(4), head->Data().substr(4));
    EXPECT_EQ(head->Data().substr(4), head->Id() + tail->Id() + TheArrow()->Id());
    EXPECT_EQ(tail->Caption(), "");
    EXPECT_EQ(tail->Token(), arrow);
    EXPECT_EQ(TheArrow()->TailX(), 100);
    EXPECT_EQ(TheArrow()->TailY(), 100);
    EXPECT_EQ(TheArrow()->Color(), 255);
}

TEST_F(ArrowTokenTest, DraggingAHandleMovesItsEndAsOneEntry)
{
    const auto [tail, head] = Draw();
    // Four moves of the tail end as one entry, at (204, 304).
    for (int step = 1; step <= 4; ++step) {
        arrow->HandleMove(History(), 200 + step, 300 + step, tail);
    }
    EXPECT_EQ(Entries(), std::vector<std::string>{"Move Arrow"});
    EXPECT_EQ(tail->x(), 204);
    EXPECT_EQ(tail->y(), 304);
    // The end lies in the middle of the 40 x 30 handle picture.
    EXPECT_EQ(TheArrow()->TailX(), 224);
    EXPECT_EQ(TheArrow()->TailY(), 319);
    Undo();
    EXPECT_EQ(TheArrow()->TailX(), 100);
    EXPECT_EQ(TheArrow()->TailY(), 100);
}

TEST_F(ArrowTokenTest, DeletingEitherHandleTakesTheWholeArrowAsOneEntry)
{
    // Each round ends with the map empty after Redo, so Draw again finds its handles at units 1
    // and 2.
    for (const bool clickTail : {true, false}) {
        const auto [tail, head] = Draw();
        Screen().QueueCaption("&Delete");
        arrow->HandleRightClick(History(), clickTail ? tail : head);
        EXPECT_EQ(Entries(), std::vector<std::string>{"Delete Arrow"});
        EXPECT_EQ(Map()->Units()->Count(), 0);
        EXPECT_EQ(Map()->Arrows()->Count(), 0);
        Undo();
        auto ids = UnitIds();
        std::sort(ids.begin(), ids.end());
        // Sorted, since the order in which undo restores the handles is not checked.
        EXPECT_EQ(ids, (std::vector<std::string>{std::min(tail->Id(), head->Id()), std::max(tail->Id(), head->Id())}));
        EXPECT_EQ(Map()->Arrows()->Count(), 1);
        Redo();
        EXPECT_EQ(Map()->Units()->Count(), 0);
    }
}

TEST_F(ArrowTokenTest, HandlesWithADamagedReferenceBuildNothing)
{
    // Lengths 0, 4, 99, 100 with the wrong tag and 101; the handle's id carries the length so each
    // is distinct.
    const std::string damaged[] = {"", "TAIL", "TAIL" + std::string(95, 'A'), "BODY" + std::string(96, 'A'),
                                   "TAIL" + std::string(97, 'A')};
    for (const std::string& data : damaged) {
        const auto handle = Put(arrow, "H" + std::to_string(data.size()), 10, 10, "", data);
        arrow->HandleMove(History(), 50, 50, handle);
        Screen().QueueCaption("&Delete");
        arrow->HandleRightClick(History(), handle);
        EXPECT_EQ(handle->x(), 10) << data;
    }
    // Neither moves nor deletes of damaged handles reach the history or mark the game changed.
    EXPECT_EQ(History().Actions().Count(), 0);
    EXPECT_EQ(game->Dirty(), 0);
}

TEST_F(ArrowTokenTest, HandlesStillWorkAfterTheGameIsSavedAndReadBack)
{
    Draw();
    COutputStream out;
    game->SaveTo(out);
    CInputStream in;
    // Only the bytes written so far, up to the stream's offset, are read back.
    in.ConstructFrom(out.Bytes().first(static_cast<std::size_t>(out.Offset())));
    auto reopened = std::make_shared<CGame>();
    reopened->RestoreFrom(in);
    game = reopened;
    // The application must hold the reopened game too, so the token works on the handles read from
    // the file.
    GetApp()->SetGame(reopened);

    const auto tail = Map()->Units()->Item(1);
    arrow->HandleMove(History(), 300, 300, tail);
    // The end is the handle's corner plus half the 40-pixel picture width: 300 + 20.
    EXPECT_EQ(TheArrow()->TailX(), 320);
    Screen().QueueCaption("&Delete");
    arrow->HandleRightClick(History(), Map()->Units()->Item(2));
    EXPECT_EQ(Entries(), (std::vector<std::string>{"Move Arrow", "Delete Arrow"}));
    EXPECT_EQ(Map()->Units()->Count(), 0);
    EXPECT_EQ(Map()->Arrows()->Count(), 0);
}
