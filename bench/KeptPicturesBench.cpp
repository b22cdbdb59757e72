// What a board keeps decoded when it opens on many distinct unit pictures, on a real board
// (offscreen) whose view is a screen of 1920 x 1080, the units at random points of a 600 x 450
// area, each picture decoded from a bitmap's bytes when first shown. Opening is the game shown
// and its first paint; each measurement runs in a fresh process of its own, and each round
// measures the case and then its yardstick:
// - 100 units of distinct 1024-px pictures, crossed by a grid of the mask colour so that
//   none hides another, on a unit side of 2048: the open peaks under 500 MB with no picture
//   lost, at most 1.5x the processor time of decoding each picture once and scaling it to
//   the unit side;
// - 32767 units of distinct 65-px pictures: the open costs at most 2x the processor time of
//   the same units sharing one picture, and peaks at most 2x its peak.
// The view keeps what a screen's worth of layers takes and draws the rest without keeping it,
// so the first paint decodes each picture once; a unit that the units above it hide whole is
// not decoded at all, so few of the 32767 are.
#include "BenchGoal.h"
#include "MeasuringProcess.h"
#include "TimeRatio.h"

#include "actions/CActionMgr.h"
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
#include "support/TestPictures.h"
#include "support/TestRoot.h"
#include "tokens/CEmptyToken.h"

#include <QImage>
#include <QRegion>
#include <QWidget>

#include <benchmark/benchmark.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <random>
#include <span>
#include <string>
#include <vector>

namespace {

constexpr int kScreenWidth = 1920;
constexpr int kScreenHeight = 1080;
constexpr int kAreaWidth = 600;
constexpr int kAreaHeight = 450;
// Mask colour, red in the low byte: magenta.
constexpr std::int32_t kMaskColor = 0xFF00FF;
constexpr int kGridStep = 64;
constexpr const char* kShared = "SHARED";

struct BoardCase {
    int units;
    int pictureSide;
    int unitSide;
    bool masked;
};
constexpr BoardCase kMaskedLarge{100, 1024, 2048, true};
constexpr BoardCase kManySmall{32767, 65, 65, false};

constexpr double kMostLargePeakMiB = 500e6 / (1 << 20);
constexpr double kMostLargeRatio = 1.5;
constexpr double kMostSmallRatio = 2;
constexpr double kMostSmallPeakRatio = 2;

// The toolkit scales a large picture on threads of its own: the process's clock counts them.
double ProcessSeconds()
{
    return ProcessorSeconds(CLOCK_PROCESS_CPUTIME_ID);
}

// The bytes of one paletted bitmap, its palette made a picture's own colours for each
// picture: a picture decoded costs what decoding such a file costs, and none is held decoded
// but by the list. Colour 0 is the mask colour, drawn as a grid when masked.
class Bitmaps {
public:
    explicit Bitmaps(const BoardCase& board)
    {
        QImage image(board.pictureSide, board.pictureSide, QImage::Format_Indexed8);
        QList<QRgb> colours(kColours);
        colours[0] = qRgb(kMaskColor & 0xFF, (kMaskColor >> 8) & 0xFF, (kMaskColor >> 16) & 0xFF);
        for (int c = 1; c < kColours; ++c) {
            colours[c] = qRgb(c, 255 - c, 90);
        }
        image.setColorTable(colours);
        for (int y = 0; y < image.height(); ++y) {
            std::uint8_t* line = image.scanLine(y);
            for (int x = 0; x < image.width(); ++x) {
                const bool grid = board.masked && (x % kGridStep == 0 || y % kGridStep == 0);
                line[x] = grid ? 0 : static_cast<std::uint8_t>(1 + (x / 8 + y / 8) % (kColours - 1));
            }
        }
        bytes_ = TestPictures::Written(image, "BMP");
    }

