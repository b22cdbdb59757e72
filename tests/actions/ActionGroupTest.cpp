// The composite action: its members run in order and are taken back in reverse, its
// Reversable flag, and merging into its last member.
#include "ActionTest.h"
#include "TestAction.h"
#include "UnitActions.h"

#include "actions/CActionGroup.h"
#include "actions/CActionMgr.h"

namespace {

using Log = std::vector<std::string>;

// Every builder below hands its actions the fixture's one log, so a single log records the order
// of calls across all members and groups.
class ActionGroupTest : public ActionTest {
protected:
    // Members that share a non-empty chainKey are the ones the tests expect to merge. An empty key
    // merges with nothing.
    std::shared_ptr<TestAction> Member(const std::string& name, const std::string& chainKey = "") const
    {
        return std::make_shared<TestAction>(name, log, chainKey);
    }
    // Members are added in the order given. That order is the run order the tests check, and Undo
    // is expected to walk it backwards.
    std::shared_ptr<CActionGroup> Group(const std::string& caption, bool allowChain,
                                        std::initializer_list<std::shared_ptr<TestAction>> members) const
    {
        auto group = std::make_shared<CActionGroup>();
        group->SetCaption(caption);
        group->SetAllowChain(allowChain);
        for (const auto& member : members) {
            group->AddAction(member);
        }
        return group;
    }

    // The log is shared because each TestAction keeps the same pointer as the fixture. gtest
    // builds a fresh fixture for each test, so every test starts with an empty log.
    std::shared_ptr<Log> log = std::make_shared<Log>();
};

} // namespace

TEST_F(ActionGroupTest, MembersRunFirstToLastAndAreTakenBackLastToFirst)
{
    game->SetDirty(0);
    Run(Group("Split Off 2", false, {Member("edit source"), Member("add new"), Member("edit new")}));
    EXPECT_EQ(History().NextUndoAction()->Caption(), "Split Off 2");
    // Each of the three members counts one change. The one group entry therefore raises the
    // counter from 0 to 3, and its Undo takes all 3 back.
    EXPECT_EQ(game->Dirty(), 3);
    Undo();
    EXPECT_EQ(game->Dirty(), 0);
    Redo();
    // The group is taken back in reverse, "edit new" first. Redo then runs it forward again from
    // "edit source".
    EXPECT_EQ(*log, (Log{"do edit source", "do add new", "do edit new", "undo edit new", "undo add new",
                         "undo edit source", "do edit source", "do add new", "do edit new"}));
}

TEST_F(ActionGroupTest, OneMemberThatCannotBeUndoneMakesTheGroupSoForGood)
{
    // Each row lists its members' flags ("yes" means reversable) and the group's expected
    // Reversable. One "no" anywhere, even first, makes the group not reversable. An empty group
    // counts as reversable.
    const std::vector<std::pair<Log, bool>> rows = {
        {{"yes", "yes"}, true},
        {{"yes", "no"}, false},
        {{"no", "yes", "yes"}, false},
        {{}, true},
    };
    for (const auto& [members, reversable] : rows) {
        // A fresh group is built for each row, so members of one row never reach the next.
        CActionGroup group;
        for (const auto& member : members) {
            auto action = Member(member);
            action->reversable = member == "yes";
            group.AddAction(action);
        }
        // The member count is streamed so that a failing row can be told apart.
        EXPECT_EQ(group.Reversable(), reversable) << members.size();
    }
}

TEST_F(ActionGroupTest, FollowingActionMergesIntoTheLastMemberOnlyWhenAllowed)
{
    // A tear-off lets the new unit's next move merge into its own last member.
    game->SetDirty(0);
    auto lastMember = Member("move new", "new unit");
    // This group allows chaining. Its last member carries the key "new unit", the same key as the
    // move that follows.
    Run(Group("Tear Off 1", true, {Member("edit source"), Member("add new", "new unit"), lastMember}));
    Run(Member("move again", "new unit"));
    // The move merges into the group's last member. That leaves one entry and sets the member's
    // chainCount to 1. The counter reads 4: three members plus the merged move.
    EXPECT_EQ(History().Actions().Count(), 1);
    EXPECT_EQ(lastMember->chainCount.Value(), 1);
    EXPECT_EQ(game->Dirty(), 4);
    Undo();
    // One Undo takes back all 4 changes, the merged move with them.
    EXPECT_EQ(game->Dirty(), 0);

    // A split never lets anything merge into it.
    Run(Group("Split Off 1", false, {Member("edit source"), Member("add new", "new unit")}));
    // The split group's last member "add new" has the same key, but allowChain is false, so the
    // move gets an entry of its own.
    Run(Member("move", "new unit"));
    EXPECT_EQ(History().Actions().Count(), 2);
}

