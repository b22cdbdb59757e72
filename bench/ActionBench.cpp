// The action history on a busy map: 10000 unit moves through CActionMgr on a map of 2000
// units, each move undone and redone. The yardstick in the same rounds makes the same three
// changes per move directly on the model (find the unit by id in a hash table of its own,
// set it, raise the event); the history may cost at most 3x that ("ratio", the median of
// the rounds' ratios), or the run fails. It costs about 2x: beside the changes it makes an
// action object per move and keeps the 10000 in its list, memory that grows through the
// round while the yardstick's stays put, and so meets more cache misses, the more so on a
// busy machine whose other processes share the caches. A step that grows with the map's
// units (a search of them per move) costs 60x the yardstick.
//
// Clear All Arrows with its Undo and Redo on maps of 500 and of 5000 arrows, in turn in the
// same iterations: the "ratio" counter, the median of the rounds' 5000 arrows' time / 500
// arrows' time, must stay within 20, or the run fails. The instructions it runs grow 10.0x
// (counted with callgrind); its time grows 11x to 16x, as the 500 arrows' handles, arrows
// and lookup tables stay in the processor's own cache and the 5000 arrows' do not, the more
// so on a busy machine. A step that grows with the square of the arrows (a search of all the
// arrows for each unit) makes it 47x.
//
// Each time is the processor time of the thread that runs the rounds.
#include "actions/CActionClearArrows.h"
#include "actions/CActionMgr.h"
#include "actions/CActionMoveUnit.h"
#include "core/MMain.h"
#include "model/CArrow.h"
#include "model/CGame.h"
#include "model/CGameEventMgr.h"
#include "model/CMap.h"
#include "model/CMapGroup.h"
#include "model/CUnit.h"
#include "model/IGameEventListener.h"
#include "model/ModelTestSupport.h"
#include "model/TestContext.h"
#include "model/TestToken.h"
#include "support/TestRoot.h"

#include "TimeRatio.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <string>
#include <unordered_map>
#include <vector>

namespace {

constexpr int kUnits = 2000;
constexpr int kMoves = 10000;
constexpr int kSmallArrows = 500;
constexpr int kLargeArrows = 5000;
constexpr int kMostRatio = 20;
constexpr int kMostHistoryRatio = 3;

// One window's worth of work per event: it only counts.
class CountingListener final : public IGameEventListener {
public:
    void NotifyOfArrowAdd(const std::string&) override { ++events; }
    void NotifyOfArrowDelete(const std::string&) override { ++events; }
    void NotifyOfArrowEdit(const std::string&) override { ++events; }
    void NotifyOfGameEdit() override { ++events; }
    void NotifyOfGroupAdd(const std::string&) override { ++events; }
    void NotifyOfGroupDelete(const std::string&) override { ++events; }
    void NotifyOfGroupSwitch(const std::string&, const std::string&) override { ++events; }
    void NotifyOfMapAdd(const std::string&) override { ++events; }
    void NotifyOfMapDelete(const std::string&) override { ++events; }
    void NotifyOfMapEdit(const std::string&) override { ++events; }
    void NotifyOfMapSwitch(const std::string&, const std::string&) override { ++events; }
    void NotifyOfNewContext() override { ++events; }
    void NotifyOfNewGame() override { ++events; }
    void NotifyOfUnitAdd(const std::string&) override { ++events; }
    void NotifyOfUnitDelete(const std::string&) override { ++events; }
    void NotifyOfUnitEdit(const std::string&) override { ++events; }
    long long events = 0;
};

// A running root with a current module and an open game of one map of the given number of
// units.
class BenchGame {
public:
    explicit BenchGame(int units = kUnits)
    {
        tokens->AddItem(std::make_shared<TestToken>("INF", 1));
        tokens->AddItem(std::make_shared<TestToken>("ARROW", 2, true));
        TestRoot{.actionMgr = MadeOnRoot<CActionMgr>, .eventMgr = Made<CGameEventMgr>}.Start();
        GetApp()->SetContext(std::make_shared<TestContext>(tokens));
        GetApp()->EventMgr()->Register(listener);
        game = MakeGame(units);
        GetApp()->SetGame(game);
    }
    ~BenchGame() { DisposeApp(); }
    BenchGame(const BenchGame&) = delete;
    BenchGame& operator=(const BenchGame&) = delete;

    CMap& Map() const { return *game->ActiveMapGroup()->ActiveMap(); }

    // A game of one map with the given number of units.
    std::shared_ptr<CGame> MakeGame(int units) const
    {
        auto map = std::make_shared<CMap>();
        map->Constructor(NumberedId(1), NumberedId(2));
        auto group = std::make_shared<CMapGroup>();
        group->Constructor(NumberedId(2));
        group->Maps().AddItem(map);
        group->SwitchTo(map);
        for (int u = 0; u < units; ++u) {
            auto unit = std::make_shared<CUnit>();
            unit->Constructor(NumberedId(100 + u), tokens->Item(1));
            unit->SetX(u % 100 * 20);
            unit->SetY(u / 100 * 20);
            map->Units()->AddItem(std::move(unit));
        }
        auto made = std::make_shared<CGame>();
        made->Constructor(NumberedId(3));
        made->MapGroups().AddItem(group);
        made->SwitchTo(group);
        return made;
    }

