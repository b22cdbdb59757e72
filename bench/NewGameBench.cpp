// A player's New Game of a module whose three category names are 3 MB each (9 MB of
// definition, its title 30 KB, its token ids, captions and picture names 1 KB) beside the
// same with the module's short twin, in the real program (offscreen) with only that module
// installed: each iteration a fresh process for each module starts, plays New Game and
// ends. Its least processor time with the long names may be at most 3 times that with the
// short ones ("ratio"), its peak resident memory at most twice ("peak_ratio").
#include "LongTextModule.h"
#include "RunBenchmarks.h"
#include "TimeRatio.h"

#include "core/MMain.h"
#include "platform/EventLoop.h"
#include "platform/QtPointerPosition.h"
#include "platform/QtScreenPointer.h"
#include "platform/ScriptedContextMenu.h"
#include "support/ModalAnswerer.h"
#include "support/ProcessStatus.h"
#include "support/TempDir.h"
#include "ui/CProgram.h"
#include "ui/mdiMain.h"

#include <benchmark/benchmark.h>

#include <QAction>
#include <QApplication>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>

#include <sys/resource.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <limits>
#include <optional>
#include <string>

namespace {

constexpr const char* kPlayOption = "--play-new-game";
constexpr int kMostTimeRatio = 3;
constexpr double kMostPeakRatio = 2;

// A clock on which an hour passes between any two readings: no status text waits.
class SkippingClock final : public MonotonicClock {
public:
    std::chrono::nanoseconds Now() const override { return now_ += std::chrono::hours(1); }

private:
    mutable std::chrono::nanoseconds now_{0};
};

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
    static const ProgramFolder folder(LongTextModule{.categoryName = 3'000'000, .title = 30'000, .otherTexts = 1'000});
    return folder;
}

const ProgramFolder& ShortNames()
{
    static const ProgramFolder folder(LongTextModule{});
    return folder;
}

// The real program started in the folder, the status texts' minimum times skipped.
std::unique_ptr<CProgram> Started(const std::string& folder)
{
    ::setenv("KORVEL_HOME", folder.c_str(), 1);
    auto program =
        std::make_unique<CProgram>(CProgram::Services{.pointer = std::make_shared<QtScreenPointer>(),
                                                      .popupScreen = std::make_shared<ScriptedContextMenu>(),
                                                      .pointerPosition = std::make_shared<QtPointerPosition>(),
                                                      .statusClock = std::make_shared<SkippingClock>()});
    program->Main({});
    return program;
}

// File > New Game of the one module.
void NewGame(const CProgram& program)
{
    ModalAnswerer answerer;
    answerer.Queue([](QWidget& modal) { ModalAnswerer::PressKey(modal, Qt::Key_Return); });
    auto* window = qobject_cast<QMainWindow*>(program.MainWindow()->AsOwner().widget);
    QMenu* file = window->menuBar()->actions().front()->menu();
    emit file->aboutToShow();
    file->actions().front()->trigger();
    if (!GetApp()->Game()) {
        std::fprintf(stderr, "New Game started no game\n");
        std::exit(1);
    }
}

void Close(CProgram& program)
{
    program.MainWindow()->UnloadWindow();
    DisposeApp();
}

// The fresh process of the figures: starts the program in the folder, plays New Game once
// and prints its peak resident memory in KiB.
int PlayNewGame(const std::string& folder)
{
    auto program = Started(folder);
    NewGame(*program);
    std::printf("%ld\n", StatusKiB("VmHWM:"));
    Close(*program);
    return 0;
}

struct Run {
    double seconds = 0; // processor time, the process's whole
    long peakKiB = 0;
};

// A fresh process plays New Game in the folder: a player's start and New Game.
std::optional<Run> Played(const ProgramFolder& folder)
{
    const std::string command = "'" + std::filesystem::read_symlink("/proc/self/exe").string() + "' " + kPlayOption +
                                " '" + folder.Path() + "'";
    rusage before{};
    ::getrusage(RUSAGE_CHILDREN, &before);
    Run run;
    FILE* child = ::popen(command.c_str(), "r");
    if (child == nullptr || std::fscanf(child, "%ld", &run.peakKiB) != 1 || ::pclose(child) != 0) {
        return std::nullopt;
    }
    rusage after{};
    ::getrusage(RUSAGE_CHILDREN, &after);
    const auto seconds = [](const timeval& time) {
        return static_cast<double>(time.tv_sec) + static_cast<double>(time.tv_usec) / 1e6;
    };
    run.seconds =
        seconds(after.ru_utime) + seconds(after.ru_stime) - seconds(before.ru_utime) - seconds(before.ru_stime);
    return run;
}

void BM_NewGameWithLongNames(benchmark::State& state)
{
    // The least time of each: what the run costs itself, without what a busy machine adds.
    double longSeconds = std::numeric_limits<double>::max();
    double shortSeconds = std::numeric_limits<double>::max();
    long longPeak = 0;
    long shortPeak = 0;
    for (auto _ : state) {
        const auto longRun = Played(LongNames());
        const auto shortRun = Played(ShortNames());
        if (!longRun || !shortRun) {
            state.SkipWithError("a playing process failed");
            return;
        }
        longSeconds = std::min(longSeconds, longRun->seconds);
        shortSeconds = std::min(shortSeconds, shortRun->seconds);
        longPeak = std::max(longPeak, longRun->peakKiB);
        shortPeak = std::max(shortPeak, shortRun->peakKiB);
    }
    const double peakRatio = static_cast<double>(longPeak) / static_cast<double>(shortPeak);
    state.counters["long_peak_MiB"] = static_cast<double>(longPeak) / 1024;
    state.counters["short_peak_MiB"] = static_cast<double>(shortPeak) / 1024;
    state.counters["peak_ratio"] = peakRatio;
    ReportTimeRatio(state, {"long_names", "New Game with 3 MB names", longSeconds},
                    {"short_names", "New Game with short names", shortSeconds}, kMostTimeRatio);
    if (peakRatio > kMostPeakRatio) {
        state.SkipWithError(("New Game with 3 MB names peaked at " + std::to_string(peakRatio) +
                             "x the memory of short names, more than 2x")
                                .c_str());
    }
}
BENCHMARK(BM_NewGameWithLongNames)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(10);

} // namespace

int main(int argc, char** argv)
{
    ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication application(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    if (argc == 3 && std::string(argv[1]) == kPlayOption) {
        HeapPolicy::KeepFreedMemory();
        return PlayNewGame(argv[2]);
    }
    return RunBenchmarks(argc, argv);
}