TEST_F(ActionGroupTest, EmptyGroupDoesNothingAndMergesNothing)
{
    CActionGroup group;
    group.SetAllowChain(true);
    group.Execute(History().Context());
    group.Reverse(History().Context());
    // With no member to merge into, CanChain is false even though chaining is allowed. The Chain
    // call must then touch no member.
    EXPECT_FALSE(group.CanChain(*Member("any")));
    group.Chain(*Member("any"));
    // Execute, Reverse and Chain on the empty group reached no action, so nothing was logged.
    EXPECT_EQ(*log, Log{});
}

// The groups the program builds, with the unit actions.

TEST_F(ActionGroupTest, TearOffAndTheNextDragOfTheNewUnitAreUndoneAsOne)
{
    Place("M2.3", "STACK", 10, 10);
    UnitOn("M2.3", "STACK")->SetData("5");
    game->SetDirty(7);
    // Calling Events() here drains the placement events, so only the tear-off's own events are
    // compared later.
    Events();
    auto tearOff = std::make_shared<CActionGroup>();
    tearOff->SetCaption("Tear Off 2");
    tearOff->SetAllowChain(true);
    // The members split the stack: STACK's data goes from 5 to 3, TORN is added, its data is set
    // to 2, and it is moved to 40,40.
    tearOff->AddAction(Edit("STACK", "x3", "3", "M2.3"));
    tearOff->AddAction(Add("INF", 10, 10, "M2.3", "TORN"));
    tearOff->AddAction(Edit("TORN", "x2", "2", "M2.3"));
    tearOff->AddAction(Move("TORN", 40, 40, "M2.3"));
    Run(tearOff);
    // The next drag of TORN merges into the tear-off, so the history still holds one entry.
    Run(Move("TORN", 60, 70, "M2.3"));
    EXPECT_EQ(History().Actions().Count(), 1);
    EXPECT_EQ(History().NextUndoAction()->Caption(), "Tear Off 2");
    // The counter reads 12: the starting 7, plus 4 members, plus the merged drag.
    EXPECT_EQ(game->Dirty(), 12);
    Events();

    Undo();
    // Each member gives one event, last member first. The merged drag is taken back inside the
    // final move's single UnitEdit.
    EXPECT_EQ(Events(), (Log{"UnitEdit TORN", "UnitEdit TORN", "UnitDelete TORN", "UnitEdit STACK"}));
    EXPECT_EQ(UnitIds("M2.3"), Log{"STACK"});
    EXPECT_EQ(UnitOn("M2.3", "STACK")->Data(), "5");
    EXPECT_EQ(game->Dirty(), 7);

    Redo();
    EXPECT_EQ(UnitOn("M2.3", "TORN")->x(), 60);
    EXPECT_EQ(UnitOn("M2.3", "TORN")->Data(), "2");
    // Redo restores the merged drag's position of 60,70 but counts only the 4 member changes, so
    // the counter reads 7 + 4 = 11.
    EXPECT_EQ(game->Dirty(), 11);
}

TEST_F(ActionGroupTest, MergeOfTwoUnitsIsRedoneOnAMapReadBackFromItsCacheFile)
{
    Place("M2.3", "TARGET", 0, 0);
    Place("M2.3", "DRAGGED", 5, 5);
    // The lambda runs at once and builds the group while DRAGGED is still on M2.3, because Delete
    // is handed the unit object itself.
    const auto merge = [&] {
        auto group = std::make_shared<CActionGroup>();
        group->SetCaption("Merge Units");
        group->AddAction(Edit("TARGET", "x2", "2", "M2.3"));
        group->AddAction(Delete(UnitOn("M2.3", "DRAGGED"), "M2.3"));
        return group;
    }();
    Run(merge);
    Run(Move("TARGET", 1, 1, "M2.3")); // a merge entry takes no move in
    EXPECT_EQ(History().Actions().Count(), 2);
    Undo();
    Undo();
    Show("M2.1");
    // Redo runs while M2.1 is shown, so it must still find TARGET and DRAGGED on M2.3.
    Redo();
    EXPECT_EQ(UnitIds("M2.3"), Log{"TARGET"});
    // M1.1 belongs to the other group, so the Undo that follows also runs while M2.3 is not shown.
    Show("M1.1");
    Undo();
    EXPECT_EQ(UnitIds("M2.3"), (Log{"TARGET", "DRAGGED"}));
    // Undo gives TARGET back its old empty data and puts DRAGGED back after it in the unit list.
    EXPECT_EQ(UnitOn("M2.3", "TARGET")->Data(), "");
}
