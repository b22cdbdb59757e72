// Module activation at scale, each figure beside its twin or its yardstick, each ratio the
// median of rounds that time both by the processor time of the activating thread, or of
// the playing process, and each goal failing the run when missed:
// - user modules of 2000 and of 8000 tokens, every token with a picture of its own: the
//   8000 may cost at most 8 times the 2000. They cost 4.2x to 5x at every size tried: the
//   work per token does not grow (timed under callgrind, where an instruction costs far
//   more than a cache miss, the ratio is 4.2), but the 8000 tokens' records, image list
//   entries and picture lookups outgrow the processor's caches, the more so on a busy
//   machine. A step that grows with the square of the tokens makes it 16x or more;
// - a user module whose one 1024 x 1024 picture (the costliest a token's picture may be) is
//   named by 100 tokens: its activation costs less than 3 times the yardstick, decoding that
//   picture once directly with the module file reader, and the rise of its resident memory
//   during the activation, taken in a fresh process, stays under twice the decoded picture
//   ("rise_of_decoded");
// - the 2000-token module activated under the real progress window and clock, as a user
//   opens a game of it: its process CPU time beside its wall time ("cpu_of_wall");
// - File > New Game played in the real program (offscreen), each in a fresh process whose
//   program folder holds that one module, timed from the command to the windows painted and
//   paired in each round with its yardstick (the ratio is the median of the rounds'):
//   - user modules of 4096 and of 32767 tokens (the most a module may hold) that all name
//     one 65 x 65 picture, in one category and in a category for each token: the 32767 may
//     cost at most 14 times the processor time of the 4096, and peak under 300 MB. New Game
//     is linear in the tokens (timed under callgrind, it runs 8.0x the instructions, the
//     definition's parse and the measuring of captions the most of them), but the 32767 tokens'
//     records and list entries outgrow the processor's caches, so that its processor time
//     is 6.7x to 9.8x on a busy machine;
//   - the 32767 tokens with a 65 x 65 picture each beside the same that share one: at most
//     twice its processor time, and a peak under 300 MB;
//   - 200 tokens, each with a picture of its own, at the largest palette and unit picture
//     sides a module may declare: a peak under 300 MB.
#include "BenchGoal.h"
#include "MeasuringProcess.h"
#include "ModuleFolder.h"
#include "ModuleRoot.h"
#include "TimeRatio.h"
#include "support/TestPictures.h"

#include "core/CZlib.h"
#include "core/ModuleDefinitionValues.h"
#include "model/IGameContext.h"
#include "modules/CResFileMgr.h"
#include "platform/dialogs/ScriptedContextMenu.h"
#include "platform/input/QtPointerPosition.h"
#include "platform/input/QtScreenPointer.h"
#include "platform/runtime/HeapPolicy.h"
#include "support/ModalAnswerer.h"
#include "support/ProcessStatus.h"
#include "support/SilentMonitor.h"
#include "support/SteppingClock.h"
#include "support/TempDir.h"
#include "ui/CProgram.h"
#include "ui/frmProgress.h"
#include "ui/mdiMain.h"

#include <benchmark/benchmark.h>

#include <QAction>
#include <QApplication>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {

constexpr int kPictureSide = 1024;
constexpr int kSharingTokens = 100;
constexpr const char* kSharedModule = "shared";
constexpr const char* kPeakOption = "--activation-peak";
constexpr const char* kNewGameOption = "--new-game";
constexpr int kFewTokens = 4096;
constexpr int kMostTokens = 32767;
constexpr int kTokenPictureSide = 65;
constexpr int kMostTokensRatio = 14;
constexpr double kMostManyTokensRatio = 8;
constexpr double kMostSharedPictureRatio = 3;
constexpr double kMostRiseOfDecoded = 2;
constexpr double kMostOwnPicturesRatio = 2;
constexpr int kLargestSideTokens = 200;
constexpr double kMostNewGameMiB = 300e6 / (1 << 20); // 300 MB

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

