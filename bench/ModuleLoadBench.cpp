// Start-up discovery of 100 module files of 50 tokens each and activation of a module of
// 500 tokens, each beside its yardstick: the landed readers opening the same files and
// reading their definitions, and decoding the same pictures with the module file reader
// and fitting each into the three image lists' sizes with the toolkit directly.
#include "ModuleFolder.h"
#include "ModuleRoot.h"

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

void BM_Discovery(benchmark::State& state)
{
    Files();
    SilentMonitor monitor; // the status texts' minimum times are the monitor's, skipped here
    for (auto _ : state) {
        kModuleRoot.Start(monitor);
        benchmark::DoNotOptimize(GetApp()->ContextMgr()->ContextCount());
        DisposeApp();
    }
}
BENCHMARK(BM_Discovery)->Unit(benchmark::kMillisecond);

void BM_DiscoveryYardstick(benchmark::State& state)
{
    const ModuleFolder& files = Files();
    for (auto _ : state) {
        files.ReadEveryDefinition();
    }
}
BENCHMARK(BM_DiscoveryYardstick)->Unit(benchmark::kMillisecond);

void BM_Activation(benchmark::State& state)
{
    Files();
    SilentMonitor monitor;
    kModuleRoot.Start(monitor);
    const auto modules = GetApp()->ContextMgr();
    const auto module = modules->Context(modules->ContextCount());
    for (auto _ : state) {
        module->Activate(monitor);
        module->Deactivate();
    }
    DisposeApp();
}
BENCHMARK(BM_Activation)->Unit(benchmark::kMillisecond);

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

void BM_ActivationYardstick(benchmark::State& state)
{
    CResFileMgr reader("big.xkd", Files().home.Path() + "usermods/", std::make_shared<CZlib>());
    // The pallet, unit and drag lists of the benchmark's module.
    const QSize listSizes[] = {{32, 30}, {40, 36}, {32, 32}};
    for (auto _ : state) {
        benchmark::DoNotOptimize(reader.UnpackImage("board.bmp"));
        for (int t = 1; t <= 500; ++t) {
            const auto picture = reader.UnpackImage("t" + std::to_string(t) + ".bmp");
            for (const QSize size : listSizes) {
                benchmark::DoNotOptimize(ListImage(picture->Image(), size));
            }
        }
    }
}
BENCHMARK(BM_ActivationYardstick)->Unit(benchmark::kMillisecond);

} // namespace
