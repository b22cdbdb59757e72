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
        return release; // the clock's pending call keeps it alive, then its thread
    }

    void Wait(std::chrono::milliseconds time)
    {
        clockTime->Advance(time);
        clock->HandleTimer();
    }

    // Delivers the clock's calls until none is left, then waits until the release has ended,
    // its thread taking what time it takes.
    void RunToTheEnd(const std::weak_ptr<CHeapRelease>& release)
    {
        const auto deadline = std::chrono::steady_clock::now() + 60s;
        while (clock->PendingCount() > 0 && std::chrono::steady_clock::now() < deadline) {
            Wait(100ms);
        }
        while (!release.expired() && std::chrono::steady_clock::now() < deadline) {
            std::this_thread::sleep_for(1ms);
        }
    }

    // Ends the clock, and with it a release that is still waiting, before any giving back:
    // how often the memory went back is then known.
    int EndTheClock()
    {
        clock.reset();
        return givenBack;
    }

    QObject window;
    std::shared_ptr<ManualClock> clockTime = std::make_shared<ManualClock>();
    TempDir traceFolder;
    std::shared_ptr<CClock> clock =
        std::make_shared<CClock>(std::make_shared<Timer>(), std::make_shared<CDebug>(traceFolder.Path()), clockTime);
    std::atomic<int> givenBack = 0;
};

using CHeapReleaseMemoryTest = CLibraryHeapTest<CHeapReleaseTest>;

void Key(QObject& window)
{
    QKeyEvent key(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, "a");
    QCoreApplication::sendEvent(&window, &key);
}

void PointerMove(QObject& window)
{
    QMouseEvent move(QEvent::MouseMove, QPointF(5, 5), QPointF(5, 5), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&window, &move);
}

void Update(QObject& window)
{
    QEvent update(QEvent::UpdateRequest);
    QCoreApplication::sendEvent(&window, &update);
}

struct Script {
    const char* name;
    std::chrono::milliseconds before; // from the start to the event
    void (*event)(QObject&);
    std::chrono::milliseconds after; // from the event on
};

} // namespace

TEST_F(CHeapReleaseTest, NothingGoesBackBeforeTenSecondsHavePassedWithoutInput)
{
    const Script scripts[] = {
        {"no input", 0ms, Update, 9999ms},
        {"a key after 6 s", 6s, Key, 9999ms},
        {"a pointer move after 6 s", 6s, PointerMove, 9999ms},
    };
    for (const Script& script : scripts) {
        clock = std::make_shared<CClock>(std::make_shared<Timer>(), std::make_shared<CDebug>(traceFolder.Path()),
                                         clockTime);
        givenBack = 0;
        Start();
        Wait(script.before);
        script.event(window);
        Wait(script.after);
        EXPECT_EQ(EndTheClock(), 0) << script.name;
    }
}

TEST_F(CHeapReleaseTest, TheMemoryGoesBackOnceTenSecondsHavePassedWithoutInput)
{
    const Script scripts[] = {
        {"no input", 0ms, Update, 10s},
        {"a key after 6 s", 6s, Key, 10s},
        {"a pointer move after 6 s", 6s, PointerMove, 10s},
        {"an event that is not input after 6 s", 6s, Update, 4s},
    };
    for (const Script& script : scripts) {
        givenBack = 0;
        const auto release = Start();
        Wait(script.before);
        script.event(window);
        Wait(script.after);
        RunToTheEnd(release);
        EXPECT_EQ(givenBack, 1) << script.name;
        EXPECT_TRUE(release.expired()) << script.name << ": the release never ends";
    }
}

TEST_F(CHeapReleaseTest, WithoutAClockNothingGoesBack)
{
    const auto release = Start();
    EXPECT_EQ(EndTheClock(), 0);
    EXPECT_TRUE(release.expired());
}

TEST_F(CHeapReleaseMemoryTest, TheFreedHeapGoesBackOnceIdle)
{
    const FreedHeap heap;
    const long freed = StatusKiB("VmRSS:");
    const auto release = Start(HeapPolicy::GiveBackFreedMemory);
    Wait(10s);
    EXPECT_EQ(clock->PendingCount(), 0) << "the clock is still called while the memory goes back";
    RunToTheEnd(release);
    EXPECT_EQ(givenBack, 1);
    EXPECT_LT(StatusKiB("VmRSS:"), freed - FreedHeap::kKiB * 3 / 4) << "the released heap stays with the process";
}
