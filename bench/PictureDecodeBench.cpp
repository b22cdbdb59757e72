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
#include "support/ProcessStatus.h"
#include "support/TestPictures.h"

#include <benchmark/benchmark.h>

#include <QImage>

#include <algorithm>
#include <functional>
#include <random>
#include <span>
#include <string>

namespace {

constexpr int kListSide = 512;
constexpr double kMostMilliseconds = 50;
constexpr double kMostMiB = 64;

// Noise costs a decoder the most: nothing in it repeats. Of every colour, or of 256.
QImage Noise(int width, int height, bool palette = false)
{
    std::mt19937 random(7);
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < width; ++x) {
            const auto value = static_cast<QRgb>(random());
            line[x] = palette ? qRgb(static_cast<int>(value & 0xFF), static_cast<int>(255 - (value & 0xFF)), 0)
                              : 0xFF000000U | (value & 0xFFFFFFU);
        }
    }
    return image;
}

bool Accepted(const std::string& bytes)
{
    try {
        Picture::FromBytes(std::as_bytes(std::span(bytes)), "picture", PictureUse::Shown(kListSide, kListSide));
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

// The largest square picture of noise that the program accepts, as the writer makes it.
std::string LargestAccepted(const std::function<std::string(int side)>& write)
{
    int accepted = 16;
    int refused = 4096;
    while (refused - accepted > 16) {
        const int side = (accepted + refused) / 2;
        (Accepted(write(side)) ? accepted : refused) = side;
    }
    return write(accepted);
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
        return LargestAccepted([](int side) { return TestPictures::Written(Noise(side, side), "BMP", false, 100); });
    });
    Register("LargestGif", [] {
        return LargestAccepted([](int side) { return TestPictures::Written(Noise(side, side, true), "GIF"); });
    });
    Register("LargestJpeg", [] {
        return LargestAccepted([](int side) { return TestPictures::Written(Noise(side, side), "JPEG", false, 100); });
    });
    Register("LargestProgressiveJpeg", [] {
        return LargestAccepted([](int side) { return TestPictures::Written(Noise(side, side), "JPEG", true, 100); });
    });
    Register("LargestJpegOfMostScans", [] {
        return LargestAccepted([](int side) {
            const std::string jpeg = TestPictures::Written(Noise(side, side), "JPEG", true, 100);
            return TestPictures::JpegWithScansRepeated(jpeg, PictureUse::kMostScans - 10);
        });
    });
    Register("GifDeclaring8192", [] { return TestPictures::Gif(8192, 8192, 0); });
    Register("GifOf4000OneColour", [] { return TestPictures::Bytes("GIF", 4000, 4000, qRgb(200, 30, 30)); });
    Register("ProgressiveJpegDeclaring8191", [] {
        return TestPictures::JpegDeclaringSize(TestPictures::Written(Noise(64, 64), "JPEG", true, 100), 8191, 8191);
    });
    Register("JpegOf20000Scans", [] {
        return TestPictures::JpegWithScansRepeated(TestPictures::Written(Noise(256, 256), "JPEG", true, 100), 20000);
    });
    return true;
}();

} // namespace
