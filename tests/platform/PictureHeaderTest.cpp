#include "platform/pictures/PictureHeader.h"
#include "platform/pictures/ImageList.h"
#include "platform/pictures/Picture.h"
#include "platform/pictures/PictureLoss.h"
#include "platform/runtime/RuntimeError.h"
#include "support/CostliestPictures.h"
#include "support/ErrorOf.h"
#include "support/MeasuredInChild.h"
#include "support/ProcessStatus.h"
#include "support/TempDir.h"
#include "support/TestPictures.h"

#include <QBuffer>
#include <QImageReader>

#include <gtest/gtest.h>

#include <cstdio>
#include <malloc.h>
#include <optional>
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

std::uint32_t Little32(const std::string& bytes, std::size_t at)
{
    std::uint32_t value = 0;
    for (int i = 3; i >= 0; --i) {
        value = value << 8 | static_cast<unsigned char>(bytes[at + static_cast<std::size_t>(i)]);
    }
    return value;
}

// The bitmap of an info header stored top down: its height negative and its rows, when its
// pixels stand as they are, in the other order.
std::string TopDown(std::string bitmap, bool runLength = false)
{
    const auto width = static_cast<int>(Little32(bitmap, 18));
    const auto height = static_cast<int>(Little32(bitmap, 22));
    const unsigned bits = Little32(bitmap, 28) & 0xFFFF;
    bitmap.replace(22, 4, Little(static_cast<std::uint32_t>(-height), 4));
    if (!runLength) {
        const std::size_t start = Little32(bitmap, 10);
        const std::size_t row = (static_cast<std::size_t>(width) * bits + 31) / 32 * 4;
        std::string rows;
        for (int y = height - 1; y >= 0; --y) {
            rows += bitmap.substr(start + static_cast<std::size_t>(y) * row, row);
        }
        bitmap.replace(start, rows.size(), rows);
    }
    return bitmap;
}

// A bitmap of 16 bits a pixel in bit fields of 5, 6 and 5 bits (the masks after an info header).
std::string BitFieldsBitmap(int width, int height)
{
    const std::uint32_t row = static_cast<std::uint32_t>(width * 2 + 3) / 4 * 4;
    const std::uint32_t dataStart = 14 + 40 + 12;
    std::string pixels;
    for (int y = 0; y < height; ++y) {
        std::string line;
        for (int x = 0; x < width; ++x) {
            line += Little(static_cast<std::uint32_t>((x % 32) << 11 | (y % 64) << 5 | ((x + y) % 32)), 2);
        }
        pixels += line + std::string(row - line.size(), '\0');
    }
    return "BM" + Little(dataStart + static_cast<std::uint32_t>(pixels.size()), 4) + Little(0, 4) +
           Little(dataStart, 4) + Little(40, 4) + Little(static_cast<std::uint32_t>(width), 4) +
           Little(static_cast<std::uint32_t>(height), 4) + Little(1, 2) + Little(16, 2) + Little(3, 4) +
           Little(static_cast<std::uint32_t>(pixels.size()), 4) + Little(2835, 4) + Little(2835, 4) + Little(0, 4) +
           Little(0, 4) + Little(0xF800, 4) + Little(0x07E0, 4) + Little(0x001F, 4) + pixels;
}