    // The picture's file: the template with colours of its own.
    std::string Bytes(int picture) const
    {
        std::string bytes = bytes_;
        constexpr std::size_t kPaletteOffset = 14 + 40;
        for (int c = 1; c < kColours; ++c) {
            const std::size_t at = kPaletteOffset + static_cast<std::size_t>(c) * 4;
            bytes[at] = static_cast<char>(picture % 251);
            bytes[at + 1] = static_cast<char>(picture / 251 % 251);
            bytes[at + 2] = static_cast<char>(c * 16);
        }
        return bytes;
    }

private:
    static constexpr int kColours = 16;
    std::string bytes_;
};

// The picture decoded from its bytes.
QImage Decoded(const Bitmaps& bitmaps, int picture)
{
    const std::string bytes = bitmaps.Bytes(picture);
    return Picture::FromBytes(std::as_bytes(std::span(bytes)), "unit.bmp")->Image();
}

// The unit pictures of the case, a deferred picture a token and one more that the yardstick's
// units share, in a list of the unit side; counts the pictures lost.
std::shared_ptr<ImageList> UnitPictures(const BoardCase& board, const std::shared_ptr<int>& lost)
{
    auto images = std::make_shared<ImageList>();
    images->SetImageWidth(board.unitSide);
    images->SetImageHeight(board.unitSide);
    images->SetMaskColor(kMaskColor);
    images->SetUseMaskColor(board.masked);
    const auto bitmaps = std::make_shared<const Bitmaps>(board);
    for (int p = 0; p <= board.units; ++p) {
        const std::string id = p < board.units ? "T" + std::to_string(p) : kShared;
        images->AddDeferred(
            id, [bitmaps, p] { return Decoded(*bitmaps, p); }, [lost](const std::string&) { ++*lost; });
    }
    return images;
}

// The board of a module of a token a picture, hearing every event, with a game of the case's
// units at random points of the area, each of its own picture or all of the shared one.
class OpenedBoard {
public:
    OpenedBoard(const BoardCase& board, bool distinct)
    {
        TestRoot{.actionMgr = MadeOnRoot<CActionMgr>, .eventMgr = Made<CGameEventMgr>}.Start();
        auto tokens = std::make_shared<CVector<IToken>>();
        const auto category = std::make_shared<const std::string>("Units");
        for (int p = 0; p <= board.units; ++p) {
            const std::string id = p < board.units ? "T" + std::to_string(p) : kShared;
            auto token = std::make_shared<CEmptyToken>();
            token->Constructor(id, static_cast<std::int16_t>(p + 1), category, id, id, board.unitSide, board.unitSide,
                               -1, -1, -1, -1);
            tokens->AddItem(token);
        }
        auto module = std::make_shared<TestContext>(tokens);
        module->SetUnitImgLst(UnitPictures(board, lost_));
        QImage map(kScreenWidth, kScreenHeight, QImage::Format_RGB32);
        map.fill(qRgb(90, 120, 60));
        module->SetMapPicture(std::make_shared<Picture>(std::move(map)));
        GetApp()->SetContext(module);
        board_ = std::make_shared<mdcBoard>(std::make_shared<KeyboardState>(), std::make_shared<QtPointerPosition>());
        board_->Load();
        GetApp()->EventMgr()->Register(board_);
        board_->Area().Widget()->resize(kScreenWidth, kScreenHeight);
        board_->NotifyOfNewContext();

        game_ = MakeGame(1, 1);
        const auto units = game_->ActiveMapGroup()->ActiveMap()->Units();
        std::mt19937 random(48);
        std::uniform_int_distribution<int> x(0, kAreaWidth - 1);
        std::uniform_int_distribution<int> y(0, kAreaHeight - 1);
        for (int u = 0; u < board.units; ++u) {
            const auto token = tokens->Item(distinct ? u + 1 : tokens->Count());
            const int left = x(random);
            units->AddItem(MakeUnit(NumberedId(u), token, left, y(random), "", "", false));
        }
    }
    ~OpenedBoard()
    {
        board_->Unload();
        board_.reset();
        game_.reset();
        DisposeApp();
    }
    OpenedBoard(const OpenedBoard&) = delete;
    OpenedBoard& operator=(const OpenedBoard&) = delete;

    // The game shown and painted once, as the window system has it painted: its processor seconds.
    double Open()
    {
        const double start = ProcessSeconds();
        GetApp()->SetGame(game_);
        board_->NotifyOfNewGame();
        QImage screen(kScreenWidth, kScreenHeight, QImage::Format_ARGB32_Premultiplied);
        board_->View().Widget()->render(&screen, QPoint(), QRegion(0, 0, kScreenWidth, kScreenHeight),
                                        QWidget::RenderFlags());
        return ProcessSeconds() - start;
    }

