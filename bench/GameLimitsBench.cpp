// The games at the program's limits, each opened, grown and saved in a fresh process of its own
// with the heap as korvel keeps it, through the real persistence manager and action history.
// Goals, on the medians of the rounds:
// - a chess game of 1049 maps of 399 pieces (a 75 KB file) opens, takes Add Map, saves and
//   opens again with every map; so does the largest game the record's bound was set for
//   (1050 maps, each with a full map text, 4000 units and 1000 arrows), at a peak of at most
//   twice its record and 150 MB;
// - one map of 32767 units takes Add Map until the edit is refused naming the record's
//   length, and the game then saves and opens again with every map;
// - opening the chess game of 1050 maps costs at most 12 times the processor time of opening
//   105 of its maps, paired in each round: the cost follows the record;
// - the 79 KB file of 100 groups of 32767 empty maps is refused in under 1 s at a peak under
//   100 MB, and the 207 KB file of 100 groups of one map of 32767 units likewise, or opens
//   within twice its record and 150 MB.
#include "BenchGoal.h"
#include "MeasuringProcess.h"
#include "TimeRatio.h"
#include "gamefiles/PersistFixture.h"

#include "actions/CActionMgr.h"
#include "actions/CActionNewMap.h"
#include "actions/CActionNewMapGroup.h"
#include "core/CGameLimits.h"
#include "core/MMain.h"
#include "model/CGame.h"
#include "model/CMap.h"
#include "model/CMapGroup.h"
#include "model/CMapLock.h"
#include "platform/runtime/HeapPolicy.h"
#include "support/LargeGameFile.h"
#include "support/ProcessStatus.h"
#include "support/TempDir.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