// One 1024 x 1024 picture named by all 100 tokens, compiled on first use.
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

// Seconds of one activation of the module.
double Activation(IGameContext& module, IProgressMonitor& monitor)
{
    const ThreadStopwatch watch;
    module.Activate(monitor);
    const double seconds = watch.Seconds();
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
        const ThreadStopwatch watch;
        benchmark::DoNotOptimize(reader.UnpackImage("shared.bmp"));
        ratio.Add(activation, watch.Seconds());
        state.SetIterationTime(activation);
    }
    ratio.Report(state, {"activation", "activating 100 tokens of one 1024 x 1024 picture"},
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

// 32767 tokens with a 65 x 65 picture each, compiled on first use.
std::string OwnTokenPictureModule()
{
    static std::once_flag compiled;
    std::call_once(compiled, [] {
        Files().AddUserModule("own32767", kMostTokens, {}, ModuleFolder::Categories::One, kTokenPictureSide);
    });
    return "own32767";
}

// 200 tokens with a 65 x 65 picture each, declared at the largest sides there are.
std::string LargestSidesModule()
{
    static std::once_flag compiled;
    std::call_once(compiled, [] {
        Files().AddUserModule("largest200", kLargestSideTokens, {}, ModuleFolder::Categories::One, kTokenPictureSide,
                              ModuleDefinitionValues::kMaxPalletSide, ModuleDefinitionValues::kMaxUnitSide);
    });
    return "largest200";
}

// A program folder whose one module is the user module, linked from the benchmarks' folder.
const std::string& NewGameFolder(const std::string& module)
{
    static std::map<std::string, TempDir> folders;
    const auto [folder, made] = folders.try_emplace(module);
    if (made) {
        const std::string& home = folder->second.Path();
        std::filesystem::create_directories(home + "modules");
        std::filesystem::create_directories(home + "usermods");
        std::filesystem::create_hard_link(Files().home.Path() + "usermods/" + module + ".xkd",
                                          home + "usermods/" + module + ".xkd");
    }
    return folder->second.Path();
}

// The fresh process of the New Game figures: the real program started in the folder plays
// File > New Game of its one module and lets the windows paint it; prints the processor
// seconds from the command to the painted windows and the process's peak resident memory
// in KiB.
int PlayNewGame(const std::string& folder)
{
    ::setenv("KORVEL_HOME", folder.c_str(), 1);
    HeapPolicy::KeepFreedMemory();
    CProgram program({.pointer = std::make_shared<QtScreenPointer>(),
                      .popupScreen = std::make_shared<ScriptedContextMenu>(),
                      .pointerPosition = std::make_shared<QtPointerPosition>(),
                      .statusClock = std::make_shared<SteppingClock>(std::chrono::hours(1))});
    program.Main({});
    QApplication::processEvents();
    auto* window = qobject_cast<QMainWindow*>(program.MainWindow()->AsOwner().widget);
    QMenu* file = window->menuBar()->actions().front()->menu();
    ModalAnswerer answerer;
    answerer.Queue([](QWidget& modal) { ModalAnswerer::PressKey(modal, Qt::Key_Return); });
    const std::clock_t start = std::clock();
    emit file->aboutToShow();
    file->actions().front()->trigger();
    QApplication::processEvents();
    const double seconds = static_cast<double>(std::clock() - start) / CLOCKS_PER_SEC;
    if (!GetApp()->Game()) {
        std::fprintf(stderr, "New Game started no game\n");
        return 1;
    }
    MeasuringProcess::Print({seconds, static_cast<double>(StatusKiB("VmHWM:"))});
    program.MainWindow()->UnloadWindow();
    DisposeApp();
    return 0;
}

struct NewGameRun {
    double seconds = 0; // of the New Game alone
    double peakMiB = 0;
};

const MeasuringProcess kNewGame(kNewGameOption, 1, [](const auto& folder) { return PlayNewGame(folder[0]); });

// New Game of the user module played in a fresh process.
std::optional<NewGameRun> PlayedNewGame(const std::string& module)
{
    const auto output = kNewGame.Output({NewGameFolder(module)});
    const auto figures = output ? MeasuringProcess::Figures(*output, 2) : std::nullopt;
    if (!figures) {
        return std::nullopt;
    }
    return NewGameRun{(*figures)[0], (*figures)[1] / 1024};
}

// The peak memory of a New Game played in the benchmark, at most 300 MB.
void HoldPeak(benchmark::State& state, double peakMiB, const std::string& what)
{
    HoldAtMost(state, "peak_MiB", peakMiB, kMostNewGameMiB, what + ", its peak memory in MiB");
}

// New Game of the measured module paired in each round with its yardstick's: the median of
// the rounds' time ratios may be at most mostRatio, and the measured module's peak at most
// 300 MB.
void PairNewGames(benchmark::State& state, const TimedCase& measured, const std::string& measuredModule,
                  const TimedCase& yardstick, const std::string& yardstickModule, double mostRatio)
{
    TimeRatio ratio;
    double peakMiB = 0;
    for (auto _ : state) {
        const auto run = PlayedNewGame(measuredModule);
        const auto yardstickRun = PlayedNewGame(yardstickModule);
        if (!run || !yardstickRun) {
            state.SkipWithError("a playing process failed");
            return;
        }
        ratio.Add(run->seconds, yardstickRun->seconds);
        peakMiB = std::max(peakMiB, run->peakMiB);
    }
    ratio.Report(state, measured, yardstick, mostRatio);
    HoldPeak(state, peakMiB, measured.description);
}

void BM_NewGameOfMostTokens(benchmark::State& state)
{
    const auto categories = static_cast<ModuleFolder::Categories>(state.range(0));
    PairNewGames(state, {"tokens32767", "New Game of 32767 tokens"}, SharedTokenPictureModule(kMostTokens, categories),
                 {"tokens4096", "4096 tokens"}, SharedTokenPictureModule(kFewTokens, categories), kMostTokensRatio);
}
BENCHMARK(BM_NewGameOfMostTokens)
    ->ArgName("each_token_a_category")
    ->Arg(static_cast<int>(ModuleFolder::Categories::One))
    ->Arg(static_cast<int>(ModuleFolder::Categories::EachToken))
    ->Iterations(5)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

void BM_NewGameOfAPicturePerToken(benchmark::State& state)
{
    PairNewGames(state, {"own_pictures", "New Game of 32767 tokens with a picture each"}, OwnTokenPictureModule(),
                 {"shared_picture", "the same tokens sharing one picture"},
                 SharedTokenPictureModule(kMostTokens, ModuleFolder::Categories::One), kMostOwnPicturesRatio);
}
BENCHMARK(BM_NewGameOfAPicturePerToken)->Iterations(5)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_NewGameAtTheLargestPictureSides(benchmark::State& state)
{
    double peakMiB = 0;
    double seconds = 0;
    for (auto _ : state) {
        const auto run = PlayedNewGame(LargestSidesModule());
        if (!run) {
            state.SkipWithError("the playing process failed");
            return;
        }
        peakMiB = std::max(peakMiB, run->peakMiB);
        seconds += run->seconds;
    }
    state.counters["new_game_ms"] = seconds * 1000 / static_cast<double>(state.iterations());
    HoldPeak(state, peakMiB, "New Game of 200 tokens at the largest picture sides");
}
BENCHMARK(BM_NewGameAtTheLargestPictureSides)->Iterations(3)->Unit(benchmark::kMillisecond)->UseRealTime();

const MeasuringProcess kActivationPeak(kPeakOption, 0, [](const auto&) { return MeasureActivationPeak(); });
} // namespace
