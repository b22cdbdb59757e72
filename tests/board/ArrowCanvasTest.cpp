// The arrow canvas: each arrow three lines of the map view, moves drawn by the refresh
// timer, drawing suspended and resumed, and the arrows plotted into a picture box.
#include "board/UArrowCanvas.h"
#include "platform/mapview/LineLayer.h"
#include "platform/mapview/MapView.h"
#include "platform/pictures/PictureBox.h"
#include "platform/runtime/Timer.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDeadlineTimer>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

namespace {

// Colours keep red in the low byte: the plotting test reads kRed back as qRgb(255, 0, 0).
constexpr std::int32_t kRed = 0x0000FF;
constexpr std::int32_t kBlue = 0xFF0000;

class ArrowCanvasTest : public testing::Test {
protected:
    // The head strokes are computed on the view's 200 pixel height, and kEast and kNorth below
    // hold only for that height.
    ArrowCanvasTest() { view.SetSize(400, 200); }

    // What the view shows of line set n (lines 3n to 3n + 2): the shaft and the two strokes,
    // "x1,y1-x2,y2" each, or "hidden".
    std::vector<std::string> Shown(int set)
    {
        std::vector<std::string> shown;
        for (int number = 3 * set; number < 3 * set + 3; ++number) {
            if (!view.Lines().Contains(number)) {
                shown.push_back("none");
                continue;
            }
            const LineSpec& line = view.Lines().Line(number);
            shown.push_back(line.visible ? std::to_string(line.x1) + "," + std::to_string(line.y1) + "-" +
                                               std::to_string(line.x2) + "," + std::to_string(line.y2)
                                         : "hidden");
        }
        return shown;
    }

    MapView view;
    // Declared before the canvas, so the view and the timer exist when the canvas is built over
    // them.
    std::shared_ptr<Timer> timer = std::make_shared<Timer>();
    UArrowCanvas canvas{view, timer};
};

// An arrow east from (50, 100) to (80, 100) on the 200 pixels high view, and north to (50, 60).
const std::vector<std::string> kEast = {"80,100-50,100", "80,100-66,96", "80,100-66,104"};
// Each entry starts at the head: the shaft runs from head to tail, and both strokes leave the
// head, 14 pixels back along the shaft and 4 to either side.
const std::vector<std::string> kNorth = {"50,60-50,100", "50,60-46,74", "50,60-54,74"};

} // namespace

TEST_F(ArrowCanvasTest, AnArrowIsItsShaftAndTwoHeadStrokesInItsColour)
{
    canvas.AddArrow("A", 50, 100, 80, 100, kRed);
    EXPECT_EQ(canvas.Count(), 1);
    EXPECT_EQ(Shown(1), kEast);
    for (int number = 3; number <= 5; ++number) {
        EXPECT_EQ(view.Lines().Line(number).color, kRed);
    }
    EXPECT_EQ(view.Lines().Width(), UArrowCanvas::kLineWidth);
}

TEST_F(ArrowCanvasTest, NewArrowsTakeTheLowestFreeLineSetsAndCountFollows)
{
    for (const char* id : {"A", "B", "C"}) {
        canvas.AddArrow(id, 50, 100, 80, 100, kRed);
    }
    canvas.RemoveArrow("A");
    canvas.RemoveArrow("B");
    EXPECT_EQ(canvas.Count(), 1);
    // Removal deletes the lines of set 1 outright rather than hiding them.
    EXPECT_EQ(Shown(1), (std::vector<std::string>{"none", "none", "none"}));

    // D and E take sets 1 and 2, the two that were freed, C keeps set 3, and F goes past it to set
    // 4.
    canvas.AddArrow("D", 50, 100, 50, 60, kRed);
    canvas.AddArrow("E", 50, 100, 50, 60, kRed);
    canvas.AddArrow("F", 50, 100, 50, 60, kRed);
    EXPECT_EQ(Shown(1), kNorth) << "D";
    EXPECT_EQ(Shown(2), kNorth) << "E";
    EXPECT_EQ(Shown(3), kEast) << "C stays";
    EXPECT_EQ(Shown(4), kNorth) << "F";
    EXPECT_EQ(canvas.Count(), 4);

    canvas.Clear();
    EXPECT_EQ(canvas.Count(), 0);
    EXPECT_EQ(view.Lines().Count(), 0);
    canvas.AddArrow("G", 50, 100, 80, 100, kRed);
    EXPECT_EQ(Shown(1), kEast) << "after Clear the first set is free again";
}

