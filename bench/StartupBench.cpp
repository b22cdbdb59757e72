// Start-up with 20 installed modules, from the splash to the main window shown, with the
// status texts' minimum display times skipped by the monitors' clock; beside it its
// yardsticks: opening the same 20 module files and reading their definitions directly, and
// creating the main window once. Start-up may cost at most twice the first plus the second.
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
#include "support/TestRoot.h"
#include "ui/CProgram.h"
#include "ui/mdiMain.h"

#include <benchmark/benchmark.h>

#include <QApplication>

#include <chrono>
#include <cstdlib>

namespace {

// A clock on which an hour passes between any two readings: no status text waits.
class SkippingClock final : public MonotonicClock {
public:
    std::chrono::nanoseconds Now() const override { return now_ += std::chrono::hours(1); }

private:
    mutable std::chrono::nanoseconds now_{0};
};

CProgram::Services Services()
{
    return {.pointer = std::make_shared<QtScreenPointer>(),
            .popupScreen = std::make_shared<ScriptedContextMenu>(),
            .pointerPosition = std::make_shared<QtPointerPosition>(),
            .statusClock = std::make_shared<SkippingClock>()};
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
        CProgram program(Services());
        program.Main({});
        state.PauseTiming();
        program.MainWindow()->UnloadWindow();
        DisposeApp();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_StartUp)->Unit(benchmark::kMillisecond);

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
             .actionMgr = Made<CActionMgr>,
             .eventMgr = Made<CGameEventMgr>}
        .Start();
    for (auto _ : state) {
        const auto window = std::make_shared<mdiMain>(mdiMain::Services{
            .popupScreen = std::make_shared<ScriptedContextMenu>(),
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

int main(int argc, char** argv)
{
    ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication application(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
