// Units that overlap on the board: the one drawn on top, the last in the map's list, is the
// one that the pointer finds, for the hover pointer and tooltip, the right press and its
// menu, the drag and the stack that a drop joins, whatever the kinds of the two.
#include "BoardTest.h"

#include "actions/CActionMgr.h"
#include "board/mdcBoard.h"
#include "model/CArrow.h"
#include "model/CGameEventMgr.h"
#include "model/CMap.h"
#include "model/CUnit.h"
#include "platform/mapview/MapView.h"
#include "tokens/CArrowToken.h"
#include "tokens/CEmptyToken.h"
#include "tokens/CNumericToken.h"
#include "tokens/CQuantityToken.h"
#include "tokens/CTextToken.h"

#include <functional>
#include <string>
#include <vector>

namespace {

// Where both units of a pair are pressed: inside the click region of each.
constexpr QPoint kPoint{110, 105};

struct Kind {
    const char* name;
    const char* caption;
    // Puts a unit of the kind on the board whose click region holds kPoint; its id.
    std::function<std::string(const std::string& id)> place;
};

std::string Where(const CMap& map, const std::string& unitId)
{
    const auto unit = map.UnitById(unitId);
    return unit ? std::to_string(unit->x()) + "," + std::to_string(unit->y()) : "gone";
}

class BoardOverlapTest : public BoardTest {
protected:
    // A unit of each of the five kinds, its picture's corner at (100, 100) (the arrow's tail
    // handle centred on kPoint), so that any two of them overlap there.
    std::vector<Kind> Kinds()
    {
        auto unitOf = [this](const std::shared_ptr<IToken>& token, const char* caption, const char* data) {
            return [this, token, caption, data](const std::string& id) {
                Place(token, id, 100, 100, caption, data);
                return id;
            };
        };
        return {
            {"quantity", "Infantry", unitOf(infantry, "x1", "1")},
            {"image", "Marker", unitOf(marker, "mark", "")},
            {"numeric", "Strength", unitOf(strength, "5", "5")},
            {"text", "Note", unitOf(note, "hello", "")},
            {"arrow", "Arrow",
             [this](const std::string&) {
                 arrow->HandleDrop(History(), kPoint.x(), kPoint.y());
                 const auto units = Map()->Units();
                 // The handles come last; the tail's reference starts with its end's name.
                 for (int i = units->Count(); i >= 1; --i) {
                     if (units->Item(i)->Data().rfind("TAIL", 0) == 0) {
                         return units->Item(i)->Id();
                     }
                 }
                 return std::string();
             }},
        };
    }

    void ClearBoard()
    {
        Map()->Units()->Clear();
        Map()->Arrows()->Clear();
        History().Clear();
        Events().NotifyOfNewGame(nullptr);
    }
};

TEST_F(BoardOverlapTest, TheUnitDrawnOnTopAnswersHoverRightPressAndDragWhateverTheKinds)
{
    const std::vector<Kind> kinds = Kinds();
    for (const Kind& top : kinds) {
        for (const Kind& under : kinds) {
            if (&top == &under) {
                continue;
            }
            const std::string row = std::string(top.name) + " over " + under.name;
            const std::string underId = under.place("UNDER");
            const std::string topId = top.place("TOP");
            History().Clear();
            ASSERT_FALSE(underId.empty() || topId.empty()) << row;

            Move(kPoint);
            EXPECT_EQ(board->CursorState(), mdcBoard::CursorHotspot) << row;
            EXPECT_EQ(board->View().ToolTip(), top.caption) << row;

            std::string selectedDuringMenu;
            OnNextMenu([&] { selectedDuringMenu = board->View().SelectedItem(); });
            Press(Qt::RightButton, kPoint);
            EXPECT_EQ(selectedDuringMenu, topId) << row;

            const std::string underAt = Where(*Map(), underId);
            const std::string topAt = Where(*Map(), topId);
            DragScript script;
            script.MoveTo(ViewWidget(), {300, 200}).ReleaseAt(ViewWidget(), {300, 200});
            Press(Qt::LeftButton, kPoint);
            EXPECT_EQ(Where(*Map(), underId), underAt) << row << ": the unit underneath stays";
            EXPECT_NE(Where(*Map(), topId), topAt) << row << ": the unit on top is dragged";
            EXPECT_EQ(Entries().size(), 1u) << row;
            ClearBoard();
        }
    }
}

TEST_F(BoardOverlapTest, TheMenuOfTheStackOnTopChangesThatStack)
{
    // Three stacks dropped at one point from the palette: each new one lies over the others.
    for (int i = 0; i < 3; ++i) {
        infantry->HandleDrop(History(), 100, 100);
    }
    for (int i = 0; i < 3; ++i) {
        OnNextMenu(nullptr, 3); // "&Add 1", after "&Edit" and a separator
        Press(Qt::RightButton, kPoint);
    }
    std::vector<std::string> captions;
    for (int i = 1; i <= Map()->Units()->Count(); ++i) {
        captions.push_back(Map()->Units()->Item(i)->Caption());
    }
    EXPECT_EQ(captions, (std::vector<std::string>{"x1", "x1", "x4"}));
    const std::string topId = Map()->Units()->Item(3)->Id();
    EXPECT_EQ(board->View().Item(topId).text, "x4") << "the label the player sees";
}

TEST_F(BoardOverlapTest, ADroppedStackJoinsTheStackOnTop)
{
    Place(infantry, "DRAGGED", 20, 20, "x1", "1");
    Place(infantry, "LOWER", 200, 100, "x2", "2");
    Place(infantry, "UPPER", 204, 102, "x3", "3");
    DragScript script;
    script.ReleaseAt(ViewWidget(), {210, 106});
    Press(Qt::LeftButton, {25, 25});
    EXPECT_EQ(Units(), (std::vector<std::string>{"(200, 100) x2 2", "(204, 102) x4 4"}));
}

} // namespace
