// The board on a big map: painting the visible 1920 x 1080 part of a 10000 x 7000 map that
// holds 3000 units and 300 arrows, and scrolling it by lines. The yardstick in the same
// rounds draws the same visible part of the map picture alone: a full paint of the board may
// cost at most 3x that ("ratio", the median of the rounds' ratios), also with 30000 units, the
// 27000 more all outside the visible part, so that it does not grow with them. The heap the board takes beyond the
// module's picture (items, labels, icons, lines and the window's backing store) is reported
// in bytes per pixel of the picture; it must stay below 2. A goal missed fails the run.
// A paletted map (as GIF and 8-bit BMP pictures load) is measured the same way against
// drawing its own visible part directly; all the board holds, the module's picture that it
// shares included, must stay below 2 bytes per map pixel.
// 32767 units piled in stacks 60 pixels apart over the visible part, their masked pictures
// leaving a clear border around what hides the units beneath, cost a full paint in proportion
// to the area painted: at most 6x a paint of a quarter of it (3.8x to 4.1x), and at most
// 32 MiB at its peak (3 MiB). Asking one region of the whole area's opaque pictures what hides
// each unit cost 7.7x and over 1 GB.
#include "board/mdcBoard.h"
#include "core/MMain.h"
#include "model/CArrow.h"
#include "model/CGame.h"
#include "model/CMap.h"
#include "model/CMapGroup.h"
#include "model/ModelTestSupport.h"
#include "model/TestContext.h"
#include "platform/input/KeyboardState.h"
#include "platform/input/QtPointerPosition.h"
#include "platform/mapview/DocumentArea.h"
#include "platform/mapview/MapView.h"
#include "platform/pictures/Picture.h"
#include "support/ProcessStatus.h"
#include "support/TestRoot.h"

#include "ThreeTokenModule.h"
#include "TimeRatio.h"
#include <QCoreApplication>
#include <QImage>
#include <QPainter>
#include <QWidget>

#include <benchmark/benchmark.h>

#include <malloc.h>
#include <random>
#include <string>

namespace {

constexpr int kMapWidth = 10000;
constexpr int kMapHeight = 7000;
constexpr int kScreenWidth = 1920;
constexpr int kScreenHeight = 1080;
constexpr int kArrows = 300;
constexpr double kMostPaintRatio = 3;
constexpr double kMostBytesPerMapPixel = 2;
constexpr int kPiledUnits = 32767;
constexpr int kPileSpacingX = 60;
constexpr int kPileSpacingY = 30;
constexpr double kMostPileAreaRatio = 6;
constexpr double kMostPilePaintMiB = 32;
// The visible part: the middle of the map.
const QRect kVisible(4000, 3000, kScreenWidth, kScreenHeight);

// The bytes the process holds on its heap (Qt's images included), whatever the allocator
// reuses of blocks freed before.
long long HeapBytes()
{
    const struct mallinfo2 heap = ::mallinfo2();
    return static_cast<long long>(heap.uordblks + heap.hblkhd);
}

// A map picture with some detail, as a module's picture loads: 32 bits, no alpha.
std::shared_ptr<Picture> MapPicture()
{
    QImage image(kMapWidth, kMapHeight, QImage::Format_RGB32);
    for (int y = 0; y < kMapHeight; ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < kMapWidth; ++x) {
            line[x] = qRgb(x % 256, y % 256, (x / 40 + y / 40) % 2 == 0 ? 90 : 160);
        }
    }
    return std::make_shared<Picture>(std::move(image));
}

// The same kind of map as a GIF picture loads: one byte a pixel into 256 colours.
std::shared_ptr<Picture> PalettedMapPicture()
{
    QImage image(kMapWidth, kMapHeight, QImage::Format_Indexed8);
    QList<QRgb> colours;
    for (int i = 0; i < 256; ++i) {
        colours.append(qRgb(i, (i * 3) % 256, i < 128 ? 90 : 160));
    }
    image.setColorTable(colours);
    for (int y = 0; y < kMapHeight; ++y) {
        uchar* line = image.scanLine(y);
        for (int x = 0; x < kMapWidth; ++x) {
            line[x] = static_cast<uchar>((x / 7 + y / 11) % 128 + ((x / 40 + y / 40) % 2) * 128);
        }
    }
    return std::make_shared<Picture>(std::move(image));
}

// How the visible units lie: at random, or piled in stacks in rows over the visible part.
enum class Layout { Scattered, Piled };

