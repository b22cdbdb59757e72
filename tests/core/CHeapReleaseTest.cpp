// Giving the heap's free memory back on the clock: a step every 10 ms until none is left,
// and nothing before the first step is due.
#include "core/CHeapRelease.h"
#include "core/CClock.h"
#include "core/CDebug.h"
#include "platform/HeapPolicy.h"
#include "support/FreedHeap.h"
#include "support/ManualClock.h"
#include "support/ProcessStatus.h"
#include "support/SteppingClock.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

namespace {

using namespace std::chrono_literals;

} // namespace

TEST(CHeapReleaseTest, StepsRunOnTheClockUntilTheFreedHeapIsBack)
{
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the address sanitizer brings a heap of its own";
#endif
    HeapPolicy::KeepFreedMemory();
    const auto clockTime = std::make_shared<ManualClock>();
    const TempDir traceFolder;
    const auto clock =
        std::make_shared<CClock>(std::make_shared<Timer>(), std::make_shared<CDebug>(traceFolder.Path()), clockTime);
    const FreedHeap heap;
    const long freed = StatusKiB("VmRSS:");

    // Each step reads its clock 10 ms later each time, so that it ends after a block or two.
    auto release = std::make_shared<CHeapRelease>(clock, std::make_shared<SteppingClock>(10ms));
    const std::weak_ptr<CHeapRelease> watch = release;
    release->Start();
    release.reset(); // the clock's pending call keeps it alive
    ASSERT_EQ(clock->PendingCount(), 1);
    clockTime->Advance(9ms);
    clock->HandleTimer();
    // Less than a block's worth.
    EXPECT_GT(StatusKiB("VmRSS:"), freed - static_cast<long>(HeapPageRelease::kLargestBlock >> 11))
        << "memory went back before the first step was due";

    int steps = 0;
    while (clock->PendingCount() > 0) {
        clockTime->Advance(1ms);
        clock->HandleTimer();
        clockTime->Advance(9ms);
        ++steps;
        ASSERT_LT(steps, 100000) << "the release never ends";
    }
    EXPECT_GT(steps, 1);
    EXPECT_LT(StatusKiB("VmRSS:"), freed - FreedHeap::kKiB * 3 / 4) << "the released heap stays with the process";
    EXPECT_TRUE(watch.expired());
}
