// The game record and the map cache on a full-size game: 1050 maps in 11 groups, each map
// with 50 units and 5 arrows. Writing the record and reading it back are measured beside
// compress2 at level 9 on the same bytes (saving always pays that), and reading also
// reports the memory it takes at its peak against the record's size. The first save after
// opening the game is measured beside a later one.
#include "core/CInputStream.h"
#include "core/COutputStream.h"
#include "core/CProgramFolders.h"
#include "core/CZlib.h"
#include "model/CArrow.h"
#include "model/CGame.h"
#include "model/CMap.h"
#include "model/CMapGroup.h"
#include "model/CUnit.h"
#include "model/IToken.h"
#include "model/ModelTestSupport.h"
#include "model/TestContext.h"
#include "model/TestToken.h"
#include "platform/files/FileSystem.h"
#include "platform/runtime/HeapPolicy.h"

#include "RunBenchmarks.h"
#include "TimeRatio.h"

#include <benchmark/benchmark.h>
#include <zlib.h>

#include <filesystem>
#include <malloc.h>
#include <new>
#include <stdexcept>
#include <string>
#include <vector>

// Live heap bytes and their peak while counting is on, to see what reading a record
// holds at most. The timed runs do not count.
namespace {
bool countHeap = false;
std::int64_t liveBytes = 0;
std::int64_t peakBytes = 0;
} // namespace

// Both operators are kept out of line: inlined, GCC pairs the malloc or the free with the
// standard operator of the other kind and warns of a mismatch that replacing both makes right.
[[gnu::noinline]] void* operator new(std::size_t size)
{
    void* block = std::malloc(size == 0 ? 1 : size);
    if (block == nullptr) {
        throw std::bad_alloc();
    }
    if (countHeap) {
        liveBytes += static_cast<std::int64_t>(malloc_usable_size(block));
        peakBytes = std::max(peakBytes, liveBytes);
    }
    return block;
}

[[gnu::noinline]] void operator delete(void* block) noexcept
{
    if (countHeap && block != nullptr) {
        liveBytes -= static_cast<std::int64_t>(malloc_usable_size(block));
    }
    std::free(block);
}

void operator delete(void* block, std::size_t) noexcept
{
    operator delete(block);
}

