// What an area's opaque pictures hide, asked tile by tile, is what one region of them hides.
#include "platform/mapview/HiddenArea.h"

#include <gtest/gtest.h>

#include <QRect>
#include <QRegion>

#include <vector>

namespace {

TEST(HiddenAreaTest, ShowsWhatOneRegionOfTheHiddenRectanglesLeaves)
{
    // An area that starts off the tiles' grid, rectangles across tiles, beyond the area's
    // edges, and one wholly outside it.
    const QRect area(13, 7, 300, 200);
    const std::vector<QRect> hidden = {QRect(20, 10, 100, 90), QRect(60, 50, 200, 20), QRect(0, 0, 400, 3),
                                       QRect(250, 150, 100, 100), QRect(500, 500, 10, 10)};
    const std::vector<QRect> asked = {QRect(0, 0, 500, 500),   QRect(25, 15, 40, 40), QRect(100, 40, 80, 80),
                                      QRect(300, 190, 50, 50), QRect(600, 600, 5, 5), QRect(70, 55, 1, 1)};
    HiddenArea tiled(area);
    QRegion whole;
    for (const QRect& rect : hidden) {
        tiled.Hide(rect);
        whole += rect;
        for (const QRect& question : asked) {
            const QRegion expected = QRegion(question.intersected(area)).subtracted(whole);
            EXPECT_TRUE(tiled.Shown(question).xored(expected).isEmpty())
                << question.x() << "," << question.y() << " after " << rect.x() << "," << rect.y();
        }
    }
}

TEST(HiddenAreaTest, AnEmptyAreaShowsNothing)
{
    HiddenArea empty(QRect(5, 5, 0, 0));
    empty.Hide(QRect(0, 0, 10, 10));
    EXPECT_TRUE(empty.Shown(QRect(0, 0, 10, 10)).isEmpty());
}

} // namespace