    int Lost() const { return *lost_; }

private:
    std::shared_ptr<int> lost_ = std::make_shared<int>(0);
    std::shared_ptr<mdcBoard> board_;
    std::shared_ptr<CGame> game_;
};

const BoardCase& CaseNamed(const std::string& name)
{
    return name == "large" ? kMaskedLarge : kManySmall;
}

// The open of a case, distinct pictures or shared: prints its processor seconds, the peak in
// MiB and the pictures lost.
const MeasuringProcess kOpen("--open-board", 2, [](const std::vector<std::string>& arguments) {
    OpenedBoard board(CaseNamed(arguments[0]), arguments[1] == "distinct");
    const double seconds = board.Open();
    MeasuringProcess::Print({seconds, static_cast<double>(StatusKiB("VmHWM:")) / 1024, double(board.Lost())});
    return 0;
});

// Each picture of a case decoded once and smoothly scaled to the unit side, as any drawing of
// it at that size needs: prints the processor seconds.
const MeasuringProcess kDecodeOnce("--decode-once", 1, [](const std::vector<std::string>& arguments) {
    const BoardCase& board = CaseNamed(arguments[0]);
    const Bitmaps bitmaps(board);
    const double start = ProcessSeconds();
    for (int p = 0; p < board.units; ++p) {
        const QImage scaled =
            Decoded(bitmaps, p).scaled(board.unitSide, board.unitSide, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        benchmark::DoNotOptimize(scaled.constBits());
    }
    MeasuringProcess::Print({ProcessSeconds() - start});
    return 0;
});

std::optional<std::vector<double>> Measured(const MeasuringProcess& process, const std::vector<std::string>& arguments,
                                            std::size_t figures)
{
    const auto output = process.Output(arguments);
    return output ? MeasuringProcess::Figures(*output, figures) : std::nullopt;
}

void BM_MaskedLargeUnits(benchmark::State& state)
{
    TimeRatio opens;
    std::vector<double> openSeconds;
    std::vector<double> decodeSeconds;
    double peakMiB = 0;
    double lost = 0;
    for (auto _ : state) {
        const auto open = Measured(kOpen, {"large", "distinct"}, 3);
        const auto decode = Measured(kDecodeOnce, {"large"}, 1);
        if (!open || !decode) {
            state.SkipWithError("a measuring process failed");
            return;
        }
        opens.Add((*open)[0], (*decode)[0]);
        openSeconds.push_back((*open)[0]);
        decodeSeconds.push_back((*decode)[0]);
        peakMiB = std::max(peakMiB, (*open)[1]);
        lost = std::max(lost, (*open)[2]);
        state.SetIterationTime((*open)[0]);
    }
    std::fprintf(stderr,
                 "100 masked 2048-px units: open %.3f s, decoding once %.3f s (medians), peak %.0f MiB, %.0f lost\n",
                 Median(openSeconds), Median(decodeSeconds), peakMiB, lost);
    HoldAtMost(state, "peak_MiB", peakMiB, kMostLargePeakMiB,
               "the peak memory of opening 100 masked 2048-px units, in MiB");
    HoldAtMost(state, "lost", lost, 0, "pictures lost opening 100 masked 2048-px units");
    opens.Report(state, {"open", "opening 100 masked 2048-px units of distinct 1024-px pictures"},
                 {"decode", "decoding each picture once"}, kMostLargeRatio);
}

void BM_ManySmallUnits(benchmark::State& state)
{
    TimeRatio opens;
    std::vector<double> distinctSeconds;
    std::vector<double> sharedSeconds;
    std::vector<double> peakRatios;
    double distinctPeak = 0;
    double sharedPeak = 0;
    double lost = 0;
    for (auto _ : state) {
        const auto distinct = Measured(kOpen, {"small", "distinct"}, 3);
        const auto shared = Measured(kOpen, {"small", "shared"}, 3);
        if (!distinct || !shared) {
            state.SkipWithError("a measuring process failed");
            return;
        }
        opens.Add((*distinct)[0], (*shared)[0]);
        distinctSeconds.push_back((*distinct)[0]);
        sharedSeconds.push_back((*shared)[0]);
        peakRatios.push_back((*distinct)[1] / (*shared)[1]);
        distinctPeak = std::max(distinctPeak, (*distinct)[1]);
        sharedPeak = std::max(sharedPeak, (*shared)[1]);
        lost = std::max(lost, (*distinct)[2]);
        state.SetIterationTime((*distinct)[0]);
    }
    std::fprintf(
        stderr, "32767 65-px units: open %.3f s distinct, %.3f s shared (medians), peak %.0f and %.0f MiB, %.0f lost\n",
        Median(distinctSeconds), Median(sharedSeconds), distinctPeak, sharedPeak, lost);
    HoldAtMost(state, "lost", lost, 0, "pictures lost opening 32767 distinct 65-px units");
    HoldAtMost(state, "peak_ratio", Median(peakRatios), kMostSmallPeakRatio,
               "the peak memory of opening 32767 distinct 65-px units against one shared picture's, the median ratio "
               "of the rounds");
    opens.Report(state, {"distinct", "opening 32767 distinct 65-px units"}, {"shared", "one shared picture"},
                 kMostSmallRatio);
}

} // namespace

BENCHMARK(BM_MaskedLargeUnits)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_ManySmallUnits)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
