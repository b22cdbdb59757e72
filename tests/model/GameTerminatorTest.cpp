// Taking a closed game apart on the clock in slices of about a tenth of a second.
#include "ModelTestSupport.h"

#include "core/CClock.h"
#include "core/CDebug.h"
#include "model/CGameTerminator.h"
#include "support/ManualClock.h"
#include "support/SteppingClock.h"

#include <gtest/gtest.h>

namespace {

using namespace std::chrono_literals;

// The CClock runs on the manual time source, while the terminator measures its slices with a
// separate stepping clock; tests run the clock's timer by hand.
class GameTerminatorTest : public testing::Test {
protected:
    OwnProgramFolder folder;
    std::shared_ptr<ManualClock> clockTime = std::make_shared<ManualClock>();
    TempDir traceFolder;
    std::shared_ptr<CClock> clock =
        std::make_shared<CClock>(std::make_shared<Timer>(), std::make_shared<CDebug>(traceFolder.Path()), clockTime);
    // Each read 30 ms later: a slice deletes four maps. The freed memory stays, so that the
    // clock holds the slices alone.
    std::shared_ptr<CGameTerminator> terminator =
        std::make_shared<CGameTerminator>(clock, std::make_shared<SteppingClock>(30ms), [] {});

    void Tick()
    {
        // One tenth of a second of clock time, then the clock runs whatever has become due.
        clockTime->Advance(100ms);
        clock->HandleTimer();
    }
};

// Map counts per group in group order: {6, 6, 2} means the third group has two maps left.
std::vector<int> GroupSizes(const CGame& game)
{
    std::vector<int> sizes;
    for (const auto& group : game.MapGroups()) {
        sizes.push_back(group->Maps().Count());
    }
    return sizes;
}

} // namespace

TEST_F(GameTerminatorTest, GameOfOneGroupIsReleasedAtOnce)
{
    auto game = MakeGame(1, 5);
    const std::weak_ptr<CGame> watch = game;
    terminator->UnloadGame(std::move(game));
    EXPECT_TRUE(watch.expired());
    // Released inside UnloadGame, so nothing is left waiting on the clock.
    EXPECT_EQ(clock->PendingCount(), 0);
}

TEST_F(GameTerminatorTest, LargerGameLosesMapsFromTheEndSliceBySlice)
{
    // Three groups of six, eighteen maps, taken four per slice from the last map of the last group
    // backwards.
    auto game = MakeGame(3, 6);
    CGame& view = *game;
    const std::weak_ptr<CGame> watch = game;
    terminator->UnloadGame(std::move(game));
    const std::weak_ptr<CGameTerminator> watchTerminator = terminator;
    terminator.reset(); // the clock's pending call keeps it alive
    ASSERT_FALSE(watch.expired());
    EXPECT_EQ(clock->PendingCount(), 1);

    // Clock time has not moved, so the pending slice does not run and no map goes.
    clock->HandleTimer(); // not due yet
    EXPECT_EQ(GroupSizes(view), (std::vector<int>{6, 6, 6}));
    Tick();
    EXPECT_EQ(GroupSizes(view), (std::vector<int>{6, 6, 2}));
    Tick();
    // The second slice deletes the third group's last two maps, removes that emptied group and
    // takes two from the second: four in all.
    EXPECT_EQ(GroupSizes(view), (std::vector<int>{6, 4})); // an emptied group goes
    Tick();
    // Slice three empties and removes the second group; slice four leaves the first group with two
    // maps.
    Tick();
    EXPECT_EQ(GroupSizes(view), (std::vector<int>{2}));
    Tick();
    // The fifth slice frees the rest; with nothing pending the terminator is released too.
    EXPECT_TRUE(watch.expired());
    EXPECT_EQ(clock->PendingCount(), 0);
    EXPECT_TRUE(watchTerminator.expired());
}

TEST_F(GameTerminatorTest, EmptyGroupIsRemovedWithoutTakingTime)
{
    auto game = MakeGame(2, 3);
    auto empty = std::make_shared<CMapGroup>();
    empty->Constructor("EMPTY");
    game->MapGroups().AddItem(empty);
    CGame& view = *game;
    terminator->UnloadGame(std::move(game));
    Tick();
    // From {3, 3, 0}: the empty group goes without using any of the slice's four deletions, which
    // then empty the second group and take one map from the first.
    EXPECT_EQ(GroupSizes(view), (std::vector<int>{2}));
}

TEST_F(GameTerminatorTest, ClosingTheProgramReleasesTheRestAtOnce)
{
    auto game = MakeGame(3, 100);
    const std::weak_ptr<CGame> watch = game;
    terminator->UnloadGame(std::move(game));
    terminator.reset();
    // One slice takes only four of three hundred maps, so the game is still alive.
    Tick();
    ASSERT_FALSE(watch.expired());
    // Destroying the clock drops its pending call and with it the rest of the game, and no cache
    // file is left behind.
    clock.reset();
    EXPECT_TRUE(watch.expired());
    EXPECT_EQ(folder.CacheFileCount(), 0);
}

TEST_F(GameTerminatorTest, TheFreedMemoryGoesBackOnceTheGameHasGone)
{
    struct Row {
        const char* name;
        int groups;
        int ticksUntilGone;
    };
    const std::vector<Row> rows = {
        {"a game of one group, released at once", 1, 0},
        {"a game of three groups, taken apart", 3, 5},
    };
    for (const Row& row : rows) {
        auto game = MakeGame(row.groups, 6);
        const std::weak_ptr<CGame> watch = game;
        // Whether the game had gone at each release of the freed memory.
        std::vector<bool> goneAtRelease;
        // Runs when the terminator gives back the freed memory, noting whether the game had gone
        // by then.
        const auto releasing = std::make_shared<CGameTerminator>(clock, std::make_shared<SteppingClock>(30ms),
                                                                 [&] { goneAtRelease.push_back(watch.expired()); });
        releasing->UnloadGame(std::move(game));
        // Row two needs five ticks, as in the trace above; the check before each one shows no
        // release came early.
        for (int tick = 1; tick <= row.ticksUntilGone; ++tick) {
            EXPECT_TRUE(goneAtRelease.empty()) << row.name << ": given back before tick " << tick;
            Tick();
        }
        Tick();
        // Exactly one release, after the game had gone, even when the game was freed inside
        // UnloadGame.
        EXPECT_EQ(goneAtRelease, std::vector<bool>{true}) << row.name;
    }
}

TEST_F(GameTerminatorTest, TheFreedMemoryStaysForTheNextGameUntilTheProgramIsIdle)
{
    auto game = MakeGame(1, 5);
    const std::weak_ptr<CGame> watch = game;
    // Not kept by the test, so only what the clock holds keeps this terminator alive.
    std::make_shared<CGameTerminator>(clock, std::make_shared<SteppingClock>(30ms))->UnloadGame(std::move(game));
    ASSERT_TRUE(watch.expired());
    // Nearly ten seconds of ticks, in which the next game would be opened: the release still
    // waits.
    for (int tick = 1; tick < 100; ++tick) {
        Tick();
    }
    // Ninety-nine ticks of 100 ms is 9.9 s of clock time, and the release is still pending.
    EXPECT_EQ(clock->PendingCount(), 1) << "the release does not wait for the program to be idle";
}
