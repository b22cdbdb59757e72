// What the board does with keys, presses and hovering: the pointer states and tooltip, the
// popup menu of a unit, tearing units off a stack, and Ctrl-drag scrolling.
#include "BoardTest.h"

#include "ClockTick.h"
#include "FakePointerPosition.h"
#include "actions/CActionMgr.h"
#include "board/CDragDropMgr.h"
#include "board/mdcBoard.h"
#include "core/CClock.h"
#include "core/MMain.h"
#include "model/CGameEventMgr.h"
#include "platform/mapview/DocumentArea.h"
#include "platform/mapview/MapView.h"
#include "platform/runtime/EventEntry.h"
#include "tokens/CEmptyToken.h"
#include "tokens/CQuantityToken.h"
#include "tokens/CTextToken.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QWidget>

namespace {

using BoardInputTest = BoardTest;

TEST_F(BoardInputTest, HoveringShowsTheHandAndTheTokensCaptionOverAUnitOnly)
{
    Place(infantry, "U1", 100, 100, "x 1", "1");
    EXPECT_FALSE(ViewWidget().testAttribute(Qt::WA_SetCursor)) << "the window's own pointer until the first hover";

    Move({105, 105});
    EXPECT_EQ(board->CursorState(), mdcBoard::CursorHotspot);
    EXPECT_EQ(ViewWidget().cursor().hotSpot(), QPoint(7, 7));
    EXPECT_EQ(board->View().ToolTip(), "Infantry");

    Move({300, 200});
    EXPECT_EQ(board->CursorState(), mdcBoard::CursorNormal);
    EXPECT_EQ(ViewWidget().cursor().hotSpot(), QPoint(15, 16));
    EXPECT_EQ(board->View().ToolTip(), "");
}

TEST_F(BoardInputTest, ARightPressShowsTheUnitsMenuWithItsLabelSelected)
{
    Place(infantry, "U1", 100, 100, "x 1", "1");
    std::string selectedDuringMenu;
    OnNextMenu([&] { selectedDuringMenu = board->View().SelectedItem(); });
    Press(Qt::RightButton, {105, 105});
    EXPECT_EQ(MenusShown(), 1);
    EXPECT_EQ(selectedDuringMenu, "U1");
    EXPECT_EQ(board->View().SelectedItem(), "");
}

TEST_F(BoardInputTest, OnAFrozenMapPressesOnUnitsDoNothing)
{
    Place(infantry, "U1", 100, 100, "x 1", "1");
    Map()->SetFrozen(true);
    Press(Qt::RightButton, {105, 105});
    Press(Qt::LeftButton, {105, 105}); // would run a drag that nothing ends
    EXPECT_EQ(MenusShown(), 0);
    EXPECT_TRUE(Entries().empty());
}

TEST_F(BoardInputTest, HoldingADigitTearsThatManyOffAStackAndTheDropIsOneUndoWithIt)
{
    struct Row {
        const char* name;
        int digit;
        bool keypad;
        std::string stack;
        std::vector<std::string> after;
        std::vector<std::string> entries;
    };
    // The stack at (100, 100) is pressed at (105, 104); a torn-off stack is placed with its
    // click region centred there, at (95, 99), so it is grabbed 10 right and 5 below its
    // corner, and released at (300, 200) it lands at (290, 195).
    const std::vector<Row> rows = {
        {"2 of 5", 2, false, "5", {"(100, 100) x3 3", "(290, 195) x2 2"}, {"Tear Off 2"}},
        {"keypad 4 of 5", 4, true, "5", {"(100, 100) x1 1", "(290, 195) x4 4"}, {"Tear Off 4"}},
        {"5 of 5", 5, false, "5", {"(295, 196) x5 5"}, {"Move Unit"}},
        {"0 (ten) of 10", 0, false, "10", {"(295, 196) x10 10"}, {"Move Unit"}},
    };
    for (const Row& row : rows) {
        Place(infantry, "STACK", 100, 100, "x" + row.stack, row.stack);
        HoldDigit(row.digit, row.keypad);
        DragScript script;
        script.MoveTo(ViewWidget(), {300, 200}).ReleaseAt(ViewWidget(), {300, 200});
        Press(Qt::LeftButton, {105, 104});
        LetGoDigit(row.digit, row.keypad);
        EXPECT_EQ(Units(), row.after) << row.name;
        EXPECT_EQ(Entries(), row.entries) << row.name;

        History().Undo();
        EXPECT_EQ(Units(), std::vector<std::string>{"(100, 100) x" + row.stack + " " + row.stack}) << row.name;
        Map()->Units()->Clear();
        History().Clear();
        Events().NotifyOfNewGame(nullptr);
    }
}

TEST_F(BoardInputTest, ADigitHeldOverAnotherKindOfUnitDragsTheUnitItself)
{
    Place(marker, "M", 100, 100, "mark");
    HoldDigit(2);
    DragScript script;
    script.ReleaseAt(ViewWidget(), {300, 200});
    Press(Qt::LeftButton, {105, 104});
    LetGoDigit(2);
    EXPECT_EQ(Units(), std::vector<std::string>{"(295, 196) mark "});
}

TEST_F(BoardInputTest, ADoubleClickWhoseSecondPressComesWithTheDropDragsTheUnitAgain)
{
    // The second press of a double click that arrives with the first release (the first press
    // waited for text typed in another window to be kept) is handled while the first drag's
    // loop winds down; it starts a drag of its own there.
    Place(note, "T", 100, 100, "hello");
    std::vector<std::string> failures;
    EventEntry::SetReport([&failures](const EventEntry::Failure& failure) { failures.push_back(failure.whole); });
    DragScript script;
    script.ReleaseAt(ViewWidget(), {105, 104})
        .Then([&] {
            DoubleClick({105, 104});
        })
        .MoveTo(ViewWidget(), {200, 150})
        .ReleaseAt(ViewWidget(), {200, 150});
    Press(Qt::LeftButton, {105, 104});
    EventEntry::SetReport(nullptr);
    EXPECT_EQ(failures, std::vector<std::string>{});
    EXPECT_EQ(Units(), std::vector<std::string>{"(195, 146) hello "});
    EXPECT_EQ(ItemOf("T"), "(195, 146) hello");
    EXPECT_FALSE(GetApp()->DragDropMgr()->DragInProgress());
}

TEST_F(BoardInputTest, CtrlDraggingTheEmptyMapShowsTheScrollPointerUntilTheRelease)
{
    Place(infantry, "U1", 100, 100, "x 1", "1");
    pointer->at = {640, 480};
    Press(Qt::LeftButton, {300, 200}, Qt::ControlModifier);
    EXPECT_EQ(board->CursorState(), mdcBoard::CursorMapScroll);
    EXPECT_EQ(ViewWidget().cursor().hotSpot(), QPoint(15, 15));

    pointer->at = {600, 480};
    Move({105, 105}, Qt::LeftButton, Qt::ControlModifier);
    EXPECT_EQ(pointer->at.x, 640) << "pinned to where the drag began";
    EXPECT_EQ(board->CursorState(), mdcBoard::CursorMapScroll) << "no hovering while scrolling";

    Release(Qt::LeftButton, {105, 105});
    EXPECT_EQ(board->CursorState(), mdcBoard::CursorNormal);
    Move({105, 105});
    EXPECT_EQ(board->CursorState(), mdcBoard::CursorHotspot);

    // The capture asked for at the press comes a clock tick later; after the release it
    // takes nothing.
    ClockTick(*time);
    EXPECT_EQ(GetApp()->Clock()->PendingCount(), 0);
    EXPECT_EQ(QWidget::mouseGrabber(), nullptr);
}

TEST_F(BoardInputTest, OnlyCtrlAloneWithTheLeftButtonScrolls)
{
    for (const auto modifiers : {Qt::KeyboardModifiers(Qt::NoModifier), Qt::ControlModifier | Qt::ShiftModifier}) {
        Press(Qt::LeftButton, {300, 200}, modifiers);
        EXPECT_EQ(board->CursorState(), mdcBoard::CursorNormal);
        Release(Qt::LeftButton, {300, 200});
    }
    Press(Qt::RightButton, {300, 200}, Qt::ControlModifier);
    EXPECT_EQ(board->CursorState(), mdcBoard::CursorNormal);
}

TEST_F(BoardInputTest, KeysScrollTheDocumentAreaAndGoNoFurther)
{
    board->Area().Widget()->resize(200, 150);
    QKeyEvent down(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier);
    QCoreApplication::sendEvent(&ViewWidget(), &down);
    EXPECT_GT(board->Area().VerticalPosition(), 0);
    EXPECT_TRUE(down.isAccepted());
    QKeyEvent end(QEvent::KeyPress, Qt::Key_End, Qt::ShiftModifier);
    QCoreApplication::sendEvent(&ViewWidget(), &end);
    EXPECT_GT(board->Area().HorizontalPosition(), 0);
}

} // namespace
