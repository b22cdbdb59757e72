// The controls a palette is made of: tabs of one fixed width in rows, and a toolbar of
// picture buttons in one group, each in sight and answering a click even when its picture
// is lost.
#include "platform/controls/Frame.h"
#include "platform/controls/MultiRowTabStrip.h"
#include "platform/controls/Toolbar.h"
#include "platform/pictures/ImageList.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QImage>
#include <QMouseEvent>
#include <QWidget>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// Builds a mouse event at a point in the widget's own coordinates and delivers it at once through
// sendEvent. The button counts as held only on a press; a release and any other type carry no held
// buttons. Every event carries the Control modifier, and the toolbar test expects its handlers to
// report that as a shift of 2.
void Send(QWidget* widget, QEvent::Type type, QPoint point, Qt::MouseButton button = Qt::LeftButton)
{
    QMouseEvent event(type, QPointF(point), QPointF(widget->mapToGlobal(point)), button,
                      type == QEvent::MouseButtonPress ? button : Qt::NoButton, Qt::ControlModifier);
    QCoreApplication::sendEvent(widget, &event);
}

// Integer halving picks the middle pixel, for example left 32 and width 30 give x 47, well inside
// the tab or button.
QPoint Centre(const PixelRect& place)
{
    return {place.left + place.width / 2, place.top + place.height / 2};
}

} // namespace

TEST(MultiRowTabStripTest, TabsOfOneWidthFillRowsAndTheClientAreaLiesBelowThem)
{
    Frame surface;
    MultiRowTabStrip strip(surface);
    strip.Move({0, 0, 100, 300});
    for (int number = 1; number <= 7; ++number) {
        strip.Add("K" + std::to_string(number), "Tab " + std::to_string(number));
    }
    // The row height is read before any fixed width is set, so the checks below assume that
    // changing the width leaves the height alone.
    const int height = strip.TabRect(1).height;

    // A 2-pixel border on each side leaves 96 of the 100 pixels: three tabs of 30 take 90, and a
    // fourth would need 120, so tab 4 starts the second row. Tabs sit side by side with no gap, so
    // tab 3 starts at 2 + 60 = 62.
    strip.SetTabFixedWidth(30); // the inside is 96 wide: three to a row
    EXPECT_EQ(strip.TabRect(1), (PixelRect{2, 2, 30, height}));
    EXPECT_EQ(strip.TabRect(3), (PixelRect{62, 2, 30, height}));
    EXPECT_EQ(strip.TabRect(4), (PixelRect{2, 2 + height, 30, height}));
    // The client area starts 2 pixels below the third row and ends 2 pixels above the bottom,
    // which is why 6 pixels and three rows are taken from the height of 300.
    EXPECT_EQ(strip.ClientRect(), (PixelRect{2, 4 + 3 * height, 96, 300 - 6 - 3 * height}));

    // A width of 0 makes each tab fill the 96-pixel inside, so the seven tabs take seven rows and
    // tab 7 stands six rows down.
    strip.SetTabFixedWidth(0); // as wide as the inside: a row each
    EXPECT_EQ(strip.TabRect(7), (PixelRect{2, 2 + 6 * height, 96, height}));
    EXPECT_EQ(strip.ClientRect().top, 4 + 7 * height);
    EXPECT_EQ(strip.Width() - strip.ClientRect().width, 4);
}

TEST(MultiRowTabStripTest, APressIsReportedBeforeTheSelectionWhichTheHandlerMayRefuse)
{
    Frame surface;
    MultiRowTabStrip strip(surface);
    strip.Move({0, 0, 100, 300});
    strip.Add("A", "Armour");
    strip.Add("I", "Infantry");
    std::vector<std::string> heard;
    bool allow = false;
    strip.SetPressHandler(
        [&](int x, int y) { heard.push_back("press " + std::to_string(x) + "," + std::to_string(y)); });
    strip.SetBeforeSelectHandler([&] {
        heard.push_back("may select");
        return allow;
    });
    strip.SetSelectHandler([&] { heard.push_back("selected " + std::to_string(strip.SelectedIndex())); });

    const QPoint second = Centre(strip.TabRect(2));
    // With allow false, the press is reported and the before-select handler is asked, but its
    // refusal leaves the selection at 0.
    Send(strip.Widget(), QEvent::MouseButtonPress, second);
    EXPECT_EQ(strip.SelectedIndex(), 0);
    allow = true;
    Send(strip.Widget(), QEvent::MouseButtonPress, second);
    // Selecting in code also asks the before-select handler and reports the selection, even though
    // tab 2 is already selected.
    strip.Select(2);
    const std::string press = "press " + std::to_string(second.x()) + "," + std::to_string(second.y());
    EXPECT_EQ(heard, (std::vector<std::string>{press, "may select", press, "may select", "selected 2", "may select",
                                               "selected 2"}));
    // The strip holds only two tabs, so index 3 is out of range and throws.
    EXPECT_THROW(strip.Select(3), std::exception);
}

