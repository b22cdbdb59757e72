// The module command "Reset &Moved" and its action: which units lose the moved mark, which
// get it back, the events, the change counter, and the wait pointer.
#include "ActionTest.h"

#include "actions/CActToolResetMoved.h"
#include "actions/CActionMgr.h"
#include "actions/IAction.h"
#include "core/MMain.h"
#include "support/ErrorOf.h"

namespace {

using Log = std::vector<std::string>;

class ResetMovedTest : public ActionTest {
protected:
    // Five units on the shown map; "A", "C" and "D" carry the moved mark.
    ResetMovedTest()
    {
        for (const auto& [id, moved] : std::vector<std::pair<std::string, bool>>{
                 {"A", true}, {"B", false}, {"C", true}, {"D", true}, {"E", false}}) {
            Place("M2.3", id, 0, 0, moved);
        }
        game->SetDirty(0);
    }
    // The ids of the map's units that carry the mark.
    std::string Marked(const std::string& mapId = "M2.3") const
    {
        std::string marked;
        for (const auto& id : UnitIds(mapId)) {
            marked += UnitOn(mapId, id)->HasMoved() ? id : "";
        }
        return marked;
    }

    CActToolResetMoved tool;
};

} // namespace

TEST_F(ResetMovedTest, CommandResetsTheMarkedUnitsAsOneEntry)
{
    EXPECT_EQ(tool.Caption(), "Reset &Moved");
    tool.Invoke(History());
    EXPECT_EQ(Marked(), "");
    EXPECT_EQ(Events(), (Log{"UnitEdit A", "UnitEdit C", "UnitEdit D"}));
    EXPECT_EQ(game->Dirty(), 1);
    EXPECT_EQ(History().Actions().Count(), 1);
    EXPECT_EQ(History().NextUndoAction()->Caption(), "Reset Moved");
    EXPECT_EQ(pointer->shown, (Log{"wait", "default"}));

    UnitOn("M2.3", "B")->SetHasMoved(true); // marked meanwhile: not the reset's business
    Undo();
    EXPECT_EQ(Marked(), "ABCD");
    EXPECT_EQ(Events(), (Log{"UnitEdit A", "UnitEdit C", "UnitEdit D"}));
    EXPECT_EQ(game->Dirty(), 0);
    EXPECT_EQ(pointer->shown, (Log{"wait", "default"})); // Undo shows no wait pointer

    Redo();
    EXPECT_EQ(Marked(), "B");
    EXPECT_EQ(pointer->shown, (Log{"wait", "default", "wait", "default"}));
}

TEST_F(ResetMovedTest, CommandWithoutMarkedUnitsDoesNothing)
{
    tool.Invoke(History());
    Events();
    pointer->shown.clear();
    tool.Invoke(History());
    EXPECT_EQ(Events(), Log{});
    EXPECT_EQ(History().Actions().Count(), 1);
    EXPECT_EQ(game->Dirty(), 1);
    EXPECT_EQ(pointer->shown, Log{});
}

TEST_F(ResetMovedTest, UndoShowsTheResetMapFirst)
{
    tool.Invoke(History());
    Show("M2.1");
    Events();
    Undo();
    EXPECT_EQ(Events(), (Log{"MapSwitch M2.1 M2.3", "UnitEdit A", "UnitEdit C", "UnitEdit D"}));
}

TEST_F(ResetMovedTest, RedoWithAUnitGoneChangesNoUnitAndSetsThePointerBack)
{
    tool.Invoke(History());
    Undo();
    ActiveMap()->Units()->DeleteItem(3); // "C", taken away behind the history's back
    pointer->shown.clear();
    Events();
    EXPECT_EQ(ErrorOf([&] { Redo(); }), 91);
    EXPECT_EQ(Marked(), "AD");
    EXPECT_EQ(Events(), Log{});
    EXPECT_EQ(pointer->shown, (Log{"wait", "default"}));
    EXPECT_EQ(History().NextRedoAction()->Caption(), "Reset Moved");
    EXPECT_EQ(game->Dirty(), 0);
}

TEST_F(ResetMovedTest, CommandWithoutAGameDoesNothing)
{
    GetApp()->SetGame(nullptr);
    tool.Invoke(History());
    EXPECT_EQ(History().Actions().Count(), 0);
}