TEST_F(ArrowCanvasTest, MovesAreDrawnByTheTimerAtTheLatestPlace)
{
    canvas.AddArrow("A", 50, 100, 80, 100, kRed);
    // Only the place given last is drawn; this first move, to (0, 0)-(10, 10), never reaches the
    // view.
    canvas.MoveArrow("A", 0, 0, 10, 10);
    canvas.MoveArrow("A", 50, 100, 50, 60);
    EXPECT_EQ(Shown(1), kEast) << "nothing drawn before the timer";
    EXPECT_TRUE(timer->Enabled());
    // A move starts the refresh timer with an interval of 20 rather than drawing at once.
    EXPECT_EQ(timer->Interval(), 20);

    canvas.HandleRefreshTimer();
    EXPECT_EQ(Shown(1), kNorth);
    EXPECT_FALSE(timer->Enabled());
}

TEST_F(ArrowCanvasTest, MovingAnotherArrowDrawsThePendingOneFirst)
{
    canvas.AddArrow("A", 50, 100, 80, 100, kRed);
    canvas.AddArrow("B", 50, 100, 80, 100, kRed);
    canvas.MoveArrow("A", 50, 100, 50, 60);
    canvas.MoveArrow("B", 50, 100, 50, 60);
    // Moving B draws A's pending move at once, so only B waits for the timer here.
    EXPECT_EQ(Shown(1), kNorth);
    EXPECT_EQ(Shown(2), kEast);
    canvas.HandleRefreshTimer();
    EXPECT_EQ(Shown(2), kNorth);
}

TEST_F(ArrowCanvasTest, RemovingOrClearingRightAfterAMoveLeavesNoPendingDrawOrStrayLine)
{
    // Both cases run on the same fixture; the first pass removes everything, so the second starts
    // from an empty canvas and set 1 again.
    for (const bool clear : {false, true}) {
        canvas.AddArrow("A", 50, 100, 80, 100, kRed);
        canvas.AddArrow("B", 50, 100, 80, 100, kRed);
        canvas.MoveArrow("B", 50, 100, 50, 60);
        if (clear) {
            canvas.Clear();
        } else {
            canvas.RemoveArrow("B");
            canvas.RemoveArrow("A");
        }
        EXPECT_FALSE(timer->Enabled()) << clear;
        // Firing the handler anyway must not bring back the removed arrows' lines.
        canvas.HandleRefreshTimer();
        EXPECT_EQ(view.Lines().Count(), 0) << clear;
        EXPECT_EQ(canvas.Count(), 0) << clear;
    }
}

TEST_F(ArrowCanvasTest, SuspendedDrawingDrawsEverythingOnceResumed)
{
    canvas.AddArrow("A", 50, 100, 80, 100, kRed);
    canvas.SetRedraw(false);
    EXPECT_FALSE(canvas.Redraw());
    canvas.AddArrow("B", 50, 100, 50, 60, kBlue);
    canvas.MoveArrow("A", 50, 100, 50, 60);
    canvas.HandleRefreshTimer();
    EXPECT_EQ(Shown(1), kEast) << "a move while suspended waits";
    // B's three lines are already in the layer but stay hidden while redraw is off.
    EXPECT_EQ(Shown(2), (std::vector<std::string>{"hidden", "hidden", "hidden"}));

    canvas.SetRedraw(true);
    EXPECT_EQ(Shown(1), kNorth);
    EXPECT_EQ(Shown(2), kNorth);

    // Setting the same value again does nothing: here, the pending move stays pending.
    canvas.MoveArrow("B", 50, 100, 80, 100);
    canvas.SetRedraw(true);
    EXPECT_EQ(Shown(2), kNorth);
    // The timer still running shows that B's move was kept pending and not drawn by the repeated
    // call.
    EXPECT_TRUE(timer->Enabled());
}

TEST_F(ArrowCanvasTest, UnknownIdsAreIgnored)
{
    canvas.AddArrow("A", 50, 100, 80, 100, kRed);
    canvas.RemoveArrow("A");
    canvas.MoveArrow("A", 50, 100, 50, 60);
    canvas.RemoveArrow("A");
    canvas.MoveArrow("NEVER", 1, 2, 3, 4);
    canvas.RemoveArrow("NEVER");
    EXPECT_EQ(canvas.Count(), 0);
    EXPECT_FALSE(timer->Enabled());
    EXPECT_EQ(view.Lines().Count(), 0);
}

