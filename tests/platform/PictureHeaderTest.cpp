#include "platform/pictures/PictureHeader.h"
#include "platform/pictures/ImageList.h"
#include "platform/pictures/Picture.h"
#include "platform/runtime/RuntimeError.h"
#include "support/ErrorOf.h"
#include "support/ProcessStatus.h"
#include "support/TempDir.h"
#include "support/TestPictures.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <span>
#include <string>
#include <vector>

namespace {

std::string Bytes(std::initializer_list<int> values)
{
    std::string bytes;
    for (int value : values) {
        bytes += static_cast<char>(value);
    }
    return bytes;
}

std::string Little(std::uint32_t value, int bytes)
{
    std::string text;
    for (int i = 0; i < bytes; ++i) {
        text += static_cast<char>((value >> (8 * i)) & 0xFF);
    }
    return text;
}

// A picture whose every pixel differs from its neighbours, so that no part of it decodes the
// same as another.
QImage Pattern(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            image.setPixel(x, y, qRgb((x * 7) & 0xFF, (y * 13) & 0xFF, ((x ^ y) * 5) & 0xFF));
        }
    }
    return image;
}

// A bitmap of 8 bits a pixel, run-length coded: each row one run, rows ended, the bitmap ended;
// or the coded pixels given.
std::string RunLengthBitmap(int width, int height, std::string data = {})
{
    const bool rows = data.empty();
    for (int y = 0; rows && y < height; ++y) {
        data += Bytes({width, y % 256, 0, y + 1 < height ? 0 : 1});
    }
    std::string palette;
    for (int colour = 0; colour < 256; ++colour) {
        palette += Bytes({colour, 255 - colour, colour / 2, 0});
    }
    const std::uint32_t dataStart = 14 + 40 + 1024;
    return "BM" + Little(dataStart + static_cast<std::uint32_t>(data.size()), 4) + Little(0, 4) + Little(dataStart, 4) +
           Little(40, 4) + Little(width, 4) + Little(height, 4) + Little(1, 2) + Little(8, 2) + Little(1, 4) +
           Little(static_cast<std::uint32_t>(data.size()), 4) + Little(2835, 4) + Little(2835, 4) + Little(0, 4) +
           Little(0, 4) + palette + data;
}

PictureHeader HeaderOf(const std::string& bytes)
{
    return PictureHeader::Read(std::as_bytes(std::span(bytes)), "picture");
}

int DecodeError(const std::string& bytes, const PictureUse& use = PictureUse::Whole())
{
    return ErrorOf([&] { Picture::FromBytes(std::as_bytes(std::span(bytes)), "picture", use); });
}

std::string Cut(const std::string& bytes, std::size_t length)
{
    return bytes.substr(0, length);
}

// Pictures cut short, as a module file may hold them.
struct Damaged {
    const char* name;
    std::string bytes;
};

std::vector<Damaged> DamagedPictures()
{
    const QImage image = Pattern(120, 80);
    const std::string bitmap = TestPictures::Written(image, "BMP");
    const std::string gif = TestPictures::Gif(120, 80, 120 * 80);
    const std::string jpeg = TestPictures::Written(image, "JPEG");
    const std::string icon = TestPictures::Written(Pattern(32, 32), "ICO");
    const std::string runs = RunLengthBitmap(40, 30);
    return {{"bitmap cut to 60 bytes", Cut(bitmap, 60)},
            {"bitmap with its pixels cut short", Cut(bitmap, bitmap.size() - 1000)},
            {"GIF cut to 40 bytes", Cut(gif, 40)},
            {"GIF cut in half", Cut(gif, gif.size() / 2)},
            {"JPEG cut", Cut(jpeg, jpeg.size() * 2 / 3)},
            {"JPEG without its end", Cut(jpeg, jpeg.size() - 2)},
            {"icon whose image lies past the end", Cut(icon, icon.size() - 10)},
            {"run-length bitmap cut", Cut(runs, runs.size() - 6)},
            {"run-length bitmap that moves past pixels",
             RunLengthBitmap(40, 30, Bytes({40, 5, 0, 2, 10, 10, 30, 7, 0, 1}))},
            {"run-length bitmap ended early", RunLengthBitmap(40, 30, Bytes({40, 5, 0, 0, 40, 6, 0, 1}))},
            {"run-length bitmap with a row ended early", RunLengthBitmap(2, 2, Bytes({1, 5, 0, 0, 2, 6, 0, 1}))}};
}

} // namespace

