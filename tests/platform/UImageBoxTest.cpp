// The image box draws its picture stretched or shrunk to the whole control, leaves the
// pixels of the mask colour undrawn so the background shows, and frames it when asked.
// Pictures and expected screens are written as rows of letters, one letter a pixel.
#include "platform/controls/UImageBox.h"
#include "platform/pictures/Picture.h"
#include "platform/pictures/WindowsColor.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QMouseEvent>
#include <QPixmap>
#include <QWidget>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

using Rows = std::vector<std::string>;

// M is the mask colour (red 192, green 192, blue 0: the program's 0x00C0C0), G the
// background (green), K the frame.
const std::map<char, QRgb> kColours{{'M', qRgb(192, 192, 0)},
                                    {'R', qRgb(255, 0, 0)},
                                    {'B', qRgb(0, 0, 255)},
                                    {'G', qRgb(0, 255, 0)},
                                    {'K', qRgb(0, 0, 0)}};
// With red in the low byte, 0x00C0C0 is red 192, green 192, blue 0, the colour of 'M'; 0x00FF00 is
// green either way.
constexpr std::int32_t kMask = 0x00C0C0;
constexpr std::int32_t kGreen = 0x00FF00;

// Each row must be as long as the first and each letter a key of kColours, or at() throws.
std::shared_ptr<Picture> PictureOf(const Rows& rows)
{
    // RGB32 pixels are all opaque, so any see-through pixel can only come from the mask colour.
    QImage image(static_cast<int>(rows[0].size()), static_cast<int>(rows.size()), QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            image.setPixel(x, y, kColours.at(rows[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)]));
        }
    }
    return std::make_shared<Picture>(image);
}

// Maps each drawn pixel back to a letter, '?' for a colour not in the table, so a blended or
// smoothed pixel makes the comparison fail.
Rows Screen(QWidget& widget)
{
    const QImage shown = widget.grab().toImage();
    Rows rows;
    for (int y = 0; y < shown.height(); ++y) {
        std::string row;
        for (int x = 0; x < shown.width(); ++x) {
            char letter = '?';
            for (const auto& [name, colour] : kColours) {
                // RGB_MASK drops the alpha, so only the colour channels are compared.
                if ((shown.pixel(x, y) & RGB_MASK) == (colour & RGB_MASK)) {
                    letter = name;
                }
            }
            row += letter;
        }
        rows.push_back(row);
    }
    return rows;
}

struct Drawing {
    const char* name;
    Rows picture;
    int width;
    int height;
    UImageBox::Border border;
    Rows expected;
};

// Worked sizes: 3x2 into 6x4 doubles each pixel both ways; 6x4 into 3x2 halves them; 2x1 into 4x3
// stretches unevenly; the 6x6 frame leaves a 4x4 inside, so 2x2 doubles. M pixels show the green
// background.
const std::vector<Drawing> kDrawings{
    // clang-format off
    {"stretched twice across and down",
     {"MRM",
      "BBM"},
     6, 4, UImageBox::Border::None,
     {"GGRRGG",
      "GGRRGG",
      "BBBBGG",
      "BBBBGG"}},
    {"shrunk to half",
     {"MMRRMM",
      "MMRRMM",
      "BBBBMM",
      "BBBBMM"},
     3, 2, UImageBox::Border::None,
     {"GRG",
      "BBG"}},
    {"aspect ratio not kept",
     {"RB"},
     4, 3, UImageBox::Border::None,
     {"RRBB",
      "RRBB",
      "RRBB"}},
    {"framed: the picture fills the inside of a single line",
     {"MR",
      "BM"},
     6, 6, UImageBox::Border::FixedSingle,
     {"KKKKKK",
      "KGGRRK",
      "KGGRRK",
      "KBBGGK",
      "KBBGGK",
      "KKKKKK"}},
    // clang-format on
};

} // namespace

TEST(UImageBoxTest, DrawsThePictureStretchedToTheControlWithoutItsMaskColour)
{
    // A new host and box for each drawing, so no setting carries over from the one before.
    for (const Drawing& drawing : kDrawings) {
        QWidget host;
        UImageBox box(&host);
        box.Widget()->resize(drawing.width, drawing.height);
        box.SetBackColor(kGreen);
        box.SetMaskColor(kMask);
        box.SetBorderStyle(drawing.border);
        box.SetPicture(PictureOf(drawing.picture));
        // grab renders the widget on demand, so no event loop has to run before the screen is
        // read.
        EXPECT_EQ(Screen(*box.Widget()), drawing.expected) << drawing.name;
    }
}

TEST(UImageBoxTest, WithoutAPictureOnlyTheBackgroundShows)
{
    QWidget host;
    UImageBox box(&host);
    box.Widget()->resize(3, 2);
    box.SetBackColor(kGreen);
    EXPECT_EQ(Screen(*box.Widget()), (Rows{"GGG", "GGG"}));
}