namespace {

constexpr int kUnitsPerMap = 50;
constexpr int kArrowsPerMap = 5;
constexpr int kTokenCount = 40;
constexpr double kMostFirstSaveRatio = 1.5;

// The module's tokens: the last one is the arrow kind, whose units keep their ids.
const std::shared_ptr<CVector<IToken>>& TokenList()
{
    static const auto tokens = [] {
        auto list = std::make_shared<CVector<IToken>>();
        for (std::int16_t i = 1; i <= kTokenCount; ++i) {
            list->AddItem(std::make_shared<TestToken>("TOK" + std::to_string(i), i, i == kTokenCount));
        }
        return list;
    }();
    return tokens;
}

const CVector<IToken>& Tokens()
{
    return *TokenList();
}

// Fills a locked map: 40 counted units and 10 arrow handles, and 5 arrows.
void FillMap(CMap& map, int units, int arrows, int& next)
{
    for (int u = 0; u < units; ++u) {
        const bool handle = u >= units - 2 * arrows;
        auto unit = std::make_shared<CUnit>();
        unit->Constructor(NumberedId(++next), Tokens().Item(handle ? kTokenCount : 1 + u % (kTokenCount - 1)));
        unit->SetX(37 * u % 2000);
        unit->SetY(53 * u % 1500);
        unit->SetCaption(handle ? "" : "x" + std::to_string(u % 12 + 1));
        unit->SetData(handle ? std::string(u % 2 ? "HEAD" : "TAIL") + NumberedId(next) + NumberedId(next + 1) +
                                   NumberedId(next + 2)
                             : std::to_string(u % 12 + 1));
        unit->SetHasMoved(u % 3 == 0);
        map.Units()->AddItem(std::move(unit));
    }
    for (int a = 0; a < arrows; ++a) {
        auto arrow = std::make_shared<CArrow>();
        arrow->Constructor(NumberedId(++next));
        arrow->SetHeadX(10 * a);
        arrow->SetHeadY(20 * a);
        arrow->SetTailX(10 * a + 35);
        arrow->SetTailY(20 * a + 35);
        arrow->SetColor(255);
        map.Arrows()->AddItem(std::move(arrow));
    }
}

// 1050 maps in 11 groups (99, nine of 100, 51), as a long game is kept. Every map is
// filled while locked and released, so all but the active ones live in their cache files.
std::shared_ptr<CGame> BuildGame()
{
    auto game = std::make_shared<CGame>();
    game->Constructor(NumberedId(0));
    game->SetName("Benchmark campaign");
    int next = 1;
    const std::vector<int> sizes = {99, 100, 100, 100, 100, 100, 100, 100, 100, 100, 51};
    for (std::size_t g = 0; g < sizes.size(); ++g) {
        auto group = std::make_shared<CMapGroup>();
        group->Constructor(NumberedId(++next));
        group->SetFrozen(g + 1 < sizes.size());
        for (int m = 1; m <= sizes[g]; ++m) {
            auto map = std::make_shared<CMap>();
            map->Constructor(NumberedId(++next), group->Id());
            map->SetName("Turn " + std::to_string(m));
            map->AquireLock();
            FillMap(*map, kUnitsPerMap, kArrowsPerMap, next);
            map->ReleaseLock();
            group->Maps().AddItem(std::move(map));
        }
        game->MapGroups().AddItem(group);
        group->SwitchTo(group->Maps().Item(group->Maps().Count()));
    }
    game->SwitchTo(game->MapGroups().Item(game->MapGroups().Count()));
    return game;
}

std::vector<std::uint8_t> RecordOf(CGame& game)
{
    COutputStream out;
    game.SaveTo(out);
    return {out.Bytes().begin(), out.Bytes().begin() + out.Offset()};
}

const std::vector<std::uint8_t>& RecordBytes()
{
    static const std::vector<std::uint8_t> bytes = [] {
        auto game = BuildGame();
        return RecordOf(*game);
    }();
    return bytes;
}

// Records in one game: the game, its groups, maps, units and arrows.
constexpr std::int64_t kRecords = 1 + 11 + 1050 + 1050LL * (kUnitsPerMap + kArrowsPerMap);

void ReportRecords(benchmark::State& state)
{
    state.SetItemsProcessed(state.iterations() * kRecords);
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(RecordBytes().size()));
    state.counters["record_bytes"] = static_cast<double>(RecordBytes().size());
}

void BuildGameInMemory(benchmark::State& state)
{
    for (auto _ : state) {
        auto game = BuildGame();
        benchmark::DoNotOptimize(game->GetMapCount());
    }
}

// Saving a game in use: every map that lives in its cache file has its units and arrows
// copied from there. It may take at most 0.1 of Compress2Level9, which every save pays too.
void WriteRecordOfGameInUse(benchmark::State& state)
{
    auto game = BuildGame();
    for (auto _ : state) {
        COutputStream out;
        game->SaveTo(out);
        benchmark::DoNotOptimize(out.Offset());
    }
    ReportRecords(state);
}

// The record writer alone: every map held in memory by a lock of its own.
void WriteRecordOfResidentMaps(benchmark::State& state)
{
    auto game = BuildGame();
    for (const auto& group : game->MapGroups()) {
        for (const auto& map : group->Maps()) {
            map->AquireLock();
        }
    }
    for (auto _ : state) {
        COutputStream out;
        game->SaveTo(out);
        benchmark::DoNotOptimize(out.Offset());
    }
    ReportRecords(state);
}

// What a save checks before it writes: the record's length, from the cache files' lengths for
// the maps kept there and unit by unit for the maps held in memory.
void RecordLength(benchmark::State& state)
{
    auto game = BuildGame();
    if (state.range(0) != 0) {
        for (const auto& group : game->MapGroups()) {
            for (const auto& map : group->Maps()) {
                map->AquireLock();
            }
        }
    }
    for (auto _ : state) {
        benchmark::DoNotOptimize(game->RecordLength());
    }
    state.counters["record_bytes"] = static_cast<double>(game->RecordLength());
}

void ReadRecord(benchmark::State& state)
{
    const auto& bytes = RecordBytes();
    for (auto _ : state) {
        state.PauseTiming();
        CInputStream in;
        in.ConstructFrom(bytes);
        auto game = std::make_shared<CGame>();
        state.ResumeTiming();
        game->RestoreFrom(in);
        state.PauseTiming();
        game.reset();
        state.ResumeTiming();
    }
    ReportRecords(state);
}

