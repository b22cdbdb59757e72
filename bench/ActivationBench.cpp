// Module activation at scale, each figure beside its twin or its yardstick, each ratio the
// median of rounds that time both, and each goal failing the run when missed:
// - user modules of 2000 and of 8000 tokens, every token with a picture of its own: the
//   8000 may cost at most 4.4 times the 2000;
// - a user module whose one 8000 x 8000 picture is named by 100 tokens: its activation
//   costs less than 3 times the yardstick, decoding that picture once directly with the
//   module file reader, and the rise of its resident memory during the activation, taken
//   in a fresh process, stays under twice the decoded picture ("rise_of_decoded");
// - the 2000-token module activated under the real progress window and clock, as a user
//   opens a game of it: its process CPU time beside its wall time ("cpu_of_wall");
// - user modules of 4096 and of 32767 tokens (the most a module may hold) that all name one
//   65 x 65 picture, each made current in a fresh process with the real main window as New
//   Game first makes it (its definition's body read, the palette and the board built): in
//   one category, and in a category for each token, the 32767 may cost at most 9 times the
//   process CPU time of the 4096; beside it the peak memory of the 32767.
#include "MeasuringProcess.h"
#include "ModuleFolder.h"
#include "ModuleRoot.h"
#include "TestPictures.h"
#include "TimeRatio.h"

#include "core/CZlib.h"
#include "model/IGameContext.h"
#include "modules/CResFileMgr.h"
#include "platform/HeapPolicy.h"
#include "platform/QtPointerPosition.h"
#include "platform/QtScreenPointer.h"
#include "platform/ScriptedContextMenu.h"
#include "support/ProcessStatus.h"
#include "support/SilentMonitor.h"
#include "support/SteppingClock.h"
#include "ui/CContextSwitch.h"
#include "ui/CProgram.h"
#include "ui/frmProgress.h"
#include "ui/mdiMain.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <utility>

