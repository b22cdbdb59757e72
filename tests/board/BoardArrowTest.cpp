// The board's arrows: the canvas follows the arrow events, a dragged handle moves its arrow
// end in the model at every step, and the painted board shows the arrows over the units.
#include "BoardTest.h"

#include "actions/CActionMgr.h"
#include "board/UArrowCanvas.h"
#include "board/mdcBoard.h"
#include "model/CArrow.h"
#include "model/CGameEventMgr.h"
#include "platform/mapview/LineLayer.h"
#include "platform/mapview/MapView.h"
#include "platform/pictures/PictureBox.h"
#include "tokens/CArrowToken.h"
#include "tokens/CQuantityToken.h"

#include <QImage>
#include <QTest>

namespace {

using BoardArrowTest = BoardTest;

std::string Ends(const CArrow& arrow)
{
    return "tail " + std::to_string(arrow.TailX()) + "," + std::to_string(arrow.TailY()) + " head " +
           std::to_string(arrow.HeadX()) + "," + std::to_string(arrow.HeadY());
}

// The shaft of the first arrow on the canvas, as the view shows it.
std::string Shaft(const mdcBoard& board)
{
    const LineSpec& shaft = board.View().Lines().Line(3);
    return std::to_string(shaft.x1) + "," + std::to_string(shaft.y1) + "-" + std::to_string(shaft.x2) + "," +
           std::to_string(shaft.y2);
}

TEST_F(BoardArrowTest, TheCanvasFollowsTheArrowEvents)
{
    // The tail at (100, 100); the head 35 pixels towards the middle of the map.
    arrow->HandleDrop(History(), 100, 100);
    ASSERT_EQ(Map()->Arrows()->Count(), 1);
    EXPECT_EQ(board->Arrows().Count(), 1);
    EXPECT_EQ(Shaft(*board), "135,135-100,100");
    EXPECT_EQ(board->View().ItemCount(), 2) << "the two handles";

    const auto first = game->ActiveMapGroup()->Maps().Item(1);
    game->ActiveMapGroup()->SwitchTo(first);
    Events().NotifyOfMapSwitch("M1.2", "M1.1", nullptr);
    EXPECT_EQ(board->Arrows().Count(), 0);
    game->ActiveMapGroup()->SwitchTo(game->ActiveMapGroup()->Maps().Item(2));
    Events().NotifyOfMapSwitch("M1.1", "M1.2", nullptr);
    EXPECT_EQ(board->Arrows().Count(), 1);

    History().Undo();
    EXPECT_EQ(board->Arrows().Count(), 0);
    EXPECT_EQ(board->View().ItemCount(), 0);
}

TEST_F(BoardArrowTest, ADraggedHandleMovesItsArrowEndAtEveryStep)
{
    arrow->HandleDrop(History(), 100, 100);
    const auto drawn = Map()->Arrows()->Item(1);
    ASSERT_EQ(Ends(*drawn), "tail 100,100 head 135,135");
    // The head handle's picture is centred on the head, at (125, 130); its click region is
    // the 8 x 8 pixels in the middle. It is grabbed 10 right and 5 below its corner.
    DragScript script;
    script.MoveTo(ViewWidget(), {200, 180})
        .Then([&] { EXPECT_EQ(Ends(*Map()->Arrows()->Item(1)), "tail 100,100 head 200,180"); })
        .MoveTo(ViewWidget(), {250, 200})
        .Then([&] { EXPECT_EQ(Ends(*Map()->Arrows()->Item(1)), "tail 100,100 head 250,200"); })
        .ReleaseAt(ViewWidget(), {260, 210});
    Press(Qt::LeftButton, {135, 135});
    EXPECT_EQ(Ends(*Map()->Arrows()->Item(1)), "tail 100,100 head 260,210");
    EXPECT_EQ(Entries(), (std::vector<std::string>{"Place New Arrow", "Move Arrow"}));
    // The canvas draws the last move when its refresh timer fires.
    EXPECT_TRUE(QTest::qWaitFor([&] { return Shaft(*board) == "260,210-100,100"; })) << Shaft(*board);
}

TEST_F(BoardArrowTest, APaintedBoardShowsLabelsInTheirColoursAndArrowsOnTop)
{
    Place(infantry, "U1", 40, 40, "XXXXXX", "1");
    const auto moved = Place(infantry, "U2", 40, 80, "XXXXXX", "1");
    moved->SetHasMoved(true);
    Events().NotifyOfUnitEdit("U2", nullptr);
    arrow->HandleDrop(History(), 300, 250); // head at (265, 215); the arrows are red

    auto counts = [&](int y, QRgb color) {
        PictureBox box;
        board->PaintToPbox(box);
        int count = 0;
        for (int x = 60; x < 130; ++x) {
            count += box.Picture().pixel(x, y) == color ? 1 : 0;
        }
        return count;
    };
    EXPECT_GT(counts(45, qRgb(255, 255, 0)), 0) << "label text";
    EXPECT_EQ(counts(45, qRgb(0, 255, 0)), 0);
    EXPECT_GT(counts(85, qRgb(0, 255, 0)), 0) << "moved label text";
    EXPECT_GT(counts(45, qRgb(0, 0, 128)), 0) << "label background";

    Map()->SetFrozen(true);
    Events().NotifyOfMapEdit(Map()->Id(), nullptr);
    EXPECT_EQ(counts(45, qRgb(0, 0, 128)), 0);
    EXPECT_GT(counts(45, qRgb(0x40, 0x48, 0x58)), 0) << "the frozen map's label background";

    PictureBox box;
    board->PaintToPbox(box);
    EXPECT_EQ(box.Picture().pixel(282, 232), qRgb(255, 0, 0)) << "the middle of the shaft";
}

} // namespace
