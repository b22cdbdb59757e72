// Placing and moving units by each token kind, and errors of a gesture reaching its caller.
#include "TokenTest.h"

#include "actions/CActionMgr.h"
#include "support/ErrorOf.h"
#include "tokens/CEmptyToken.h"
#include "tokens/CNumericToken.h"
#include "tokens/CQuantityToken.h"
#include "tokens/CTextToken.h"

namespace {

// Adds a table of the four kinds that can be placed, with what their units look like.
class TokenGestureTest : public TokenTest {
protected:
    // Each kind with what its units look like when placed at (30, 40) and after a move.
    struct KindRow {
        std::shared_ptr<IToken> token;
        std::string caption;
        std::string data;
        // Whether a unit is marked moved after HandleMove; only the quantity kind sets it, and the
        // others clear it.
        bool movedAfterMove;
    };
    // The order quantity, image, numeric, text is relied on: the drop test matches map items 1 to
    // 4 against it.
    std::vector<KindRow> Kinds() const
    {
        return {{quantity, "x1", "1", true},
                {image, "", "", false},
                {numeric, "x0", "0", false},
                {text, "Note", "", false}};
    }
};

} // namespace

TEST_F(TokenGestureTest, DropPlacesAUnitWithTheKindsCaptionAndData)
{
    // The prefix changes only the count captions, giving "# 1" and "# 0"; the text caption "Note"
    // has none.
    module->SetMultiplierPrefix("# ");
    for (const KindRow& row : Kinds()) {
        // Each drop records its own "Place New Unit" entry and raises the dirty count by one.
        row.token->HandleDrop(History(), 30, 40);
    }
    EXPECT_EQ(Units(), (std::vector<UnitView>{{30, 40, "# 1", "1", false},
                                              {30, 40, "", "", false},
                                              {30, 40, "# 0", "0", false},
                                              {30, 40, "Note", "", false}}));
    EXPECT_EQ(Entries(), std::vector<std::string>(4, "Place New Unit"));
    EXPECT_EQ(game->Dirty(), 4);
    for (int i = 1; i <= 4; ++i) {
        // Map items are counted from 1, so item i belongs to Kinds()[i - 1].
        EXPECT_EQ(Map()->Units()->Item(i)->Token(), Kinds()[static_cast<std::size_t>(i - 1)].token);
    }
    // One Undo removes only the last placed unit, the text one, leaving three.
    Undo();
    EXPECT_EQ(Units().size(), 3u);
}

TEST_F(TokenGestureTest, MoveSetsTheMarkForQuantitiesAndClearsItForTheOthers)
{
    for (const KindRow& row : Kinds()) {
        SCOPED_TRACE(row.token->Class());
        // The id carries the token's id so each kind's unit is distinct; every unit starts marked
        // moved.
        const auto unit = Put(row.token, "U" + row.token->Id(), 100, 50, "label", "9", true);
        row.token->HandleMove(History(), 120, 70, unit);
        EXPECT_EQ(Units().back(), (UnitView{120, 70, "label", "9", row.movedAfterMove}));
        EXPECT_EQ(Entries().back(), "Move Unit");
        Undo();
        // Undo restores the position and the moved mark together.
        EXPECT_EQ(Units().back(), (UnitView{100, 50, "label", "9", true}));
    }
}

TEST_F(TokenGestureTest, SuccessiveMovesOfOneUnitAreOneEntry)
{
    const auto unit = Put(quantity, "U", 100, 50, "x3", "3");
    // Five moves of the same unit merge into a single entry, so one Undo returns it to (100, 50)
    // and to its unmarked state.
    for (int step = 1; step <= 5; ++step) {
        quantity->HandleMove(History(), 100 + step, 50 + step, unit);
    }
    EXPECT_EQ(Entries(), std::vector<std::string>{"Move Unit"});
    Undo();
    EXPECT_EQ(Units(), (std::vector<UnitView>{{100, 50, "x3", "3", false}}));
}

TEST_F(TokenGestureTest, OnlyQuantitiesMergeWhenDroppedOntoAUnit)
{
    const std::shared_ptr<IToken> tokens[] = {image, numeric, text};
    for (const auto& token : tokens) {
        // Merging is not theirs: the board moves them instead.
        EXPECT_FALSE(token->SupportsMoveOnto());
        const auto source = Put(token, "S" + token->Id(), 10, 10, "a", "1");
        const auto target = Put(token, "T" + token->Id(), 90, 90, "b", "2");
        // For these kinds the call records nothing and removes neither unit, so all six units
        // stay.
        token->HandleMoveOnto(History(), source, target);
    }
    EXPECT_EQ(History().Actions().Count(), 0);
    EXPECT_EQ(Units().size(), 6u);
}

TEST_F(TokenGestureTest, GestureErrorsReachTheCaller)
{
    const auto unit = Put(quantity, "U", 100, 50, "x3", "3");
    // With no game current, both a drop and a move fail with error number 91.
    GetApp()->SetGame(nullptr);
    EXPECT_EQ(ErrorOf([&] { quantity->HandleDrop(History(), 1, 2); }), 91);
    EXPECT_EQ(ErrorOf([&] { text->HandleMove(History(), 1, 2, unit); }), 91);
    // The game is set again so the rest of the test and the fixture's teardown find it.
    GetApp()->SetGame(game);

    // A unit that is not on the map: the history refuses the move, and the token says so.
    const auto stray = MakeUnit("STRAY", quantity, 0, 0);
    EXPECT_NE(ErrorOf([&] { quantity->HandleMove(History(), 5, 5, stray); }), 0);
    EXPECT_EQ(History().Actions().Count(), 0);
}
