// The modules' pictures are drawn through image lists whose mask colour is transparent;
// a picture of another size than the list must keep no trace of that colour.
#include "platform/pictures/ImageList.h"

#include <gtest/gtest.h>

#include <QImage>

TEST(ImageListMaskTest, AScaledPictureKeepsNoFringeOfTheMaskColour)
{
    // Left half red, right half the magenta mask, enlarged four times.
    QImage picture(4, 4, QImage::Format_RGB32);
    picture.fill(qRgb(255, 0, 255));
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 2; ++x) {
            picture.setPixel(x, y, qRgb(255, 0, 0));
        }
    }
    ImageList list;
    list.SetImageWidth(16);
    list.SetImageHeight(16);
    list.SetMaskColor(0xFF00FF);
    list.SetUseMaskColor(true);
    list.Add("T1", picture);

    const QImage& image = list.Image("T1");
    int transparent = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QRgb pixel = image.pixel(x, y);
            EXPECT_TRUE(qAlpha(pixel) == 0 || qBlue(pixel) == 0) << x << "," << y << " shows the mask colour";
            transparent += qAlpha(pixel) == 0 ? 1 : 0;
        }
    }
    EXPECT_GE(transparent, 16 * 6); // the right part stays see-through
    EXPECT_EQ(image.pixel(0, 0), qRgb(255, 0, 0));
}
