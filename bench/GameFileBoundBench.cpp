// What an open of a game file takes at the program's limits, in the real program (offscreen)
// with its module current, each open in a fresh process of its own with the heap as korvel
// keeps it: the 79 KB file of 100 groups of 32767 empty maps, which states 3.3 million maps,
// beside the largest game of empty maps that opens, one group of 32767, paired in each round.
// Goals, on the medians of the rounds: the file of 100 groups is refused, naming the limit, in
// under 1 s of the thread's processor time, its peak rising by at most its record, the maps
// of one group and 8 MiB: the record (37.5 MiB) is inflated whole before it is read, and
// the first group's 32767 maps are built before the second group's count passes the limit,
// as much as the largest game's open rises by (22.5 MiB); a second copy of the record, or the
// maps of another group, passes that. The largest game opens at a peak of at most twice its
// record and 150 MB. The processor time of both and
// their ratio are reported.
#include "BenchGoal.h"
#include "LongTextModule.h"
#include "MeasuringProcess.h"
#include "TimeRatio.h"
#include "support/StartedProgram.h"

#include "core/IContextMgr.h"
#include "core/IPersistMgr.h"
#include "core/MMain.h"
#include "model/CGame.h"
#include "model/IGameContext.h"
#include "platform/runtime/HeapPolicy.h"
#include "support/LargeGameFile.h"
#include "support/ProcessStatus.h"
#include "support/SilentMonitor.h"
#include "support/TempDir.h"
#include "ui/CProgram.h"
#include "ui/mdiMain.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace {

constexpr double kMiB = 1 << 20;
constexpr double kMostRefusalSeconds = 1;
constexpr double kMostBeyondRecordAndGroupMiB = 8;
constexpr double kMostBeyondTwiceTheRecordMiB = 150;
const LargeGameFile kHundredGroups{100, 32767, 0, 0};
const LargeGameFile kMostMaps{1, 32767, 0, 0};

// The program with its one module current, and nothing shown.
std::unique_ptr<CProgram> ProgramWithModule(const std::string& folder)
{
    auto program = StartedProgram(folder);
    const auto app = GetApp();
    const auto module = app->ContextMgr()->Context(1);
    app->SetContext(module);
    SilentMonitor monitor;
    module->Activate(monitor);
    return program;
}

void Close(CProgram& program)
{
    const auto app = GetApp();
    app->Context()->Deactivate();
    app->SetContext(nullptr);
    program.MainWindow()->UnloadWindow();
    DisposeApp();
}

// A program folder with one small module installed, and the two game files of it.
class Files {
public:
    Files()
    {
        std::filesystem::create_directories(home_.Path() + "modules");
        home_.WriteFile("modules/maps.qxm", LongTextModule{}.File());
        auto program = ProgramWithModule(home_.Path());
        const auto app = GetApp();
        const std::string id = app->ContextMgr()->TranslateInternalId(app->Context()->Id());
        hundredGroups_ = home_.Path() + "hundred.qxf";
        mostMaps_ = home_.Path() + "most.qxf";
        written_ = kHundredGroups.Write(hundredGroups_, id) && kMostMaps.Write(mostMaps_, id);
        Close(*program);
    }
    bool Written() const { return written_; }
    const std::string& Folder() const { return home_.Path(); }
    const std::string& HundredGroups() const { return hundredGroups_; }
    const std::string& MostMaps() const { return mostMaps_; }

private:
    TempDir home_;
    std::string hundredGroups_;
    std::string mostMaps_;
    bool written_ = false;
};

