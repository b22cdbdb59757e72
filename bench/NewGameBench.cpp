// A player's New Game of a module whose three category names are 3 MB each (9 MB of
// definition, its title 30 KB, its token ids, captions and picture names 1 KB) beside the
// same with the module's short twin, in the real program (offscreen) with only that module
// installed. Each round starts a fresh process for each module, the long one first: the
// program starts, and New Game is played once. The figures are those of New Game alone,
// without the start-up: its processor time, and the rise of the process's peak resident
// memory while it runs. The yardstick is what the names cannot but cost: reading the long
// module's definition with the definition reader directly, timed in the same process after
// New Game.
// Goals, each failing the run when missed:
// - what the long names add to New Game's processor time (long minus short) is at most 3
//   times the yardstick ("ratio", the median of the rounds' ratios);
// - the rise of the peak with the long names is at most the short twin's plus 4 times the
//   9 MB of names ("long_rise_MiB" against "short_rise_MiB" and "most_long_rise_MiB"):
//   each copy of the names on the way costs their bytes, never a window's width.
#include "LongTextModule.h"
#include "MeasuringProcess.h"
#include "TimeRatio.h"

#include "core/CZlib.h"
#include "core/MMain.h"
#include "modules/CModuleDefinition.h"
#include "modules/CResFileMgr.h"
#include "platform/runtime/HeapPolicy.h"
#include "support/ModalAnswerer.h"
#include "support/ProcessStatus.h"
#include "support/StartedProgram.h"
#include "support/TempDir.h"
#include "ui/CProgram.h"
#include "ui/mdiMain.h"

#include <benchmark/benchmark.h>

#include <QAction>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <optional>
#include <string>

namespace {

constexpr int kCategories = 3;
constexpr std::size_t kCategoryNameBytes = 3'000'000;
constexpr double kMostTimeRatio = 3;
// What New Game may keep of the names at its peak beyond what the short twin takes: the
// definition's text, the parsed names, the tokens' and the palette's one copy, and one more.
constexpr double kMostCopiesOfNames = 3.5;

// A program folder with the one module installed.
class ProgramFolder {
public:
    explicit ProgramFolder(const LongTextModule& module)
    {
        std::filesystem::create_directories(home_.Path() + "modules");
        home_.WriteFile("modules/long.qxm", module.File());
    }
    const std::string& Path() const { return home_.Path(); }

private:
    TempDir home_;
};

const ProgramFolder& LongNames()
{
    static const ProgramFolder folder(
        LongTextModule{.categoryName = kCategoryNameBytes, .title = 30'000, .otherTexts = 1'000});
    return folder;
}

const ProgramFolder& ShortNames()
{
    static const ProgramFolder folder(LongTextModule{});
    return folder;
}

// File > New Game of the one module; false when it started no game.
bool NewGame(const CProgram& program)
{
    ModalAnswerer answerer;
    answerer.Queue([](QWidget& modal) { ModalAnswerer::PressKey(modal, Qt::Key_Return); });
    auto* window = qobject_cast<QMainWindow*>(program.MainWindow()->AsOwner().widget);
    QMenu* file = window->menuBar()->actions().front()->menu();
    emit file->aboutToShow();
    file->actions().front()->trigger();
    return GetApp()->Game() != nullptr;
}

// Seconds that reading the folder's module definition directly takes.
double DefinitionSeconds(const std::string& folder)
{
    const double start = ProcessorSeconds();
    CModuleDefinition definition;
    if (!definition.LoadHeader(
            std::make_shared<CResFileMgr>("long.qxm", folder + "modules/", std::make_shared<CZlib>())) ||
        !definition.LoadBody()) {
        return -1;
    }
    return ProcessorSeconds() - start;
}

// The fresh process of the figures: starts the program in the folder and plays New Game
// once; prints New Game's processor seconds, the rise of the peak resident memory during it
// in KiB and the seconds of the yardstick.
int PlayNewGame(const std::string& folder)
{
    HeapPolicy::KeepFreedMemory();
    auto program = StartedProgram(folder);
    const long before = StatusKiB("VmRSS:");
    ResetPeak();
    const double start = ProcessorSeconds();
    const bool started = NewGame(*program);
    const double seconds = ProcessorSeconds() - start;
    const long rise = StatusKiB("VmHWM:") - before;
    program->MainWindow()->UnloadWindow();
    DisposeApp();
    const double definitionSeconds = DefinitionSeconds(folder);
    if (!started || definitionSeconds < 0) {
        std::fprintf(stderr, "New Game started no game, or the definition could not be read\n");
        return 1;
    }
    MeasuringProcess::Print({seconds, static_cast<double>(rise), definitionSeconds});
    return 0;
}

const MeasuringProcess kPlay("--play-new-game", 1,
                             [](const std::vector<std::string>& folder) { return PlayNewGame(folder[0]); });

struct Run {
    double seconds = 0;           // New Game's processor time
    double riseMiB = 0;           // of the peak resident memory during New Game
    double definitionSeconds = 0; // the yardstick's processor time
};

// A fresh process plays New Game in the folder.
std::optional<Run> Played(const ProgramFolder& folder)
{
    const auto output = kPlay.Output({folder.Path()});
    const auto figures = output ? MeasuringProcess::Figures(*output, 3) : std::nullopt;
    if (!figures) {
        return std::nullopt;
    }
    return Run{(*figures)[0], (*figures)[1] / 1024, (*figures)[2]};
}

void BM_NewGameWithLongNames(benchmark::State& state)
{
    TimeRatio ratio;
    double longRiseMiB = 0;
    double shortRiseMiB = 0;
    for (auto _ : state) {
        const auto longRun = Played(LongNames());
        const auto shortRun = Played(ShortNames());
        if (!longRun || !shortRun) {
            state.SkipWithError("a playing process failed");
            return;
        }
        ratio.Add(longRun->seconds - shortRun->seconds, longRun->definitionSeconds);
        longRiseMiB = std::max(longRiseMiB, longRun->riseMiB);
        shortRiseMiB = std::max(shortRiseMiB, shortRun->riseMiB);
    }
    ratio.Report(state, {"added", "what 3 MB names add to New Game"},
                 {"definition", "reading their definition directly"}, kMostTimeRatio);
    const double namesMiB = kCategories * static_cast<double>(kCategoryNameBytes) / (1 << 20);
    const double mostLongRiseMiB = shortRiseMiB + kMostCopiesOfNames * namesMiB;
    state.counters["short_rise_MiB"] = shortRiseMiB;
    state.counters["most_long_rise_MiB"] = mostLongRiseMiB;
    HoldAtMost(state, "long_rise_MiB", longRiseMiB, mostLongRiseMiB,
               "the peak memory New Game with 3 MB names took, in MiB");
}
BENCHMARK(BM_NewGameWithLongNames)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(10);

} // namespace