namespace {

constexpr double kMiB = 1 << 20;
constexpr double kMostBeyondTwiceTheRecordMiB = 150;
constexpr double kMostRefusalSeconds = 1;
constexpr double kMostRefusalPeakMiB = 100;
constexpr double kMostTenTimesRatio = 12;
const std::string kModuleId = "qxm_test_v1";
// Add Map until the edit is refused; or open the file and do nothing else.
constexpr int kUntilRefused = -1;
constexpr int kOpenOnly = -2;

const LargeGameFile kChessGame{1, 1049, 399, 0};
const LargeGameFile kChessGameTenth{1, 105, 399, 0};
const LargeGameFile kChessGameWhole{1, 1050, 399, 0};
const LargeGameFile kLargestGame{21, 50, 4000, 32767, 1000};
const LargeGameFile kMostUnits{1, 1, 32767, 0};
const LargeGameFile kMillionsOfMaps{100, 32767, 0, 0};
const LargeGameFile kGroupsOfMostUnits{100, 1, 32767, 0};

// The figures of one process.
struct Figures {
    bool opened = false;
    double openSeconds = 0;
    double peakMiB = 0;
    int added = 0;
    // The Add Map that was refused named the record's length.
    bool refusedAtRecord = false;
    bool saved = false;
    // The saved file opened again with every map and each map's units.
    bool reopenedEqual = false;
};

// The maps' unit counts, in order.
std::vector<int> UnitCounts(CGame& game)
{
    std::vector<int> counts;
    for (const auto& group : game.MapGroups()) {
        for (const auto& map : group->Maps()) {
            const CMapLock lock(map);
            counts.push_back(map->Units()->Count());
        }
    }
    return counts;
}

// Add Map as the Game menu does it: a group of 149 maps opens a new group.
void AddMap(CGame& game, int number)
{
    const bool opensGroup = game.ActiveMapGroup()->Maps().Count() == CActionNewMapGroup::kFullGroup;
    std::shared_ptr<IAction> action;
    if (opensGroup) {
        auto newGroup = std::make_shared<CActionNewMapGroup>();
        newGroup->Name = "Added " + std::to_string(number);
        action = newGroup;
    } else {
        auto newMap = std::make_shared<CActionNewMap>();
        newMap->Name = "Added " + std::to_string(number);
        action = newMap;
    }
    GetApp()->ActionMgr()->Execute(action);
}

// The fresh process: opens the file, adds that many maps (or until refused), saves and opens
// the saved file again; prints the figures.
int OpenGrowSave(const std::string& path, int adds)
{
    HeapPolicy::KeepFreedMemory();
    Figures figures;
    {
        PersistFixture root;
        root.MakeCurrent(kModuleId);
        ResetPeak();
        const long before = StatusKiB("VmRSS:");
        const double start = ProcessorSeconds(CLOCK_THREAD_CPUTIME_ID);
        auto game = root.Persist().OpenGameFile(path);
        figures.openSeconds = ProcessorSeconds(CLOCK_THREAD_CPUTIME_ID) - start;
        figures.opened = game != nullptr;
        std::vector<int> counts;
        if (game && adds != kOpenOnly) {
            GetApp()->SetGame(game);
            try {
                while (adds == kUntilRefused || figures.added < adds) {
                    AddMap(*game, figures.added + 1);
                    ++figures.added;
                }
            } catch (const CGameLimits& refused) {
                figures.refusedAtRecord = refused.Limit().find("bytes") != std::string::npos;
            }
            figures.saved = root.Persist().SaveCurrentGame();
            // The game saved goes before its file is opened again, as after Close.
            counts = UnitCounts(*game);
            GetApp()->SetGame(nullptr);
            game.reset();
        }
        if (figures.saved) {
            const auto reopened = root.Persist().FileToGame(path);
            figures.reopenedEqual = reopened && UnitCounts(*reopened) == counts;
        }
        figures.peakMiB = static_cast<double>(StatusKiB("VmHWM:") - before) / 1024;
    }
    MeasuringProcess::Print({figures.opened ? 1.0 : 0.0, figures.openSeconds, figures.peakMiB,
                             static_cast<double>(figures.added), figures.refusedAtRecord ? 1.0 : 0.0,
                             figures.saved ? 1.0 : 0.0, figures.reopenedEqual ? 1.0 : 0.0});
    return 0;
}

const MeasuringProcess kOpenGrowSave("--open-grow-save", 2, [](const std::vector<std::string>& arguments) {
    return OpenGrowSave(arguments[0], std::atoi(arguments[1].c_str()));
});

std::optional<Figures> Measured(const std::string& path, int adds)
{
    const auto output = kOpenGrowSave.Output({path, std::to_string(adds)});
    const auto figures = output ? MeasuringProcess::Figures(*output, 7) : std::nullopt;
    if (!figures) {
        return std::nullopt;
    }
    const auto& f = *figures;
    return Figures{f[0] == 1, f[1], f[2], static_cast<int>(f[3]), f[4] == 1, f[5] == 1, f[6] == 1};
}

// A game file in a folder of its own.
class GameFile {
public:
    explicit GameFile(const LargeGameFile& file) : file_(file), path_(folder_.Path() + "game.qxf")
    {
        written_ = file.Write(path_, kModuleId);
    }
    bool Written() const { return written_; }
    const std::string& Path() const { return path_; }
    double RecordMiB() const { return static_cast<double>(file_.RecordLength()) / kMiB; }

private:
    TempDir folder_;
    LargeGameFile file_;
    std::string path_;
    bool written_ = false;
};

// Whether the files were written; a run whose file could not be written fails.
bool Ready(benchmark::State& state, std::initializer_list<const GameFile*> files)
{
    for (const GameFile* file : files) {
        if (!file->Written()) {
            state.SkipWithError("a game file could not be written");
            return false;
        }
    }
    return true;
}

// Opens, grows by that many maps (or until refused) and saves the game in each round; where
// asked, holds the peak to twice the record and 150 MB. The time reported is the open's.
void GrowAndSave(benchmark::State& state, const LargeGameFile& file, int adds, bool holdPeak = true)
{
    const GameFile game(file);
    if (!Ready(state, {&game})) {
        return;
    }
    std::vector<double> seconds;
    std::vector<double> peaks;
    for (auto _ : state) {
        const auto figures = Measured(game.Path(), adds);
        if (!figures || !figures->opened) {
            state.SkipWithError("the game did not open");
            return;
        }
        if (adds == kUntilRefused && !figures->refusedAtRecord) {
            state.SkipWithError("Add Map was not refused naming the record's length");
            return;
        }
        if (!figures->saved || !figures->reopenedEqual) {
            state.SkipWithError(figures->saved ? "the saved game did not open as it was saved"
                                               : "the game did not save");
            return;
        }
        state.counters["added_maps"] = figures->added;
        seconds.push_back(figures->openSeconds);
        peaks.push_back(figures->peakMiB);
    }
    state.counters["record_MiB"] = game.RecordMiB();
    state.counters["open_s"] = Median(seconds);
    if (!holdPeak) {
        state.counters["peak_MiB"] = Median(peaks);
        return;
    }
    HoldAtMost(state, "peak_MiB", Median(peaks), 2 * game.RecordMiB() + kMostBeyondTwiceTheRecordMiB,
               "peak MiB, at most twice the record and 150 MB");
}

void BM_ChessGameOfAThousandMapsOpensTakesAddMapAndSaves(benchmark::State& state)
{
    GrowAndSave(state, kChessGame, 1);
}
BENCHMARK(BM_ChessGameOfAThousandMapsOpensTakesAddMapAndSaves)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(3);

void BM_LargestGameOpensSavesAndOpensAgain(benchmark::State& state)
{
    GrowAndSave(state, kLargestGame, 0);
}
BENCHMARK(BM_LargestGameOpensSavesAndOpensAgain)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

void BM_MapOfTheMostUnitsTakesAddMapUntilRefusedAndSaves(benchmark::State& state)
{
    // The game grows from one map to the record's bound: its peak is reported, not held to
    // the record it opened with.
    GrowAndSave(state, kMostUnits, kUntilRefused, false);
}
BENCHMARK(BM_MapOfTheMostUnitsTakesAddMapUntilRefusedAndSaves)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(1);

void BM_OpenTenTimesTheRecord(benchmark::State& state)
{
    const GameFile whole(kChessGameWhole);
    const GameFile tenth(kChessGameTenth);
    if (!Ready(state, {&whole, &tenth})) {
        return;
    }
    TimeRatio ratio;
    for (auto _ : state) {
        const auto large = Measured(whole.Path(), kOpenOnly);
        const auto small = Measured(tenth.Path(), kOpenOnly);
        if (!large || !small || !large->opened || !small->opened) {
            state.SkipWithError("a game did not open");
            return;
        }
        ratio.Add(large->openSeconds, small->openSeconds);
    }
    ratio.Report(state, {"open1050", "opening 1050 maps of 399 pieces"}, {"open105", "opening 105 of them"},
                 kMostTenTimesRatio);
}
BENCHMARK(BM_OpenTenTimesTheRecord)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

// A hostile file is refused in under 1 s and the peak given; one that opens does so within
// twice its record and 150 MB.
void RefuseOrOpen(benchmark::State& state, const LargeGameFile& file, bool mustRefuse, double mostRefusalPeakMiB)
{
    const GameFile game(file);
    if (!Ready(state, {&game})) {
        return;
    }
    std::vector<double> seconds;
    std::vector<double> peaks;
    bool opened = false;
    for (auto _ : state) {
        const auto figures = Measured(game.Path(), kOpenOnly);
        if (!figures || (mustRefuse && figures->opened)) {
            state.SkipWithError("the file was not refused");
            return;
        }
        opened = figures->opened;
        seconds.push_back(figures->openSeconds);
        peaks.push_back(figures->peakMiB);
    }
    state.counters["opened"] = opened ? 1 : 0;
    state.counters["record_MiB"] = game.RecordMiB();
    if (opened) {
        state.counters["open_s"] = Median(seconds);
        HoldAtMost(state, "peak_MiB", Median(peaks), 2 * game.RecordMiB() + kMostBeyondTwiceTheRecordMiB,
                   "peak MiB of the open, at most twice the record and 150 MB");
        return;
    }
    HoldAtMost(state, "refusal_s", Median(seconds), kMostRefusalSeconds, "processor seconds of the refusal");
    HoldAtMost(state, "refusal_peak_MiB", Median(peaks), mostRefusalPeakMiB, "peak MiB of the refusal");
}

void BM_RefuseMillionsOfEmptyMaps(benchmark::State& state)
{
    RefuseOrOpen(state, kMillionsOfMaps, true, kMostRefusalPeakMiB);
}
BENCHMARK(BM_RefuseMillionsOfEmptyMaps)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

void BM_RefuseOrOpenHundredGroupsOfTheMostUnits(benchmark::State& state)
{
    const double recordMiB = static_cast<double>(kGroupsOfMostUnits.RecordLength()) / kMiB;
    RefuseOrOpen(state, kGroupsOfMostUnits, false, 2 * recordMiB + kMostBeyondTwiceTheRecordMiB);
}
BENCHMARK(BM_RefuseOrOpenHundredGroupsOfTheMostUnits)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

} // namespace
