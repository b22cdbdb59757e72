// New Game and the first paint of the board and the palette of a module whose every picture
// costs the most that the program accepts for where it is shown (WorstPictureModule: 300
// tokens, each of a picture of its own, units of the largest side), in the real program
// (offscreen) with only that module installed, each round in a fresh process: the process's
// peak resident memory from its start to the paint's end, and the processor time of New Game
// and the paint. The units lie side by side in rows, as many in view as fit. A second module
// stacks its units, of 512 pixels, all at one point: the top one shows, and the pictures it
// hides whole are not decoded.
// Goals, each failing the run when missed: the peak is under 300 MB ("peak_MiB", the most of
// the rounds); the processor time is at most 1 s and 50 ms for each picture shown ("cpu_s",
// the least of the rounds, which a busy machine can only raise).
#include "BenchGoal.h"
#include "MeasuringProcess.h"
#include "NewGameFirstPaint.h"
#include "WorstPictureModule.h"

#include "support/TempDir.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <limits>
#include <memory>
#include <string>

namespace {

constexpr double kMostPeakMiB = 300e6 / (1 << 20);
constexpr double kMostSeconds = 1;
constexpr double kMostSecondsAPicture = 0.05;
// The token pictures take turns among this many kinds (WorstPictureModule).
constexpr int kPictureKinds = 5;

// A program folder with the one module installed.
class ProgramFolder {
public:
    explicit ProgramFolder(const WorstPictureModule& module)
    {
        const TempDir source;
        installed_ = module.Install(source, home_.Path());
    }
    bool Installed() const { return installed_; }
    const std::string& Path() const { return home_.Path(); }

private:
    TempDir home_;
    bool installed_ = false;
};

// The fresh process of the figures: prints the processor seconds and the peak in MiB.
const MeasuringProcess kFirstPaint("--first-paint", 1, [](const std::vector<std::string>& folder) {
    const FirstPaintFigures figures = NewGameAndFirstPaint(folder[0], kPictureKinds);
    if (!figures.started || !figures.decoded) {
        std::fprintf(stderr, "New Game started no game, or a picture did not show\n");
        return 1;
    }
    MeasuringProcess::Print({figures.cpuSeconds, figures.peakMiB});
    return 0;
});

// The module, and the unit pictures that its first paint shows at most.
void FirstPaint(benchmark::State& state, const WorstPictureModule& module, int unitsShown)
{
    const ProgramFolder folder(module);
    if (!folder.Installed()) {
        state.SkipWithError("xkdc refused the module");
        return;
    }
    double seconds = std::numeric_limits<double>::max();
    double peakMiB = 0;
    for (auto _ : state) {
        const auto output = kFirstPaint.Output({folder.Path()});
        const auto figures = output ? MeasuringProcess::Figures(*output, 2) : std::nullopt;
        if (!figures) {
            state.SkipWithError("the measuring process failed");
            return;
        }
        seconds = std::min(seconds, (*figures)[0]);
        peakMiB = std::max(peakMiB, (*figures)[1]);
    }
    HoldAtMost(state, "peak_MiB", peakMiB, kMostPeakMiB, "the peak memory of New Game and the first paint, in MiB");
    // The palette's buttons in view and the New Game picture beside the units.
    constexpr int kOtherPictures = 8;
    HoldAtMost(state, "cpu_s", seconds, kMostSeconds + (unitsShown + kOtherPictures) * kMostSecondsAPicture,
               "the processor time of New Game and the first paint");
}

void BM_UnitsSideBySide(benchmark::State& state)
{
    // A view of the board meets at most four units of the largest side.
    FirstPaint(state, WorstPictureModule{}, 4);
}
BENCHMARK(BM_UnitsSideBySide)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

void BM_UnitsStacked(benchmark::State& state)
{
    FirstPaint(state, WorstPictureModule{.unitSide = 512, .layout = WorstPictureModule::Layout::Stacked}, 1);
}
BENCHMARK(BM_UnitsStacked)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

} // namespace