// The fresh process of the figures: opens the file with its module current; prints whether it
// opened, the thread's processor seconds of the open, the rise of the peak resident memory in
// KiB, and whether a refusal named the limit of the maps in all.
int Open(const std::string& folder, const std::string& path)
{
    HeapPolicy::KeepFreedMemory();
    auto program = ProgramWithModule(folder);
    const auto persist = GetApp()->PersistMgr();
    ResetPeak();
    const long before = StatusKiB("VmRSS:");
    const double start = ProcessorSeconds(CLOCK_THREAD_CPUTIME_ID);
    const auto game = persist->FileToGame(path);
    const double seconds = ProcessorSeconds(CLOCK_THREAD_CPUTIME_ID) - start;
    const long riseKiB = StatusKiB("VmHWM:") - before;
    const bool namesLimit = persist->FailureReason().find("at most 32767 maps in all") != std::string::npos;
    const bool opened = game != nullptr;
    Close(*program);
    MeasuringProcess::Print({opened ? 1.0 : 0.0, seconds, static_cast<double>(riseKiB), namesLimit ? 1.0 : 0.0});
    return 0;
}

const MeasuringProcess kOpen("--open-game-file", 2, [](const std::vector<std::string>& arguments) {
    return Open(arguments[0], arguments[1]);
});

struct Opened {
    bool opened = false;
    double seconds = 0;
    double peakMiB = 0;
    bool namesLimit = false;
};

std::optional<Opened> OpenedAlone(const Files& files, const std::string& path)
{
    const auto output = kOpen.Output({files.Folder(), path});
    const auto figures = output ? MeasuringProcess::Figures(*output, 4) : std::nullopt;
    if (!figures) {
        return std::nullopt;
    }
    return Opened{(*figures)[0] == 1, (*figures)[1], (*figures)[2] / 1024, (*figures)[3] == 1};
}

void BM_RefuseAFileOfMillionsOfMapsBesideTheLargestGame(benchmark::State& state)
{
    const Files files;
    if (!files.Written()) {
        state.SkipWithError("the game files could not be written");
        return;
    }
    TimeRatio ratio;
    std::vector<double> refusalSeconds;
    std::vector<double> refusalPeakMiB;
    std::vector<double> mostPeakMiB;
    for (auto _ : state) {
        const auto refused = OpenedAlone(files, files.HundredGroups());
        const auto most = OpenedAlone(files, files.MostMaps());
        if (!refused || !most) {
            state.SkipWithError("an opening process failed");
            return;
        }
        if (refused->opened || !refused->namesLimit) {
            state.SkipWithError("the file of 100 groups of 32767 maps was not refused for the maps in all");
            return;
        }
        if (!most->opened) {
            state.SkipWithError("the game of one group of 32767 maps did not open");
            return;
        }
        ratio.Add(refused->seconds, most->seconds);
        refusalSeconds.push_back(refused->seconds);
        refusalPeakMiB.push_back(refused->peakMiB);
        mostPeakMiB.push_back(most->peakMiB);
    }
    ratio.Report(state, {"refusal", "refusing 100 groups of 32767 maps"}, {"open32767", "opening 32767 maps"});
    HoldAtMost(state, "refusal_s", Median(refusalSeconds), kMostRefusalSeconds,
               "processor seconds of refusing 100 groups of 32767 maps");
    const double refusedRecordMiB = static_cast<double>(kHundredGroups.RecordLength()) / kMiB;
    state.counters["refused_record_MiB"] = refusedRecordMiB;
    HoldAtMost(state, "refusal_peak_MiB", Median(refusalPeakMiB),
               refusedRecordMiB + Median(mostPeakMiB) + kMostBeyondRecordAndGroupMiB,
               "peak MiB of refusing 100 groups of 32767 maps, at most its record, a group of maps and 8 MiB");
    const double recordMiB = static_cast<double>(kMostMaps.RecordLength()) / kMiB;
    HoldAtMost(state, "open32767_peak_MiB", Median(mostPeakMiB), 2 * recordMiB + kMostBeyondTwiceTheRecordMiB,
               "peak MiB of opening 32767 maps, at most twice the record and 150 MB");
}
BENCHMARK(BM_RefuseAFileOfMillionsOfMapsBesideTheLargestGame)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(5);

} // namespace
