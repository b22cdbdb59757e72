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

// The JPEG with its frame declaring another size: the coded data stays that of the small one.
std::string DeclaringSize(std::string jpeg, int width, int height)
{
    const std::size_t frame = jpeg.find("\xFF\xC2") + 5;
    const char size[] = {static_cast<char>(height >> 8), static_cast<char>(height & 0xFF),
                         static_cast<char>(width >> 8), static_cast<char>(width & 0xFF)};
    jpeg.replace(frame, 4, size, 4);
    return jpeg;
}

// A GIF whose screen and image declare 8192 x 8192 pixels over a few bytes: two colours, and
// coded data of a clear code and the end code.
std::string GifDeclaring8192()
{
    const std::string size = std::string("\x00\x20\x00\x20", 4);
    return "GIF89a" + size + std::string("\x80\x00\x00\xFF\x00\xFF\x00\x00\xFF,\x00\x00\x00\x00", 14) + size +
           std::string("\x00\x02\x01\x2C\x00;", 6);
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
        return LargestAccepted([](int side) { return Pictures::Written(Pictures::Noise(side, side), "BMP"); });
    });
    Register("LargestGif",
             [] { return LargestAccepted([](int side) { return Pictures::Gif(Pictures::Noise(side, side, true)); }); });
    Register("LargestJpeg", [] {
        return LargestAccepted([](int side) { return Pictures::Written(Pictures::Noise(side, side), "JPEG"); });
    });
    Register("LargestProgressiveJpeg", [] {
        return LargestAccepted([](int side) { return Pictures::Written(Pictures::Noise(side, side), "JPEG", true); });
    });
    Register("LargestJpegOfMostScans", [] {
        return LargestAccepted([](int side) {
            const std::string jpeg = Pictures::Written(Pictures::Noise(side, side), "JPEG", true);
            return Pictures::WithScansRepeated(jpeg, PictureUse::kMostScans - 10);
        });
    });
    Register("GifDeclaring8192", [] { return GifDeclaring8192(); });
    Register("GifOf4000OneColour", [] {
        QImage image(4000, 4000, QImage::Format_RGB32);
        image.fill(qRgb(200, 30, 30));
        return Pictures::Gif(image);
    });
    Register("ProgressiveJpegDeclaring8191",
             [] { return DeclaringSize(Pictures::Written(Pictures::Noise(64, 64), "JPEG", true), 8191, 8191); });
    Register("JpegOf20000Scans", [] {
        return Pictures::WithScansRepeated(Pictures::Written(Pictures::Noise(256, 256), "JPEG", true), 20000);
    });
    return true;
}();

} // namespace
