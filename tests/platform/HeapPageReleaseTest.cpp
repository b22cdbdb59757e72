// Giving the heap's free memory back a step at a time: a step ends once its time has passed
// on the clock, and once the last one has run the freed heap is back with the system and
// nothing the release took stays taken.
#include "platform/HeapPageRelease.h"
#include "platform/HeapPolicy.h"
#include "support/FreedHeap.h"
#include "support/ProcessStatus.h"
#include "support/SteppingClock.h"

#include <gtest/gtest.h>

#include <malloc.h>
#include <optional>

using namespace std::chrono_literals;

namespace {

constexpr long kBlockKiB = HeapPageRelease::kLargestBlock >> 10;

// A heap of megabytes freed and kept by the process, as a closed game leaves it.
class HeapPageReleaseTest : public testing::Test {
protected:
    void SetUp() override
    {
#if defined(__SANITIZE_ADDRESS__)
        GTEST_SKIP() << "the address sanitizer brings a heap of its own";
#endif
        HeapPolicy::KeepFreedMemory();
        heap.emplace();
        freed = StatusKiB("VmRSS:");
    }

    std::optional<FreedHeap> heap;
    long freed = 0; // the resident memory with the freed heap kept
};

} // namespace

TEST_F(HeapPageReleaseTest, TheFreedHeapGoesBackAndNothingStaysTaken)
{
    ASSERT_GT(freed, heap->InUseKiB() - FreedHeap::kKiB / 4) << "the freed heap went back before it was released";

    HeapPageRelease release;
    const SteppingClock standingStill(0ns); // one step runs to the end
    const std::size_t inUse = ::mallinfo2().uordblks;
    const bool done = release.Step(standingStill, 1ms);
    // Growing the heap may leave the C library a few bytes of its own in use.
    EXPECT_LT(::mallinfo2().uordblks, inUse + HeapPageRelease::kSmallestBlock)
        << "a block the release took stays taken";
    EXPECT_TRUE(done);
    EXPECT_LT(StatusKiB("VmRSS:"), freed - FreedHeap::kKiB * 3 / 4) << "the released heap stays with the process";
}

TEST_F(HeapPageReleaseTest, AStepEndsOnceItsTimeHasPassed)
{
    // Read 10 ms later each time: a step of 25 ms ends after its third block.
    HeapPageRelease release;
    const SteppingClock clock(10ms);
    EXPECT_FALSE(release.Step(clock, 25ms));
    EXPECT_GT(StatusKiB("VmRSS:"), freed - 4 * kBlockKiB) << "one step gave back more than three blocks";

    int steps = 1;
    while (!release.Step(clock, 25ms)) {
        ++steps;
        ASSERT_LT(steps, 100000) << "the release never ends";
    }
    EXPECT_LT(StatusKiB("VmRSS:"), freed - FreedHeap::kKiB * 3 / 4) << "the released heap stays with the process";
}
