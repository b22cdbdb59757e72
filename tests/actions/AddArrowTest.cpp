// Placing an arrow: where its head goes, where its handles stand, the references the
// handles carry, its colour, and Undo and Redo under the same ids.
#include "ArrowTest.h"

#include "actions/CActionAddArrow.h"
#include "actions/CActionMgr.h"
#include "core/MMain.h"
#include "model/CArrow.h"
#include "model/TestContext.h"
#include "support/ErrorOf.h"

#include <functional>
#include <utility>

namespace {

using Log = std::vector<std::string>;

class AddArrowTest : public ArrowTest {
protected:
    // Only the token, location and map are set, and the action runs through the history, so Undo
    // can reach it.
    std::shared_ptr<CActionAddArrow> Drop(CMapPoint at, const std::string& mapId = "M2.3") const
    {
        auto action = std::make_shared<CActionAddArrow>();
        action->TokenId = "ARROW";
        action->LocationX = at.x;
        action->LocationY = at.y;
        action->MapId = mapId;
        Run(action);
        return action;
    }
    // The ids of the newest arrow of the map: its handles are the map's last two units.
    ArrowIds NewestArrow(const std::string& mapId = "M2.3") const
    {
        const auto units = UnitIds(mapId);
        const auto arrows = ArrowIdsOn(mapId);
        // The last unit is the head and the one before it the tail; the arrow is the last in the
        // map's arrow list.
        return {units.at(units.size() - 1), units.at(units.size() - 2), arrows.back()};
    }
    CMapPoint HeadEnd(const ArrowIds& ids) const
    {
        const auto drawn = ArrowOn("M2.3", ids.arrow);
        return {drawn->HeadX(), drawn->HeadY()};
    }
    CMapPoint TailEnd(const ArrowIds& ids) const
    {
        const auto drawn = ArrowOn("M2.3", ids.arrow);
        return {drawn->TailX(), drawn->TailY()};
    }
};

// Points are compared as text so that a failing row prints both coordinates.
std::string Text(const CMapPoint& point)
{
    return "(" + std::to_string(point.x) + ", " + std::to_string(point.y) + ")";
}

} // namespace

TEST_F(AddArrowTest, HeadLiesTowardsTheCentreOfTheMap)
{
    struct Row {
        std::int32_t mapWidth;
        std::int32_t mapHeight;
        CMapPoint tail;
        CMapPoint head;
    };
    // The head sits 35 away on each axis, toward the map's centre. Example: tail 100,100 on 800 by
    // 600 gives head 135,135. A tail exactly on a centre line counts as left or upper, so 400,300
    // gives 435,335.
    const std::vector<Row> rows = {
        {800, 600, {100, 100}, {135, 135}}, // upper left quarter
        {800, 600, {700, 500}, {665, 465}}, // lower right quarter
        {800, 600, {100, 500}, {135, 465}},
        {800, 600, {400, 300}, {435, 335}}, // on the centre lines: the left and upper half
        {800, 600, {401, 301}, {366, 266}},
        {801, 601, {400, 300}, {435, 335}}, // the centre is 400.5 by 300.5, not rounded
        {801, 601, {401, 301}, {366, 266}},
    };
    for (const auto& row : rows) {
        board->width = row.mapWidth;
        board->height = row.mapHeight;
        Drop(row.tail);
        const auto ids = NewestArrow();
        EXPECT_EQ(Text(TailEnd(ids)), Text(row.tail));
        EXPECT_EQ(Text(HeadEnd(ids)), Text(row.head)) << Text(row.tail);
        // Each handle's corner is its end less 12, half of the 24-pixel unit picture.
        EXPECT_EQ(Text(CornerOf("M2.3", ids.tail)), Text({row.tail.x - 12, row.tail.y - 12}));
        EXPECT_EQ(Text(CornerOf("M2.3", ids.head)), Text({row.head.x - 12, row.head.y - 12}));
    }
}

TEST_F(AddArrowTest, HandlesAreCentredOnTheEndsWithHalvesRoundedToEven)
{
    struct Row {
        int unitSize;
        CMapPoint tail;
        CMapPoint handle;
    };
    // The corner is the end less half the unit size, with .5 rounded to even. Example: size 25 at
    // 102 gives 102 - 12.5 = 89.5, which rounds to 90. Size 1 at 5 gives 4.5, which rounds to 4.
    const std::vector<Row> rows = {
        // clang-format off
        {24, {100, 100}, {88, 88}},
        {25, {100, 100}, {88, 88}}, // 87.5 goes to the even 88
        {25, {101, 101}, {88, 88}}, // 88.5 as well
        {25, {102, 102}, {90, 90}}, // 89.5 goes to 90
        {25, {0, 0}, {-12, -12}},   // -12.5 goes to -12
        {1, {5, 5}, {4, 4}},
        // clang-format on
    };
    for (const auto& row : rows) {
        SetUnitSize(row.unitSize, row.unitSize);
        Drop(row.tail);
        EXPECT_EQ(Text(CornerOf("M2.3", NewestArrow().tail)), Text(row.handle))
            << row.unitSize << " " << Text(row.tail);
    }
}

TEST_F(AddArrowTest, EachHandleNamesTheHeadTheTailAndTheArrow)
{
    Drop({100, 100});
    const auto ids = NewestArrow();
    const auto head = UnitOn("M2.3", ids.head);
    const auto tail = UnitOn("M2.3", ids.tail);
    // The data is 100 characters long: a 4-letter tag followed by three ids of 32 each.
    ASSERT_EQ(head->Data().size(), 100u);
    EXPECT_EQ(head->Data(), "HEAD" + ids.head + ids.tail + ids.arrow);
    EXPECT_EQ(tail->Data(), "TAIL" + ids.head + ids.tail + ids.arrow);
    for (const auto& id : {ids.head, ids.tail, ids.arrow}) {
        // Each id is 32 uppercase hex digits.
        EXPECT_EQ(id.find_first_not_of("0123456789ABCDEF"), std::string::npos) << id;
        EXPECT_EQ(id.size(), 32u);
    }
    EXPECT_EQ(head->Token(), arrow);
    EXPECT_EQ(head->Caption(), "");
    EXPECT_FALSE(head->HasMoved());
}