TEST(ToolbarTest, ButtonsFormOneGroupAndAClickNeedsPressAndReleaseOnOneButton)
{
    Frame surface;
    Toolbar toolbar(surface);
    for (const char* key : {"A", "B", "C"}) {
        toolbar.AddButton(key, std::string("P") + key, std::string("Tip ") + key);
    }
    // One button wide and three tall, so the buttons stack in a column.
    toolbar.Move({0, 0, toolbar.ButtonWidth(), 3 * toolbar.ButtonHeight()});
    EXPECT_EQ(toolbar.ButtonRect(3), (PixelRect{0, 2 * toolbar.ButtonHeight(), 24, 24})) << "16-pixel pictures";

    toolbar.SetPressed(1, true);
    // Buttons form one group: pressing button 3 releases button 1.
    toolbar.SetPressed(3, true);
    EXPECT_FALSE(toolbar.Pressed(1));
    EXPECT_TRUE(toolbar.Pressed(3));

    std::vector<std::string> heard;
    toolbar.SetMouseDownHandler([&](int button, int shift, int x, int y) {
        heard.push_back("down " + std::to_string(button) + " " + std::to_string(shift) + " " + std::to_string(x) + "," +
                        std::to_string(y));
    });
    toolbar.SetMouseUpHandler([&](int, int, int, int) { heard.push_back("up"); });
    toolbar.SetButtonClickHandler([&](int index) { heard.push_back("click " + toolbar.Key(index)); });
    // The right-button press and release both land in button 2, so they give a click of B,
    // reported after up. The left press in button 2, released at y 60 in button 3, is reported as
    // down and up but gives no click.
    Send(toolbar.Widget(), QEvent::MouseButtonPress, {5, 30}, Qt::RightButton);
    Send(toolbar.Widget(), QEvent::MouseButtonRelease, {6, 31}, Qt::RightButton);
    Send(toolbar.Widget(), QEvent::MouseButtonPress, {5, 30});
    Send(toolbar.Widget(), QEvent::MouseButtonRelease, {5, 60});
    EXPECT_EQ(heard, (std::vector<std::string>{"down 2 2 5,30", "up", "click B", "down 1 2 5,30", "up"}));

    // After the removal and the insertion at 1 the order is B, A, C. C's pressed state follows C
    // as it moves from 3 to 2 and back to 3.
    toolbar.RemoveButton(2);
    toolbar.InsertButton(1, "B", "PB", "Tip B");
    EXPECT_EQ(toolbar.Key(1), "B");
    EXPECT_EQ(toolbar.IndexOf("C"), 3);
    EXPECT_TRUE(toolbar.Pressed(3));
    // A key that names no button gives index 0.
    EXPECT_EQ(toolbar.IndexOf("Z"), 0);
}

TEST(ToolbarTest, AButtonWhosePictureIsLostShowsAFrameOfThePicturesSizeAndStillAnswersAClick)
{
    constexpr int kWidth = 32;
    constexpr int kHeight = 30;
    constexpr int kPadding = 4; // the room around a button's picture
    const QRgb good = qRgb(200, 30, 30);
    auto images = std::make_shared<ImageList>();
    images->SetImageWidth(kWidth);
    images->SetImageHeight(kHeight);
    QImage picture(kWidth, kHeight, QImage::Format_RGB32);
    picture.fill(good);
    images->Add("good", picture);
    int told = 0;
    // The loader always throws, so this picture is lost when it is first needed, and the counter
    // records how often the loss is reported.
    images->AddDeferred(
        "lost", []() -> QImage { throw std::runtime_error("damaged"); }, [&told](const std::string&) { ++told; });

    Frame surface;
    Toolbar toolbar(surface);
    toolbar.SetImageList(images);
    toolbar.AddButton("L", "lost", "Lost");
    toolbar.AddButton("G", "good", "Good");
    toolbar.Move({0, 0, toolbar.ButtonWidth(), 2 * toolbar.ButtonHeight()});
    // The outline drawn for a lost picture is checked against the palette's Dark colour.
    const QRgb frame = toolbar.Widget()->palette().color(QPalette::Dark).rgb();

    // The frame's rectangle, where the picture would be; a pressed button shifts it by one.
    const auto expectFrame = [&](int shift) {
        // grab paints the widget now, which is when the deferred picture is first asked for.
        const QImage shown = toolbar.Widget()->grab().toImage();
        const PixelRect button = toolbar.ButtonRect(1);
        const QRect place(button.left + kPadding + shift, button.top + kPadding + shift, kWidth, kHeight);
        for (int x = place.left(); x <= place.right(); ++x) {
            for (const int y : {place.top(), place.bottom()}) {
                // An ASSERT inside the lambda returns only from the lambda, and the test goes on.
                ASSERT_EQ(shown.pixel(x, y), frame) << "at " << x << "," << y;
            }
        }
        for (int y = place.top(); y <= place.bottom(); ++y) {
            for (const int x : {place.left(), place.right()}) {
                ASSERT_EQ(shown.pixel(x, y), frame) << "at " << x << "," << y;
            }
        }
        // The centre is not in the frame colour, which tells an outline from a filled block.
        EXPECT_NE(shown.pixel(place.center()), frame) << "a frame, not a block";
        const PixelRect other = toolbar.ButtonRect(2);
        // The button that kept its picture still shows it, checked at the picture's centre.
        EXPECT_EQ(shown.pixel(other.left + kPadding + kWidth / 2, other.top + kPadding + kHeight / 2), good);
    };
    expectFrame(0);
    EXPECT_EQ(told, 1);

    std::vector<int> clicked;
    toolbar.SetButtonClickHandler([&clicked](int index) { clicked.push_back(index); });
    const QPoint centre = Centre(toolbar.ButtonRect(1));
    Send(toolbar.Widget(), QEvent::MouseButtonPress, centre);
    // Pressing and releasing in the same button still reports a click for the button whose picture
    // is lost.
    Send(toolbar.Widget(), QEvent::MouseButtonRelease, centre);
    EXPECT_EQ(clicked, std::vector<int>{1});
    toolbar.SetPressed(1, true);
    EXPECT_TRUE(toolbar.Pressed(1));
    // Repainting the pressed button redraws the outline one pixel right and down.
    expectFrame(1);
    EXPECT_EQ(told, 1) << "a lost picture is told once";
}
