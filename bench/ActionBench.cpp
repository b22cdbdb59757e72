// The action history on a busy map: 10000 unit moves through CActionMgr on a map of 2000
// units, each move undone and redone. The yardstick in the same run makes the same three
// changes per move directly on the model (find the unit by id, set it, raise the event);
// the history may add at most 2x to it.
#include "actions/CActionMgr.h"
#include "actions/CActionMoveUnit.h"
#include "core/IManagerFactory.h"
#include "core/IProgressMonitor.h"
#include "core/MMain.h"
#include "model/CGame.h"
#include "model/CGameEventMgr.h"
#include "model/CMap.h"
#include "model/CMapGroup.h"
#include "model/CUnit.h"
#include "model/IGameEventListener.h"
#include "model/TestContext.h"
#include "model/TestToken.h"

#include <QCoreApplication>
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

constexpr int kUnits = 2000;
constexpr int kMoves = 10000;

std::string Id(int number)
{
    std::string id = std::to_string(number);
    return std::string(32 - id.size(), '0') + id;
}

class QuietMonitor final : public IProgressMonitor {
public:
    void UpdateStatus(const std::string&, float) override {}
};

class Managers final : public IManagerFactory {
public:
    std::shared_ptr<CImageListMgr> CreateImageListMgr() override { return nullptr; }
    std::shared_ptr<CActionMgr> CreateActionMgr() override { return std::make_shared<CActionMgr>(); }
    std::shared_ptr<CGameEventMgr> CreateEventMgr() override { return std::make_shared<CGameEventMgr>(); }
};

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

// A running root with a current module and an open game of one map of 2000 units.
class BenchGame {
public:
    BenchGame()
    {
        auto tokens = TestToken::List({"INF"});
        Managers managers;
        QuietMonitor monitor;
        CreateApp()->Constructor(monitor, &managers);
        GetApp()->SetContext(std::make_shared<TestContext>(tokens));
        GetApp()->EventMgr()->Register(listener);

        auto map = std::make_shared<CMap>();
        map->Constructor(Id(1), Id(2));
        auto group = std::make_shared<CMapGroup>();
        group->Constructor(Id(2));
        group->Maps().AddItem(map);
        group->SwitchTo(map);
        for (int u = 0; u < kUnits; ++u) {
            auto unit = std::make_shared<CUnit>();
            unit->Constructor(Id(100 + u), tokens->Item(1));
            unit->SetX(u % 100 * 20);
            unit->SetY(u / 100 * 20);
            map->Units()->AddItem(std::move(unit));
        }
        game = std::make_shared<CGame>();
        game->Constructor(Id(3));
        game->MapGroups().AddItem(group);
        game->SwitchTo(group);
        GetApp()->SetGame(game);
    }
    ~BenchGame() { DisposeApp(); }
    BenchGame(const BenchGame&) = delete;
    BenchGame& operator=(const BenchGame&) = delete;

    CMap& Map() const { return *game->ActiveMapGroup()->ActiveMap(); }

    std::shared_ptr<CGame> game;
    std::shared_ptr<CountingListener> listener = std::make_shared<CountingListener>();
};

void MovesThroughHistory(benchmark::State& state)
{
    BenchGame bench;
    CActionMgr& history = *GetApp()->ActionMgr();
    const std::string mapId = bench.Map().Id();
    for (auto _ : state) {
        for (int i = 0; i < kMoves; ++i) {
            auto move = std::make_shared<CActionMoveUnit>();
            move->UnitId = Id(100 + i % kUnits);
            move->DestX = static_cast<float>(i % 997);
            move->DestY = static_cast<float>(i % 991);
            move->MapId = mapId;
            move->Moved = true;
            history.Execute(move);
            history.Undo();
            history.Redo();
        }
    }
    state.SetItemsProcessed(state.iterations() * kMoves);
    benchmark::DoNotOptimize(bench.listener->events);
}

// The yardstick: per move the three changes the history makes (move, back, move again),
// each finding the unit by id, setting it and raising the event.
void MovesOnTheModel(benchmark::State& state)
{
    BenchGame bench;
    CGameEventMgr& events = *GetApp()->EventMgr();
    CMap& map = bench.Map();
    // Sets the unit and gives back what it was, as the history keeps it for Undo.
    struct Place {
        std::int32_t x;
        std::int32_t y;
        bool moved;
    };
    const auto apply = [&](const std::string& unitId, Place place) {
        const auto unit = map.UnitById(unitId);
        const Place old{unit->x(), unit->y(), unit->HasMoved()};
        unit->SetX(place.x);
        unit->SetY(place.y);
        unit->SetHasMoved(place.moved);
        bench.game->SetDirty(bench.game->Dirty() + 1);
        events.NotifyOfUnitEdit(unitId, nullptr);
        return old;
    };
    for (auto _ : state) {
        for (int i = 0; i < kMoves; ++i) {
            const std::string unitId = Id(100 + i % kUnits);
            const Place destination{i % 997, i % 991, true};
            apply(unitId, apply(unitId, destination));
            apply(unitId, destination);
        }
    }
    state.SetItemsProcessed(state.iterations() * kMoves);
    benchmark::DoNotOptimize(bench.listener->events);
}

} // namespace

BENCHMARK(MovesThroughHistory)->Unit(benchmark::kMillisecond);
BENCHMARK(MovesOnTheModel)->Unit(benchmark::kMillisecond);

// The program folder (and its cache folder) is one of the run's own, removed at the end.
int main(int argc, char** argv)
{
    std::string pattern = (std::filesystem::temp_directory_path() / "korvel-bench-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) {
        return 2;
    }
    ::setenv("KORVEL_HOME", pattern.c_str(), 1);
    QCoreApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::error_code error;
    std::filesystem::remove_all(pattern, error);
    return 0;
}
