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

#include "platform/pictures/GifEncoder.h"
#include "platform/pictures/ImageList.h"
#include "platform/pictures/Picture.h"
#include "support/ProcessStatus.h"

#include <benchmark/benchmark.h>

#include <QBuffer>
#include <QImageWriter>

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

std::string Written(const QImage& image, const char* format, bool progressive = false)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format);
    writer.setQuality(100);
    writer.setProgressiveScanWrite(progressive);
    writer.write(image);
    return bytes.toStdString();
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

// The JPEG with its last scan repeated until it has that many more.
std::string WithScansRepeated(const std::string& jpeg, int more)
{
    const std::size_t scan = jpeg.rfind("\xFF\xDA");
    const std::size_t end = jpeg.rfind("\xFF\xD9");
    std::string repeated = jpeg.substr(0, end);
    for (int i = 0; i < more; ++i) {
        repeated += jpeg.substr(scan, end - scan);
    }
    return repeated + jpeg.substr(end);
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

std::string Gif(const QImage& image)
{
    const std::vector<std::byte> bytes = GifEncoder::Encode(image);
    return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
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
    Register("LargestBitmap",
             [] { return LargestAccepted([](int side) { return Written(Noise(side, side), "BMP"); }); });
    Register("LargestGif", [] { return LargestAccepted([](int side) { return Gif(Noise(side, side, true)); }); });
    Register("LargestJpeg",
             [] { return LargestAccepted([](int side) { return Written(Noise(side, side), "JPEG"); }); });
    Register("LargestProgressiveJpeg",
             [] { return LargestAccepted([](int side) { return Written(Noise(side, side), "JPEG", true); }); });
    Register("LargestJpegOfMostScans", [] {
        return LargestAccepted([](int side) {
            const std::string jpeg = Written(Noise(side, side), "JPEG", true);
            return WithScansRepeated(jpeg, PictureUse::kMostScans - 10);
        });
    });
    Register("GifDeclaring8192", [] { return GifDeclaring8192(); });
    Register("GifOf4000OneColour", [] {
        QImage image(4000, 4000, QImage::Format_RGB32);
        image.fill(qRgb(200, 30, 30));
        return Gif(image);
    });
    Register("ProgressiveJpegDeclaring8191",
             [] { return DeclaringSize(Written(Noise(64, 64), "JPEG", true), 8191, 8191); });
    Register("JpegOf20000Scans", [] { return WithScansRepeated(Written(Noise(256, 256), "JPEG", true), 20000); });
    return true;
}();

} // namespace