// A bitmap of 24 bits a pixel after the header of another size: 12 for the old core header,
// 64 for the second one of OS/2.
std::string HeaderSizedBitmap(int width, int height, std::uint32_t headerSize)
{
    const std::uint32_t row = static_cast<std::uint32_t>(width * 3 + 3) / 4 * 4;
    const std::uint32_t dataStart = 14 + headerSize;
    std::string pixels;
    for (int y = 0; y < height; ++y) {
        std::string line;
        for (int x = 0; x < width; ++x) {
            line += Bytes({x * 9 % 256, y * 5 % 256, (x ^ y) % 256});
        }
        pixels += line + std::string(row - line.size(), '\0');
    }
    const std::string header = headerSize == 12
                                   ? Little(12, 4) + Little(static_cast<std::uint32_t>(width), 2) +
                                         Little(static_cast<std::uint32_t>(height), 2) + Little(1, 2) + Little(24, 2)
                                   : Little(headerSize, 4) + Little(static_cast<std::uint32_t>(width), 4) +
                                         Little(static_cast<std::uint32_t>(height), 4) + Little(1, 2) + Little(24, 2) +
                                         Little(0, 4) + Little(static_cast<std::uint32_t>(pixels.size()), 4) +
                                         std::string(headerSize - 24, '\0');
    return "BM" + Little(dataStart + static_cast<std::uint32_t>(pixels.size()), 4) + Little(0, 4) +
           Little(dataStart, 4) + header + pixels;
}

// The bitmap with another number of bits a pixel or compression declared.
std::string BitmapDeclaring(std::string bitmap, unsigned bits, unsigned compression)
{
    bitmap.replace(28, 2, Little(bits, 2));
    bitmap.replace(30, 4, Little(compression, 4));
    return bitmap;
}

std::string FromHex(const std::string& hex)
{
    std::string bytes;
    for (std::size_t at = 0; at + 1 < hex.size(); at += 2) {
        bytes += static_cast<char>(std::stoi(hex.substr(at, 2), nullptr, 16));
    }
    return bytes;
}

// Pictures of 16 x 16 pixels as JPEG writers make them that the image writer does not: each
// colour in a scan of its own (cjpeg with a scan script), the four inks of print (Pillow), and
// arithmetic coding (cjpeg).
const std::string kNonInterleavedJpeg = FromHex(
    "ffd8ffe000104a46494600010100000100010000ffdb004300080606070605080707070909080a0c140d0c0b0b0c1912130f141d1a1f1e1d"
    "1a1c1c20242e2720222c231c1c2837292c30313434341f27393d38323c2e333432ffdb0043010909090c0b0c180d0d1832211c2132323232"
    "32323232323232323232323232323232323232323232323232323232323232323232323232323232323232323232ffc00011080010001003"
    "012200021101031101ffc4001f0000010501010101010100000000000000000102030405060708090a0bffc400b510000201030302040305"
    "0504040000017d01020300041105122131410613516107227114328191a1082342b1c11552d1f02433627282090a161718191a2526272829"
    "2a3435363738393a434445464748494a535455565758595a636465666768696a737475767778797a838485868788898a9293949596979899"
    "9aa2a3a4a5a6a7a8a9aab2b3b4b5b6b7b8b9bac2c3c4c5c6c7c8c9cad2d3d4d5d6d7d8d9dae1e2e3e4e5e6e7e8e9eaf1f2f3f4f5f6f7f8f9"
    "faffda0008010100003f00f37b0d0fcbc7c9ff00d6aed6c342f2f1f2ff00f5aba5b0d0bcbc7c9ffd6ad7b0d0bcbc7c9ffd6affc4001f0100"
    "030101010101010101010000000000000102030405060708090a0bffc400b511000201020404030407050404000102770001020311040521"
    "31061241510761711322328108144291a1b1c109233352f0156272d10a162434e125f11718191a262728292a35363738393a434445464748"
    "494a535455565758595a636465666768696a737475767778797a82838485868788898a92939495969798999aa2a3a4a5a6a7a8a9aab2b3b4"
    "b5b6b7b8b9bac2c3c4c5c6c7c8c9cad2d3d4d5d6d7d8d9dae2e3e4e5e6e7e8e9eaf2f3f4f5f6f7f8f9faffda0008010211003f003179aff6"
    "575bdfe5cb6fbef7bfcbf2ffda0008010311003f00387f3be7b6a7ffd9");
