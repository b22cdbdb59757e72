// Windows colour values: red in the low byte, and the system colours by number.
#include "platform/pictures/WindowsColor.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QPalette>

// Each value holds red in its low byte, green in the next and blue in the third, so 0x123456 gives
// red 0x56, green 0x34 and blue 0x12.
TEST(WindowsColorTest, PlainValuesHoldRedInTheLowByte)
{
    const struct {
        std::int32_t value;
        QColor expected;
    } rows[] = {
        {0x000000, QColor(0, 0, 0)},       {0x0000FF, QColor(255, 0, 0)}, {0x00FF00, QColor(0, 255, 0)},
        {0xFF0000, QColor(0, 0, 255)},     {0xC00000, QColor(0, 0, 192)}, {0x123456, QColor(0x56, 0x34, 0x12)},
        {0xFFFFFF, QColor(255, 255, 255)},
    };
    for (const auto& row : rows) {
        // std::hex prints a failing row's value in hexadecimal.
        EXPECT_EQ(FromWindowsColor(row.value), row.expected) << std::hex << row.value;
    }
}

TEST(WindowsColorTest, SystemColoursComeFromThePalette)
{
    // The expected colours come from the running application's palette, in its active group,
    // rather than fixed values.
    const QPalette palette = QApplication::palette();
    EXPECT_EQ(FromWindowsColor(WindowsColor::kButtonFace), palette.color(QPalette::Active, QPalette::Button));
    EXPECT_EQ(FromWindowsColor(WindowsColor::kWindowBackground), palette.color(QPalette::Active, QPalette::Base));
}
