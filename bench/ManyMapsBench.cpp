// Opening a game of one group of 32767 empty maps (the most a group holds) beside one of 4096,
// in the real program with its main window (offscreen), as the command line opens a game:
// its module made current, the game read, the map tabs built and the active map's tab
// highlighted. Each open runs in a fresh process of its own with the heap as korvel keeps
// it, the two sizes paired in each round; the figure is the processor time of the open
// itself. The median of the rounds' ratios may be at most 24: the open is linear in the maps
// (timed under callgrind, it runs 8.0x the instructions, the map tabs' captions measured and
// placed most of them), but the 32767 maps' records, tabs and captions outgrow the processor's
// caches, where the 4096 maps' fit, so that its processor time is 13x to 20x on a busy
// machine. A step that grows with the square of the maps (a search of the tabs so far for
// each new one) makes it 60x. The peak resident memory of each is reported.
#include "EmptyMaps.h"
#include "LongTextModule.h"
#include "MeasuringProcess.h"
#include "TimeRatio.h"

#include "core/IContextMgr.h"
#include "core/IPersistMgr.h"
#include "core/MMain.h"
#include "model/CGame.h"
#include "model/IGameContext.h"
#include "platform/controls/TabStrip.h"
#include "platform/runtime/HeapPolicy.h"
#include "support/ProcessStatus.h"
#include "support/SilentMonitor.h"
#include "support/StartedProgram.h"
#include "support/TempDir.h"
#include "ui/CCommandLine.h"
#include "ui/CMapTabs.h"
#include "ui/CProgram.h"
#include "ui/mdiMain.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace {

constexpr int kFewMaps = 4096;
constexpr int kMostMaps = 32767;
constexpr double kMostRatio = 24;
// How long an open may take before the process gives up: far beyond any goal.
constexpr qint64 kMostWaitMs = 3'600'000;

void Close(CProgram& program)
{
    program.MainWindow()->UnloadWindow();
    DisposeApp();
}

// A program folder with one small module installed, and the two games of it.
class Games {
public:
    Games()
    {
        std::filesystem::create_directories(home_.Path() + "modules");
        home_.WriteFile("modules/maps.qxm", LongTextModule{}.File());
        auto program = StartedProgram(home_.Path());
        few_ = Write("few", kFewMaps);
        most_ = Write("most", kMostMaps);
        Close(*program);
    }
    const std::string& Folder() const { return home_.Path(); }
    const std::string& Few() const { return few_; }
    const std::string& Most() const { return most_; }

private:
    // The module's starting game grown to the maps, saved as korvel saves it.
    std::string Write(const std::string& name, int maps)
    {
        const auto app = GetApp();
        const auto module = app->ContextMgr()->Context(1);
        app->SetContext(module);
        SilentMonitor monitor;
        module->Activate(monitor);
        const auto game = module->CreateDefaultGame();
        AppendEmptyMaps(*game, maps);
        game->SetDirectory(home_.Path());
        game->SetFile(name);
        game->SetExtension(module->FileExtension());
        app->SetGame(game);
        const bool saved = app->PersistMgr()->SaveCurrentGame();
        app->SetGame(nullptr);
        module->Deactivate();
        app->SetContext(nullptr);
        return saved ? game->FilePath() : std::string();
    }

    TempDir home_;
    std::string few_;
    std::string most_;
};

// The fresh process of the figures: starts the program, opens the game as its command line
// does and waits until the map tabs show it with the active map's tab highlighted; prints
// the processor seconds of the open, the tabs and the peak resident memory in KiB.
int Open(const std::string& folder, const std::string& path)
{
    HeapPolicy::KeepFreedMemory();
    auto program = StartedProgram(folder);
    const double start = ProcessorSeconds();
    CCommandLine::HandleCommandLine({path});
    const TabStrip& tabs = program->MainWindow()->MapTabs().Strip();
    QElapsedTimer waited;
    waited.start();
    while (tabs.SelectedKey().empty() || !tabs.Highlighted(tabs.SelectedKey())) {
        if (waited.elapsed() > kMostWaitMs) {
            return 1;
        }
        QApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    const double seconds = ProcessorSeconds() - start;
    const int count = tabs.Count();
    const long peakKiB = StatusKiB("VmHWM:");
    Close(*program);
    MeasuringProcess::Print({seconds, static_cast<double>(count), static_cast<double>(peakKiB)});
    return 0;
}

const MeasuringProcess kOpen("--open-game", 2, [](const std::vector<std::string>& arguments) {
    return Open(arguments[0], arguments[1]);
});

struct Opened {
    double seconds = 0;
    double peakMiB = 0;
};

// A fresh process opens the game, which must show a tab per map.
std::optional<Opened> OpenedAlone(const Games& games, const std::string& path, int maps)
{
    const auto output = kOpen.Output({games.Folder(), path});
    const auto figures = output ? MeasuringProcess::Figures(*output, 3) : std::nullopt;
    if (!figures || (*figures)[1] != maps) {
        return std::nullopt;
    }
    return Opened{(*figures)[0], (*figures)[2] / 1024};
}

void BM_OpenGameOfMostMaps(benchmark::State& state)
{
    const Games games;
    if (games.Few().empty() || games.Most().empty()) {
        state.SkipWithError("the games could not be written");
        return;
    }
    TimeRatio ratio;
    double fewPeakMiB = 0;
    double mostPeakMiB = 0;
    for (auto _ : state) {
        const auto few = OpenedAlone(games, games.Few(), kFewMaps);
        const auto most = OpenedAlone(games, games.Most(), kMostMaps);
        if (!few || !most) {
            state.SkipWithError("an opening process failed");
            return;
        }
        ratio.Add(most->seconds, few->seconds);
        fewPeakMiB = std::max(fewPeakMiB, few->peakMiB);
        mostPeakMiB = std::max(mostPeakMiB, most->peakMiB);
    }
    state.counters["peak4096_MiB"] = fewPeakMiB;
    state.counters["peak32767_MiB"] = mostPeakMiB;
    ratio.Report(state, {"maps32767", "opening a game of 32767 maps"}, {"maps4096", "one of 4096"}, kMostRatio);
}
BENCHMARK(BM_OpenGameOfMostMaps)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

} // namespace