TEST(UImageBoxTest, StartsWithTheButtonFaceBehindALightGreyMaskAndNoBorder)
{
    QWidget host;
    UImageBox box(&host);
    EXPECT_EQ(box.BackColor(), WindowsColor::kButtonFace);
    // 0xC0C0C0 is 192 in each channel, so its byte order does not matter.
    EXPECT_EQ(box.MaskColor(), 0xC0C0C0);
    EXPECT_EQ(box.BorderStyle(), UImageBox::Border::None);
    EXPECT_EQ(box.GetPicture(), nullptr);
}

TEST(UImageBoxTest, TheMaskColourIsReadInTheProgramsOrderRedInTheLowByte)
{
    QWidget host;
    UImageBox box(&host);
    box.Widget()->resize(2, 1);
    box.SetBackColor(kGreen);
    box.SetPicture(PictureOf({"MR"}));
    // Read with red in the low byte, 0xC0C000 is red 0, green 192, blue 192, so no pixel matches
    // and M is drawn.
    box.SetMaskColor(0xC0C000); // blue 192, green 192: not the picture's colour
    EXPECT_EQ(Screen(*box.Widget()), (Rows{"MR"}));
    box.SetMaskColor(kMask);
    EXPECT_EQ(Screen(*box.Widget()), (Rows{"GR"}));
}

namespace {

// Sends a mouse event to the box's widget at a point in pixels, with Shift held.
void Send(QWidget& widget, QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::MouseButtons held)
{
    // Shift is held in every event, so each mouse handler reports shift as 1.
    QMouseEvent event(type, QPointF(at), QPointF(widget.mapToGlobal(at)), button, held, Qt::ShiftModifier);
    QApplication::sendEvent(&widget, &event);
}

} // namespace

TEST(UImageBoxTest, AnEnabledBoxRaisesItsFiveMouseEventsAndADisabledOneNone)
{
    QWidget host;
    UImageBox box(&host);
    box.Widget()->resize(20, 10);
    EXPECT_TRUE(box.Enabled()) << "a new box is enabled";
    std::vector<std::string> raised;
    const auto mouse = [&raised](const std::string& name) {
        // Handlers get x and y in twips as floats; the record cuts them to whole numbers.
        return [&raised, name](int button, int shift, float x, float y) {
            raised.push_back(name + " " + std::to_string(button) + " " + std::to_string(shift) + " " +
                             std::to_string(static_cast<int>(x)) + " " + std::to_string(static_cast<int>(y)));
        };
    };
    box.SetClickHandler([&raised] { raised.push_back("Click"); });
    box.SetDblClickHandler([&raised] { raised.push_back("DblClick"); });
    box.SetMouseDownHandler(mouse("MouseDown"));
    box.SetMouseMoveHandler(mouse("MouseMove"));
    box.SetMouseUpHandler(mouse("MouseUp"));

    QWidget& widget = *box.Widget();
    const QPoint at(2, 3); // 30, 45 twips
    // At 15 twips a pixel, the point (2, 3) is reported as 30, 45.
    const auto press = [&](Qt::MouseButton button) { Send(widget, QEvent::MouseButtonPress, at, button, button); };
    const auto release = [&](Qt::MouseButton button, QPoint where) {
        Send(widget, QEvent::MouseButtonRelease, where, button, Qt::NoButton);
    };
    struct Row {
        const char* what;
        std::function<void()> gesture;
        std::vector<std::string> expected;
    };
    const std::vector<Row> rows = {
        {"a left click",
         [&] {
             press(Qt::LeftButton);
             // Left is button 1 and right is button 2.
             release(Qt::LeftButton, at);
         },
         {"MouseDown 1 1 30 45", "MouseUp 1 1 30 45", "Click"}},
        {"a right click",
         [&] {
             press(Qt::RightButton);
             release(Qt::RightButton, at);
         },
         {"MouseDown 2 1 30 45", "MouseUp 2 1 30 45", "Click"}},
        {"released off the box",
         [&] {
             press(Qt::LeftButton);
             // Pixel 40 is 600 twips and outside the 20-pixel box, so MouseUp is still raised but
             // no Click follows.
             release(Qt::LeftButton, {40, 3});
         },
         {"MouseDown 1 1 30 45", "MouseUp 1 1 600 45"}},
        {"a move with the left button held",
         [&] { Send(widget, QEvent::MouseMove, at, Qt::NoButton, Qt::LeftButton); },
         {"MouseMove 1 1 30 45"}},
        {"a double click",
         [&] {
             press(Qt::LeftButton);
             release(Qt::LeftButton, at);
             // The double-click press raises DblClick without a MouseDown, and the release after
             // it raises MouseUp without a second Click.
             Send(widget, QEvent::MouseButtonDblClick, at, Qt::LeftButton, Qt::LeftButton);
             release(Qt::LeftButton, at);
         },
         {"MouseDown 1 1 30 45", "MouseUp 1 1 30 45", "Click", "DblClick", "MouseUp 1 1 30 45"}},
    };
    // The same gestures again on a disabled box, where none of the five handlers runs.
    for (const bool enabled : {true, false}) {
        box.SetEnabled(enabled);
        EXPECT_EQ(box.Enabled(), enabled);
        for (const Row& row : rows) {
            raised.clear();
            row.gesture();
            EXPECT_EQ(raised, enabled ? row.expected : std::vector<std::string>{})
                << row.what << (enabled ? "" : ", disabled");
        }
    }
}
