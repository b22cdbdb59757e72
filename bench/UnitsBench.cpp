// Many units on one map, through the real history and a real board shown at 1920 x 1080
// (offscreen, every step painted). Each round times the small map and then the large one,
// on the same board, and each goal holds the median of the rounds' ratios ("ratio"), or the
// run fails:
// - Reset Moved with its Undo and Redo on 32000 moved units costs at most 10x what it costs
//   on 4000 (8x is linear).
// - One unit move on a map of 32000 units costs at most 2x what it costs on a map of 500.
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
#include "platform/input/KeyboardState.h"
#include "platform/input/QtPointerPosition.h"
#include "platform/mapview/DocumentArea.h"
#include "platform/pictures/Picture.h"
#include "support/TestRoot.h"

#include "ThreeTokenModule.h"
#include "TimeRatio.h"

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
constexpr int kResetSmall = 4000;
constexpr int kResetLarge = 32000;
constexpr double kMostResetRatio = 10;
constexpr int kMoveSmall = 500;
constexpr int kMoveLarge = 32000;
constexpr double kMostMoveRatio = 2;
constexpr int kMovesPerRound = 100;

// A module of three tokens with 16 x 16 unit pictures and a map picture that holds 32000
// units of the grid; games of one map with the units, every one marked moved; the board
// hearing every event, shown at the top left of the map of the game it shows.
class UnitsBoard {
public:
    UnitsBoard()
    {
        TestRoot{.actionMgr = MadeOnRoot<CActionMgr>, .eventMgr = Made<CGameEventMgr>}.Start();
        QImage map(kColumns * kSpacing, 32000 / kColumns * kSpacing, QImage::Format_RGB32);
        map.fill(qRgb(90, 120, 60));
        GetApp()->SetContext(ThreeTokenModule(16, false, std::make_shared<Picture>(std::move(map))));

        board_ = std::make_shared<mdcBoard>(std::make_shared<KeyboardState>(), std::make_shared<QtPointerPosition>());
        board_->Load();
        GetApp()->EventMgr()->Register(board_);
        board_->Area().Widget()->resize(kScreenWidth, kScreenHeight);
        board_->NotifyOfNewContext();
    }

    ~UnitsBoard()
    {
        board_->Unload();
        board_.reset();
        DisposeApp();
    }
    UnitsBoard(const UnitsBoard&) = delete;
    UnitsBoard& operator=(const UnitsBoard&) = delete;

    static std::shared_ptr<CGame> MakeUnitsGame(int units)
    {
        const auto tokens = GetApp()->Context()->Tokens();
        auto game = MakeGame(1, 1);
        const auto map = game->ActiveMapGroup()->ActiveMap();
        // The first row, where the moves happen, comes last in the list: a search of the list
        // finds its units last.
        for (int u = units - 1; u >= 0; --u) {
            map->Units()->AddItem(MakeUnit(NumberedId(u), tokens->Item(1 + u % 3), u % kColumns * kSpacing,
                                           u / kColumns * kSpacing, "x" + std::to_string(u % 50), "", true));
        }
        return game;
    }

    // The game goes on the board as an opened game does, with an empty history.
    void Show(const std::shared_ptr<CGame>& game) const
    {
        History().Clear();
        GetApp()->SetGame(game);
        board_->NotifyOfNewGame();
        board_->Area().Widget()->show();
        QCoreApplication::processEvents();
    }

    static CActionMgr& History() { return *GetApp()->ActionMgr(); }

private:
    std::shared_ptr<mdcBoard> board_;
};

// The board paints what the step changed.
void Paint()
{
    QCoreApplication::processEvents();
}

// Seconds of Action > Reset Moved, its Undo and its Redo, each painted, on the game the
// board shows. The marks come back untimed for the next round.
double ResetMovedRound()
{
    CActToolResetMoved resetMoved;
    const ThreadStopwatch watch;
    resetMoved.Invoke(UnitsBoard::History());
    Paint();
    UnitsBoard::History().Undo();
    Paint();
    UnitsBoard::History().Redo();
    Paint();
    const double seconds = watch.Seconds();
    UnitsBoard::History().Undo();
    UnitsBoard::History().Clear();
    Paint();
    return seconds;
}

void BM_ResetMoved(benchmark::State& state)
{
    const UnitsBoard board;
    const auto small = UnitsBoard::MakeUnitsGame(kResetSmall);
    const auto large = UnitsBoard::MakeUnitsGame(kResetLarge);
    TimeRatio ratio;
    for (auto _ : state) {
        board.Show(small);
        const double smallRound = ResetMovedRound();
        board.Show(large);
        const double largeRound = ResetMovedRound();
        ratio.Add(largeRound, smallRound);
        state.SetIterationTime(largeRound);
    }
    ratio.Report(state, {"large", "32000 units"}, {"small", "4000"}, kMostResetRatio);
}

// Seconds of moves of units of the visible part through the history, each painted: each
// moves the next unit of the first row a little to the right or back.
double MovesRound(int& round)
{
    const std::string mapId = GetApp()->Game()->ActiveMapGroup()->ActiveMap()->Id();
    const ThreadStopwatch watch;
    for (int m = 0; m < kMovesPerRound; ++m, ++round) {
        const int unit = round % 50;
        const bool there = round / 50 % 2 == 0;
        auto move = std::make_shared<CActionMoveUnit>();
        move->MapId = mapId;
        move->UnitId = NumberedId(unit);
        move->DestX = static_cast<float>(unit * kSpacing + (there ? 7 : 0));
        move->DestY = 0;
        move->Moved = there;
        UnitsBoard::History().Execute(move);
        Paint();
    }
    return watch.Seconds();
}

void BM_MoveOneUnit(benchmark::State& state)
{
    const UnitsBoard board;
    const auto small = UnitsBoard::MakeUnitsGame(kMoveSmall);
    const auto large = UnitsBoard::MakeUnitsGame(kMoveLarge);
    int smallMoves = 0;
    int largeMoves = 0;
    TimeRatio ratio;
    for (auto _ : state) {
        board.Show(small);
        const double smallRound = MovesRound(smallMoves);
        board.Show(large);
        const double largeRound = MovesRound(largeMoves);
        ratio.Add(largeRound, smallRound);
        state.SetIterationTime(largeRound / kMovesPerRound);
    }
    ratio.Report(state, {"large", "a move among 32000 units"}, {"small", "among 500"}, kMostMoveRatio);
}

} // namespace

BENCHMARK(BM_ResetMoved)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(15);
BENCHMARK(BM_MoveOneUnit)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(15);
