// The edits of the game's and a map's properties and of a map's text: Execute, Undo and
// Redo with their events and counts, and the merging of text commits.
#include "ActionTest.h"

#include "actions/CActionEditGame.h"
#include "actions/CActionEditMap.h"
#include "actions/CActionEditMapText.h"
#include "actions/CActionMgr.h"

namespace {

using Log = std::vector<std::string>;

// Fixture: starts each test with a change count of 0, so each test can read exactly what its
// actions add.
class EditPropertiesTest : public ActionTest {
protected:
    EditPropertiesTest() { game->SetDirty(0); }

    // Commits new text to a map through the history; consecutive commits on one map may merge into
    // a single entry.
    void EditText(const std::string& mapId, const std::string& text) const
    {
        auto action = std::make_shared<CActionEditMapText>();
        action->MapId = mapId;
        action->NewText = text;
        Run(action);
    }
    // Sums up a map's name, remarks and frozen state in one string, for example "Turn
    // 2/quiet/open", so a single comparison checks all three.
    std::string Properties(const std::string& mapId) const
    {
        const auto map = Map(mapId);
        return map->Name() + "/" + map->Remarks() + "/" + (map->Frozen() ? "protected" : "open");
    }
};

} // namespace

TEST_F(EditPropertiesTest, GamePropertiesAreReportedBeforeTheCountAndTakenBackAfterIt)
{
    game->SetName("Old");
    game->SetRemarks("old remarks");
    game->SetDirty(5);
    std::vector<int> countAtEvent;
    // Records the change count at each event, so the test can see whether the event came before or
    // after the count moved.
    listener->OnEvent = [&](const std::string&) { countAtEvent.push_back(game->Dirty()); };
    auto edit = std::make_shared<CActionEditGame>();
    edit->Name = "New";
    edit->Remarks = "new remarks";

    Run(edit);
    EXPECT_EQ(game->Name() + "/" + game->Remarks(), "New/new remarks");
    EXPECT_EQ(History().NextUndoAction()->Caption(), "Edit Game Properties");
    Undo();
    EXPECT_EQ(game->Name() + "/" + game->Remarks(), "Old/old remarks");
    Redo();
    EXPECT_EQ(game->Name() + "/" + game->Remarks(), "New/new remarks");
    EXPECT_EQ(Events(), (Log{"GameEdit", "GameEdit", "GameEdit"})); // no map is shown
    // Execute and Redo report at 5 before the count rises, and Undo reports after it has fallen
    // back to 5, so all three events see 5.
    EXPECT_EQ(countAtEvent, (std::vector<int>{5, 5, 5}));
    // 5, plus one for Execute, minus one for Undo, plus one for Redo, gives 6.
    EXPECT_EQ(game->Dirty(), 6);
}

TEST_F(EditPropertiesTest, MapPropertiesAreSetAndGivenBackOnTheirOwnMap)
{
    Map("M2.2")->SetName("Turn 2");
    Map("M2.2")->SetRemarks("quiet");
    Show("M2.2");
    auto edit = std::make_shared<CActionEditMap>();
    edit->Id = "M2.2";
    edit->Name = "Turn 2b";
    edit->Remarks = "busy";
    edit->Frozen = true;

    Run(edit);
    EXPECT_EQ(Properties("M2.2"), "Turn 2b/busy/protected");
    EXPECT_EQ(Events(), (Log{"MapEdit M2.2"}));
    EXPECT_EQ(History().NextUndoAction()->Caption(), "Edit Map Properties");
    EXPECT_EQ(game->Dirty(), 1);

    Show("M2.3");
    // Clears the MapSwitch event raised by showing M2.3, so only the Undo's events remain.
    Events();
    Undo();
    EXPECT_EQ(Properties("M2.2"), "Turn 2/quiet/open");
    // The Undo first switches back to M2.2, the map it edited, and only then reports the edit.
    EXPECT_EQ(Events(), (Log{"MapSwitch M2.3 M2.2", "MapEdit M2.2"}));
    EXPECT_EQ(game->Dirty(), 0);
    Redo();
    EXPECT_EQ(Properties("M2.2"), "Turn 2b/busy/protected");
}

TEST_F(EditPropertiesTest, TextCommitsOnOneMapAreOneEntryUndoneToTheTextBeforeTheFirst)
{
    Map("M2.3")->SetText("orders");
    for (const std::string text : {"orders: a", "orders: ab", "orders: abc"}) {
        EditText("M2.3", text);
    }
    EXPECT_EQ(History().Actions().Count(), 1);
    EXPECT_EQ(History().NextUndoAction()->Caption(), "Edit Map Text");
    // Each of the three commits counted one change, but they share one entry.
    EXPECT_EQ(game->Dirty(), 3);
    EXPECT_EQ(Events(), (Log{"MapEdit M2.3", "MapEdit M2.3", "MapEdit M2.3"}));

    Undo();
    EXPECT_EQ(Map("M2.3")->Text(), "orders");
    // One Undo takes back all three counts at once: 3 - 3 = 0.
    EXPECT_EQ(game->Dirty(), 0);
    Redo();
    EXPECT_EQ(Map("M2.3")->Text(), "orders: abc");
    // A Redo of the merged entry counts a single change, not three.
    EXPECT_EQ(game->Dirty(), 1);
    // Every Redo keeps the text from before the first commit.
    Map("M2.3")->SetText("typed meanwhile");
    // Text set outside the history is overwritten: Undo restores the text from before the first
    // commit, not the text typed meanwhile.
    Undo();
    EXPECT_EQ(Map("M2.3")->Text(), "orders");
}

// Only a commit on the same map as the commit just before it merges: M2.3, M2.2, M2.3 gives 3
// entries, and M2.3 followed by M1.3 of another group gives 2.
TEST_F(EditPropertiesTest, OnlyTextCommitsOnTheSameMapMerge)
{
    // (maps committed in turn, entries)
    const std::vector<std::pair<Log, int>> rows = {
        {{"M2.3", "M2.3", "M2.3"}, 1},
        {{"M2.3", "M2.2", "M2.3"}, 3},
        {{"M2.2", "M2.2", "M2.1", "M2.1"}, 2},
        {{"M2.3", "M1.3"}, 2},
    };
    for (const auto& [maps, entries] : rows) {
        // Without this, the second row's first M2.3 commit would merge with the first row's last
        // commit and the count would be off by one.
        History().Clear();
        for (const auto& mapId : maps) {
            EditText(mapId, "text");
        }
        // The row's length goes into the failure message to show which row failed.
        EXPECT_EQ(History().Actions().Count(), entries) << maps.size();
    }
}
