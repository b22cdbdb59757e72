// The game and its map groups: switching groups and maps, the locks that switching holds,
// and the lookups.
#include "ModelTestSupport.h"
#include "TestContext.h"
#include "TestToken.h"

#include <gtest/gtest.h>

namespace {

class GameTest : public testing::Test {
protected:
    OwnProgramFolder folder;
    // Two groups of three maps; the lookups below show their ids are G1 and G2, with maps such as
    // M1.2.
    std::shared_ptr<CGame> game = MakeGame(2, 3);
    std::shared_ptr<CMapGroup> first = game->MapGroups().Item(1);
    std::shared_ptr<CMapGroup> second = game->MapGroups().Item(2);
};

} // namespace

TEST_F(GameTest, GameInUseHasItsLastGroupActiveAndEachGroupsLastMapLocked)
{
    // The last group is active, and in each group only the third map, the active one, holds a
    // lock.
    EXPECT_EQ(game->ActiveMapGroup(), second);
    for (const auto& group : game->MapGroups()) {
        EXPECT_EQ(group->ActiveMap(), group->Maps().Item(3));
        EXPECT_EQ(group->ActiveMap()->LockCount(), 1);
        EXPECT_EQ(group->Maps().Item(1)->LockCount(), 0);
    }
}

TEST_F(GameTest, SwitchingToTheActiveGroupKeepsItsActiveMap)
{
    // The active map inside G2 is changed first, so the check shows the game switch keeps it
    // rather than picking the newest map.
    second->SwitchTo(second->Maps().Item(1));
    game->SwitchTo(second);
    EXPECT_EQ(second->ActiveMap(), second->Maps().Item(1));
}

TEST_F(GameTest, ReturningToAGroupShowsItsNewestMapAndFreesTheOldOne)
{
    game->SwitchTo(first);
    first->SwitchTo(first->Maps().Item(1));
    game->SwitchTo(second);
    EXPECT_EQ(first->ActiveMap(), first->Maps().Item(1));
    EXPECT_EQ(first->ActiveMap()->LockCount(), 1); // the group gives nothing back on leaving
    EXPECT_NE(first->ActiveMap()->Units(), nullptr);

    game->SwitchTo(first);
    // Coming back selects the third map again; only then is the first map's lock dropped and its
    // contents swapped out.
    EXPECT_EQ(first->ActiveMap(), first->Maps().Item(3));
    EXPECT_EQ(first->Maps().Item(1)->LockCount(), 0);
    EXPECT_TRUE(first->Maps().Item(1)->SwappedOut());
    EXPECT_EQ(second->ActiveMap()->LockCount(), 1);
}

TEST_F(GameTest, SwitchingToTheActiveMapTakesNoSecondLock)
{
    const auto active = second->ActiveMap();
    second->SwitchTo(active);
    // Switching to the map already active neither adds a lock nor swaps it out.
    EXPECT_EQ(active->LockCount(), 1);
    EXPECT_FALSE(active->SwappedOut());
}

TEST_F(GameTest, GroupWithoutMapsBecomesActiveAlone)
{
    auto empty = std::make_shared<CMapGroup>();
    empty->Constructor("EMPTY");
    game->MapGroups().AddItem(empty);
    game->SwitchTo(empty);
    EXPECT_EQ(game->ActiveMapGroup(), empty);
    // A group with no maps can be active; its active map is then null.
    EXPECT_EQ(empty->ActiveMap(), nullptr);
}

TEST_F(GameTest, LookupsFindByExactIdAndMissWithEmpty)
{
    EXPECT_EQ(game->MapById("M1.2"), first->Maps().Item(2));
    // Id matching is case-sensitive.
    EXPECT_EQ(game->MapById("m1.2"), nullptr);
    EXPECT_EQ(game->MapById("NONE"), nullptr);
    // A group finds only its own maps; M2.1 belongs to G2.
    EXPECT_EQ(first->MapById("M2.1"), nullptr);
    EXPECT_EQ(game->GroupById("G2"), second);
    EXPECT_EQ(game->GroupById("G9"), nullptr);
    EXPECT_EQ(game->GroupByMapId("M1.3"), first);
    EXPECT_EQ(game->GroupByMapId("NONE"), nullptr);

    EXPECT_EQ(game->TokenById("ART"), nullptr); // no module is current
    const auto tokens = TestToken::List({"INF", "ART"});
    // The token list is current while module lives, so tokens can be found through the game.
    const CurrentModule module(tokens);
    EXPECT_EQ(game->TokenById("ART"), tokens->Item(2));
    EXPECT_EQ(game->TokenById("art"), nullptr);
}

TEST_F(GameTest, MapCountAddsUpTheMapsOfEveryGroup)
{
    EXPECT_EQ(game->GetMapCount(), 6);
    // A default game has no groups, so zero; the fixture's game has 2 × 3 = 6.
    EXPECT_EQ(CGame().GetMapCount(), 0);
}
