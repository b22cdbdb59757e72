// Drops on the board: a unit dragged on the board lands where its picture was shown, merges
// into a stack of its kind near it, or goes back when the drag ends nowhere; nothing is
// dropped on a frozen map.
#include "BoardTest.h"

#include "ClockTick.h"
#include "actions/CActionMgr.h"
#include "board/UPallet.h"
#include "board/mdcBoard.h"
#include "core/MMain.h"
#include "model/CGameEventMgr.h"
#include "model/CMap.h"
#include "model/CUnit.h"
#include "platform/controls/Toolbar.h"
#include "platform/geometry/PixelRect.h"
#include "platform/mapview/MapView.h"
#include "platform/runtime/EventEntry.h"
#include "tokens/CEmptyToken.h"
#include "tokens/CQuantityToken.h"

#include <QCoreApplication>
#include <QMouseEvent>
#include <QWidget>

#include <string>
#include <vector>

namespace {

using BoardDropTest = BoardTest;

// The words of the refusals that reach the user, for as long as it lives.
class RefusalLog {
public:
    RefusalLog()
    {
        EventEntry::SetRefusalReport([this](const std::string& words) { told.push_back(words); });
    }
    ~RefusalLog() { EventEntry::SetRefusalReport(nullptr); }
    RefusalLog(const RefusalLog&) = delete;
    RefusalLog& operator=(const RefusalLog&) = delete;

