// Start-up with 20 installed modules, from the splash to the main window shown, with the
// status texts' minimum display times skipped by the monitors' clock; beside it its
// yardsticks: opening the same 20 module files and reading their definitions directly, and
// creating the main window once. Start-up may cost at most twice the first plus the second.
// Start-up once more with the real minimum times: it lasts as long as they add up to, and
// sleeps through them, its process CPU time at most 0.4 of its wall time ("cpu_of_wall"), or
// the run fails.
#include "BenchGoal.h"
#include "ModuleFolder.h"

#include "actions/CActionMgr.h"
#include "core/MMain.h"
#include "gamefiles/CPersistMgr.h"
#include "games/CContextMgr.h"
#include "model/CGameEventMgr.h"
#include "modules/CImageListMgr.h"
#include "platform/QtPointerPosition.h"
#include "platform/QtScreenPointer.h"
#include "platform/ScriptedContextMenu.h"
#include "support/SteppingClock.h"
#include "support/TestRoot.h"
#include "ui/CProgram.h"
#include "ui/mdiMain.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <ctime>

namespace {

constexpr double kMostCpuOfWall = 0.4;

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

void BM_StartUp(benchmark::State& state)
{
    Files();
    for (auto _ : state) {
        CProgram program(Services(std::make_shared<SteppingClock>(std::chrono::hours(1))));
        program.Main({});
        state.PauseTiming();
        program.MainWindow()->UnloadWindow();
        DisposeApp();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_StartUp)->Unit(benchmark::kMillisecond);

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

void BM_StartUpYardstickReadModules(benchmark::State& state)
{
    const ModuleFolder& files = Files();
    for (auto _ : state) {
        files.ReadEveryDefinition();
    }
}
BENCHMARK(BM_StartUpYardstickReadModules)->Unit(benchmark::kMillisecond);

void BM_StartUpYardstickCreateMainWindow(benchmark::State& state)
{
    Files();
    TestRoot{.persistMgr = Made<CPersistMgr>,
             .imageListMgr = [] { return std::make_shared<CImageListMgr>(GetApp()->Controls()); },
             .contextMgr = Made<CContextMgr>,
             .actionMgr = MadeOnRoot<CActionMgr>,
             .eventMgr = Made<CGameEventMgr>}
        .Start();
    for (auto _ : state) {
        const auto window =
            std::make_shared<mdiMain>(mdiMain::Services{.popupScreen = std::make_shared<ScriptedContextMenu>(),
                                                        .pointerPosition = std::make_shared<QtPointerPosition>()});
        window->Load();
        window->Show();
        state.PauseTiming();
        window->UnloadWindow();
        state.ResumeTiming();
    }
    DisposeApp();
}
BENCHMARK(BM_StartUpYardstickCreateMainWindow)->Unit(benchmark::kMillisecond);

} // namespace
