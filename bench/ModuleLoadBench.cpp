// Start-up discovery of 100 module files of 50 tokens each and activation of a module of
// 500 tokens, each beside its yardstick in the same rounds, each time the processor time of
// the working thread; each goal holds the median of the rounds' ratios ("ratio"), or the run
// fails:
// - discovery costs at most 1.5 times its yardstick, the module file reader opening the
//   same files and reading their definitions' headers directly (1.0x to 1.2x measured:
//   discovery is that reading and a list entry per module); reading each header twice makes
//   it 1.9x;
// - activation costs at most half its yardstick, decoding the same pictures with the module
//   file reader and fitting each into the three image lists' sizes with the toolkit directly
//   (0.1x to 0.2x measured: activation checks each member's start and leaves the decoding
//   to the first paint that shows it); decoding every picture as the module activates makes
//   it 1.75x.
#include "ModuleFolder.h"
#include "ModuleRoot.h"
#include "TimeRatio.h"

#include "core/CZlib.h"
#include "core/MMain.h"
#include "games/CContextMgr.h"
#include "model/IGameContext.h"
#include "modules/CResFileMgr.h"
#include "support/SilentMonitor.h"

#include <benchmark/benchmark.h>

#include <QImage>

#include <algorithm>

namespace {

// 100 installed modules of 50 tokens and a user module of 500.
ModuleFolder& Files()
{
    static ModuleFolder folder(100, 50, 500);
    return folder;
}

constexpr double kMostDiscoveryRatio = 1.5;
constexpr double kMostActivationRatio = 0.5;

// Seconds of one discovery of the installed modules.
double Discovery(IProgressMonitor& monitor)
{
    const ThreadStopwatch watch;
    kModuleRoot.Start(monitor);
    benchmark::DoNotOptimize(GetApp()->ContextMgr()->ContextCount());
    const double seconds = watch.Seconds();
    DisposeApp();
    return seconds;
}

// Each round discovers the modules and then reads their definitions directly.
void BM_DiscoveryBesideYardstick(benchmark::State& state)
{
    const ModuleFolder& files = Files();
    SilentMonitor monitor; // the status texts' minimum times are the monitor's, skipped here
    TimeRatio ratio;
    for (auto _ : state) {
        const double discovery = Discovery(monitor);
        const ThreadStopwatch watch;
        files.ReadEveryDefinition();
        ratio.Add(discovery, watch.Seconds());
        state.SetIterationTime(discovery);
    }
    ratio.Report(state, {"discovery", "discovering 100 modules"}, {"yardstick", "reading their definitions directly"},
                 kMostDiscoveryRatio);
}
BENCHMARK(BM_DiscoveryBesideYardstick)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(25);

// A token picture as an image list keeps it: the mask colour of the module clear, then
// smoothly scaled to the list's size.
QImage ListImage(const QImage& picture, QSize size)
{
    QImage image = picture.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        std::replace_if(
            line, line + image.width(), [](QRgb pixel) { return (pixel & 0xFFFFFF) == 0xFF00FF; }, 0);
    }
    return image.size() == size ? image : image.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

// Seconds of decoding the module's pictures and fitting each into the lists directly.
double DecodeAndFit(CResFileMgr& reader)
{
    // The pallet, unit and drag lists of the benchmark's module.
    const QSize listSizes[] = {{32, 30}, {40, 36}, {32, 32}};
    const ThreadStopwatch watch;
    benchmark::DoNotOptimize(reader.UnpackImage("board.bmp"));
    for (int t = 1; t <= 500; ++t) {
        const auto picture = reader.UnpackImage("t" + std::to_string(t) + ".bmp");
        for (const QSize size : listSizes) {
            benchmark::DoNotOptimize(ListImage(picture->Image(), size));
        }
    }
    return watch.Seconds();
}

// Each round activates the module of 500 tokens and then decodes and fits its pictures directly.
void BM_ActivationBesideYardstick(benchmark::State& state)
{
    Files();
    SilentMonitor monitor;
    kModuleRoot.Start(monitor);
    const auto modules = GetApp()->ContextMgr();
    const auto module = modules->Context(modules->ContextCount());
    CResFileMgr reader("big.xkd", Files().home.Path() + "usermods/", std::make_shared<CZlib>());
    TimeRatio ratio;
    for (auto _ : state) {
        const ThreadStopwatch watch;
        module->Activate(monitor);
        const double activation = watch.Seconds();
        module->Deactivate();
        ratio.Add(activation, DecodeAndFit(reader));
        state.SetIterationTime(activation);
    }
    ratio.Report(state, {"activation", "activating 500 tokens"}, {"yardstick", "decoding and fitting their pictures"},
                 kMostActivationRatio);
    DisposeApp();
}
BENCHMARK(BM_ActivationBesideYardstick)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(25);

} // namespace
