/*
 * Tests the clock's queue of delayed calls, driven by a manual time source and by calling
 * HandleTimer by hand in place of real timer ticks. Each call is delivered to a Recorder, which
 * logs "id:data" and can run an action that queues another call, re-enters the tick or throws. The
 * cases cover due order, when the timer runs, re-entrant ticks, failing targets, target lifetime
 * and the timestamp.
 */
#include "core/CClock.h"
#include "core/CDebug.h"
#include "support/ManualClock.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>

namespace {

using namespace std::chrono_literals;

class Recorder final : public IAsyncEvent {
public:
    explicit Recorder(std::vector<std::string>& log, std::function<void(std::int32_t)> action = {})
        : log_(log), action_(std::move(action))
    {
    }

    void Invoke(std::int32_t eventId, const std::string& data) override
    {
        log_.push_back(std::to_string(eventId) + ":" + data);
        if (action_) {
            action_(eventId);
        }
    }

private:
    std::vector<std::string>& log_;
    std::function<void(std::int32_t)> action_;
};

class CClockTest : public testing::Test {
protected:
    std::shared_ptr<ManualClock> time = std::make_shared<ManualClock>();
    std::shared_ptr<Timer> timer = std::make_shared<Timer>();
    TempDir folder;
    std::shared_ptr<CDebug> trace = std::make_shared<CDebug>(folder.Path());
    // Declared after timer, trace and time, so those members are built first and can be passed in.
    CClock clock{timer, trace, time};
    std::vector<std::string> log;

    std::shared_ptr<Recorder> Target(std::function<void(std::int32_t)> action = {})
    {
        return std::make_shared<Recorder>(log, std::move(action));
    }
};

} // namespace

TEST_F(CClockTest, DueCallsRunInDueOrderWithEqualTimesInCallOrder)
{
    // Delays are in milliseconds of the manual clock. After 10 ms only the two 10 ms calls are
    // due, delivered in the order they were queued, and the 100 ms call needs 90 ms more.
    clock.InvokeAfter(100, Target(), 1, "late");
    clock.InvokeAfter(10, Target(), 2, "first");
    clock.InvokeAfter(10, Target(), 3, "second");
    clock.HandleTimer();
    EXPECT_TRUE(log.empty());
    time->Advance(10ms);
    clock.HandleTimer();
    EXPECT_EQ(log, (std::vector<std::string>{"2:first", "3:second"}));
    time->Advance(90ms);
    clock.HandleTimer();
    EXPECT_EQ(log.back(), "1:late");
    EXPECT_EQ(clock.PendingCount(), 0);
}

TEST_F(CClockTest, TimerRunsOnlyWhileCallsArePending)
{
    EXPECT_FALSE(timer->Enabled());
    // The timer ticks every 1 ms. Queuing a call enables it, and the tick that empties the queue
    // disables it.
    EXPECT_EQ(timer->Interval(), 1);
    clock.InvokeAfter(5, Target(), 0, "");
    EXPECT_TRUE(timer->Enabled());
    clock.HandleTimer(); // not due yet: the timer goes on
    EXPECT_TRUE(timer->Enabled());
    time->Advance(5ms);
    clock.HandleTimer();
    EXPECT_FALSE(timer->Enabled());
    EXPECT_EQ(log.size(), 1u);
}

TEST_F(CClockTest, ACallQueuedInsideInvokeWaitsForTheNextTick)
{
    auto chained = Target([this](std::int32_t id) {
        if (id == 1) {
            // This call is queued during the delivery with no delay, yet it is left for the next
            // tick, and the timer stays enabled for it.
            clock.InvokeAfter(0, Target(), 2, "chained");
        }
    });
    clock.InvokeAfter(0, chained, 1, "outer");
    clock.HandleTimer();
    EXPECT_EQ(log, (std::vector<std::string>{"1:outer"}));
    EXPECT_TRUE(timer->Enabled());
    clock.HandleTimer();
    EXPECT_EQ(log, (std::vector<std::string>{"1:outer", "2:chained"}));
}

TEST_F(CClockTest, ATickDuringADeliveryDoesNotReenter)
{
    auto pumping = Target([this](std::int32_t id) {
        if (id == 1) {
            clock.InvokeAfter(0, Target(), 3, "queued meanwhile");
            time->Advance(1ms);
            // This nested tick delivers nothing, not even the call just queued, so the log keeps
            // queue order: 1, then 2.
            clock.HandleTimer(); // a modal loop inside the call lets the timer fire
        }
    });
    clock.InvokeAfter(0, pumping, 1, "");
    clock.InvokeAfter(0, Target(), 2, "");
    clock.HandleTimer();
    EXPECT_EQ(log, (std::vector<std::string>{"1:", "2:"}));
    EXPECT_TRUE(timer->Enabled()); // re-enabled by the outer delivery for the pending call
    clock.HandleTimer();
    EXPECT_EQ(log.back(), "3:queued meanwhile");
}

TEST_F(CClockTest, AFailingCallIsTracedAndTheOthersStillRun)
{
    trace->SetEnabled(true);
    clock.InvokeAfter(0, Target([](std::int32_t) { throw std::runtime_error("board gone"); }), 1, "");
    clock.InvokeAfter(0, Target(), 2, "");
    // The exception from target 1 is caught inside HandleTimer, target 2 still runs, and the clock
    // keeps working for later calls.
    EXPECT_NO_THROW(clock.HandleTimer());
    EXPECT_EQ(log, (std::vector<std::string>{"1:", "2:"}));
    clock.InvokeAfter(0, Target(), 3, "");
    clock.HandleTimer();
    EXPECT_EQ(log.back(), "3:");
    trace->SetEnabled(false);
    EXPECT_NE(TempDir::ReadFile(trace->FilePath()).find("board gone"), std::string::npos);
}

TEST_F(CClockTest, TheQueueKeepsTargetsAliveUntilCalledAndDropsThemOnDestruction)
{
    auto target = Target();
    std::weak_ptr<Recorder> watch = target;
    clock.InvokeAfter(1, std::move(target), 0, "");
    EXPECT_FALSE(watch.expired());
    time->Advance(1ms);
    clock.HandleTimer();
    EXPECT_TRUE(watch.expired());

    auto pending = Target();
    watch = pending;
    {
        // A clock may be built without a trace, and destroying it with a call still queued
        // releases that call's target.
        CClock shortLived(std::make_shared<Timer>(), nullptr, time);
        shortLived.InvokeAfter(1000, std::move(pending), 0, "");
    }
    EXPECT_TRUE(watch.expired());
}

TEST_F(CClockTest, TimestampAdvancesWithTheMonotonicClockOnly)
{
    const Currency start = clock.GetTimestamp();
    EXPECT_GT(start, Currency{0});
    time->Advance(1500ms);
    // Advancing 1500 ms moves the timestamp by 15000, which is ten units per millisecond.
    EXPECT_EQ(clock.GetTimestamp() - start, 15000);
}
