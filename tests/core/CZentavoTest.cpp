/*
 * Tests the CZentavo application root: Constructor creates the managers and reports progress to a
 * monitor, its clocks take time from an injected source, and DisposeApp runs the queued shutdown
 * tasks before releasing every manager. RecordingMonitor and Task append to vectors that the tests
 * compare whole. FailingRoot and ModuleRoot build TestRoot objects whose factory lambdas write to
 * the log what GetApp() holds at the moment each manager is made, so one expected log fixes the
 * order of construction and disposal. The fixture's TearDown calls DisposeApp after every test so
 * no global root carries over into the next test.
 */
#include "core/CClock.h"
#include "core/CConfiguration.h"
#include "core/CControlHost.h"
#include "core/CDebug.h"
#include "core/CUtility.h"
#include "core/CZlib.h"
#include "core/IContextMgr.h"
#include "core/IPersistMgr.h"
#include "core/IProgressMonitor.h"
#include "core/MMain.h"
#include "support/ManualClock.h"
#include "support/TempDir.h"
#include "support/TestRoot.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <stdexcept>

namespace {

// Records each status text with its minimum display time, in call order, so a test can compare the
// whole sequence.
class RecordingMonitor final : public IProgressMonitor {
public:
    void UpdateStatus(const std::string& message, float minDisplayTime) override
    {
        shown.emplace_back(message, minDisplayTime);
    }
    std::vector<std::pair<std::string, float>> shown;
};

// Appends its name to a shared log when executed; with fails set it throws after logging, so the
// log shows that the failing task ran and whether later tasks still ran.
class Task final : public IShutdownTask {
public:
    Task(std::vector<std::string>& log, std::string name, bool fails = false)
        : log_(log), name_(std::move(name)), fails_(fails)
    {
    }
    void Execute() override
    {
        log_.push_back(name_);
        // Throwing only after the push_back keeps the broken task visible in the log.
        if (fails_) {
            throw std::runtime_error("cannot install " + name_);
        }
    }

private:
    // Held by reference, so the vector must outlive the task; each test declares its log before
    // the root that runs the tasks.
    std::vector<std::string>& log_;
    std::string name_;
    bool fails_;
};

// Queues a shutdown task through the root while it is being built, then fails.
TestRoot FailingRoot(std::vector<std::string>& log)
{
    // The imageListMgr factory already reaches the root through GetApp(), queues a task on it and
    // returns no manager; the eventMgr factory then throws, so construction stops with one task
    // queued.
    return {.imageListMgr =
                [&log] {
                    GetApp()->ExecuteOnShutdown(std::make_shared<Task>(log, "queued before the failure"));
                    return nullptr;
                },
            .eventMgr = []() -> std::shared_ptr<CGameEventMgr> { throw std::runtime_error("no event manager"); }};
}

// A module manager that writes down when it is started and disposed, and what the root
// held at those times.
class RecordingContextMgr final : public IContextMgr {
public:
    RecordingContextMgr(std::vector<std::string>& log, RecordingMonitor& monitor) : log_(log), monitor_(monitor) {}
    // Logs whether the monitor passed in is the test's own, how many texts were shown before this
    // call, and whether the clock exists yet; the expected count of 1 is the "Initializing..."
    // text.
    void Constructor(IProgressMonitor& monitor) override
    {
        log_.push_back(std::string("Constructor, same monitor: ") + (&monitor == &monitor_ ? "yes" : "no") +
                       ", texts before: " + std::to_string(monitor_.shown.size()) +
                       ", clock: " + (GetApp()->Clock() ? "yes" : "no"));
    }
    void Dispose() override
    {
        // Reads the last log entry before appending, so "yes" means the shutdown task ran
        // immediately before Dispose.
        log_.push_back(std::string("Dispose, shutdown task ran: ") + (log_.back() == "task" ? "yes" : "no"));
    }
    // Minimal answers that make the type concrete; the tests here call none of them.
    std::string TranslateExternalId(const std::string& id) const override { return id; }
    std::string TranslateInternalId(const std::string& id) const override { return id; }
    std::shared_ptr<IGameContext> Context(std::int32_t) const override { return nullptr; }
    std::int32_t ContextCount() const override { return 0; }
    std::int32_t PosOfContext(const std::string&) const override { return 0; }

private:
    std::vector<std::string>& log_;
    RecordingMonitor& monitor_;
};

// Makes the module manager and notes the managers that existed around it.
TestRoot ModuleRoot(std::vector<std::string>& log, RecordingMonitor& monitor)
{
    // Each factory logs which managers the root holds when it is called, which places the
    // persistence manager, the module manager and the window holder in the construction order.
    return {
        .persistMgr =
            [&log] {
                log.push_back(std::string("persistence manager after the trace: ") +
                              (GetApp()->Trace() ? "yes" : "no") +
                              ", before the settings: " + (GetApp()->Config() ? "no" : "yes"));
                return nullptr;
            },
        .contextMgr =
            [&log, &monitor] {
                log.push_back(std::string("module manager after compression: ") + (GetApp()->Zlib() ? "yes" : "no") +
                              ", before the clock: " + (GetApp()->Clock() ? "no" : "yes"));
                // A custom deleter runs when the root drops its last reference to the module
                // manager, letting the test see which managers remain at that moment.
                return std::shared_ptr<IContextMgr>(new RecordingContextMgr(log, monitor), [&log](
                                                                                               IContextMgr* manager) {
                    log.push_back(std::string("released, clock already gone: ") + (GetApp()->Clock() ? "no" : "yes") +
                                  ", compression still there: " + (GetApp()->Zlib() ? "yes" : "no"));
                    delete manager;
                });
            },
        .gui =
            [&log] {
                log.push_back("window holder");
                return nullptr;
            }};
}

class CZentavoTest : public testing::Test {
protected:
    // Clears the global root after every test, including tests that have already called DisposeApp
    // themselves.
    void TearDown() override { DisposeApp(); }