// A module of three tokens with 32 x 32 unit pictures, its map and a game whose active map
// holds the units and arrows; the board shown at the visible part in a 1920 x 1080 area.
class BigBoard {
public:
    BigBoard(int visibleUnits, int hiddenUnits, std::shared_ptr<Picture> mapPicture = MapPicture(),
             Layout layout = Layout::Scattered)
    {
        TestRoot{}.Start();
        picture_ = std::move(mapPicture);
        module_ = ThreeTokenModule(32, true, picture_);
        GetApp()->SetContext(module_);

        game_ = MakeGame(1, 1);
        const auto map = game_->ActiveMapGroup()->ActiveMap();
        const auto tokens = module_->Tokens();
        if (layout == Layout::Piled) {
            // Row after row over the visible part, and again from its top.
            const int columns = kScreenWidth / kPileSpacingX;
            const int rows = kScreenHeight / kPileSpacingY;
            for (int u = 0; u < visibleUnits; ++u) {
                map->Units()->AddItem(MakeUnit(std::to_string(u), tokens->Item(1),
                                               kVisible.left() + u % columns * kPileSpacingX,
                                               kVisible.top() + u / columns % rows * kPileSpacingY, "x1"));
            }
        }
        std::mt19937 random(7);
        const auto place = [&](int number, bool visible) {
            std::uniform_int_distribution<int> x(0, kMapWidth - 100);
            std::uniform_int_distribution<int> y(0, kMapHeight - 40);
            QPoint at(x(random), y(random));
            while (kVisible.adjusted(-120, -40, 0, 0).contains(at) != visible) {
                at = {x(random), y(random)};
            }
            map->Units()->AddItem(MakeUnit(std::to_string(number), tokens->Item(1 + number % 3), at.x(), at.y(),
                                           "x" + std::to_string(number % 50)));
        };
        // The visible units lie as thick as 3000 over the whole map would.
        for (int u = 0; layout == Layout::Scattered && u < visibleUnits; ++u) {
            place(u, true);
        }
        for (int u = 0; u < hiddenUnits; ++u) {
            place(visibleUnits + u, false);
        }
        // Arrows as players draw them: a move or an attack, 60 to 600 pixels long.
        std::uniform_int_distribution<int> x(600, kMapWidth - 600);
        std::uniform_int_distribution<int> y(600, kMapHeight - 600);
        std::uniform_int_distribution<int> reach(-600, 600);
        for (int a = 0; a < kArrows; ++a) {
            const int tailX = x(random);
            const int tailY = y(random);
            int dx = 0;
            int dy = 0;
            while (dx * dx + dy * dy < 60 * 60 || dx * dx + dy * dy > 600 * 600) {
                dx = reach(random);
                dy = reach(random);
            }
            map->Arrows()->AddItem(MakeArrow("A" + std::to_string(a), tailX + dx, tailY + dy, tailX, tailY, 255));
        }
        GetApp()->SetGame(game_);

        const long long before = HeapBytes();
        board_ = std::make_shared<mdcBoard>(std::make_shared<KeyboardState>(), std::make_shared<QtPointerPosition>());
        board_->Load();
        board_->Area().Widget()->resize(kScreenWidth, kScreenHeight);
        board_->Area().Widget()->show();
        board_->NotifyOfNewContext();
        board_->NotifyOfNewGame();
        QCoreApplication::processEvents();
        boardBytes_ = HeapBytes() - before;
    }

    ~BigBoard()
    {
        board_.reset();
        DisposeApp();
    }

    QWidget& View() const { return *board_->View().Widget(); }
    DocumentArea& Area() const { return board_->Area(); }
    const Picture& MapPictureOf() const { return *picture_; }
    long long BoardBytes() const { return boardBytes_; }

private:
    std::shared_ptr<TestContext> module_;
    std::shared_ptr<Picture> picture_;
    std::shared_ptr<CGame> game_;
    std::shared_ptr<mdcBoard> board_;
    long long boardBytes_ = 0;
};

// The units in the visible part when 3000 lie evenly over the map.
int VisibleShare(int units)
{
    return static_cast<int>(static_cast<long long>(units) * kScreenWidth * kScreenHeight /
                            (static_cast<long long>(kMapWidth) * kMapHeight));
}

QImage Screen()
{
    return QImage(kScreenWidth, kScreenHeight, QImage::Format_ARGB32_Premultiplied);
}

// Processor seconds of a paint of the part of the board, as the window system has it painted.
double PaintSeconds(const BigBoard& board, QImage& screen, const QRect& part)
{
    const ThreadStopwatch watch;
    board.View().render(&screen, QPoint(0, 0), QRegion(part), QWidget::RenderFlags());
    return watch.Seconds();
}

// Which of the board's memory figures has a bound: the board's own heap, or all that it
// holds, the module's picture included.
enum class MemoryGoal { BoardOwn, InAll };

