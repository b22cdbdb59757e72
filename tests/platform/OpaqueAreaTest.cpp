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

TEST(OpaqueAreaTest, APictureWithoutAlphaIsOpaqueWhole)
{
    QImage rgb(7, 4, QImage::Format_RGB32);
    rgb.fill(qRgb(0, 0, 0));
    EXPECT_EQ(OpaqueArea::Largest(rgb), rgb.rect());
}

} // namespace