    // Creates the root and constructs it with the fixture's monitor so the status texts are
    // recorded.
    std::shared_ptr<CZentavo> Start()
    {
        auto app = CreateApp();
        app->Constructor(monitor);
        return app;
    }

    RecordingMonitor monitor;
};

} // namespace

TEST_F(CZentavoTest, ConstructorCreatesTheManagersAndReports)
{
    const auto app = Start();
    EXPECT_EQ(GetApp(), app);
    EXPECT_EQ(app->Name(), "Zentavo");
    EXPECT_NE(app->Controls(), nullptr);
    EXPECT_NE(app->Utility(), nullptr);
    EXPECT_NE(app->Trace(), nullptr);
    EXPECT_NE(app->Config(), nullptr);
    EXPECT_NE(app->Zlib(), nullptr);
    EXPECT_NE(app->Clock(), nullptr);
    EXPECT_EQ(app->Trace()->FilePath(), app->Utility()->GetAppPath() + "debug.txt");
    // Three texts are expected, each with 0.2 as the display time, and the last one is empty.
    EXPECT_EQ(monitor.shown, (std::vector<std::pair<std::string, float>>{
                                 {"Initializing...", 0.2f}, {"Finished...", 0.2f}, {"", 0.2f}}));
}

TEST_F(CZentavoTest, TickCountsAndDeferredCallsTakeTheirTimeFromTheRootsClock)
{
    const auto time = std::make_shared<ManualClock>();
    // Passing a ManualClock makes time advance only when the test calls Advance.
    const auto app = CreateApp(time);
    app->Constructor(monitor);
    const Currency clockBefore = app->Clock()->GetTimestamp();
    const double ticksBefore = app->Utility()->GetTimestamp();
    time->Advance(std::chrono::milliseconds(1500));
    // For 1500 ms, Clock grows by 15000 while Utility grows by 1.5, so the two count in different
    // units from the same source.
    EXPECT_EQ(app->Clock()->GetTimestamp() - clockBefore, 15000);
    EXPECT_EQ(app->Utility()->GetTimestamp() - ticksBefore, 1.5);
}

TEST_F(CZentavoTest, StartDeletesAnOldTraceFile)
{
    const std::string trace = CUtility().GetAppPath() + "debug.txt";
    std::filesystem::create_directories(CUtility().GetAppPath());
    {
        // The temporary stream closes at the end of this statement, so "old" is on disk before
        // Start runs.
        std::ofstream(trace) << "old";
    }
    Start();
    EXPECT_FALSE(std::filesystem::exists(trace));
}

