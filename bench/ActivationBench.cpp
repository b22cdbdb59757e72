// Module activation at scale, each figure beside its twin or its yardstick:
// - user modules of 2000 and of 8000 tokens, every token with a picture of its own: the
//   8000 may cost at most 4.4 times the 2000;
// - a user module whose one 8000 x 8000 picture is named by 100 tokens: its activation
//   costs less than 3 times the yardstick, decoding that picture once directly with the
//   module file reader, and the rise of its resident memory during the activation, taken
//   in a fresh process, stays under twice the decoded picture ("rise_of_decoded");
// - the 2000-token module activated under the real progress window and clock, as a user
//   opens a game of it: its process CPU time beside its wall time ("cpu_of_wall").
#include "ModuleFolder.h"
#include "ModuleRoot.h"
#include "RunBenchmarks.h"
#include "TestPictures.h"

#include "core/CZlib.h"
#include "model/IGameContext.h"
#include "modules/CResFileMgr.h"
#include "support/ProcessStatus.h"
#include "support/SilentMonitor.h"
#include "ui/frmProgress.h"

#include <benchmark/benchmark.h>

#include <QApplication>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <set>
#include <string>

namespace {

constexpr int kPictureSide = 8000;
constexpr int kSharingTokens = 100;
constexpr const char* kSharedModule = "shared";
constexpr const char* kPeakOption = "--activation-peak";

// The program folder, one small installed module in it; the user modules of the
// benchmarks are compiled into it the first time one is asked for.
ModuleFolder& Files()
{
    static ModuleFolder folder(1, 1, 0);
    return folder;
}

// "tokens<count>": every token with a picture of its own, compiled on first use.
std::string TokenModule(int tokens)
{
    static std::set<int> compiled;
    const std::string name = "tokens" + std::to_string(tokens);
    if (compiled.insert(tokens).second) {
        Files().AddUserModule(name, tokens);
    }
    return name;
}

// One 8000 x 8000 picture named by all 100 tokens, compiled on first use.
std::string SharedPictureModule()
{
    static std::once_flag compiled;
    std::call_once(compiled, [] {
        Files().AddUserModule(kSharedModule, kSharingTokens, TestPictures::Bytes("BMP", kPictureSide, kPictureSide));
    });
    return kSharedModule;
}

std::shared_ptr<IGameContext> UserModule(const std::string& name)
{
    const auto modules = GetApp()->ContextMgr();
    return modules->Context(modules->PosOfContext("xkd_" + name + "_v1"));
}

void ActivateRepeatedly(benchmark::State& state, const std::string& name)
{
    SilentMonitor monitor;
    kModuleRoot.Start(monitor);
    const auto module = UserModule(name);
    for (auto _ : state) {
        module->Activate(monitor);
        module->Deactivate();
    }
    DisposeApp();
}

void BM_Activation(benchmark::State& state)
{
    ActivateRepeatedly(state, TokenModule(static_cast<int>(state.range(0))));
}
BENCHMARK(BM_Activation)->Arg(2000)->Arg(8000)->MinWarmUpTime(1)->MinTime(5)->Unit(benchmark::kMillisecond);

void BM_SharedPictureActivation(benchmark::State& state)
{
    ActivateRepeatedly(state, SharedPictureModule());
}
BENCHMARK(BM_SharedPictureActivation)->Unit(benchmark::kMillisecond);

void BM_SharedPictureYardstick(benchmark::State& state)
{
    CResFileMgr reader(SharedPictureModule() + ".xkd", Files().home.Path() + "usermods/", std::make_shared<CZlib>());
    for (auto _ : state) {
        benchmark::DoNotOptimize(reader.UnpackImage("shared.bmp"));
    }
}
BENCHMARK(BM_SharedPictureYardstick)->Unit(benchmark::kMillisecond);

// The fresh process of the memory figure: activates the shared-picture module once and
// prints its resident memory before the activation and its peak during it, in KiB.
int MeasureActivationPeak()
{
    SilentMonitor monitor;
    kModuleRoot.Start(monitor);
    const auto module = UserModule(kSharedModule); // compiled by the benchmark that started this process
    const long before = StatusKiB("VmRSS:");
    std::ofstream("/proc/self/clear_refs") << "5"; // the peak starts again from here
    module->Activate(monitor);
    std::printf("%ld %ld\n", before, StatusKiB("VmHWM:"));
    DisposeApp();
    return 0;
}

void BM_SharedPictureActivationMemory(benchmark::State& state)
{
    SharedPictureModule();
    const std::string command = "'" + std::filesystem::read_symlink("/proc/self/exe").string() + "' " + kPeakOption;
    long before = 0;
    long peak = 0;
    for (auto _ : state) {
        FILE* child = ::popen(command.c_str(), "r");
        if (child == nullptr || std::fscanf(child, "%ld %ld", &before, &peak) != 2 || ::pclose(child) != 0) {
            state.SkipWithError("the measuring process failed");
            return;
        }
    }
    const double decodedKiB = kPictureSide * double{kPictureSide} * 4 / 1024;
    state.counters["rise_MiB"] = static_cast<double>(peak - before) / 1024;
    state.counters["peak_MiB"] = static_cast<double>(peak) / 1024;
    state.counters["decoded_MiB"] = decodedKiB / 1024;
    state.counters["rise_of_decoded"] = static_cast<double>(peak - before) / decodedKiB;
}
BENCHMARK(BM_SharedPictureActivationMemory)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_ActivationUnderProgressWindow(benchmark::State& state)
{
    const std::string name = TokenModule(2000);
    SilentMonitor silent;
    kModuleRoot.Start(silent);
    const auto module = UserModule(name);
    frmProgress progress(MonotonicClock::System());
    std::chrono::duration<double> wall{0};
    double cpuSeconds = 0;
    for (auto _ : state) {
        const auto wallStart = std::chrono::steady_clock::now();
        const std::clock_t cpuStart = std::clock(); // the whole process's processor time
        progress.Load();
        progress.Show();
        module->Activate(progress);
        progress.Hide();
        progress.Unload();
        cpuSeconds += static_cast<double>(std::clock() - cpuStart) / CLOCKS_PER_SEC;
        wall += std::chrono::steady_clock::now() - wallStart;
        state.PauseTiming();
        module->Deactivate();
        state.ResumeTiming();
    }
    state.counters["cpu_of_wall"] = cpuSeconds / wall.count();
    DisposeApp();
}
BENCHMARK(BM_ActivationUnderProgressWindow)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication application(argc, argv);
    if (argc == 2 && std::string(argv[1]) == kPeakOption) {
        return MeasureActivationPeak();
    }
    return RunBenchmarks(argc, argv);
}
