// Giving the heap's free memory back once the program has been left idle: nothing before
// 10 s have passed on the clock without input, then the memory goes back once, on a thread
// of the release's own, and the release ends.
#include "core/CHeapRelease.h"
#include "core/CClock.h"
#include "core/CDebug.h"
#include "support/CLibraryHeapTest.h"
#include "support/FreedHeap.h"
#include "support/ManualClock.h"
#include "support/ProcessStatus.h"
#include "support/TempDir.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QObject>

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace {

using namespace std::chrono_literals;

class CHeapReleaseTest : public testing::Test {
protected:
    // Starts a release that counts its calls of giveBack, which it runs after them.
    std::weak_ptr<CHeapRelease> Start(std::function<void()> giveBack = [] {})
    {
        auto release = std::make_shared<CHeapRelease>(clock, clockTime, [this, giveBack = std::move(giveBack)] {
            ++givenBack;
            giveBack();
        });
        release->Start();
        return release; // the clock's pending call keeps it alive
    }

    void Wait(std::chrono::milliseconds time)
    {
        clockTime->Advance(time);
        clock->HandleTimer();
    }

    // Delivers the clock's calls until none is left, the release's thread taking what time
    // it takes.
    void RunToTheEnd()
    {
        const auto deadline = std::chrono::steady_clock::now() + 60s;
        while (clock->PendingCount() > 0 && std::chrono::steady_clock::now() < deadline) {
            std::this_thread::sleep_for(1ms);
            Wait(100ms);
        }
    }

    std::shared_ptr<ManualClock> clockTime = std::make_shared<ManualClock>();
    TempDir traceFolder;
    std::shared_ptr<CClock> clock =
        std::make_shared<CClock>(std::make_shared<Timer>(), std::make_shared<CDebug>(traceFolder.Path()), clockTime);
    std::atomic<int> givenBack = 0;
};

using CHeapReleaseMemoryTest = CLibraryHeapTest<CHeapReleaseTest>;

} // namespace

TEST_F(CHeapReleaseTest, TheMemoryGoesBackOnceAfterTenSecondsWithoutInput)
{
    const auto release = Start();
    Wait(9999ms);
    EXPECT_EQ(givenBack, 0) << "given back before the program had been idle";
    Wait(1ms);
    RunToTheEnd();
    EXPECT_EQ(givenBack, 1);
    EXPECT_EQ(clock->PendingCount(), 0) << "the release never ends";
    EXPECT_TRUE(release.expired());
}

TEST_F(CHeapReleaseTest, InputPutsTheReleaseOffUntilTenSecondsAfterIt)
{
    QObject window;
    struct Row {
        const char* name;
        std::function<std::unique_ptr<QEvent>()> make;
    };
    const std::vector<Row> inputs = {
        {"a key", [] { return std::make_unique<QKeyEvent>(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, "a"); }},
        {"a pointer move",
         [] {
             return std::make_unique<QMouseEvent>(QEvent::MouseMove, QPointF(5, 5), QPointF(5, 5), Qt::NoButton,
                                                  Qt::NoButton, Qt::NoModifier);
         }},
    };
    for (const Row& input : inputs) {
        givenBack = 0;
        Start();
        Wait(6s);
        const auto event = input.make();
        QCoreApplication::sendEvent(&window, event.get());
        Wait(6s);
        EXPECT_EQ(givenBack, 0) << input.name << ": given back 6 s after the input";
        Wait(4s);
        RunToTheEnd();
        EXPECT_EQ(givenBack, 1) << input.name;
    }
}

TEST_F(CHeapReleaseTest, OtherEventsLeaveTheProgramIdle)
{
    QObject window;
    Start();
    Wait(6s);
    QEvent update(QEvent::UpdateRequest);
    QCoreApplication::sendEvent(&window, &update);
    Wait(4s);
    RunToTheEnd();
    EXPECT_EQ(givenBack, 1);
}

TEST_F(CHeapReleaseTest, WithoutAClockNothingGoesBack)
{
    const auto release = Start();
    clock.reset();
    EXPECT_TRUE(release.expired());
    EXPECT_EQ(givenBack, 0);
}

TEST_F(CHeapReleaseMemoryTest, TheFreedHeapStaysUntilIdleAndThenGoesBack)
{
    const FreedHeap heap;
    const long freed = StatusKiB("VmRSS:");
    Start(HeapPolicy::GiveBackFreedMemory);
    Wait(9s);
    EXPECT_GT(StatusKiB("VmRSS:"), freed - FreedHeap::kKiB / 4) << "memory went back before the program was idle";
    Wait(1s);
    RunToTheEnd();
    EXPECT_EQ(givenBack, 1);
    EXPECT_LT(StatusKiB("VmRSS:"), freed - FreedHeap::kKiB * 3 / 4) << "the released heap stays with the process";
}