TEST(PictureHeaderTest, ReadsWhatEachKindDeclares)
{
    const struct {
        std::string bytes;
        PictureHeader::Kind kind;
        int width;
        int height;
    } cases[] = {
        {TestPictures::Written(Pattern(33, 21), "BMP"), PictureHeader::Kind::Bitmap, 33, 21},
        {RunLengthBitmap(40, 30), PictureHeader::Kind::Bitmap, 40, 30},
        {TestPictures::Gif(50, 7, 350), PictureHeader::Kind::Gif, 50, 7},
        {TestPictures::Written(Pattern(65, 17), "JPEG"), PictureHeader::Kind::Jpeg, 65, 17},
        {TestPictures::Written(Pattern(32, 16), "ICO"), PictureHeader::Kind::Icon, 32, 16},
    };
    for (const auto& item : cases) {
        const PictureHeader header = HeaderOf(item.bytes);
        EXPECT_EQ(header.PictureKind(), item.kind) << item.width;
        EXPECT_EQ(header.Width(), item.width);
        EXPECT_EQ(header.Height(), item.height);
        EXPECT_GT(header.Work(), 0);
        // And the reader decodes them whole.
        EXPECT_EQ(DecodeError(item.bytes), 0) << item.width;
    }
}

TEST(PictureHeaderTest, AJpegDeclaresItsScansAndTheCoefficientsItsDecoderKeeps)
{
    const std::string baseline = TestPictures::Written(Pattern(64, 64), "JPEG");
    const PictureHeader sequential = HeaderOf(baseline);
    EXPECT_FALSE(sequential.Progressive());
    EXPECT_EQ(sequential.Scans(), 1);
    EXPECT_EQ(sequential.CoefficientBytes(), 0);

    const std::string progressive = TestPictures::Written(Pattern(64, 64), "JPEG", true);
    const PictureHeader header = HeaderOf(progressive);
    EXPECT_TRUE(header.Progressive());
    EXPECT_GT(header.Scans(), 2);
    // Every block of every colour, 64 coefficients of 2 bytes.
    EXPECT_GE(header.CoefficientBytes(), 64 * 64 / 64 * 64 * 2);
    EXPECT_EQ(HeaderOf(TestPictures::JpegWithScansRepeated(progressive, 30)).Scans(), header.Scans() + 30);
}

TEST(PictureHeaderTest, APictureThatEndsBeforeItsDataIsRefusedBeforeDecoding)
{
    for (const auto& [name, bytes] : DamagedPictures()) {
        EXPECT_EQ(ErrorOf([&] { HeaderOf(bytes); }), 481) << name;
        EXPECT_EQ(DecodeError(bytes), 481) << name;
    }
}

// Each damaged picture is decoded in two processes whose fresh memory holds different bytes:
// a picture drawn from memory its decoder never wrote would show different pixels.
TEST(PictureHeaderTest, ADamagedPictureIsShownEmptyWhateverMemoryHeldAndReportedOnce)
{
    TempDir folder;
    std::string paths;
    const std::vector<Damaged> damaged = DamagedPictures();
    for (std::size_t i = 0; i < damaged.size(); ++i) {
        paths += " '" + folder.WriteFile("damaged" + std::to_string(i), damaged[i].bytes) + "'";
    }
    paths += " '" + folder.WriteFile("whole", TestPictures::Written(Pattern(120, 80), "BMP")) + "'";
    const auto shown = [&paths](int perturb) {
        // Every block from the heap, never fresh zeroed pages of the system.
        const std::string command = "MALLOC_MMAP_THRESHOLD_=1073741824 MALLOC_PERTURB_=" + std::to_string(perturb) +
                                    " '" PICTURE_ORACLE "'" + paths;
        std::vector<std::string> lines;
        FILE* child = ::popen(command.c_str(), "r");
        char line[128];
        while (child != nullptr && std::fgets(line, sizeof line, child) != nullptr) {
            lines.emplace_back(line);
        }
        EXPECT_EQ(child != nullptr ? ::pclose(child) : -1, 0);
        return lines;
    };
    const std::vector<std::string> first = shown(0x11);
    const std::vector<std::string> second = shown(0xEE);
    ASSERT_EQ(first.size(), damaged.size() + 1);
    for (std::size_t i = 0; i < damaged.size(); ++i) {
        EXPECT_EQ(first[i], second[i]) << damaged[i].name;
        EXPECT_EQ(first[i], "1 empty\n") << damaged[i].name;
    }
    EXPECT_EQ(first.back(), second.back());
    EXPECT_TRUE(first.back().starts_with("0 ")) << first.back();
    EXPECT_NE(first.back(), "0 empty\n");
}