namespace {

constexpr int kPictureSide = 8000;
constexpr int kSharingTokens = 100;
constexpr const char* kSharedModule = "shared";
constexpr const char* kPeakOption = "--activation-peak";
constexpr const char* kNewContextOption = "--new-context";
constexpr int kFewTokens = 4096;
constexpr int kMostTokens = 32767;
constexpr int kTokenPictureSide = 65;
constexpr int kMostTokensRatio = 9;
constexpr double kMostManyTokensRatio = 4.4;
constexpr double kMostSharedPictureRatio = 3;
constexpr double kMostRiseOfDecoded = 2;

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

// Tokens that all name one 65 x 65 picture, in one category or in a category each,
// compiled on first use.
std::string SharedTokenPictureModule(int tokens, ModuleFolder::Categories categories)
{
    static std::map<std::pair<int, ModuleFolder::Categories>, std::string> compiled;
    const auto [module, first] = compiled.try_emplace({tokens, categories});
    if (first) {
        module->second = (categories == ModuleFolder::Categories::One ? "one" : "each") + std::to_string(tokens);
        Files().AddUserModule(module->second, tokens, TestPictures::Bytes("BMP", kTokenPictureSide, kTokenPictureSide),
                              categories);
    }
    return module->second;
}

std::shared_ptr<IGameContext> UserModule(const std::string& name)
{
    const auto modules = GetApp()->ContextMgr();
    return modules->Context(modules->PosOfContext("xkd_" + name + "_v1"));
}

double SecondsSince(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Seconds of one activation of the module.
double Activation(IGameContext& module, IProgressMonitor& monitor)
{
    const auto start = std::chrono::steady_clock::now();
    module.Activate(monitor);
    const double seconds = SecondsSince(start);
    module.Deactivate();
    return seconds;
}

// Each round activates the module of 8000 tokens and then that of 2000.
void BM_ActivationOf8000Beside2000(benchmark::State& state)
{
    const std::string few = TokenModule(2000);
    const std::string many = TokenModule(8000);
    SilentMonitor monitor;
    kModuleRoot.Start(monitor);
    const auto fewModule = UserModule(few);
    const auto manyModule = UserModule(many);
    Activation(*manyModule, monitor); // brings the files in
    Activation(*fewModule, monitor);
    TimeRatio ratio;
    for (auto _ : state) {
        const double manySeconds = Activation(*manyModule, monitor);
        ratio.Add(manySeconds, Activation(*fewModule, monitor));
        state.SetIterationTime(manySeconds);
    }
    ratio.Report(state, {"tokens8000", "activating 8000 tokens"}, {"tokens2000", "2000"}, kMostManyTokensRatio);
    DisposeApp();
}
BENCHMARK(BM_ActivationOf8000Beside2000)->UseManualTime()->Iterations(15)->Unit(benchmark::kMillisecond);

// Each round activates the shared-picture module and then decodes its picture directly.
void BM_SharedPictureActivation(benchmark::State& state)
{
    const std::string name = SharedPictureModule();
    SilentMonitor monitor;
    kModuleRoot.Start(monitor);
    const auto module = UserModule(name);
    CResFileMgr reader(name + ".xkd", Files().home.Path() + "usermods/", std::make_shared<CZlib>());
    TimeRatio ratio;
    for (auto _ : state) {
        const double activation = Activation(*module, monitor);
        const auto start = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(reader.UnpackImage("shared.bmp"));
        ratio.Add(activation, SecondsSince(start));
        state.SetIterationTime(activation);
    }
    ratio.Report(state, {"activation", "activating 100 tokens of one 8000 x 8000 picture"},
                 {"decode", "decoding the picture once"}, kMostSharedPictureRatio);
    DisposeApp();
}
BENCHMARK(BM_SharedPictureActivation)->UseManualTime()->Iterations(7)->Unit(benchmark::kMillisecond);

// The fresh process of the memory figure: activates the shared-picture module once and
// prints its resident memory before the activation and its peak during it, in KiB.
int MeasureActivationPeak()
{
    SilentMonitor monitor;
    kModuleRoot.Start(monitor);
    const auto module = UserModule(kSharedModule); // compiled by the benchmark that started this process
    const long before = StatusKiB("VmRSS:");
    ResetPeak();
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
    HoldAtMost(state, "rise_of_decoded", static_cast<double>(peak - before) / decodedKiB, kMostRiseOfDecoded,
               "the rise of memory activating the shared picture, of the picture decoded");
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

// The fresh process of the New Game figures: starts the program with its main window and
// the heap as korvel keeps it, and makes the user module current once, as New Game does,
// with the palette and the board built for it; prints the process CPU seconds that took
// and the peak resident memory in KiB.
int MeasureNewContext(const std::string& name)
{
    HeapPolicy::KeepFreedMemory();
    CProgram program({.pointer = std::make_shared<QtScreenPointer>(),
                      .popupScreen = std::make_shared<ScriptedContextMenu>(),
                      .pointerPosition = std::make_shared<QtPointerPosition>(),
                      .statusClock = std::make_shared<SteppingClock>(std::chrono::hours(1))});
    program.Main({});
    const std::clock_t start = std::clock();
    CContextSwitch(nullptr).SwitchTo(UserModule(name));
    const double seconds = static_cast<double>(std::clock() - start) / CLOCKS_PER_SEC;
    std::printf("%f %ld\n", seconds, StatusKiB("VmHWM:"));
    program.MainWindow()->UnloadWindow();
    DisposeApp();
    return 0;
}

// Each module made current in a fresh process of its own, the first activation of a run as
// New Game makes it; the process CPU time of each, paired in each iteration.
void BM_NewContextOfMostTokens(benchmark::State& state)
{
    const auto categories = static_cast<ModuleFolder::Categories>(state.range(0));
    const std::string few = SharedTokenPictureModule(kFewTokens, categories);
    const std::string most = SharedTokenPictureModule(kMostTokens, categories);
    const std::string program =
        "'" + std::filesystem::read_symlink("/proc/self/exe").string() + "' " + kNewContextOption + " ";
    TimeRatio ratio;
    double fewSeconds = 0;
    double mostSeconds = 0;
    long mostPeakKiB = 0;
    for (auto _ : state) {
        for (const std::string& name : {few, most}) {
            FILE* child = ::popen((program + name).c_str(), "r");
            double seconds = 0;
            long peakKiB = 0;
            if (child == nullptr || std::fscanf(child, "%lf %ld", &seconds, &peakKiB) != 2 || ::pclose(child) != 0) {
                state.SkipWithError("the measuring process failed");
                return;
            }
            if (name == most) {
                mostSeconds = seconds;
                mostPeakKiB = std::max(mostPeakKiB, peakKiB);
            } else {
                fewSeconds = seconds;
            }
        }
        ratio.Add(mostSeconds, fewSeconds);
    }
    state.counters["peak32767_MiB"] = static_cast<double>(mostPeakKiB) / 1024;
    ratio.Report(state, {"tokens32767", "making 32767 tokens current"}, {"tokens4096", "4096 tokens"},
                 kMostTokensRatio);
}
BENCHMARK(BM_NewContextOfMostTokens)
    ->ArgName("each_token_a_category")
    ->Arg(static_cast<int>(ModuleFolder::Categories::One))
    ->Arg(static_cast<int>(ModuleFolder::Categories::EachToken))
    ->Iterations(5)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

const MeasuringProcess kActivationPeak(kPeakOption, 0, [](const auto&) { return MeasureActivationPeak(); });
const MeasuringProcess kNewContext(kNewContextOption, 1,
                                   [](const auto& module) { return MeasureNewContext(module[0]); });

} // namespace
