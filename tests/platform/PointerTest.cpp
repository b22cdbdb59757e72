// The program's pointer pictures and the application-wide pointer.
#include "platform/PointerPicture.h"
#include "platform/ScreenPointer.h"

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QPixmap>

#include <vector>

TEST(PointerTest, EachPointerPictureIs32PixelsSquareWithItsHotSpot)
{
    struct Row {
        int number;
        QPoint hotSpot;
    };
    const std::vector<Row> rows = {{101, {7, 7}}, {104, {16, 14}}, {105, {15, 15}}, {106, {15, 16}}};
    for (const Row& row : rows) {
        const QCursor cursor = PointerPicture::Cursor(row.number);
        EXPECT_EQ(cursor.pixmap().size(), QSize(32, 32)) << row.number;
        EXPECT_EQ(cursor.hotSpot(), row.hotSpot) << row.number;
        // The hot spot is on the drawing, not in the transparent surround.
        EXPECT_GT(qAlpha(cursor.pixmap().toImage().pixel(row.hotSpot)), 0) << row.number;
    }
    EXPECT_THROW(PointerPicture::Cursor(102), std::exception);
}

TEST(PointerTest, TheScreenPointerIsOneForTheWholeProgram)
{
    const ScreenPointer wait;
    const ScreenPointer drag;
    wait.Show(ScreenPointerShape::Wait);
    EXPECT_EQ(drag.Shape(), ScreenPointerShape::Wait);
    drag.Show(ScreenPointerShape::Picture, 104);
    drag.Show(ScreenPointerShape::NoDrop);
    EXPECT_EQ(wait.Shape(), ScreenPointerShape::NoDrop);
    wait.Show(ScreenPointerShape::Default);
    EXPECT_EQ(drag.Shape(), ScreenPointerShape::Default);
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr) << "the default leaves no override behind";
}