// What a token picture can cost: every picture a module may hold for a list of up to 512
// pixels is refused before it is decoded, or decoded within a bound of memory and time far
// above what it takes (the bench holds the tight figures).
TEST(PictureHeaderTest, APictureForAListIsRefusedOrDecodedAtASmallCost)
{
    const std::string progressive = TestPictures::Written(Pattern(64, 64), "JPEG", true);
    const std::string largeGif = TestPictures::Gif(8192, 8192, 2);
    const struct {
        const char* name;
        std::string bytes;
        int listSide;
        bool refused;
        int decodedWidth;
    } cases[] = {
        {"GIF of 414 bytes declaring 8192 x 8192", largeGif, 512, true, 0},
        {"bitmap of 2000 x 2000",
         TestPictures::Written(Pattern(2000, 2000).convertToFormat(QImage::Format_Indexed8), "BMP"), 512, true, 0},
        {"progressive JPEG declaring 8191 x 8191", TestPictures::JpegDeclaringSize(progressive, 8191, 8191), 512, true,
         0},
        {"JPEG with one scan repeated 20000 times", TestPictures::JpegWithScansRepeated(progressive, 20000), 512, true,
         0},
        {"JPEG of 960 x 960 for a list of 240", TestPictures::Written(Pattern(960, 960), "JPEG"), 240, false, 240},
        {"JPEG of 960 x 960 for a list of 512", TestPictures::Written(Pattern(960, 960), "JPEG"), 512, false, 960},
        {"bitmap of 1024 x 1024", TestPictures::Written(Pattern(1024, 1024), "BMP"), 512, false, 1024},
        {"progressive JPEG of 256 x 256 for a list of 64", TestPictures::Written(Pattern(256, 256), "JPEG", true), 64,
         false, 64},
    };
    EXPECT_LT(largeGif.size(), 500U);
    for (const auto& item : cases) {
        ResetPeak();
        const long before = StatusKiB("VmRSS:");
        const double started = ProcessorSeconds(CLOCK_THREAD_CPUTIME_ID);
        std::shared_ptr<Picture> picture;
        const int error = ErrorOf([&] {
            picture = Picture::FromBytes(std::as_bytes(std::span(item.bytes)), "picture",
                                         PictureUse::Shown(item.listSide, item.listSide));
        });
        const double seconds = ProcessorSeconds(CLOCK_THREAD_CPUTIME_ID) - started;
        const long peakKiB = StatusKiB("VmHWM:") - before;
        EXPECT_EQ(error, item.refused ? 481 : 0) << item.name;
        if (!item.refused && picture) {
            EXPECT_EQ(picture->Width(), item.decodedWidth) << item.name;
        }
        EXPECT_LT(seconds, 1.0) << item.name; // 50 ms on an idle machine
        EXPECT_LT(peakKiB, 64 * 1024) << item.name;
    }
}

// A map keeps the larger bound, with the coefficients of a progressive JPEG counted in it.
TEST(PictureHeaderTest, AMapPictureCountsTheDecodersWorkingMemory)
{
    const std::string progressive = TestPictures::Written(Pattern(64, 64), "JPEG", true);
    const std::string sequential = TestPictures::Written(Pattern(64, 64), "JPEG");
    const auto refusal = [](const std::string& bytes) { return PictureUse::Whole().Refusal(HeaderOf(bytes)); };
    EXPECT_EQ(refusal(TestPictures::JpegDeclaringSize(sequential, 8000, 8000)), std::nullopt);
    EXPECT_NE(refusal(TestPictures::JpegDeclaringSize(progressive, 8000, 8000)), std::nullopt);
    EXPECT_EQ(refusal(TestPictures::JpegDeclaringSize(progressive, 3000, 3000)), std::nullopt);
    EXPECT_EQ(refusal(TestPictures::JpegWithScansRepeated(progressive,
                                                          PictureUse::kMostScans - HeaderOf(progressive).Scans())),
              std::nullopt);
    EXPECT_NE(refusal(TestPictures::JpegWithScansRepeated(progressive,
                                                          PictureUse::kMostScans + 1 - HeaderOf(progressive).Scans())),
              std::nullopt);
    // A file that is no whole picture declares nothing.
    EXPECT_THROW(HeaderOf(Cut(progressive, 100)), RuntimeError);
}