// The heap that reading a record takes at its peak, the stream's own bytes not counted.
void ReadRecordPeakMemory(benchmark::State& state)
{
    const auto& bytes = RecordBytes();
    std::int64_t peak = 0;
    for (auto _ : state) {
        CInputStream in;
        in.ConstructFrom(bytes);
        auto game = std::make_shared<CGame>();
        liveBytes = 0;
        peakBytes = 0;
        countHeap = true;
        game->RestoreFrom(in);
        countHeap = false;
        peak = std::max(peak, peakBytes);
    }
    state.counters["record_bytes"] = static_cast<double>(bytes.size());
    state.counters["peak_heap_bytes"] = static_cast<double>(peak);
    state.counters["peak_per_record_byte"] = static_cast<double>(peak) / static_cast<double>(bytes.size());
}

void Compress2Level9(benchmark::State& state)
{
    const auto& bytes = RecordBytes();
    std::vector<Bytef> target(compressBound(bytes.size()));
    uLongf length = 0;
    for (auto _ : state) {
        length = static_cast<uLongf>(target.size());
        compress2(target.data(), &length, bytes.data(), bytes.size(), 9);
        benchmark::DoNotOptimize(length);
    }
    ReportRecords(state);
    state.counters["compressed_bytes"] = static_cast<double>(length);
}

// One map of 500 units written to its cache file and read back.
void SwapMapOf500Units(benchmark::State& state)
{
    CMap map;
    map.Constructor(NumberedId(1), NumberedId(2));
    map.AquireLock();
    int next = 10;
    FillMap(map, 500, 0, next);
    std::int64_t fileBytes = 0;
    for (auto _ : state) {
        map.ReleaseLock();
        map.AquireLock();
    }
    fileBytes = static_cast<std::int64_t>(std::filesystem::file_size(map.CacheFile()));
    state.SetItemsProcessed(state.iterations() * 500 * 2);
    state.SetBytesProcessed(state.iterations() * fileBytes * 2);
    state.counters["cache_file_bytes"] = static_cast<double>(fileBytes);
}

// A save as the program makes it: the record, deflated, written whole to the game file.
double SaveSeconds(CGame& game, const std::string& path)
{
    const ThreadStopwatch watch;
    COutputStream out;
    game.SaveTo(out);
    out.Resize(out.Offset(), true);
    const auto packed = CZlib().Compact(out);
    if (!packed || !FileSystem::ReplaceFile(path, std::as_bytes(packed->Bytes()))) {
        throw std::runtime_error("the game could not be saved");
    }
    return watch.Seconds();
}

// The first save after opening a game writes each map's cache file as it lets the map go;
// a later save copies them. The first may take at most 1.5 times a later one ("ratio", the
// median of each first save's time over the later save's that follows it), or the run fails.
void FirstSaveBesideLaterSave(benchmark::State& state)
{
    const std::string path = CProgramFolders::GetAppPath() + "campaign.qxf";
    TimeRatio ratio;
    for (auto _ : state) {
        CInputStream in;
        in.ConstructFrom(RecordBytes());
        auto game = std::make_shared<CGame>();
        game->RestoreFrom(in);
        const double first = SaveSeconds(*game, path);
        const double later = SaveSeconds(*game, path);
        ratio.Add(first, later);
        state.SetIterationTime(first);
    }
    ratio.Report(state, {"first", "the first save"}, {"later", "a later one"}, kMostFirstSaveRatio);
}

} // namespace

BENCHMARK(BuildGameInMemory)->Unit(benchmark::kMillisecond);
BENCHMARK(WriteRecordOfGameInUse)->Unit(benchmark::kMillisecond);
BENCHMARK(WriteRecordOfResidentMaps)->Unit(benchmark::kMillisecond);
BENCHMARK(RecordLength)->ArgName("resident")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(ReadRecord)->Unit(benchmark::kMillisecond);
BENCHMARK(ReadRecordPeakMemory)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(Compress2Level9)->Unit(benchmark::kMillisecond);
BENCHMARK(SwapMapOf500Units)->Unit(benchmark::kMicrosecond);
BENCHMARK(FirstSaveBesideLaterSave)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

// Its own main: the module is current for every benchmark.
int main(int argc, char** argv)
{
    HeapPolicy::KeepFreedMemory();
    const CurrentModule module(TokenList()); // games are read against the current module
    return RunBenchmarks(argc, argv);
}
