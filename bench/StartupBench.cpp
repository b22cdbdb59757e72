// Start-up with 20 installed modules, from the splash to the main window shown, with the
// status texts' minimum display times skipped by the monitors' clock; beside it its
// yardsticks, in the same rounds: opening the same 20 module files and reading their
// definitions directly, and creating the main window once. Start-up may cost at most twice
// the first plus the second (the median of the rounds' ratios, "ratio"), or the run fails.
// Start-up once more with the real minimum times: it lasts as long as they add up to, and
// sleeps through them, its process CPU time at most 0.4 of its wall time ("cpu_of_wall"), or
// the run fails.
#include "BenchGoal.h"
#include "ModuleFolder.h"
#include "TimeRatio.h"

#include "actions/CActionMgr.h"
#include "core/MMain.h"
#include "gamefiles/CPersistMgr.h"
#include "games/CContextMgr.h"
#include "model/CGameEventMgr.h"
#include "modules/CImageListMgr.h"
#include "platform/dialogs/ScriptedContextMenu.h"
#include "platform/input/QtPointerPosition.h"
#include "platform/input/QtScreenPointer.h"
#include "support/SteppingClock.h"
#include "support/TestRoot.h"
#include "ui/CProgram.h"
#include "ui/mdiMain.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <ctime>

namespace {

constexpr double kMostCpuOfWall = 0.4;
constexpr double kMostRatio = 2;

CProgram::Services Services(std::shared_ptr<const MonotonicClock> statusClock)
{
    return {.pointer = std::make_shared<QtScreenPointer>(),
            .popupScreen = std::make_shared<ScriptedContextMenu>(),
            .pointerPosition = std::make_shared<QtPointerPosition>(),
            .statusClock = std::move(statusClock)};
}

ModuleFolder& Files()
{
    static ModuleFolder folder(20, 50, 0);
    return folder;
}

// Seconds of one start-up, the monitors' clock skipping the minimum display times.
double StartUp()
{
    const ThreadStopwatch watch;
    CProgram program(Services(std::make_shared<SteppingClock>(std::chrono::hours(1))));
    program.Main({});
    const double seconds = watch.Seconds();
    program.MainWindow()->UnloadWindow();
    DisposeApp();
    return seconds;
}

// Seconds of reading the 20 modules' definitions directly.
double ReadModules()
{
    const ThreadStopwatch watch;
    Files().ReadEveryDefinition();
    return watch.Seconds();
}

// Seconds of creating and showing the main window once, on an application set up untimed.
double CreateMainWindow()
{
    TestRoot{.persistMgr = Made<CPersistMgr>,
             .imageListMgr = [] { return std::make_shared<CImageListMgr>(GetApp()->Controls()); },
             .contextMgr = Made<CContextMgr>,
             .actionMgr = MadeOnRoot<CActionMgr>,
             .eventMgr = Made<CGameEventMgr>}
        .Start();
    const ThreadStopwatch watch;
    const auto window =
        std::make_shared<mdiMain>(mdiMain::Services{.popupScreen = std::make_shared<ScriptedContextMenu>(),
                                                    .pointerPosition = std::make_shared<QtPointerPosition>()});
    window->Load();
    window->Show();
    const double seconds = watch.Seconds();
    window->UnloadWindow();
    DisposeApp();
    return seconds;
}

void BM_StartUpBesideYardsticks(benchmark::State& state)
{
    Files();
    TimeRatio ratio;
    for (auto _ : state) {
        const double startUp = StartUp();
        const double yardstick = ReadModules() + CreateMainWindow();
        ratio.Add(startUp, yardstick);
        state.SetIterationTime(startUp);
    }
    ratio.Report(state, {"startup", "start-up"}, {"yardstick", "reading the modules and creating the main window"},
                 kMostRatio);
}
BENCHMARK(BM_StartUpBesideYardsticks)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(15);

void BM_StartUpWithMinimumTimes(benchmark::State& state)
{
    Files();
    std::chrono::duration<double> wall{0};
    double cpuSeconds = 0;
    for (auto _ : state) {
        const auto wallStart = std::chrono::steady_clock::now();
        const std::clock_t cpuStart = std::clock(); // the whole process's processor time
        CProgram program(Services(MonotonicClock::System()));
        program.Main({});
        cpuSeconds += static_cast<double>(std::clock() - cpuStart) / CLOCKS_PER_SEC;
        wall += std::chrono::steady_clock::now() - wallStart;
        state.PauseTiming();
        program.MainWindow()->UnloadWindow();
        DisposeApp();
        state.ResumeTiming();
    }
    HoldAtMost(state, "cpu_of_wall", cpuSeconds / wall.count(), kMostCpuOfWall,
               "start-up's processor time of its wall time with the real minimum times");
}
BENCHMARK(BM_StartUpWithMinimumTimes)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

} // namespace
