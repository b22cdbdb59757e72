// The guards around the board's update lock and the wait pointer: each takes back what it
// raised, also when the work in between fails.
#include "FakeBoard.h"
#include "FakeMousePointer.h"

#include "actions/CBoardUpdateLock.h"
#include "actions/CWaitPointer.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

TEST(GuardTest, UpdateLockIsRaisedByOneAndLoweredOnceWhateverHappens)
{
    const auto board = std::make_shared<FakeBoard>();
    board->lock = 2; // another holder nests with it
    {
        CBoardUpdateLock lock(board);
        EXPECT_EQ(board->lock, 3);
    }
    EXPECT_THROW(
        {
            CBoardUpdateLock lock(board);
            throw std::runtime_error("failed in between");
        },
        std::runtime_error);
    {
        CBoardUpdateLock lock(board);
        lock.Release();
        lock.Release();
    }
    EXPECT_EQ(board->lockValues, (std::vector<int>{3, 2, 3, 2, 3, 2}));
}

TEST(GuardTest, WaitPointerGivesWayToTheDefaultWhateverHappens)
{
    const auto pointer = std::make_shared<FakeMousePointer>();
    {
        CWaitPointer wait(pointer);
        EXPECT_EQ(pointer->shown, (std::vector<std::string>{"wait"}));
    }
    EXPECT_THROW(
        {
            CWaitPointer wait(pointer);
            throw std::runtime_error("failed in between");
        },
        std::runtime_error);
    EXPECT_EQ(pointer->shown, (std::vector<std::string>{"wait", "default", "wait", "default"}));
}