TEST_F(ArrowCanvasTest, AnIdAddedTwiceIsTheLowestSetOfItUntilThatOneIsRemoved)
{
    canvas.AddArrow("B", 50, 100, 80, 100, kRed);
    canvas.AddArrow("A", 50, 100, 80, 100, kRed);
    canvas.AddArrow("A", 50, 100, 80, 100, kRed);
    canvas.RemoveArrow("B");
    canvas.AddArrow("A", 50, 100, 80, 100, kRed); // the first set, free again
    // With A in sets 1, 2 and 3, moves and removals by id act on the lowest set holding it, here
    // set 1.
    canvas.MoveArrow("A", 50, 100, 50, 60);
    canvas.HandleRefreshTimer();
    EXPECT_EQ(Shown(1), kNorth);
    EXPECT_EQ(Shown(2), kEast);

    canvas.RemoveArrow("A");
    // Set 1 is gone, so this move lands on set 2 and set 3 stays east.
    canvas.MoveArrow("A", 50, 100, 50, 60);
    canvas.HandleRefreshTimer();
    EXPECT_EQ(Shown(1), (std::vector<std::string>{"none", "none", "none"}));
    EXPECT_EQ(Shown(2), kNorth);
    EXPECT_EQ(Shown(3), kEast);
    canvas.RemoveArrow("A");
    canvas.RemoveArrow("A");
    // This third removal finds no A left and is ignored.
    canvas.RemoveArrow("A");
    EXPECT_EQ(canvas.Count(), 0);
    EXPECT_EQ(view.Lines().Count(), 0);
}

TEST_F(ArrowCanvasTest, AHandleDraggedFasterThanTheTimerIsDrawnWhileItMoves)
{
    canvas.AddArrow("A", 50, 100, 80, 100, kRed);
    // Moves come back to back, far more often than the timer's period, as drag-over events
    // do. A timer started over by each move would never fire while they come; the running
    // timer draws the arrow on the way, and not only after the last move. The deadline only
    // ends a test that fails.
    int drawnOnTheWay = 0;
    std::string last = Shown(1).front();
    const QDeadlineTimer giveUp(std::chrono::seconds(10));
    // Stops after three redraws are seen during the moves, or when the deadline passes.
    for (int step = 1; drawnOnTheWay < 3 && !giveUp.hasExpired(); ++step) {
        // Each step moves the head one pixel further east, so every draw changes the shaft's text.
        canvas.MoveArrow("A", 50, 100, 80 + step, 100);
        QCoreApplication::processEvents();
        if (Shown(1).front() != last) {
            ++drawnOnTheWay;
            last = Shown(1).front();
        }
    }
    EXPECT_EQ(drawnOnTheWay, 3);
}

TEST_F(ArrowCanvasTest, PlottedArrowsAreThreePixelsWideAndTheBoxKeepsItsSettings)
{
    canvas.AddArrow("A", 50, 100, 150, 100, kRed);
    PictureBox box;
    box.Resize(200, 200, qRgb(255, 255, 255));
    // The plot must draw at pixel places whatever scale mode and width the box has, and leave both
    // as they were.
    box.SetScaleMode(PictureBox::kScaleTwips);
    box.SetDrawWidth(1);
    canvas.PlotLinesToPbox(box);
    EXPECT_EQ(box.ScaleMode(), PictureBox::kScaleTwips);
    EXPECT_EQ(box.DrawWidth(), 1);

    const QImage& plotted = box.Picture();
    // The shaft from x 50 to 150 on y 100 covers rows 99 to 101, three pixels, while rows 97 and
    // 103 stay white.
    for (const int y : {99, 100, 101}) {
        EXPECT_EQ(plotted.pixel(100, y), qRgb(255, 0, 0)) << y;
    }
    EXPECT_EQ(plotted.pixel(100, 103), qRgb(255, 255, 255));
    EXPECT_EQ(plotted.pixel(100, 97), qRgb(255, 255, 255));
    // (143, 97) is off the shaft, on the upper stroke running from the head at (150, 100) back
    // towards (136, 96).
    EXPECT_EQ(plotted.pixel(143, 97), qRgb(255, 0, 0)) << "a stroke of the head";
}
