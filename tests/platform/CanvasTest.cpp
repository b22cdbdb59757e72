/*
 * Checks the Canvas picture: box filling and outlines, pixel access and colour order, and saving
 * by extension, with failures raised as numbered errors. Colours are Windows-style integers with
 * red in the lowest byte, so 255 is red and 16711680 (0xFF0000) is blue.
 */
#include "platform/pictures/Canvas.h"
#include "support/ErrorOf.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>

namespace {

constexpr std::int32_t kBlack = 0;
constexpr std::int32_t kRed = 255;
constexpr std::int32_t kBlue = 16711680;

// The canvas as rows of characters: "." for the background, "#" for the fill colour and
// "o" for the outline colour.
std::string Drawn(const Canvas& canvas, std::int32_t fill, std::int32_t outline)
{
    std::string rows;
    for (int y = 0; y < canvas.Height(); ++y) {
        for (int x = 0; x < canvas.Width(); ++x) {
            const std::int32_t color = canvas.Pixel(x, y);
            // Any colour other than the two given prints as ".", so a stray colour shows as
            // background.
            rows += color == fill ? '#' : color == outline ? 'o' : '.';
        }
        rows += '\n';
    }
    return rows;
}

TEST(CanvasTest, ShapesFillExactlyTheirBox)
{
    struct Case {
        const char* name;
        std::optional<std::int32_t> outline;
        const char* expected;
    };
    const Case cases[] = {
        {"plain", std::nullopt, ".....\n.###.\n.###.\n.....\n"},
        {"outlined", kBlue, ".....\n.ooo.\n.ooo.\n.....\n"},
    };
    for (const Case& c : cases) {
        Canvas canvas(5, 4, kBlack);
        // The arguments are left, top, width and height: a 3 x 2 box at (1,1) covers columns 1 to
        // 3 and rows 1 to 2. When outlined, a box two rows high has no inside, so every cell takes
        // the outline colour.
        canvas.FillRect(1, 1, 3, 2, kRed, c.outline);
        EXPECT_EQ(Drawn(canvas, kRed, kBlue), c.expected) << c.name;
    }
    Canvas canvas(5, 5, kBlack);
    // In a 5 x 5 box, the one-pixel outline leaves a 3 x 3 fill inside.
    canvas.FillRect(0, 0, 5, 5, kRed, kBlue);
    EXPECT_EQ(Drawn(canvas, kRed, kBlue), "ooooo\no###o\no###o\no###o\nooooo\n");
}

TEST(CanvasTest, ColoursAreInTheProgramsOrderRedLowest)
{
    Canvas canvas(2, 1, kRed);
    canvas.SetPixel(1, 0, kBlue);
    canvas.SetPixel(7, 7, kBlue); // outside: ignored
    EXPECT_EQ(canvas.Pixel(0, 0), kRed);
    EXPECT_EQ(canvas.Pixel(1, 0), kBlue);
}

TEST(CanvasTest, SaveWritesTheFormatTheExtensionNames)
{
    struct Case {
        const char* file;
        std::string head;
    };
    const Case cases[] = {
        {"picture.bmp", "BM"},           {"PICTURE.BMP", "BM"},
        {"picture.jpg", "\xFF\xD8\xFF"}, {"picture.jpeg", "\xFF\xD8\xFF"},
        {"picture.gif", "GIF89a"},
    };
    TempDir folder;
    Canvas canvas(8, 6, 12632256);
    canvas.FillEllipse(1, 1, 6, 4, kRed, kBlack);
    for (const Case& c : cases) {
        // Each case saves the same canvas to a new file. Only the format's signature at the head
        // of the file is checked.
        canvas.Save(folder.Path() + c.file);
        EXPECT_EQ(TempDir::ReadFile(folder.Path() + c.file).substr(0, c.head.size()), c.head) << c.file;
    }
}

TEST(CanvasTest, SaveFailuresRaiseAndLeaveNothing)
{
    TempDir folder;
    Canvas canvas(4, 4, kRed);
    // ErrorOf gives the error number the call raised: an extension outside the saved formats gives
    // 481, and a missing folder gives 75.
    EXPECT_EQ(ErrorOf([&] { canvas.Save(folder.Path() + "picture.png"); }), 481);
    EXPECT_EQ(ErrorOf([&] { canvas.Save(folder.Path() + "missing/picture.bmp"); }), 75);
    // A failed save leaves no partial file behind.
    EXPECT_TRUE(std::filesystem::is_empty(folder.Path()));
}

} // namespace