const std::string kCmykJpeg = FromHex(
    "ffd8ffee000e41646f626500640000000000ffdb004300080606070605080707070909080a0c140d0c0b0b0c1912130f141d1a1f1e1d1a1c"
    "1c20242e2720222c231c1c2837292c30313434341f27393d38323c2e333432ffc000140800100010044311004d11005911004b1100ffc400"
    "1f0000010501010101010100000000000000000102030405060708090a0bffc400b5100002010303020403050504040000017d0102030004"
    "1105122131410613516107227114328191a1082342b1c11552d1f02433627282090a161718191a25262728292a3435363738393a43444546"
    "4748494a535455565758595a636465666768696a737475767778797a838485868788898a92939495969798999aa2a3a4a5a6a7a8a9aab2b3"
    "b4b5b6b7b8b9bac2c3c4c5c6c7c8c9cad2d3d4d5d6d7d8d9dae1e2e3e4e5e6e7e8e9eaf1f2f3f4f5f6f7f8f9faffda000e0443004d005900"
    "4b00003f00f37f077fcb3af37ff843bfe99fe95e6fff0022cffd34dfff0001f231f9eece7f0c7e5eff005f40783bfe59d1ff000877fd33fd"
    "2be80ff9167fe9a6ff00f80f918fcf7673f863f22be7ff00077fcb3afa03fe10effa67fa51ff0022cffd34dfff0001f231f9eece7f0c7e45"
    "7d01e0eff96747fc21dff4cff4af9fff00e459ff00a69bff00e03e463f3dd9cfe18fc8afffd9");
const std::string kArithmeticJpeg = FromHex(
    "ffd8ffe000104a46494600010100000100010000ffdb004300080606070605080707070909080a0c140d0c0b0b0c1912130f141d1a1f1e1d"
    "1a1c1c20242e2720222c231c1c2837292c30313434341f27393d38323c2e333432ffdb0043010909090c0b0c180d0d1832211c2132323232"
    "32323232323232323232323232323232323232323232323232323232323232323232323232323232323232323232ffc90011080010001003"
    "012200021101031101ffcc000a0010100501101105ffda000c03010002110311003f00ff00b2f12082d0c870125a99cfd4766fac8de5df3c"
    "f6c1a7005afa14e964a1795b7e28288e2e5f9dd34148e2b96489d1192294ffd9");

// The JPEG with its first scan alone: a frame of three colours of which one is scanned.
std::string FirstScanOnly(const std::string& jpeg)
{
    const std::size_t firstScan = jpeg.find("\xFF\xDA");
    return jpeg.substr(0, jpeg.find("\xFF\xDA", firstScan + 2)) + "\xFF\xD9";
}

// The JPEG with its frame edited: its marker, its bits a sample, or the sampling of a colour.
std::string JpegFrameEdited(std::string jpeg, std::optional<int> marker, std::optional<int> precision,
                            std::optional<std::pair<int, int>> sampling = std::nullopt)
{
    const std::size_t at = jpeg.find("\xFF\xC0");
    if (marker) {
        jpeg[at + 1] = static_cast<char>(*marker);
    }
    if (precision) {
        jpeg[at + 4] = static_cast<char>(*precision);
    }
    if (sampling) {
        jpeg[at + 11 + 3 * static_cast<std::size_t>(sampling->first)] = static_cast<char>(sampling->second);
    }
    return jpeg;
}

// A picture of smooth colours with a little grain, as a camera takes one.
QImage Photo(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    unsigned grain = 1;
    for (int y = 0; y < height; ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < width; ++x) {
            grain = grain * 1103515245U + 12345U;
            const int noise = static_cast<int>(grain >> 28);
            line[x] = qRgb((x * 255 / width + noise) & 0xFF, (y * 255 / height + noise) & 0xFF,
                           ((x + y) * 127 / (width + height) + noise) & 0xFF);
        }
    }
    return image;
}

// A photo of 3000 x 2000 pixels as a camera saves it, of more than a megabyte.
std::string CameraPhoto()
{
    return TestPictures::Written(Photo(3000, 2000), "JPEG", false, 90);
}