// Each round makes a full paint of the board's visible part and then the yardstick, the
// plainest drawing of the same part of the map picture onto the screen. Then the board's
// heap and all that it holds per map pixel.
void PaintBoard(benchmark::State& state, const BigBoard& board, MemoryGoal goal)
{
    QImage screen = Screen();
    const QImage& picture = board.MapPictureOf().Image();
    TimeRatio ratio;
    for (auto _ : state) {
        const double paint = PaintSeconds(board, screen, kVisible);
        const ThreadStopwatch plainWatch;
        {
            QPainter painter(&screen);
            painter.drawImage(QPoint(0, 0), picture, kVisible);
        }
        ratio.Add(paint, plainWatch.Seconds());
        state.SetIterationTime(paint);
    }
    ratio.Report(state, {"board", "a full paint of the board"}, {"map_alone", "drawing the map alone"},
                 kMostPaintRatio);
    const double pixels = static_cast<double>(picture.width()) * picture.height();
    const double own = static_cast<double>(board.BoardBytes()) / pixels;
    const double inAll = static_cast<double>(board.BoardBytes() + picture.sizeInBytes()) / pixels;
    state.counters["board_bytes_per_map_pixel"] = own;
    state.counters["in_all_per_map_pixel"] = inAll;
    if (goal == MemoryGoal::BoardOwn) {
        HoldAtMost(state, "board_bytes_per_map_pixel", own, kMostBytesPerMapPixel, "the board's heap per map pixel");
    } else {
        HoldAtMost(state, "in_all_per_map_pixel", inAll, kMostBytesPerMapPixel,
                   "all the board holds per map pixel, its picture included");
    }
}

// state.range(0): all units; 3000 lie evenly over the map, the rest outside the visible part.
void BM_BoardPaint(benchmark::State& state)
{
    const int units = static_cast<int>(state.range(0));
    const int visible = VisibleShare(3000);
    PaintBoard(state, BigBoard(visible, units - visible), MemoryGoal::BoardOwn);
}

void BM_PalettedBoardPaint(benchmark::State& state)
{
    const int visible = VisibleShare(3000);
    PaintBoard(state, BigBoard(visible, 3000 - visible, PalettedMapPicture()), MemoryGoal::InAll);
}

// Each round paints the whole visible part of the piled units and then its top left quarter.
void BM_PiledBoardPaint(benchmark::State& state)
{
    const BigBoard board(kPiledUnits, 0, MapPicture(), Layout::Piled);
    QImage screen = Screen();
    const QRect quarter(kVisible.topLeft(), kVisible.size() / 2);
    ResetPeak();
    const long before = StatusKiB("VmRSS:");
    PaintSeconds(board, screen, kVisible);
    const double paintMiB = static_cast<double>(StatusKiB("VmHWM:") - before) / 1024;
    TimeRatio ratio;
    for (auto _ : state) {
        const double paint = PaintSeconds(board, screen, kVisible);
        ratio.Add(paint, PaintSeconds(board, screen, quarter));
        state.SetIterationTime(paint);
    }
    ratio.Report(state, {"board", "a full paint of 32767 piled units"}, {"quarter", "a paint of a quarter of them"},
                 kMostPileAreaRatio);
    HoldAtMost(state, "paint_peak_MiB", paintMiB, kMostPilePaintMiB,
               "the memory a full paint of 32767 piled units takes at its peak, in MiB");
}

// One line down, then back up, each with its paint of the strip it exposes.
void BM_ScrollByLines(benchmark::State& state)
{
    const int visible = VisibleShare(3000);
    const BigBoard board(visible, 3000 - visible);
    board.Area().Widget()->resize(kScreenWidth, kScreenHeight);
    for (int page = 0; page < 3; ++page) {
        board.Area().Scroll(ScrollBarAxis::Vertical, ScrollStep::PageForward);
        board.Area().Scroll(ScrollBarAxis::Horizontal, ScrollStep::PageForward);
    }
    QCoreApplication::processEvents();
    for (auto _ : state) {
        board.Area().Scroll(ScrollBarAxis::Vertical, ScrollStep::LineForward);
        QCoreApplication::processEvents();
        board.Area().Scroll(ScrollBarAxis::Vertical, ScrollStep::LineBack);
        QCoreApplication::processEvents();
    }
    state.SetItemsProcessed(state.iterations() * 2);
}

} // namespace

BENCHMARK(BM_BoardPaint)->Arg(3000)->Arg(30000)->UseManualTime()->Iterations(30)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PiledBoardPaint)->UseManualTime()->Iterations(9)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PalettedBoardPaint)->UseManualTime()->Iterations(30)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ScrollByLines)->Unit(benchmark::kMillisecond);