    std::vector<std::string> told;
};

// Tops the map's units up to the count, straight in the model.
void FillUnits(const CMap& map, const std::shared_ptr<IToken>& token, int count)
{
    const auto units = map.Units();
    while (units->Count() < count) {
        auto unit = std::make_shared<CUnit>();
        unit->Constructor("FILL" + std::to_string(units->Count()), token);
        units->AddItem(std::move(unit));
    }
}

// A game file counts at most 32767 units on a map, the two ends of each arrow among them.
std::string UnitLimitWords(const CMap& map)
{
    return "Nothing was changed: a game file stores at most 32767 units on one map, counting the two ends of each "
           "arrow, and the map '" +
           map.Name() + "' would hold 32768.";
}

TEST_F(BoardDropTest, AUnitLandsWhereItsPictureWasShownTheGrabPointUnderThePointer)
{
    Place(infantry, "U1", 100, 100, "x1", "1");
    DragScript script;
    script.MoveTo(ViewWidget(), {250, 150})
        .Then([&] {
            EXPECT_EQ(ItemOf("U1"), "(245, 147) x1") << "the picture follows the pointer";
            EXPECT_EQ(Units(), std::vector<std::string>{"(100, 100) x1 1"}) << "the model waits for the drop";
        })
        .ReleaseAt(ViewWidget(), {200, 120});
    Press(Qt::LeftButton, {105, 103});
    EXPECT_EQ(Units(), std::vector<std::string>{"(195, 117) x1 1"});
    EXPECT_EQ(ItemOf("U1"), "(195, 117) x1");
    EXPECT_EQ(Entries(), std::vector<std::string>{"Move Unit"});
}

TEST_F(BoardDropTest, ADragThatEndsNowherePutsThePictureBackAndLeavesNoHistory)
{
    Place(infantry, "U1", 100, 100, "x1", "1");
    struct Row {
        const char* name;
        std::function<void(DragScript&)> end;
    };
    const std::vector<Row> rows = {
        {"released outside", [](DragScript& script) { script.ReleaseAt(DragScript::Nowhere()); }},
        {"Escape", [](DragScript& script) { script.PressKey(Qt::Key_Escape); }},
    };
    for (const Row& row : rows) {
        DragScript script;
        script.MoveTo(ViewWidget(), {250, 150});
        row.end(script);
        Press(Qt::LeftButton, {105, 103});
        EXPECT_EQ(ItemOf("U1"), "(100, 100) x1") << row.name;
        EXPECT_EQ(Units(), std::vector<std::string>{"(100, 100) x1 1"}) << row.name;
        EXPECT_TRUE(Entries().empty()) << row.name;
        EXPECT_EQ(screenPointer->Shown(), "default") << row.name;
    }
}

TEST_F(BoardDropTest, WhileLockedTheNullDropLeavesThePictureUntilTheRebuild)
{
    Place(infantry, "U1", 100, 100, "x1", "1");
    DragScript script;
    script.MoveTo(ViewWidget(), {250, 150}).Then([&] { board->SetUpdateLock(1); }).ReleaseAt(DragScript::Nowhere());
    Press(Qt::LeftButton, {105, 103});
    EXPECT_EQ(ItemOf("U1"), "(245, 147) x1");
    board->SetUpdateLock(0);
    EXPECT_EQ(ItemOf("U1"), "(100, 100) x1");
}

TEST_F(BoardDropTest, AStackDroppedNearAStackOfItsKindMergesIntoIt)
{
    struct Row {
        const char* name;
        QPoint release;
        std::vector<std::string> after;
        std::vector<std::string> entries;
    };
    // The dragged stack of 3 at (100, 100) is grabbed 5 right and 5 below its corner. A stack
    // of 2 of its kind lies at (200, 100), one of artillery at (200, 200).
    const std::vector<Row> rows = {
        {"onto its kind", {215, 108}, {"(200, 100) x5 5", "(200, 200) x4 4"}, {"Merge Units"}},
        {"onto its kind's region edge", {220, 110}, {"(200, 100) x5 5", "(200, 200) x4 4"}, {"Merge Units"}},
        {"onto artillery", {205, 205}, {"(200, 200) x3 3", "(200, 100) x2 2", "(200, 200) x4 4"}, {"Move Unit"}},
        {"beside them", {300, 50}, {"(295, 45) x3 3", "(200, 100) x2 2", "(200, 200) x4 4"}, {"Move Unit"}},
    };
    for (const Row& row : rows) {
        // First in the map's list, so that a hit test that forgot to pass over the dragged
        // unit would find it under its own picture.
        Place(infantry, "DRAGGED", 100, 100, "x3", "3");
        Place(infantry, "TARGET", 200, 100, "x2", "2");
        Place(artillery, "OTHER", 200, 200, "x4", "4");
        DragScript script;
        script.ReleaseAt(ViewWidget(), row.release);
        Press(Qt::LeftButton, {105, 105});
        EXPECT_EQ(Units(), row.after) << row.name;
        EXPECT_EQ(Entries(), row.entries) << row.name;
        Map()->Units()->Clear();
        History().Clear();
        Events().NotifyOfNewGame(nullptr);
    }
}

TEST_F(BoardDropTest, TheMergeIsJudgedByTheTargetsPlaceInTheModel)
{
    Place(infantry, "DRAGGED", 100, 100, "x3", "3");
    const auto target = Place(infantry, "TARGET", 200, 100, "x2", "2");
    // The target has moved in the model, but its picture has not caught up yet.
    board->SetUpdateLock(1);
    target->SetX(300);
    DragScript script;
    script.ReleaseAt(ViewWidget(), {210, 105});
    Press(Qt::LeftButton, {105, 105});
    board->SetUpdateLock(0);
    EXPECT_EQ(Units(), (std::vector<std::string>{"(205, 100) x3 3", "(300, 100) x2 2"}));
}

TEST_F(BoardDropTest, UnitsThatCannotMergeAreMovedOntoTheirKind)
{
    Place(marker, "M1", 100, 100, "one");
    Place(marker, "M2", 200, 100, "two");
    DragScript script;
    script.ReleaseAt(ViewWidget(), {205, 105});
    Press(Qt::LeftButton, {105, 105});
    EXPECT_EQ(Units(), (std::vector<std::string>{"(200, 100) one ", "(200, 100) two "}));
}

TEST_F(BoardDropTest, NothingIsDroppedOnAFrozenMap)
{
    Place(infantry, "U1", 100, 100, "x1", "1");
    DragScript script;
    script.MoveTo(ViewWidget(), {250, 150})
        .Then([&] { Map()->SetFrozen(true); })
        .MoveTo(ViewWidget(), {260, 150})
        .Then([&] { EXPECT_EQ(screenPointer->Shown(), "no drop"); })
        .ReleaseAt(ViewWidget(), {260, 150});
    Press(Qt::LeftButton, {105, 103});
    EXPECT_EQ(ItemOf("U1"), "(100, 100) x1");
    EXPECT_EQ(Units(), std::vector<std::string>{"(100, 100) x1 1"});
    EXPECT_TRUE(Entries().empty());
}

// A tear-off places a unit: on a map that holds as many as a game file counts, it is refused
// before the stack is counted down, and no drag begins.
TEST_F(BoardDropTest, ATearOffPastTheUnitsAGameFileCountsOnAMapIsRefusedOnceAndLeavesTheStackWhole)
{
    Place(infantry, "STACK", 100, 100, "x5", "5");
    FillUnits(*Map(), infantry, 32767);
    RefusalLog refusals;
    HoldDigit(2);
    DragScript script;
    script.MoveTo(ViewWidget(), {300, 200}).ReleaseAt(ViewWidget(), {300, 200});
    Press(Qt::LeftButton, {105, 104});
    LetGoDigit(2);
    QCoreApplication::processEvents();
    EXPECT_EQ(Map()->Units()->Count(), 32767);
    const auto stack = Map()->UnitById("STACK");
    EXPECT_EQ(stack->Caption() + " " + stack->Data() + " at " + std::to_string(stack->x()), "x5 5 at 100");
    EXPECT_TRUE(Entries().empty());
    EXPECT_EQ(refusals.told, std::vector<std::string>{UnitLimitWords(*Map())});
}

} // namespace

