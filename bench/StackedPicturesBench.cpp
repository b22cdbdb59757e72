// Views of many distinct unit pictures, all within what the kept pictures hold, on a real
// board (offscreen), each picture decoded from a bitmap file's bytes when first shown. Each
// round times the distinct pictures and then the same units of one shared picture, each on
// the window thread's processor clock, after a first paint that may decode every picture
// once; each ratio is the median of the rounds':
// - a second paint of a view of 100 distinct 512-px units decodes nothing;
// - a drag of a 512-px unit across 99 others, each step painting where the unit was and where
//   it is, costs at most 1.2x the same drag over units of one shared picture, and its longest
//   step at most 2x the shared drag's longest step;
// - a repaint of 5000 distinct 65-px units costs at most 2x one of 5000 units of one token.
// The units overlap, a few pixels apart, so that all lie in the view and each step of the
// drag meets every one of them. The view draws each opaque picture only where no later one
// hides it, and decodes one hidden whole not at all, so a stack reads from its pictures
// about what shows: the drag 0.98x to 1.1x, its longest step 0.9x to 1.2x, the repaint 1.2x
// to 1.5x (each unit's visible corner read from a picture of its own, where the yardstick
// reads one from the processor's cache). Drawing every picture whole costs 3.3x to 4.2x;
// decoding at every paint, as when nothing stays kept, 26x to 45x.
#include "TimeRatio.h"
#include "support/TestPictures.h"

#include "actions/CActionMgr.h"
#include "actions/CActionMoveUnit.h"
#include "board/mdcBoard.h"
#include "core/MMain.h"
#include "model/CGame.h"
#include "model/CGameEventMgr.h"
#include "model/CMap.h"
#include "model/CMapGroup.h"
#include "model/ModelTestSupport.h"
#include "model/TestContext.h"
#include "platform/input/KeyboardState.h"
#include "platform/input/QtPointerPosition.h"
#include "platform/mapview/DocumentArea.h"
#include "platform/mapview/MapView.h"
#include "platform/pictures/ImageList.h"
#include "platform/pictures/Picture.h"
#include "support/ProcessStatus.h"
#include "support/TestRoot.h"
#include "tokens/CEmptyToken.h"

#include <QImage>
#include <QRegion>
#include <QWidget>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstddef>
#include <cstdlib>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace {

constexpr int kScreenWidth = 1920;
constexpr int kScreenHeight = 1080;
constexpr int kSpacing = 16;
constexpr int kDragUnits = 100;
constexpr int kDragSide = 512;
constexpr int kDragStep = 8;
constexpr double kMostDragRatio = 1.2;
constexpr double kMostLongestStepRatio = 2;
constexpr int kRepaintUnits = 5000;
constexpr int kRepaintSide = 65;
constexpr int kRepaintColumns = 100;
constexpr double kMostRepaintRatio = 2;
constexpr const char* kShared = "SHARED";

double ThreadSeconds()
{
    return ProcessorSeconds(CLOCK_THREAD_CPUTIME_ID);
}

// A module of one token per distinct picture ("T0", "T1", ...) and one more whose picture
// all units of the yardstick share, every picture decoded from its file's bytes when first
// shown; counts the decodes.
class PictureModule {
public:
    PictureModule(int pictures, int side)
    {
        auto tokens = std::make_shared<CVector<IToken>>();
        auto images = std::make_shared<ImageList>();
        images->SetImageWidth(side);
        images->SetImageHeight(side);
        const auto category = std::make_shared<const std::string>("Units");
        for (int p = 0; p <= pictures; ++p) {
            const std::string id = p < pictures ? "T" + std::to_string(p) : kShared;
            auto token = std::make_shared<CEmptyToken>();
            token->Constructor(id, static_cast<std::int16_t>(p + 1), category, id, id, side, side, -1, -1, -1, -1);
            tokens->AddItem(token);
            auto bytes = std::make_shared<const std::string>(
                TestPictures::Bytes("BMP", side, side, qRgb(p % 256, p / 256 % 256, 90)));
            images->AddDeferred(id, [bytes, decodes = decodes_] {
                ++*decodes;
                return Picture::FromBytes(std::as_bytes(std::span(*bytes)), "unit.bmp")->Image();
            });
        }
        module_ = std::make_shared<TestContext>(tokens);
        module_->SetUnitImgLst(images);
        QImage map(kScreenWidth, kScreenHeight, QImage::Format_RGB32);
        map.fill(qRgb(90, 120, 60));
        module_->SetMapPicture(std::make_shared<Picture>(std::move(map)));
    }

    const std::shared_ptr<TestContext>& Module() const { return module_; }
    int Decodes() const { return *decodes_; }

private:
    std::shared_ptr<TestContext> module_;
    std::shared_ptr<int> decodes_ = std::make_shared<int>(0);
};

// The board of the module, hearing every event.
class PicturesBoard {
public:
    explicit PicturesBoard(const PictureModule& module)
    {
        TestRoot{.actionMgr = MadeOnRoot<CActionMgr>, .eventMgr = Made<CGameEventMgr>}.Start();
        GetApp()->SetContext(module.Module());
        board_ = std::make_shared<mdcBoard>(std::make_shared<KeyboardState>(), std::make_shared<QtPointerPosition>());
        board_->Load();
        GetApp()->EventMgr()->Register(board_);
        board_->Area().Widget()->resize(kScreenWidth, kScreenHeight);
        board_->NotifyOfNewContext();
    }
    ~PicturesBoard()
    {
        board_->Unload();
        board_.reset();
        DisposeApp();
    }
    PicturesBoard(const PicturesBoard&) = delete;
    PicturesBoard& operator=(const PicturesBoard&) = delete;

