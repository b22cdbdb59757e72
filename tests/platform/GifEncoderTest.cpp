/*
 * Tests GifEncoder::Encode on RGB32 pictures in three ways. A two-pixel picture is compared byte
 * for byte with a hand-built GIF. A 256-colour picture is written to a temporary file, loaded back
 * through Picture::Load and compared pixel by pixel. A picture of 257 colours must raise error
 * 481, caught through ErrorOf.
 */
#include "platform/pictures/GifEncoder.h"
#include "platform/pictures/Picture.h"
#include "support/ErrorOf.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::string AsText(const std::vector<std::byte>& bytes)
{
    // The length comes from size() rather than a terminator, so the zero bytes that GIF data holds
    // stay in the string.
    return std::string(reinterpret_cast<const char*>(bytes.data()), bytes.size());
}

TEST(GifEncoderTest, TwoPixelPictureIsWrittenByteForByte)
{
    QImage picture(2, 1, QImage::Format_RGB32);
    picture.setPixel(0, 0, qRgb(255, 0, 0));
    picture.setPixel(1, 0, qRgb(0, 0, 255));
    // clang-format off
    const std::string expected{
        'G', 'I', 'F', '8', '9', 'a',
        '\x02', '\x00', '\x01', '\x00',   // 2 x 1 pixels
        '\xF0', '\x00', '\x00',           // a global table of 2 colours, 8 bits each
        '\xFF', '\x00', '\x00',           // colour 0: the first pixel's, red
        '\x00', '\x00', '\xFF',           // colour 1: blue
        '\x2C', '\x00', '\x00', '\x00', '\x00', '\x02', '\x00', '\x01', '\x00', '\x00',
        '\x02',                           // LZW with 2-bit pixels: 3-bit codes
        '\x02', '\x44', '\x0A', '\x00',   // clear (4), 0, 1, end (5), then the end block
        '\x3B'};
    // clang-format on
    EXPECT_EQ(AsText(GifEncoder::Encode(picture)), expected);
}

TEST(GifEncoderTest, EveryColourReadsBackExactly)
{
    // 256 colours, the mask colour among them.
    QImage picture(16, 16, QImage::Format_RGB32);
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 16; ++x) {
            // Red and green step by 16 from 0 to 240 with blue fixed at 7, which gives 16 x 16 =
            // 256 distinct colours.
            picture.setPixel(x, y, qRgb(x * 16, y * 16, 7));
        }
    }
    // This replaces the colour (80, 80, 7) and adds none that was already there, so the picture
    // still has exactly 256 colours.
    picture.setPixel(5, 5, qRgb(0xC0, 0xC0, 0xC0));
    TempDir folder;
    const std::vector<std::byte> bytes = GifEncoder::Encode(picture);
    const std::string path = folder.WriteFile("all.gif", AsText(bytes));
    // Converting to RGB32 lets each read pixel compare with the source whatever format the loader
    // returns.
    const QImage read = Picture::Load(path)->Image().convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(read.size(), picture.size());
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 16; ++x) {
            EXPECT_EQ(read.pixel(x, y), picture.pixel(x, y)) << x << "," << y;
        }
    }
}

TEST(GifEncoderTest, MoreThan256ColoursAreRefused)
{
    QImage picture(257, 1, QImage::Format_RGB32);
    for (int x = 0; x < 257; ++x) {
        // At x = 256 the green byte becomes 1, so (0, 1, 0) differs from the pixel at x = 0 and
        // the row holds 257 colours.
        picture.setPixel(x, 0, qRgb(x % 256, x / 256, 0));
    }
    EXPECT_EQ(ErrorOf([&] { GifEncoder::Encode(picture); }), 481);
}

} // namespace
