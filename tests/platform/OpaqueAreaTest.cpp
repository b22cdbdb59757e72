// The rectangles of a picture that hide what lies beneath it, and where it draws at all.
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

TEST(OpaqueAreaTest, IsTheLargestRectangleOfOpaquePixelsTheOneThatAddsMostAndWhereItDraws)
{
    struct Case {
        const char* what;
        std::vector<std::string> rows;
        QRect largest;
        QRect next;
        QRect drawn;
        bool drawnOnlyOpaque;
    };
    const std::vector<Case> cases = {
        {"all opaque", {"###", "###"}, QRect(0, 0, 3, 2), QRect(), QRect(0, 0, 3, 2), true},
        {"all clear", {"...", "..."}, QRect(), QRect(), QRect(), true},
        {"one pixel", {"#"}, QRect(0, 0, 1, 1), QRect(), QRect(0, 0, 1, 1), true},
        {"a clear frame", {".....", ".###.", ".###.", "....."}, QRect(1, 1, 3, 2), QRect(), QRect(1, 1, 3, 2), true},
        {"half transparent is not opaque", {"+++", "+#+", "+++"}, QRect(1, 1, 1, 1), QRect(), QRect(0, 0, 3, 3), false},
        {"the longer arm of an L",
         {"#....", "#....", "#....", "#####"},
         QRect(0, 3, 5, 1),
         QRect(0, 0, 1, 3),
         QRect(0, 0, 5, 4),
         true},
        {"a hole splits the picture",
         {"#####", "##.##", "#####", "#####"},
         QRect(0, 2, 5, 2),
         QRect(0, 0, 5, 1),
         QRect(0, 0, 5, 4),
         false},
        {"a wide column beats a narrow row",
         {"..##.", "..##.", "..##.", "#####"},
         QRect(2, 0, 2, 4),
         QRect(0, 3, 5, 1),
         QRect(0, 0, 5, 4),
         true},
        {"clear corners leave a cross",
         {".####.", "######", "######", ".####."},
         QRect(1, 0, 4, 4),
         QRect(0, 1, 6, 2),
         QRect(0, 0, 6, 4),
         true},
        {"a clear border around half transparency",
         {".....", ".+##.", "....."},
         QRect(2, 1, 2, 1),
         QRect(),
         QRect(1, 1, 3, 1),
         false},
    };
    for (const Case& row : cases) {
        const OpaqueArea::Cover cover = OpaqueArea::Of(Drawn(row.rows));
        EXPECT_EQ(cover.largest, row.largest) << row.what;
        EXPECT_EQ(cover.next, row.next) << row.what;
        EXPECT_EQ(cover.drawn, row.drawn) << row.what;
        EXPECT_EQ(cover.drawnOnlyOpaque, row.drawnOnlyOpaque) << row.what;
    }
}

// A large picture is measured in blocks: what it finds opaque is opaque throughout and all but
// the blocks at its edges of the largest rectangle, what it finds drawn holds every pixel not
// clear, in either form of alpha.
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
        const OpaqueArea::Cover cover = OpaqueArea::Of(image);
        const QRect& largest = cover.largest;
        SCOPED_TRACE(image.format());
        EXPECT_TRUE(truly.contains(largest));
        // Blocks of 8 pixels: at most one lost at each edge.
        EXPECT_GE(largest.width(), truly.width() - 16);
        EXPECT_GE(largest.height(), truly.height() - 16);
        // The part above the clear pixel adds the most, and all but the frame is drawn.
        EXPECT_TRUE(QRect(3, 3, 1994, 697).contains(cover.next));
        EXPECT_GE(cover.next.height(), 697 - 16);
        EXPECT_TRUE(cover.drawn.contains(QRect(3, 3, 1994, 1494)));
        EXPECT_TRUE(QRect(0, 0, 2000, 1500).contains(cover.drawn));
        EXPECT_FALSE(cover.drawnOnlyOpaque) << "blocks at the frame are partly clear";
    }
}

TEST(OpaqueAreaTest, APictureWithoutAlphaIsOpaqueWhole)
{
    QImage rgb(7, 4, QImage::Format_RGB32);
    rgb.fill(qRgb(0, 0, 0));
    EXPECT_EQ(OpaqueArea::Of(rgb), (OpaqueArea::Cover{rgb.rect(), QRect(), rgb.rect(), true}));
}

} // namespace