// Whether the image reader itself decodes the bytes, with no bound of the program's.
bool ReaderDecodes(const std::string& bytes)
{
    QByteArray data = QByteArray::fromRawData(bytes.data(), static_cast<qsizetype>(bytes.size()));
    QBuffer buffer(&data);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    reader.setAllocationLimit(0);
    return !reader.read().isNull();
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
        EXPECT_GT(header.CostAt(1).work, 0);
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

// What the common tools write, each kind the header walk takes or refuses as the image reader
// itself does: a picture the reader decodes is read whole, and one of a kind it refuses is told
// as a kind the program does not read, never as damaged.
TEST(PictureHeaderTest, WhatEachToolWritesIsReadAsTheDecoderReadsIt)
{
    const std::string bitmap = TestPictures::Written(Pattern(33, 21), "BMP");
    const std::string jpeg = TestPictures::Written(Pattern(40, 24), "JPEG");
    enum class Verdict { Read, KindNotRead };
    using enum Verdict;
    const struct {
        const char* name;
        std::string bytes;
        Verdict verdict;
    } cases[] = {
        {"bitmap", bitmap, Read},
        {"bitmap stored top down", TopDown(bitmap), Read},
        {"bitmap of bit fields", BitFieldsBitmap(31, 9), Read},
        {"bitmap of bit fields stored top down", TopDown(BitFieldsBitmap(31, 9)), Read},
        {"bitmap of the old core header", HeaderSizedBitmap(19, 7, 12), Read},
        {"bitmap of the second OS/2 header", HeaderSizedBitmap(19, 7, 64), Read},
        {"run-length bitmap", RunLengthBitmap(40, 30), Read},
        {"run-length bitmap stored top down", TopDown(RunLengthBitmap(40, 30), true), Read},
        {"bitmap of 2 bits a pixel", BitmapDeclaring(RunLengthBitmap(40, 30), 2, 0), KindNotRead},
        {"bitmap holding a JPEG", BitmapDeclaring(bitmap, 0, 4), KindNotRead},
        {"baseline JPEG", jpeg, Read},
        {"progressive JPEG", TestPictures::Written(Pattern(40, 24), "JPEG", true), Read},
        {"JPEG of a scan to each colour", kNonInterleavedJpeg, Read},
        {"JPEG scanning one colour of three", FirstScanOnly(kNonInterleavedJpeg), Read},
        {"JPEG of four inks", kCmykJpeg, Read},
        {"JPEG of arithmetic coding", kArithmeticJpeg, Read},
        {"JPEG of 12 bits a sample", JpegFrameEdited(jpeg, 0xC1, 12), KindNotRead},
        {"lossless JPEG", JpegFrameEdited(jpeg, 0xC3, std::nullopt), KindNotRead},
        {"hierarchical JPEG", JpegFrameEdited(jpeg, 0xC5, std::nullopt), KindNotRead},
        {"JPEG whose colours widen by no whole factor",
         JpegFrameEdited(JpegFrameEdited(jpeg, std::nullopt, std::nullopt, std::pair{0, 0x32}), std::nullopt,
                         std::nullopt, std::pair{1, 0x21}),
         KindNotRead},
    };
    for (const auto& item : cases) {
        EXPECT_EQ(ReaderDecodes(item.bytes), item.verdict == Read) << item.name;
        const auto bytes = std::as_bytes(std::span(item.bytes));
        std::exception_ptr error;
        try {
            const auto picture = Picture::FromBytes(bytes, item.name);
            EXPECT_EQ(picture->Width(), HeaderOf(item.bytes).Width()) << item.name;
            EXPECT_EQ(picture->Height(), HeaderOf(item.bytes).Height()) << item.name;
        } catch (...) {
            error = std::current_exception();
        }
        if (item.verdict == Read) {
            EXPECT_FALSE(error) << item.name;
        } else {
            ASSERT_TRUE(error) << item.name;
            EXPECT_EQ(PictureLoss::Of(error), PictureLoss::Reason::KindNotRead) << item.name;
            EXPECT_EQ(ErrorOf([&] { std::rethrow_exception(error); }), 481) << item.name;
        }
    }
    // A top-down bitmap shows as the same picture stored bottom up; run-length rows stored top
    // down show in that order.
    const auto decoded = [](const std::string& bytes) {
        return Picture::FromBytes(std::as_bytes(std::span(bytes)), "picture")->Image();
    };
    EXPECT_EQ(decoded(TopDown(bitmap)), decoded(bitmap));
    const std::string runs = RunLengthBitmap(40, 30);
    EXPECT_EQ(decoded(TopDown(runs, true)), decoded(runs).mirrored(false, true));
}

namespace {

struct Peak {
    std::int64_t figureBytes = 0;
    std::int64_t peakBytes = 0;
    int width = 0;
};

// The header's figure of memory at the reduction the use decodes at, beside what decoding the
// picture for the use takes at its peak, measured in a fresh process.
std::optional<Peak> FigureAndPeak(const std::string& bytes, const PictureUse& use)
{
    return MeasuredInChild<Peak>([&] {
        // The pages freed before are given back, so that a block taken again counts as it is
        // written, as one fresh from the system does.
        ::malloc_trim(0);
        // The image reader's plugins are loaded by a first picture of each kind.
        for (const char* format : {"BMP", "JPEG"}) {
            const std::string first = TestPictures::Bytes(format, 8, 8);
            Picture::FromBytes(std::as_bytes(std::span(first)), format);
        }
        Peak peak;
        try {
            const PictureHeader header = HeaderOf(bytes);
            peak.figureBytes = header.CostAt(use.Reduction(header)).bytes;
            ResetPeak();
            const long before = StatusKiB("VmRSS:");
            // Held while the peak is read, so that its pages are counted however the system
            // keeps its figures.
            const auto picture = Picture::FromBytes(std::as_bytes(std::span(bytes)), "picture", use);
            peak.peakBytes = std::int64_t{StatusKiB("VmHWM:") - before} * 1024;
            peak.width = picture->Width();
        } catch (const std::exception&) {
            peak.width = -1;
        }
        return peak;
    });
}

} // namespace

// The memory a header declares is what the decoder takes: the image at the size it is decoded
// to, and the coefficients of every colour at the full size whenever the decoder keeps them,
// as it does for a baseline JPEG whose first scan carries fewer colours than its frame.
TEST(PictureHeaderTest, TheMemoryAHeaderDeclaresIsWhatTheDecoderTakes)
{
    const QImage photo = Photo(2048, 1536);
    const std::string bitmap = TestPictures::Written(photo, "BMP");
    const struct {
        const char* name;
        std::string bytes;
        PictureUse use;
        int width;
    } cases[] = {
        {"bitmap", bitmap, PictureUse::Whole(), 2048},
        {"bitmap stored top down", TopDown(bitmap), PictureUse::Whole(), 2048},
        {"baseline JPEG", TestPictures::Written(photo, "JPEG"), PictureUse::Whole(), 2048},
        {"progressive JPEG", TestPictures::Written(photo, "JPEG", true), PictureUse::Whole(), 2048},
        {"JPEG of a scan to each colour", TestPictures::JpegDeclaringSize(kNonInterleavedJpeg, 2048, 1536),
         PictureUse::Whole(), 2048},
        {"JPEG scanning one colour of three",
         TestPictures::JpegDeclaringSize(FirstScanOnly(kNonInterleavedJpeg), 2048, 1536), PictureUse::Whole(), 2048},
        {"JPEG of four inks", TestPictures::JpegDeclaringSize(kCmykJpeg, 2048, 1536), PictureUse::Whole(), 2048},
        {"camera photo shown at an eighth", CameraPhoto(), PictureUse::Shown(65, 65), 375},
        {"JPEG scanning one colour of three shown at an eighth",
         TestPictures::JpegDeclaringSize(FirstScanOnly(kNonInterleavedJpeg), 1024, 768), PictureUse::Shown(65, 65),
         128},
    };
    constexpr std::int64_t kMiB = 1 << 20;
    for (const auto& item : cases) {
        const std::optional<Peak> peak = FigureAndPeak(item.bytes, item.use);
        ASSERT_TRUE(peak) << item.name;
        EXPECT_EQ(peak->width, item.width) << item.name;
        // The decoder's own buffers of a few rows and the reader's come on top of the figure.
        EXPECT_LE(peak->peakBytes, peak->figureBytes + 2 * kMiB) << item.name;
        EXPECT_GE(peak->peakBytes, peak->figureBytes * 7 / 8 - kMiB) << item.name;
        std::printf("%-50s header %6.1f MiB, decoder's peak %6.1f MiB\n", item.name,
                    static_cast<double>(peak->figureBytes) / kMiB, static_cast<double>(peak->peakBytes) / kMiB);
    }
}

// What a use accepts is bound to where it shows the picture: a picture no larger than that is
// shown, however costly its kind, and a larger one within what a bitmap of 1024 x 1024 pixels
// costs, with the decoder's coefficients counted whenever it keeps them.
TEST(PictureHeaderTest, APictureIsHeldToWhatShowingItWhereItIsShownCosts)
{
    const std::string oneScanned = FirstScanOnly(kNonInterleavedJpeg);
    const auto noiseBitmap = [](int width, int height) {
        return TestPictures::Written(CostliestPictures::Noise(width, height), "BMP");
    };
    const struct {
        const char* name;
        std::string bytes;
        PictureUse use;
        bool accepted;
    } cases[] = {
        {"camera photo of 3000 x 2000 as a token of 65", CameraPhoto(), PictureUse::Shown(65, 65), true},
        {"bitmap of 2048 x 2048 as a unit of 2048", noiseBitmap(2048, 2048), PictureUse::Shown(2048, 2048), true},
        {"bitmap of 1448 x 1448 as a unit of 2048", noiseBitmap(1448, 1448), PictureUse::Shown(2048, 2048), true},
        {"bitmap of 1025 x 1025 as a unit of 2048", noiseBitmap(1025, 1025), PictureUse::Shown(2048, 2048), true},
        {"progressive JPEG of noise at the highest quality as a unit of 1024",
         TestPictures::Written(CostliestPictures::Noise(1024, 1024), "JPEG", true, 100), PictureUse::Shown(1024, 1024),
         true},
        {"bitmap of 1280 x 1024 as the New Game picture", noiseBitmap(1280, 1024), PictureUse::Shown(0, 0), true},
        {"bitmap of 1920 x 1080 as the New Game picture", noiseBitmap(1920, 1080), PictureUse::Shown(0, 0), true},
        {"bitmap of 3840 x 2160 as the New Game picture", noiseBitmap(3840, 2160), PictureUse::Shown(0, 0), true},
        {"bitmap of 2000 x 2000 as a token of 512", noiseBitmap(2000, 2000), PictureUse::Shown(512, 512), false},
        {"bitmap of 4000 x 3000 as the New Game picture", TestPictures::Bytes("BMP", 4000, 3000),
         PictureUse::Shown(0, 0), false},
        {"JPEG of 16384 x 16384 scanning one colour of three, as a token of 65",
         TestPictures::JpegDeclaringSize(oneScanned, 16384, 16384), PictureUse::Shown(65, 65), false},
        {"JPEG of 8000 x 8000 scanning one colour of three, as the map",
         TestPictures::JpegDeclaringSize(oneScanned, 8000, 8000), PictureUse::Whole(), false},
    };
    EXPECT_GT(cases[0].bytes.size(), 1000000U);
    for (const auto& item : cases) {
        const std::optional<std::string> refusal = item.use.Refusal(HeaderOf(item.bytes));
        EXPECT_EQ(!refusal, item.accepted) << item.name << ": " << refusal.value_or("accepted");
    }
}