    // A game of one map with the units in rows of the given length, each of its own token or
    // all of the shared one.
    static std::shared_ptr<CGame> Game(int units, int columns, bool distinct)
    {
        const auto tokens = GetApp()->Context()->Tokens();
        auto game = MakeGame(1, 1);
        const auto map = game->ActiveMapGroup()->ActiveMap();
        for (int u = 0; u < units; ++u) {
            map->Units()->AddItem(MakeUnit(NumberedId(u), tokens->Item(distinct ? u + 1 : tokens->Count()),
                                           u % columns * kSpacing, u / columns * kSpacing, "", "", false));
        }
        return game;
    }

    // The game goes on the board and is painted once: its first showing.
    void Show(const std::shared_ptr<CGame>& game) const
    {
        GetApp()->ActionMgr()->Clear();
        GetApp()->SetGame(game);
        board_->NotifyOfNewGame();
        Repaint();
    }

    // Processor seconds of a paint of the part of the view, the whole view when not given,
    // as the window system has it painted.
    double Repaint(const QRect& part = QRect(0, 0, kScreenWidth, kScreenHeight)) const
    {
        const double start = ThreadSeconds();
        board_->View().Widget()->render(&screen_, part.topLeft(), QRegion(part), QWidget::RenderFlags());
        return ThreadSeconds() - start;
    }

private:
    std::shared_ptr<mdcBoard> board_;
    mutable QImage screen_{kScreenWidth, kScreenHeight, QImage::Format_ARGB32_Premultiplied};
};

// One drag of the last unit from the left of the others to their right, a move and its
// paint at each step, and back untimed: the whole drag's processor seconds and its longest
// step's.
struct Drag {
    double seconds = 0;
    double longestStep = 0;
};

Drag DragAcross(const PicturesBoard& board)
{
    const std::string mapId = GetApp()->Game()->ActiveMapGroup()->ActiveMap()->Id();
    const std::string unitId = NumberedId(kDragUnits - 1);
    // Each step paints where the unit was and where it is.
    int at = (kDragUnits - 1) % 10 * kSpacing;
    const auto moveTo = [&](int x) {
        auto move = std::make_shared<CActionMoveUnit>();
        move->MapId = mapId;
        move->UnitId = unitId;
        move->DestX = static_cast<float>(x);
        move->DestY = kSpacing;
        GetApp()->ActionMgr()->Execute(move);
        const QRect changed(std::min(at, x), kSpacing, std::abs(x - at) + kDragSide, kDragSide);
        at = x;
        return board.Repaint(changed);
    };
    Drag drag;
    const int end = (kDragUnits / 10) * kSpacing + kDragSide;
    for (int x = 0; x <= end; x += kDragStep) {
        const double start = ThreadSeconds();
        moveTo(x);
        const double step = ThreadSeconds() - start;
        drag.seconds += step;
        drag.longestStep = std::max(drag.longestStep, step);
    }
    moveTo((kDragUnits - 1) % 10 * kSpacing);
    return drag;
}

void BM_SecondPaintAndDrag(benchmark::State& state)
{
    const PictureModule module(kDragUnits, kDragSide);
    const PicturesBoard board(module);
    const auto distinct = PicturesBoard::Game(kDragUnits, 10, true);
    const auto shared = PicturesBoard::Game(kDragUnits, 10, false);
    TimeRatio drags;
    std::vector<double> longestSteps;
    int secondPaintDecodes = 0;
    for (auto _ : state) {
        board.Show(distinct);
        const int before = module.Decodes();
        board.Repaint();
        secondPaintDecodes = std::max(secondPaintDecodes, module.Decodes() - before);
        const Drag measured = DragAcross(board);
        board.Show(shared);
        const Drag yardstick = DragAcross(board);
        drags.Add(measured.seconds, yardstick.seconds);
        longestSteps.push_back(measured.longestStep / yardstick.longestStep);
        state.SetIterationTime(measured.seconds);
    }
    drags.Report(state, {"distinct", "a drag across 100 distinct 512-px units"}, {"shared", "one shared picture"},
                 kMostDragRatio);
    HoldAtMost(state, "second_paint_decodes", secondPaintDecodes, 0,
               "decodes of a second paint of 100 distinct 512-px units");
    HoldAtMost(state, "longest_step_ratio", Median(longestSteps), kMostLongestStepRatio,
               "the longest step of a drag across 100 distinct 512-px units against one shared picture's, the median "
               "ratio of the rounds");
}

void BM_RepaintManyUnits(benchmark::State& state)
{
    const PictureModule module(kRepaintUnits, kRepaintSide);
    const PicturesBoard board(module);
    const auto distinct = PicturesBoard::Game(kRepaintUnits, kRepaintColumns, true);
    const auto shared = PicturesBoard::Game(kRepaintUnits, kRepaintColumns, false);
    TimeRatio repaints;
    for (auto _ : state) {
        board.Show(distinct);
        const double measured = board.Repaint();
        board.Show(shared);
        const double yardstick = board.Repaint();
        repaints.Add(measured, yardstick);
        state.SetIterationTime(measured);
    }
    repaints.Report(state, {"distinct", "a repaint of 5000 distinct 65-px units"},
                    {"shared", "one of 5000 units of one token"}, kMostRepaintRatio);
}

} // namespace

BENCHMARK(BM_SecondPaintAndDrag)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(9);
BENCHMARK(BM_RepaintManyUnits)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(9);
