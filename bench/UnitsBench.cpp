// Many units on one map, through the real history and a real board shown at 1920 x 1080
// (offscreen, every step painted):
// - Reset Moved with its Undo and Redo on 4000 and on 32000 moved units: it must grow in
//   proportion to the units, so 32000 cost at most 10x what 4000 cost (8x is linear; the
//   complexity fit of the runs shows it).
// - One unit move: on a map of 32000 units it may cost at most 2x what it costs on a map
//   of 500.
// The units lie on one grid at the same density whatever their number, so that the board
// paints the same units in its visible part on every map.
#include "actions/CActToolResetMoved.h"
#include "actions/CActionMgr.h"
#include "actions/CActionMoveUnit.h"
#include "board/mdcBoard.h"
#include "core/MMain.h"
#include "model/CGame.h"
#include "model/CGameEventMgr.h"
#include "model/CMap.h"
#include "model/CMapGroup.h"
#include "model/ModelTestSupport.h"
#include "platform/DocumentArea.h"
#include "platform/KeyboardState.h"
#include "platform/Picture.h"
#include "platform/QtPointerPosition.h"
#include "support/TestRoot.h"

#include "ThreeTokenModule.h"
#include <QCoreApplication>
#include <QImage>
#include <QWidget>

#include <benchmark/benchmark.h>

#include <string>

namespace {

constexpr int kColumns = 200;
constexpr int kSpacing = 20;
constexpr int kScreenWidth = 1920;
constexpr int kScreenHeight = 1080;

// A module of three tokens with 16 x 16 unit pictures and a map picture that holds 32000
// units of the grid; a game of one map with the units, every one marked moved; the board
// hearing every event, shown at the top left of the map.
class UnitsBoard {
public:
    explicit UnitsBoard(int units)
    {
        TestRoot{.actionMgr = MadeOnRoot<CActionMgr>, .eventMgr = Made<CGameEventMgr>}.Start();
        QImage map(kColumns * kSpacing, 32000 / kColumns * kSpacing, QImage::Format_RGB32);
        map.fill(qRgb(90, 120, 60));
        GetApp()->SetContext(ThreeTokenModule(16, false, std::make_shared<Picture>(std::move(map))));

        const auto tokens = GetApp()->Context()->Tokens();
        game_ = MakeGame(1, 1);
        map_ = game_->ActiveMapGroup()->ActiveMap();
        // The first row, where the moves happen, comes last in the list: a search of the list
        // finds its units last.
        for (int u = units - 1; u >= 0; --u) {
            map_->Units()->AddItem(MakeUnit(NumberedId(u), tokens->Item(1 + u % 3), u % kColumns * kSpacing,
                                            u / kColumns * kSpacing, "x" + std::to_string(u % 50), "", true));
        }
        GetApp()->SetGame(game_);

        board_ = std::make_shared<mdcBoard>(std::make_shared<KeyboardState>(), std::make_shared<QtPointerPosition>());
        board_->Load();
        GetApp()->EventMgr()->Register(board_);
        board_->Area().Widget()->resize(kScreenWidth, kScreenHeight);
        board_->Area().Widget()->show();
        board_->NotifyOfNewContext();
        board_->NotifyOfNewGame();
        QCoreApplication::processEvents();
    }

    ~UnitsBoard()
    {
        board_->Unload();
        board_.reset();
        DisposeApp();
    }
    UnitsBoard(const UnitsBoard&) = delete;
    UnitsBoard& operator=(const UnitsBoard&) = delete;

    CActionMgr& History() const { return *GetApp()->ActionMgr(); }
    CMap& Map() const { return *map_; }

private:
    std::shared_ptr<CGame> game_;
    std::shared_ptr<CMap> map_;
    std::shared_ptr<mdcBoard> board_;
};

// The board paints what the step changed.
void Paint()
{
    QCoreApplication::processEvents();
}

// One round: Action > Reset Moved, its Undo and its Redo, each painted. The marks come
// back untimed for the next round.
void BM_ResetMoved(benchmark::State& state)
{
    const auto units = static_cast<int>(state.range(0));
    const UnitsBoard board(units);
    CActToolResetMoved resetMoved;
    for (auto _ : state) {
        resetMoved.Invoke(board.History());
        Paint();
        board.History().Undo();
        Paint();
        board.History().Redo();
        Paint();
        state.PauseTiming();
        board.History().Undo();
        board.History().Clear();
        Paint();
        state.ResumeTiming();
    }
    state.SetComplexityN(units);
    state.SetItemsProcessed(state.iterations() * units);
}

// One move of a unit of the visible part through the history, painted: each round moves
// the next unit of the first row a little to the right or back.
void BM_MoveOneUnit(benchmark::State& state)
{
    const UnitsBoard board(static_cast<int>(state.range(0)));
    const std::string mapId = board.Map().Id();
    int round = 0;
    for (auto _ : state) {
        const int unit = round % 50;
        const bool there = round / 50 % 2 == 0;
        auto move = std::make_shared<CActionMoveUnit>();
        move->MapId = mapId;
        move->UnitId = NumberedId(unit);
        move->DestX = static_cast<float>(unit * kSpacing + (there ? 7 : 0));
        move->DestY = 0;
        move->Moved = there;
        board.History().Execute(move);
        Paint();
        ++round;
    }
    state.SetItemsProcessed(state.iterations());
}

} // namespace

BENCHMARK(BM_ResetMoved)->Arg(4000)->Arg(32000)->Complexity(benchmark::oN)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MoveOneUnit)->Arg(500)->Arg(32000)->Unit(benchmark::kMicrosecond);
