// The board follows the game through the game events, item by item or by a rebuild, and
// holds its work back while the update lock is set.
#include "BoardTest.h"

#include "actions/CActionMgr.h"
#include "board/UArrowCanvas.h"
#include "board/mdcBoard.h"
#include "core/MMain.h"
#include "model/CGameEventMgr.h"
#include "platform/mapview/DocumentArea.h"
#include "platform/mapview/MapView.h"
#include "platform/pictures/Picture.h"
#include "platform/pictures/PictureBox.h"
#include "tokens/CArrowToken.h"
#include "tokens/CQuantityToken.h"

#include <QImage>
#include <QScrollBar>
#include <QWidget>

#include <functional>

namespace {

using BoardEventTest = BoardTest;

// The edit event has to carry three model changes onto the one item: the position (30 to 50), the
// caption and the moved colour; the delete event then takes the item away.
TEST_F(BoardEventTest, UnitEventsAddEditAndRemoveTheirItem)
{
    const auto unit = Place(infantry, "U1", 30, 40, "x 3", "3");
    EXPECT_EQ(ItemOf("U1"), "(30, 40) x 3");
    EXPECT_EQ(board->View().Item("U1").iconKey, "INF");
    EXPECT_EQ(board->View().Item("U1").color, kLabelFore);

    // All three setters run before a single edit event, so one NotifyOfUnitEdit must pick up every
    // changed field together.
    unit->SetX(50);
    unit->SetCaption("x 2");
    unit->SetHasMoved(true);
    Events().NotifyOfUnitEdit("U1", nullptr);
    EXPECT_EQ(ItemOf("U1"), "(50, 40) x 2");
    EXPECT_EQ(board->View().Item("U1").color, kLabelMoved);
    // Clearing the moved flag and sending a second edit brings kLabelFore back, so the label
    // colour is worked out again on each edit rather than kept from before.
    unit->SetHasMoved(false);
    Events().NotifyOfUnitEdit("U1", nullptr);
    EXPECT_EQ(board->View().Item("U1").color, kLabelFore);

    // The unit leaves the map's list before the delete event is sent, and ItemOf then reports
    // "none".
    Map()->Units()->RemoveItem(unit);
    Events().NotifyOfUnitDelete("U1", nullptr);
    EXPECT_EQ(ItemOf("U1"), "none");
}

// A unit placed with the arrow token still shows its caption as a label, but its icon key stays
// empty.
TEST_F(BoardEventTest, AnArrowHandleGetsALabelAndNoIcon)
{
    Place(arrow, "HANDLE", 10, 10, "tail");
    EXPECT_EQ(ItemOf("HANDLE"), "(10, 10) tail");
    EXPECT_EQ(board->View().Item("HANDLE").iconKey, "");
}

// Every one of these ids is missing from the active map, so none of the add, edit or delete events
// may create an item.
TEST_F(BoardEventTest, EventsNamingWhatIsNotOnTheActiveMapAreIgnored)
{
    Events().NotifyOfUnitAdd("NOWHERE", nullptr);
    Events().NotifyOfUnitEdit("NOWHERE", nullptr);
    Events().NotifyOfUnitDelete("NOWHERE", nullptr);
    Events().NotifyOfArrowAdd("NOWHERE", nullptr);
    Events().NotifyOfArrowEdit("NOWHERE", nullptr);
    Events().NotifyOfArrowDelete("NOWHERE", nullptr);
    EXPECT_EQ(board->View().ItemCount(), 0);
}

TEST_F(BoardEventTest, LockedEventsOnlyNoteThatTheyCameAndUnlockingRebuildsOnce)
{
    // event names the row in failure messages, send fires one notification, and rebuildsAtUnlock
    // says whether unlocking after that event must rebuild from the map.
    struct Row {
        const char* event;
        std::function<void(CGameEventMgr&)> send;
        bool rebuildsAtUnlock;
    };
    // The first ten rows are noted and cause a rebuild at unlock; the last five are expected to
    // leave the board untouched.
    const std::vector<Row> rows = {
        {"arrow add", [](CGameEventMgr& events) { events.NotifyOfArrowAdd("A", nullptr); }, true},
        {"arrow delete", [](CGameEventMgr& events) { events.NotifyOfArrowDelete("A", nullptr); }, true},
        {"arrow edit", [](CGameEventMgr& events) { events.NotifyOfArrowEdit("A", nullptr); }, true},
        {"group switch", [](CGameEventMgr& events) { events.NotifyOfGroupSwitch("G1", "G1", nullptr); }, true},
        {"map edit", [](CGameEventMgr& events) { events.NotifyOfMapEdit("M1.2", nullptr); }, true},
        {"map switch", [](CGameEventMgr& events) { events.NotifyOfMapSwitch("M1.1", "M1.2", nullptr); }, true},
        {"new game", [](CGameEventMgr& events) { events.NotifyOfNewGame(nullptr); }, true},
        {"unit add", [](CGameEventMgr& events) { events.NotifyOfUnitAdd("SNEAK", nullptr); }, true},
        {"unit delete", [](CGameEventMgr& events) { events.NotifyOfUnitDelete("U1", nullptr); }, true},
        {"unit edit", [](CGameEventMgr& events) { events.NotifyOfUnitEdit("U1", nullptr); }, true},
        {"game edit", [](CGameEventMgr& events) { events.NotifyOfGameEdit(nullptr); }, false},
        {"group add", [](CGameEventMgr& events) { events.NotifyOfGroupAdd("G2", nullptr); }, false},
        {"group delete", [](CGameEventMgr& events) { events.NotifyOfGroupDelete("G2", nullptr); }, false},
        {"map add", [](CGameEventMgr& events) { events.NotifyOfMapAdd("M1.3", nullptr); }, false},
        {"map delete", [](CGameEventMgr& events) { events.NotifyOfMapDelete("M1.3", nullptr); }, false},
    };
    // U1 is shown first, so the unit edit and delete rows name an item the board already holds.
    Place(infantry, "U1", 30, 40, "x 1", "1");
    for (const Row& row : rows) {
        // A unit the board has not heard of shows whether a rebuild ran.
        const auto sneak = Put(infantry, "SNEAK", 80, 40, "x 9", "9");
        board->SetUpdateLock(1);
        row.send(Events());
        // SNEAK is on the map but was never announced, so an item for it can only come from a
        // rebuild, and none may happen while the lock is 1.
        EXPECT_EQ(ItemOf("SNEAK"), "none") << row.event << " changed the board while locked";
        // An event sent under the lock leaves the lock count as it was.
        EXPECT_EQ(board->UpdateLock(), 1) << row.event;
        // Dropping the lock to 0 runs the rebuild, and only for the rows marked true, which brings
        // SNEAK in at (80, 40) x 9.
        board->SetUpdateLock(0);
        EXPECT_EQ(ItemOf("SNEAK"), row.rebuildsAtUnlock ? "(80, 40) x 9" : "none") << row.event;
        EXPECT_EQ(board->UpdateLock(), 0) << row.event;

        // A second unlock after the rebuild finds nothing noted.
        Map()->Units()->RemoveItem(sneak);
        // SNEAK is now gone from the map without the board being told; a rebuild here would drop
        // its item, so seeing it stay shows the earlier unlock cleared the note.
        board->SetUpdateLock(1);
        board->SetUpdateLock(0);
        EXPECT_EQ(ItemOf("SNEAK"), row.rebuildsAtUnlock ? "(80, 40) x 9" : "none") << row.event;
        // With the board unlocked, this event shows the map with only U1 again, and the next row
        // starts from that.
        Events().NotifyOfNewGame(nullptr);
    }
}

// Lock 2 followed by 1 is still locked; the unit add noted at level 2 is only applied when the
// count reaches 0.
TEST_F(BoardEventTest, OnlyTheLastStepOfANestedLockRebuilds)
{
    board->SetUpdateLock(2);
    Put(infantry, "U1", 30, 40, "x 1", "1");
    Events().NotifyOfUnitAdd("U1", nullptr);
    board->SetUpdateLock(1);
    EXPECT_EQ(ItemOf("U1"), "none");
    board->SetUpdateLock(0);
    EXPECT_EQ(ItemOf("U1"), "(30, 40) x 1");
}

// The board is hidden before the lock; the rebuild at unlock shows it again, with the moved unit,
// no selection and the normal pointer.
TEST_F(BoardEventTest, TheRebuildAtUnlockShowsEverythingAfresh)
{
    const auto unit = Place(infantry, "U1", 30, 40, "x 1", "1");
    board->Hide();
    board->SetUpdateLock(1);
    unit->SetX(90);
    Events().NotifyOfUnitEdit("U1", nullptr);
    board->SetUpdateLock(0);
    EXPECT_EQ(ItemOf("U1"), "(90, 40) x 1");
    EXPECT_EQ(board->View().SelectedItem(), "");
    EXPECT_EQ(board->CursorState(), mdcBoard::CursorNormal);
    EXPECT_TRUE(board->View().Visible());
}

// Under a lock, a new context still resizes the board, sets its colours and label mode, and resets
// the scroll position at once.
TEST_F(BoardEventTest, ANewModuleTakesEffectAtOnceEvenWhileLocked)
{
    QImage map(640, 480, QImage::Format_RGB32);
    map.fill(qRgb(0, 0, 255));
    module->SetMapPicture(std::make_shared<Picture>(map));
    module->SetLabelColors(1, 2, 3);
    module->SetTransparentLabel(true);
    // At 200 by 150 the area is smaller than the 640 by 480 map, so a page forward moves the
    // scroll position away from 0. The ASSERT makes sure the reset checked below is a real change.
    board->Area().Widget()->resize(200, 150);
    board->Area().Scroll(ScrollBarAxis::Vertical, ScrollStep::PageForward);
    ASSERT_GT(board->Area().VerticalPosition(), 0);
    board->SetUpdateLock(1);
    Events().NotifyOfNewContext(nullptr);

    // The board is the picture size times 15: 640 * 15 = 9600 by 480 * 15 = 7200.
    EXPECT_FLOAT_EQ(board->Width(), 640 * 15);
    EXPECT_FLOAT_EQ(board->Height(), 480 * 15);
    // The second argument of SetLabelColors(1, 2, 3) becomes the background, and the first becomes
    // the unit label colour, as checked after unlocking.
    EXPECT_EQ(board->View().BackColor(), 2);
    EXPECT_TRUE(board->View().TransparentLabels());
    EXPECT_EQ(board->Area().VerticalPosition(), 0) << "the new map is shown from its top left corner";
    board->SetUpdateLock(0);
    Place(infantry, "U1", 30, 40, "x 1", "1");
    EXPECT_EQ(board->View().Item("U1").color, 1);
}

TEST_F(BoardEventTest, AFrozenMapOrGroupShowsTheFrozenBackground)
{
    EXPECT_EQ(board->View().BackColor(), kLabelBack);
    // Only map 1 is frozen; the rows below switch between it and map 2.
    game->ActiveMapGroup()->Maps().Item(1)->SetFrozen(true);

    struct Row {
        const char* step;
        std::function<void()> change;
        std::int32_t background;
    };
    // Each step switches the map or freezes the whole group, and expects the background that
    // results: frozen on the frozen map, kLabelBack on the open one, and frozen again once the
    // group is frozen, even on the open map.
    const std::vector<Row> rows = {
        {"switch to the frozen map", [&] { game->ActiveMapGroup()->SwitchTo(game->ActiveMapGroup()->Maps().Item(1)); },
         mdcBoard::kFrozenLabelBackColor},
        {"back to the open one", [&] { game->ActiveMapGroup()->SwitchTo(game->ActiveMapGroup()->Maps().Item(2)); },
         kLabelBack},
        {"the group frozen", [&] { game->ActiveMapGroup()->SetFrozen(true); }, mdcBoard::kFrozenLabelBackColor},
    };
    for (const Row& row : rows) {
        row.change();
        // The switch event carries empty ids, yet the board shows the game's active map, as
        // ShownMapId confirms.
        Events().NotifyOfMapSwitch("", "", nullptr);
        EXPECT_EQ(board->View().BackColor(), row.background) << row.step;
        EXPECT_EQ(board->ShownMapId(), Map()->Id()) << row.step;
    }
    // With the group thawed, freezing only the map and sending a map edit is enough to bring the
    // frozen background back.
    game->ActiveMapGroup()->SetFrozen(false);
    Map()->SetFrozen(true);
    Events().NotifyOfMapEdit(Map()->Id(), nullptr);
    EXPECT_EQ(board->View().BackColor(), mdcBoard::kFrozenLabelBackColor) << "the map protected";
}

TEST_F(BoardEventTest, SwitchingMapsShowsTheOtherMapsUnits)
{
    Place(infantry, "ON2", 30, 40, "x 1", "1");
    const auto first = game->ActiveMapGroup()->Maps().Item(1);
    game->ActiveMapGroup()->SwitchTo(first);
    // ON1 joins map 1 without an add event of its own, so it can only appear if the switch
    // rebuilds from the new map's list.
    first->Units()->AddItem(MakeUnit("ON1", artillery, 5, 6, "x 4", "4"));
    Events().NotifyOfMapSwitch("M1.2", "M1.1", nullptr);
    EXPECT_EQ(board->ShownMapId(), "M1.1");
    EXPECT_EQ(ItemOf("ON2"), "none");
    EXPECT_EQ(ItemOf("ON1"), "(5, 6) x 4");
}

TEST_F(BoardEventTest, ClosingTheGameHidesTheBoardAndItsScrollBars)
{
    QImage map(640, 480, QImage::Format_RGB32);
    map.fill(qRgb(0, 0, 255));
    module->SetMapPicture(std::make_shared<Picture>(map));
    // The new context makes the board 9600 by 7200, which outgrows the 200 by 150 area, so both
    // scroll bars appear.
    Events().NotifyOfNewContext(nullptr);
    QWidget* area = board->Area().Widget();
    area->resize(200, 150);
    area->show();
    // Counts the area's scroll bars that are visible relative to the area, whether or not the area
    // itself is on screen.
    const auto barsShown = [area] {
        int shown = 0;
        for (const QScrollBar* bar : area->findChildren<QScrollBar*>()) {
            shown += bar->isVisibleTo(area) ? 1 : 0;
        }
        return shown;
    };
    EXPECT_TRUE(board->View().Visible());
    EXPECT_EQ(barsShown(), 2) << "the map is larger than the area";
    EXPECT_EQ(board->ShownMapId(), "M1.2");

    // The game is cleared before the new game event, so the board finds no game: it hides, shows
    // no map id and leaves nothing to scroll.
    GetApp()->SetGame(nullptr);
    Events().NotifyOfNewGame(nullptr);
    EXPECT_FALSE(board->View().Visible());
    EXPECT_EQ(barsShown(), 0) << "no game, nothing to scroll";
    EXPECT_EQ(board->ShownMapId(), "");
    area->hide();
}

TEST_F(BoardEventTest, ClosingTheGameLetsGoOfItsUnitsAndArrows)
{
    Place(infantry, "U1", 30, 40, "x 1", "1");
    // Together with U1, the dropped arrow makes the three items, and the arrow itself goes into
    // the board's arrow list; closing the game must empty both.
    arrow->HandleDrop(History(), 100, 100);
    ASSERT_EQ(board->View().ItemCount(), 3);
    ASSERT_EQ(board->Arrows().Count(), 1);

    GetApp()->SetGame(nullptr);
    Events().NotifyOfNewGame(nullptr);
    EXPECT_EQ(board->View().ItemCount(), 0);
    EXPECT_EQ(board->Arrows().Count(), 0);
}

TEST_F(BoardEventTest, TheMainWindowsBoardIsTheOneTheActionsReach)
{
    // The board that the actions' context hands out is the very object the fixture holds.
    EXPECT_EQ(History().Context().Board().get(), board.get());
}

TEST_F(BoardEventTest, PaintToPboxSizesTheBoxToTheMapAndLeavesTheBoardInIt)
{
    Place(artillery, "U1", 30, 40, "x 1", "1");
    // PaintToPbox paints even though the board is hidden, and it resizes the 10 by 10 box to the
    // map's size.
    board->Hide();
    PictureBox box;
    box.Resize(10, 10);
    board->PaintToPbox(box);
    ASSERT_EQ(box.Picture().size(), QSize(kMapWidth, kMapHeight));
    // (35, 45) lies inside the unit's picture; (30, 40) is its corner in the mask colour, so the
    // map's grey shows through there, as it does at (300, 200).
    EXPECT_EQ(box.Picture().pixel(35, 45), qRgb(0, 0, 0)) << "the unit's picture";
    EXPECT_EQ(box.Picture().pixel(30, 40), qRgb(100, 100, 100)) << "its mask colour shows the map";
    EXPECT_EQ(box.Picture().pixel(300, 200), qRgb(100, 100, 100)) << "the map";
}

} // namespace