TEST_F(CZentavoTest, DisposeRunsTheShutdownTasksInOrderOnceEvenWhenOneFails)
{
    const auto app = Start();
    std::vector<std::string> log;
    app->ExecuteOnShutdown(std::make_shared<Task>(log, "first"));
    app->ExecuteOnShutdown(std::make_shared<Task>(log, "broken", true));
    app->ExecuteOnShutdown(std::make_shared<Task>(log, "last"));
    // Enabling the trace makes Dispose write its entry line, its task count and the thrown message
    // to the file.
    app->Trace()->SetEnabled(true);
    const std::string traceFile = app->Trace()->FilePath();

    DisposeApp();
    EXPECT_EQ(GetApp(), nullptr);
    EXPECT_TRUE(app->Disposed());
    // All three tasks ran in the order they were queued; the exception from "broken" did not stop
    // "last".
    EXPECT_EQ(log, (std::vector<std::string>{"first", "broken", "last"}));
    const std::string trace = TempDir::ReadFile(traceFile);
    EXPECT_NE(trace.find("\t[Enter Method] CZentavo.Dispose >>>\r\n\t\t3 tasks to execute\r\n"), std::string::npos);
    EXPECT_NE(trace.find("cannot install broken"), std::string::npos);

    // A second Dispose leaves the log at three entries, so the tasks do not run again.
    app->Dispose();
    EXPECT_EQ(log.size(), 3u);
}

TEST_F(CZentavoTest, DisposeReleasesEveryManager)
{
    // Weak pointers observe the managers without keeping them alive.
    std::weak_ptr<CClock> clock;
    std::weak_ptr<CControlHost> controls;
    std::weak_ptr<CDebug> trace;
    {
        const auto app = Start();
        clock = app->Clock();
        controls = app->Controls();
        trace = app->Trace();
        app->Trace()->SetEnabled(true);
        DisposeApp();
        // After disposal the root's accessors return null even though the root object still
        // exists.
        EXPECT_EQ(app->Clock(), nullptr);
        EXPECT_EQ(app->Utility(), nullptr);
    }
    // The pointers expire once the test's app reference is gone, so nothing else still owns these
    // managers.
    EXPECT_TRUE(clock.expired());
    EXPECT_TRUE(controls.expired());
    EXPECT_TRUE(trace.expired());
    // With no task queued, Dispose writes nothing to the trace.
    EXPECT_EQ(TempDir::ReadFile(CUtility().GetAppPath() + "debug.txt"), "[Debug Enabled]\r\n[Debug Disabled]\r\n");
}

TEST_F(CZentavoTest, ShutdownTasksRunWhenConstructionStoppedHalfWay)
{
    std::vector<std::string> log;
    // Start throws, yet GetApp still returns the half-built root, which the next line keeps so
    // that it can be inspected.
    EXPECT_THROW(FailingRoot(log).Start(monitor), std::runtime_error);
    const auto app = GetApp();
    // Disposing the half-built root still runs the task queued before the failure.
    DisposeApp();
    EXPECT_EQ(log, std::vector<std::string>{"queued before the failure"});
    EXPECT_EQ(app->Clock(), nullptr);
}

TEST_F(CZentavoTest, DestroyingAnUndisposedRootDisposesIt)
{
    std::vector<std::string> log;
    {
        // A root on the stack that is never disposed explicitly; leaving the scope must still run
        // its task.
        CZentavo root;
        root.Constructor(monitor);
        root.ExecuteOnShutdown(std::make_shared<Task>(log, "install"));
    }
    EXPECT_EQ(log, std::vector<std::string>{"install"});
}

TEST_F(CZentavoTest, ModuleManagerLoadsAfterEveryManagerAndIsDisposedAfterTheShutdownTasks)
{
    std::vector<std::string> log;
    const auto app = ModuleRoot(log, monitor).Start(monitor);
    EXPECT_NE(app->ContextMgr(), nullptr);
    app->ExecuteOnShutdown(std::make_shared<Task>(log, "task"));
    DisposeApp();
    // Expected order: the persistence manager after the trace and before the settings, the module
    // manager after compression and before the clock, its Constructor, the window holder, the
    // shutdown task, Dispose, and the release after the clock is gone but while compression
    // remains.
    EXPECT_EQ(log, (std::vector<std::string>{
                       "persistence manager after the trace: yes, before the settings: yes",
                       "module manager after compression: yes, before the clock: yes",
                       "Constructor, same monitor: yes, texts before: 1, clock: yes",
                       "window holder",
                       "task",
                       "Dispose, shutdown task ran: yes",
                       "released, clock already gone: yes, compression still there: yes",
                   }));
}