namespace {

// The palette beside the board, showing the module's tokens.
class PaletteDropTest : public BoardTest {
protected:
    PaletteDropTest()
    {
        palette->NotifyContextChanged();
        palette->Widget()->move(kMapWidth + 100, 0);
        palette->Widget()->resize(palette->Width(), kMapHeight);
        palette->Widget()->show();
    }

    // Presses the token's button; its drag begins at the clock's next tick and runs the
    // steps of the script queued before.
    void DragToken(int index) const
    {
        QWidget* buttons = palette->TokenButtons().Widget();
        const PixelRect place = palette->TokenButtons().ButtonRect(index);
        const QPoint centre(place.left + place.width / 2, place.top + place.height / 2);
        QMouseEvent press(QEvent::MouseButtonPress, QPointF(centre), QPointF(buttons->mapToGlobal(centre)),
                          Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(buttons, &press);
        ClockTick(*time);
    }

    // "(x, y)" of each unit of the active map, in list order.
    std::vector<std::string> Places() const
    {
        std::vector<std::string> places;
        const auto units = Map()->Units();
        for (int i = 1; i <= units->Count(); ++i) {
            places.push_back("(" + std::to_string(units->Item(i)->x()) + ", " + std::to_string(units->Item(i)->y()) +
                             ")");
        }
        return places;
    }

    std::shared_ptr<UPallet> palette = UPallet::Create();
};

TEST_F(PaletteDropTest, ATokenDroppedFromThePaletteIsPlacedWithItsClickRegionCentredOnThePoint)
{
    struct Row {
        int button;
        std::vector<std::string> places;
    };
    // Dropped at (100, 50). Infantry's region is its 20 x 10 picture: the corner goes to
    // (90, 45). The marker's region reaches 5 pixels beyond its picture all round, 30 x 20:
    // (100 + 5 - 15, 50 + 5 - 10). The arrow's region is the 8 x 8 in the middle of the
    // picture, at (6, 1): its tail end goes to (100 - 6 - 4, 50 - 1 - 4), and its handles are
    // centred on the tail and on the head 35 pixels towards the middle of the map.
    const std::vector<Row> rows = {
        {1, {"(90, 45)"}},
        {3, {"(90, 45)"}},
        {4, {"(80, 40)", "(115, 75)"}},
    };
    for (const Row& row : rows) {
        DragScript script;
        script.MoveTo(ViewWidget(), {100, 50}).ReleaseAt(ViewWidget(), {100, 50});
        DragToken(row.button);
        EXPECT_EQ(Places(), row.places) << "button " << row.button;
        EXPECT_EQ(Entries().size(), 1U) << "button " << row.button;
        Map()->Units()->Clear();
        Map()->Arrows()->Clear();
        History().Clear();
        Events().NotifyOfNewGame(nullptr);
    }
}

TEST_F(PaletteDropTest, NoTokenIsDroppedOnAFrozenMapGroup)
{
    game->ActiveMapGroup()->SetFrozen(true);
    DragScript script;
    script.MoveTo(ViewWidget(), {100, 50})
        .Then([&] { EXPECT_EQ(screenPointer->Shown(), "no drop"); })
        .ReleaseAt(ViewWidget(), {100, 50});
    DragToken(1);
    EXPECT_TRUE(Places().empty());
    EXPECT_TRUE(Entries().empty());
}

TEST_F(PaletteDropTest, ADropPastTheUnitsAGameFileCountsOnAMapIsRefusedOnceAndChangesNothing)
{
    struct Row {
        int button;
        int held;
        bool placed;
    };
    const std::vector<Row> rows = {{1, 32766, true}, {1, 32767, false}, {4, 32765, true}, {4, 32766, false}};
    RefusalLog refusals;
    for (const Row& row : rows) {
        SCOPED_TRACE("button " + std::to_string(row.button) + " over " + std::to_string(row.held) + " units");
        const auto units = Map()->Units();
        FillUnits(*Map(), infantry, row.held);
        DragScript script;
        script.MoveTo(ViewWidget(), {100, 50}).ReleaseAt(ViewWidget(), {100, 50});
        DragToken(row.button);
        if (row.placed) {
            EXPECT_EQ(units->Count(), 32767);
            EXPECT_EQ(Entries().size(), 1U);
            EXPECT_TRUE(refusals.told.empty());
        } else {
            EXPECT_EQ(units->Count(), row.held);
            EXPECT_EQ(Map()->Arrows()->Count(), 0);
            EXPECT_TRUE(Entries().empty());
            EXPECT_EQ(refusals.told, std::vector<std::string>{UnitLimitWords(*Map())});
        }
        units->Clear();
        Map()->Arrows()->Clear();
        History().Clear();
        Events().NotifyOfNewGame(nullptr);
        refusals.told.clear();
    }
}

} // namespace
