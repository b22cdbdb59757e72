// What a token picture costs to show in a list of 512 x 512 pixels, from decoding it to the
// fitted image, for the costliest picture of each kind that the program accepts and for the
// pictures that cost seconds and hundreds of megabytes before they were bounded: a GIF of a few
// bytes declaring 8192 x 8192 pixels, a GIF of 4000 x 4000 of one colour (a few kilobytes), a
// progressive JPEG declaring 8191 x 8191, and a JPEG with one scan repeated 20000 times.
// The figures of each picture: the processor time of the thread that shows it (the least of
// the rounds, which a busy machine can only raise) and the rise of the process's peak resident
// memory while it does (the most of the rounds).
// Goals, each failing the run when missed: at most 50 ms ("cpu_ms") and 64 MiB ("peak_MiB")
// for every picture.
#include "BenchGoal.h"

#include "platform/pictures/ImageList.h"
#include "platform/pictures/Picture.h"
#include "support/CostliestPictures.h"
#include "support/ProcessStatus.h"
#include "support/TestPictures.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <functional>
#include <span>
#include <string>

namespace {

constexpr int kListSide = 512;
constexpr double kMostMilliseconds = 50;
constexpr double kMostMiB = 64;

using Pictures = CostliestPictures;

const std::vector<PictureUse> kTokenUse = {PictureUse::Shown(kListSide, kListSide)};

bool Accepted(const std::string& bytes)
{
    return Pictures::Accepted(bytes, kTokenUse);
}

// The largest square picture of noise that the program accepts, as the writer makes it.
std::string LargestAccepted(const std::function<std::string(int side)>& write)
{
    return Pictures::LargestAccepted(write, kTokenUse);
}

void ShowAsToken(benchmark::State& state, const std::function<std::string()>& make)
{
    const std::string bytes = make();
    std::vector<double> seconds;
    double peakMiB = 0;
    for (auto _ : state) {
        ResetPeak();
        const long before = StatusKiB("VmRSS:");
        const double started = ProcessorSeconds(CLOCK_THREAD_CPUTIME_ID);
        ImageList list;
        list.SetImageWidth(kListSide);
        list.SetImageHeight(kListSide);
        list.SetMaskColor(0xFF00FF);
        list.SetUseMaskColor(true);
        list.AddDeferred("token", [&bytes] {
            return Picture::FromBytes(std::as_bytes(std::span(bytes)), "picture",
                                      PictureUse::Shown(kListSide, kListSide))
                ->Image();
        });
        benchmark::DoNotOptimize(list.Image(1));
        seconds.push_back(ProcessorSeconds(CLOCK_THREAD_CPUTIME_ID) - started);
        peakMiB = std::max(peakMiB, static_cast<double>(StatusKiB("VmHWM:") - before) / 1024);
    }
    state.counters["bytes"] = static_cast<double>(bytes.size());
    state.counters["shown"] = Accepted(bytes) ? 1 : 0;
    HoldAtMost(state, "cpu_ms", *std::min_element(seconds.begin(), seconds.end()) * 1000, kMostMilliseconds,
               "processor time of showing the picture");
    HoldAtMost(state, "peak_MiB", peakMiB, kMostMiB, "peak memory of showing the picture");
}

void Register(const char* name, std::function<std::string()> make)
{
    benchmark::RegisterBenchmark(name, [make](benchmark::State& state) { ShowAsToken(state, make); })
        ->Iterations(5)
        ->Unit(benchmark::kMillisecond);
}

const bool kRegistered = [] {
    Register("LargestBitmap", [] {
        return LargestAccepted([](int side) { return TestPictures::Written(Pictures::Noise(side, side), "BMP"); });
    });
    Register("LargestGif", [] {
        return LargestAccepted(
            [](int side) { return TestPictures::Written(Pictures::Noise(side, side, true), "GIF"); });
    });
    Register("LargestJpeg", [] {
        return LargestAccepted(
            [](int side) { return TestPictures::Written(Pictures::Noise(side, side), "JPEG", false, 100); });
    });
    Register("LargestProgressiveJpeg", [] {
        return LargestAccepted(
            [](int side) { return TestPictures::Written(Pictures::Noise(side, side), "JPEG", true, 100); });
    });
    Register("LargestJpegOfMostScans", [] {
        return LargestAccepted([](int side) {
            const std::string jpeg = TestPictures::Written(Pictures::Noise(side, side), "JPEG", true, 100);
            return TestPictures::JpegWithScansRepeated(jpeg, PictureUse::kMostScans - 10);
        });
    });
    Register("GifDeclaring8192", [] { return TestPictures::Gif(8192, 8192, 0); });
    Register("GifOf4000OneColour", [] { return TestPictures::Bytes("GIF", 4000, 4000, qRgb(200, 30, 30)); });
    Register("ProgressiveJpegDeclaring8191", [] {
        return TestPictures::JpegDeclaringSize(TestPictures::Written(Pictures::Noise(64, 64), "JPEG", true, 100), 8191,
                                               8191);
    });
    Register("JpegOf20000Scans", [] {
        return TestPictures::JpegWithScansRepeated(TestPictures::Written(Pictures::Noise(256, 256), "JPEG", true, 100),
                                                   20000);
    });
    return true;
}();

} // namespace
