// The rectangle of a picture that hides what lies beneath it.
#include "platform/pictures/OpaqueArea.h"

#include <gtest/gtest.h>

#include <QImage>

#include <string>
#include <vector>

namespace {

// A picture drawn from rows of characters: '#' opaque, '.' clear, '+' half transparent.
QImage Drawn(const std::vector<std::string>& rows)
{
    QImage image(static_cast<int>(rows.front().size()), static_cast<int>(rows.size()), QImage::Format_ARGB32);
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const char pixel = rows[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)];
            image.setPixel(x, y, qRgba(200, 40, 10, pixel == '#' ? 255 : pixel == '+' ? 128 : 0));
        }
    }
    return image;
}

TEST(OpaqueAreaTest, IsTheLargestRectangleOfOpaquePixels)
{
    struct Case {
        const char* what;
        std::vector<std::string> rows;
        QRect largest;
    };
    const std::vector<Case> cases = {
        {"all opaque", {"###", "###"}, QRect(0, 0, 3, 2)},
        {"all clear", {"...", "..."}, QRect()},
        {"one pixel", {"#"}, QRect(0, 0, 1, 1)},
        {"a clear frame", {".....", ".###.", ".###.", "....."}, QRect(1, 1, 3, 2)},
        {"half transparent is not opaque", {"+++", "+#+", "+++"}, QRect(1, 1, 1, 1)},
        {"the longer arm of an L", {"#....", "#....", "#....", "#####"}, QRect(0, 3, 5, 1)},
        {"a hole splits the picture", {"#####", "##.##", "#####", "#####"}, QRect(0, 2, 5, 2)},
        {"a wide column beats a narrow row", {"..##.", "..##.", "..##.", "#####"}, QRect(2, 0, 2, 4)},
    };
    for (const Case& row : cases) {
        EXPECT_EQ(OpaqueArea::Largest(Drawn(row.rows)), row.largest) << row.what;
    }
}

// A large picture is measured in blocks: what it finds is opaque throughout and all but the
// blocks at its edges of the largest rectangle, in either form of alpha.
TEST(OpaqueAreaTest, InALargePictureIsOpaqueAndAlmostTheLargest)
{
    // 2000 x 1500, a clear frame of 3 pixels and a clear pixel in the middle: the largest
    // rectangle is the part below that pixel.
    QImage picture(2000, 1500, QImage::Format_ARGB32);
    picture.fill(qRgba(0, 0, 0, 0));
    for (int y = 3; y < 1497; ++y) {
        for (int x = 3; x < 1997; ++x) {
            picture.setPixel(x, y, qRgba(x % 256, y % 256, 7, 255));
        }
    }
    picture.setPixel(1000, 700, qRgba(0, 0, 0, 0));
    const QRect truly(3, 701, 1994, 796);
    for (const QImage& image : {picture, picture.convertToFormat(QImage::Format_ARGB32_Premultiplied)}) {
        const QRect largest = OpaqueArea::Largest(image);
        SCOPED_TRACE(image.format());
        EXPECT_TRUE(truly.contains(largest));
        // Blocks of 8 pixels: at most one lost at each edge.
        EXPECT_GE(largest.width(), truly.width() - 16);
        EXPECT_GE(largest.height(), truly.height() - 16);
    }
}

TEST(OpaqueAreaTest, APictureWithoutAlphaIsOpaqueWhole)
{
    QImage rgb(7, 4, QImage::Format_RGB32);
    rgb.fill(qRgb(0, 0, 0));
    EXPECT_EQ(OpaqueArea::Largest(rgb), rgb.rect());
}

} // namespace