TEST_F(AddArrowTest, ColourIsTheDecimalNumberAtTheStartOfTheTokensCustomWithinTheColourRange)
{
    // Only a leading decimal number counts, rounded half to even. Text, or a negative number,
    // gives 0. Anything above 16777215 is held at 16777215.
    const std::vector<std::pair<std::string, std::int32_t>> rows = {
        {"", 0},
        {"255", 255},
        {"16711680", 16711680},
        {" 42 red", 42},
        {"12.5", 12}, // halves to the even neighbour
        {"13.5", 14},
        {"red", 0},
        {"-5", 0},
        {"16777216", 16777215},
        {"99999999999999", 16777215},
    };
    for (const auto& [custom, colour] : rows) {
        arrow->SetCustom(custom);
        Drop({100, 100});
        EXPECT_EQ(ArrowOn("M2.3", NewestArrow().arrow)->Color(), colour) << custom;
    }
}

TEST_F(AddArrowTest, PlacementIsUndoneAndRedoneUnderTheSameIds)
{
    Place("M2.3", "U1", 0, 0);
    game->SetDirty(0);
    Drop({100, 100});
    const auto ids = NewestArrow();
    // One placement adds the tail, then the head, then the arrow. It is one entry, captioned
    // "Place New Arrow", counted as one change.
    EXPECT_EQ(Events(), (Log{"UnitAdd " + ids.tail, "UnitAdd " + ids.head, "ArrowAdd " + ids.arrow}));
    EXPECT_EQ(History().NextUndoAction()->Caption(), "Place New Arrow");
    EXPECT_EQ(game->Dirty(), 1);

    Undo();
    // Undo removes them in that same order, leaving only U1.
    EXPECT_EQ(Events(), (Log{"UnitDelete " + ids.tail, "UnitDelete " + ids.head, "ArrowDelete " + ids.arrow}));
    EXPECT_EQ(UnitIds("M2.3"), (Log{"U1"}));
    EXPECT_EQ(ArrowIdsOn("M2.3"), Log{});
    EXPECT_EQ(game->Dirty(), 0);

    Redo();
    EXPECT_EQ(Events(), (Log{"UnitAdd " + ids.tail, "UnitAdd " + ids.head, "ArrowAdd " + ids.arrow}));
    // Redo brings them back under the same ids, with the handles again after U1.
    EXPECT_EQ(UnitIds("M2.3"), (Log{"U1", ids.tail, ids.head}));
    EXPECT_EQ(ArrowIdsOn("M2.3"), Log{ids.arrow});
    EXPECT_EQ(UnitOn("M2.3", ids.head)->Data(), ids.HeadData());
    EXPECT_EQ(game->Dirty(), 1);
}

TEST_F(AddArrowTest, RedoOnAMapNotShownShowsItFirst)
{
    Drop({100, 100});
    const auto ids = NewestArrow();
    Undo();
    Show("M2.1");
    Events();
    Redo();
    // Redo switches to M2.3 first, and only then adds.
    EXPECT_EQ(Events(),
              (Log{"MapSwitch M2.1 M2.3", "UnitAdd " + ids.tail, "UnitAdd " + ids.head, "ArrowAdd " + ids.arrow}));
    EXPECT_EQ(ActiveMap()->Id(), "M2.3");
}

TEST_F(AddArrowTest, WithoutABoardWindowTheHeadTurnsTowardsTheCentreOfTheModulesMapPicture)
{
    // With no board, the centre comes from the module's map picture. 801 by 601 gives the same
    // results as the board rows.
    mainMdi->board = nullptr;
    const auto module = std::static_pointer_cast<TestContext>(GetApp()->Context());
    module->SetMapWidth(801);
    module->SetMapHeight(601);
    for (const auto& [tail, head] :
         std::vector<std::pair<CMapPoint, CMapPoint>>{{{400, 300}, {435, 335}}, {{401, 301}, {366, 266}}}) {
        Drop(tail);
        EXPECT_EQ(Text(HeadEnd(NewestArrow())), Text(head)) << Text(tail);
    }
}

TEST_F(AddArrowTest, PlacementThatLacksWhatItNeedsIsRefusedAndLeavesNothing)
{
    struct Row {
        std::string lacking;
        std::function<void()> take;
    };
    // One row asks for a token that does not exist. The other replaces the context with one that
    // has no unit picture list.
    const std::vector<Row> rows = {
        {"token", [] {}},
        {"unit pictures", [] { GetApp()->SetContext(std::make_shared<TestContext>(GetApp()->Context()->Tokens())); }},
    };
    for (const auto& row : rows) {
        row.take();
        auto action = std::make_shared<CActionAddArrow>();
        action->TokenId = row.lacking == "token" ? "NONE" : "ARROW";
        action->MapId = "M2.3";
        // Both rows give error 91. The failed run leaves no entry, no unit and no event.
        EXPECT_EQ(ErrorOf([&] { Run(action); }), 91) << row.lacking;
        EXPECT_EQ(History().NextUndoAction(), nullptr);
        EXPECT_EQ(UnitIds("M2.3"), Log{});
        EXPECT_EQ(Events(), Log{});
    }
}
