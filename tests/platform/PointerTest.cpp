// The program's pointer pictures and the application-wide pointer.
#include "platform/input/PointerPicture.h"
#include "platform/input/QtScreenPointer.h"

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
    // Each row pairs a picture number with the hot spot its cursor must carry; 102 is not among
    // them because it has no picture, as the throw below checks.
    const std::vector<Row> rows = {{101, {7, 7}}, {104, {16, 14}}, {105, {15, 15}}, {106, {15, 16}}};
    for (const Row& row : rows) {
        const QCursor cursor = PointerPicture::Cursor(row.number);
        EXPECT_EQ(cursor.pixmap().size(), QSize(32, 32)) << row.number;
        EXPECT_EQ(cursor.hotSpot(), row.hotSpot) << row.number;
        // The hot spot is on the drawing, not in the transparent surround.
        EXPECT_GT(qAlpha(cursor.pixmap().toImage().pixel(row.hotSpot)), 0) << row.number;
    }
    // A number with no picture raises an exception instead of returning a cursor.
    EXPECT_THROW(PointerPicture::Cursor(102), std::exception);
}

TEST(PointerTest, TheScreenPointerOverridesTheWholeProgramUntilTheDefault)
{
    QtScreenPointer pointer;
    pointer.SetMousePointer(ScreenPointer::kHourglass);
    ASSERT_NE(QGuiApplication::overrideCursor(), nullptr);
    EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);

    // The icon number is only stored here and takes effect when the custom shape is chosen;
    // picture 104 brings its hot spot (16, 14) into the override.
    pointer.SetMouseIcon(104);
    pointer.SetMousePointer(ScreenPointer::kCustom);
    EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::BitmapCursor);
    EXPECT_EQ(QGuiApplication::overrideCursor()->hotSpot(), QPoint(16, 14));
    pointer.SetMousePointer(ScreenPointer::kNoDrop);
    EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::ForbiddenCursor);

    // Three shapes were set above, yet one return to the default leaves no override at all, so
    // changing shape does not pile up overrides.
    pointer.SetMousePointer(ScreenPointer::kDefault);
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr) << "one step back to the default";
    // Icon 0 means no picture, so the custom shape then sets no override.
    pointer.SetMouseIcon(0);
    pointer.SetMousePointer(ScreenPointer::kCustom);
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr) << "no picture, no custom pointer";
}