    // Puts arrows on the map as placing them does: the tail handle, the head handle, the
    // arrow.
    void AddArrows(CMap& map, int count) const
    {
        for (int a = 0; a < count; ++a) {
            const std::string head = NumberedId(1000000 + a);
            const std::string tail = NumberedId(2000000 + a);
            const std::string arrow = NumberedId(3000000 + a);
            for (const auto& [id, kind] : {std::pair{tail, "TAIL"}, std::pair{head, "HEAD"}}) {
                auto handle = std::make_shared<CUnit>();
                handle->Constructor(id, tokens->Item(2));
                handle->SetData(kind + head + tail + arrow);
                map.Units()->AddItem(std::move(handle));
            }
            auto drawn = std::make_shared<CArrow>();
            drawn->Constructor(arrow);
            map.Arrows()->AddItem(std::move(drawn));
        }
    }

    std::shared_ptr<CVector<IToken>> tokens = std::make_shared<CVector<IToken>>();
    std::shared_ptr<CGame> game;
    std::shared_ptr<CountingListener> listener = std::make_shared<CountingListener>();
};

// Seconds of 10000 moves through the history, each undone and redone.
double MovesThroughHistory(const BenchGame& bench)
{
    CActionMgr& history = *GetApp()->ActionMgr();
    const std::string mapId = bench.Map().Id();
    const ThreadStopwatch watch;
    for (int i = 0; i < kMoves; ++i) {
        auto move = std::make_shared<CActionMoveUnit>();
        move->UnitId = NumberedId(100 + i % kUnits);
        move->DestX = static_cast<float>(i % 997);
        move->DestY = static_cast<float>(i % 991);
        move->MapId = mapId;
        move->Moved = true;
        history.Execute(move);
        history.Undo();
        history.Redo();
    }
    const double seconds = watch.Seconds();
    history.Clear();
    return seconds;
}

// The yardstick: seconds of the three changes the history makes per move (move, back, move
// again), each finding the unit by id in a plain hash table of its own, setting it and
// raising the event.
double MovesOnTheModel(const BenchGame& bench)
{
    CGameEventMgr& events = *GetApp()->EventMgr();
    std::unordered_map<std::string, std::shared_ptr<CUnit>> units;
    for (const auto& unit : *bench.Map().Units()) {
        units.emplace(unit->Id(), unit);
    }
    // Sets the unit and gives back what it was, as the history keeps it for Undo.
    struct Place {
        std::int32_t x;
        std::int32_t y;
        bool moved;
    };
    const auto apply = [&](const std::string& unitId, Place place) {
        const auto& unit = units.at(unitId);
        const Place old{unit->x(), unit->y(), unit->HasMoved()};
        unit->SetX(place.x);
        unit->SetY(place.y);
        unit->SetHasMoved(place.moved);
        bench.game->SetDirty(bench.game->Dirty() + 1);
        events.NotifyOfUnitEdit(unitId, nullptr);
        return old;
    };
    const ThreadStopwatch watch;
    for (int i = 0; i < kMoves; ++i) {
        const std::string unitId = NumberedId(100 + i % kUnits);
        const Place destination{i % 997, i % 991, true};
        apply(unitId, apply(unitId, destination));
        apply(unitId, destination);
    }
    return watch.Seconds();
}

// Each round makes the moves through the history and then on the model, on the same game.
void MovesThroughHistoryBesideModel(benchmark::State& state)
{
    const BenchGame bench;
    TimeRatio ratio;
    for (auto _ : state) {
        const double history = MovesThroughHistory(bench);
        const double model = MovesOnTheModel(bench);
        ratio.Add(history, model);
        state.SetIterationTime(history);
    }
    ratio.Report(state, {"history", "moves through the history"}, {"model", "the same changes on the model"},
                 kMostHistoryRatio);
    state.SetItemsProcessed(state.iterations() * kMoves);
    benchmark::DoNotOptimize(bench.listener->events);
}

// Seconds of one round on the game's map: the clear through the history, its Undo and its
// Redo. The arrows come back untimed for the next round.
double ClearRound(const std::shared_ptr<CGame>& game)
{
    GetApp()->SetGame(game);
    CActionMgr& history = *GetApp()->ActionMgr();
    auto clear = std::make_shared<CActionClearArrows>();
    clear->MapId = game->ActiveMapGroup()->ActiveMap()->Id();
    const ThreadStopwatch watch;
    history.Execute(clear);
    history.Undo();
    history.Redo();
    const double seconds = watch.Seconds();
    history.Undo();
    history.Clear();
    return seconds;
}

// Rounds on a map of 500 and on one of 5000 arrows, taken in turn after one untimed round of
// each, which brings their memory in; each pair of rounds gives a ratio. A fixed count of
// rounds keeps the library from judging the ratio on a first trial of one round.
void ClearAllArrows(benchmark::State& state)
{
    const BenchGame bench(0);
    const auto small = bench.MakeGame(0);
    const auto large = bench.MakeGame(0);
    bench.AddArrows(*small->ActiveMapGroup()->ActiveMap(), kSmallArrows);
    bench.AddArrows(*large->ActiveMapGroup()->ActiveMap(), kLargeArrows);
    ClearRound(small);
    ClearRound(large);
    TimeRatio ratio;
    for (auto _ : state) {
        const double smallRound = ClearRound(small);
        const double largeRound = ClearRound(large);
        ratio.Add(largeRound, smallRound);
        state.SetIterationTime(largeRound);
    }
    ratio.Report(state, {"large", "5000 arrows"}, {"small", "500"}, kMostRatio);
    benchmark::DoNotOptimize(bench.listener->events);
}

} // namespace

BENCHMARK(MovesThroughHistoryBesideModel)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(ClearAllArrows)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(60);
