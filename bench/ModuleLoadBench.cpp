// Start-up discovery of 100 module files of 50 tokens each and activation of a module of
// 500 tokens, each beside its yardstick: the landed readers opening the same files and
// reading their definitions, and extracting and decoding the same pictures directly.
#include "ModuleFolder.h"
#include "ModuleRoot.h"

#include "actions/CActionMgr.h"
#include "core/CZlib.h"
#include "core/MMain.h"
#include "gamefiles/CPersistMgr.h"
#include "games/CContextMgr.h"
#include "model/IGameContext.h"
#include "modules/CResFileMgr.h"
#include "support/SilentMonitor.h"
#include "support/TestRoot.h"

#include <benchmark/benchmark.h>

#include <QApplication>

#include <cstdlib>

namespace {

// 100 installed modules of 50 tokens and a user module of 500.
ModuleFolder& Files()
{
    static ModuleFolder folder(100, 50, 500);
    return folder;
}

void BM_Discovery(benchmark::State& state)
{
    Files();
    SilentMonitor monitor; // the status texts' minimum times are the monitor's, skipped here
    for (auto _ : state) {
        kModuleRoot.Start(monitor);
        benchmark::DoNotOptimize(GetApp()->ContextMgr()->ContextCount());
        DisposeApp();
    }
}
BENCHMARK(BM_Discovery)->Unit(benchmark::kMillisecond);

void BM_DiscoveryYardstick(benchmark::State& state)
{
    const ModuleFolder& files = Files();
    for (auto _ : state) {
        files.ReadEveryDefinition();
    }
}
BENCHMARK(BM_DiscoveryYardstick)->Unit(benchmark::kMillisecond);

void BM_Activation(benchmark::State& state)
{
    Files();
    SilentMonitor monitor;
    kModuleRoot.Start(monitor);
    const auto modules = GetApp()->ContextMgr();
    const auto module = modules->Context(modules->ContextCount());
    for (auto _ : state) {
        module->Activate(monitor);
        module->Deactivate();
    }
    DisposeApp();
}
BENCHMARK(BM_Activation)->Unit(benchmark::kMillisecond);

void BM_ActivationYardstick(benchmark::State& state)
{
    CResFileMgr reader("big.xkd", Files().home.Path() + "usermods/", std::make_shared<CZlib>());
    for (auto _ : state) {
        benchmark::DoNotOptimize(reader.UnpackImage("board.bmp"));
        for (int t = 1; t <= 500; ++t) {
            benchmark::DoNotOptimize(reader.UnpackImage("t" + std::to_string(t) + ".bmp"));
        }
    }
}
BENCHMARK(BM_ActivationYardstick)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
