// The history: recording, merging, the bound of 25 entries, Undo and Redo, the change
// counter, the map step every map-bound action takes, and what a failing or nested call
// leaves behind.
#include "ActionTest.h"
#include "TestAction.h"

#include "actions/CActionMgr.h"
#include "core/CDebug.h"
#include "core/CUtility.h"
#include "core/MMain.h"
#include "support/ErrorOf.h"
#include "support/TempDir.h"

namespace {

using Failure = TestAction::Failure;
using Log = std::vector<std::string>;

// Every action this fixture makes writes to one shared log, so the tests can compare the full
// order of do, undo and merge calls.
class ActionMgrTest : public ActionTest {
protected:
    // Two actions with the same non-empty chainKey merge: the older entry "takes" the newer one,
    // as the logs below show.
    std::shared_ptr<TestAction> Make(const std::string& name, const std::string& chainKey = "") const
    {
        return std::make_shared<TestAction>(name, log, chainKey);
    }
    // Runs one action of each name; none merges.
    void RunAll(std::initializer_list<std::string> names) const
    {
        for (const auto& name : names) {
            Run(Make(name));
        }
    }
    // The captions of the entries, oldest first, with "|" after the last done one.
    std::string Entries() const
    {
        // Each caption is followed by a space, except the entry at UndoPos, which gets "|". For
        // example, entries A B C with UndoPos 1 read "A|B C ". With UndoPos 0 the bar goes in
        // front, so an empty history reads "|".
        std::string text;
        for (int i = 1; i <= History().Actions().Count(); ++i) {
            text += History().Actions().Item(i)->Caption();
            text += i == History().UndoPos() ? "|" : " ";
        }
        return History().UndoPos() == 0 ? "|" + text : text;
    }
    std::string Captions(const std::shared_ptr<IAction>& undo, const std::shared_ptr<IAction>& redo) const
    {
        // "-" stands for no action. The result is written as undo caption/redo caption.
        return (undo ? undo->Caption() : "-") + "/" + (redo ? redo->Caption() : "-");
    }
    std::string NextCaptions() const { return Captions(History().NextUndoAction(), History().NextRedoAction()); }

    std::shared_ptr<Log> log = std::make_shared<Log>();
};

} // namespace

TEST_F(ActionMgrTest, UndoAndRedoWalkTheEntriesInOrder)
{
    // A new history offers nothing to undo or redo.
    EXPECT_EQ(NextCaptions(), "-/-");
    RunAll({"A", "B", "C"});
    EXPECT_EQ(Entries(), "A B C|");
    EXPECT_EQ(NextCaptions(), "C/-");
    // Each action counts one change.
    EXPECT_EQ(game->Dirty(), 3);

    Undo();
    Undo();
    EXPECT_EQ(Entries(), "A|B C ");
    EXPECT_EQ(NextCaptions(), "A/B");
    // After two undos only A is still done, so the counter has fallen back to 1.
    EXPECT_EQ(game->Dirty(), 1);
    Redo();
    EXPECT_EQ(Entries(), "A B|C ");
    Undo();
    Undo();
    Undo(); // nothing left to undo
    Redo();
    Redo();
    Redo();
    Redo(); // nothing left to redo
    EXPECT_EQ(Entries(), "A B C|");
    // The log shows that the Undo past the first entry and the Redo past the last one called no
    // action.
    EXPECT_EQ(*log,
              (Log{"do A", "do B", "do C", "undo C", "undo B", "do B", "undo B", "undo A", "do A", "do B", "do C"}));
    EXPECT_EQ(game->Dirty(), 3);
}

TEST_F(ActionMgrTest, NewActionDropsTheUndoneEntries)
{
    RunAll({"A", "B", "C"});
    Undo();
    Undo();
    Run(Make("D"));
    // Running D after two undos drops the undone B and C.
    EXPECT_EQ(Entries(), "A D|");

    Undo();
    Undo();
    Run(Make("E"));
    // After undoing both A and D, the new E replaces the whole history.
    EXPECT_EQ(Entries(), "E|");
    EXPECT_EQ(NextCaptions(), "E/-");
}

TEST_F(ActionMgrTest, MergedEntryIsUndoneAsOneAndRedoneAsTheLast)
{
    game->SetDirty(0); // a saved game
    Run(Make("A", "unit 1"));
    Run(Make("B", "unit 1"));
    EXPECT_EQ(Entries(), "A|");
    // B runs before A takes it, and the two stay one entry. The counter reads 2 because both
    // changes count.
    EXPECT_EQ(*log, (Log{"do A", "do B", "A takes B"})); // the entry takes over once B has run
    EXPECT_EQ(game->Dirty(), 2);

    Undo();
    EXPECT_EQ(game->Dirty(), 0);
    Redo();
    // Redo runs the one entry and counts 1, not 2.
    EXPECT_EQ(game->Dirty(), 1);
    Undo();
    EXPECT_EQ(game->Dirty(), 0);
}

TEST_F(ActionMgrTest, OnlyTheNewestDoneEntryIsAskedToMerge)
{
    // After an Undo the new action may merge into the entry before the undone one, never
    // into the undone one.
    struct Row {
        std::vector<std::pair<std::string, std::string>> before; // name and merge key
        std::string after;
        std::string expected;
    };
    // For example, in the second row B merges into A, and the Undo then takes back A as a whole. C
    // then has no done entry to merge into and stands alone.
    const std::vector<Row> rows = {
        {{{"A", "1"}, {"B", "2"}}, "1", "A|"},   // B undone; C merges into A
        {{{"A", "1"}, {"B", "1"}}, "1", "C|"},   // B merged into A; A undone; C alone
        {{{"A", "2"}, {"B", "1"}}, "1", "A C|"}, // B undone; A has another key
        {{{"A", ""}, {"B", ""}}, "", "A C|"},    // nothing merges
    };
    for (const auto& row : rows) {
        // Clearing starts each row from an empty history. The counter is not compared here.
        History().Clear();
        for (const auto& [name, key] : row.before) {
            Run(Make(name, key));
        }
        Undo();
        Run(Make("C", row.after));
        EXPECT_EQ(Entries(), row.expected) << row.expected;
    }
}

TEST_F(ActionMgrTest, HistoryKeepsTheNewest25Entries)
{
    game->SetDirty(0);
    for (int i = 1; i <= 26; ++i) {
        Run(Make(std::to_string(i)));
    }
    // With 26 actions and 25 entries at most, the oldest one, "1", is dropped, and "2" becomes the
    // first entry.
    EXPECT_EQ(History().Actions().Count(), CActionMgr::kMaxEntries);
    EXPECT_EQ(History().UndoPos(), 25);
    EXPECT_EQ(History().Actions().Item(1)->Caption(), "2");
    for (int i = 1; i <= 26; ++i) {
        // Only 25 of these 26 undos find an entry. The last one does nothing, which leaves "2" to
        // redo.
        Undo();
    }
    EXPECT_EQ(NextCaptions(), "-/2");
    EXPECT_EQ(log->back(), "undo 2");
    // The first action can no longer be undone: its change stays counted.
    EXPECT_EQ(game->Dirty(), 1);
}

TEST_F(ActionMgrTest, MergeKeepsTheCountOfEntries)
{
    RunAll({"A"});
    Run(Make("B", "k"));
    Run(Make("C", "k"));
    Run(Make("D", "k"));
    EXPECT_EQ(Entries(), "A B|");
    // C and D both merge into B, and A keeps its own entry, so there are two entries in all.
    EXPECT_EQ(*log, (Log{"do A", "do B", "do C", "B takes C", "do D", "B takes D"}));
}

TEST_F(ActionMgrTest, ActionThatCannotBeUndoneEmptiesTheHistory)
{
    RunAll({"A", "B"});
    auto final = Make("F");
    final->reversable = false;
    // F still runs and is logged, but after it the history is empty.
    Run(final);
    EXPECT_EQ(Entries(), "|");
    EXPECT_EQ(NextCaptions(), "-/-");
    EXPECT_EQ(log->back(), "do F");
}

TEST_F(ActionMgrTest, ClearEmptiesTheHistory)
{
    History().Clear();
    EXPECT_EQ(Entries(), "|");
    RunAll({"A", "B"});
    Undo();
    History().Clear();
    EXPECT_EQ(Entries(), "|");
    EXPECT_EQ(NextCaptions(), "-/-");
}

TEST_F(ActionMgrTest, ExecutingIntoAnEmptyHistoryAsksNoEntry)
{
    GetApp()->Trace()->SetEnabled(true);
    RunAll({"A"});
    GetApp()->Trace()->SetEnabled(false);
    // The trace is written to debug.txt in the program folder, with tabs and CRLF line ends.
    const std::string trace = TempDir::ReadFile(GetApp()->Utility()->GetAppPath() + "debug.txt");
    EXPECT_NE(trace.find("\t\tAction =TestAction\r\n\t\tCannot Chain\r\n\t\tExecuting Action TestAction\r\n"),
              std::string::npos)
        << trace;
    // With no entry before A, no merge test is traced at all. Only "Cannot Chain" appears.
    EXPECT_EQ(trace.find("Testing For Chain"), std::string::npos);
    EXPECT_NE(trace.find("\t\tUndoPos=1\r\n"), std::string::npos);
}

// The map step.

TEST_F(ActionMgrTest, ActionOnTheShownMapSwitchesNothing)
{
    auto action = Make("A");
    action->mapId = "M2.3";
    Run(action);
    // The action's map is already shown, so the only event is the game edit.
    EXPECT_EQ(Events(), (Log{"GameEdit"}));
}

TEST_F(ActionMgrTest, ActionBringsItsMapToTheFrontFirst)
{
    struct Row {
        std::string shown;
        std::string mapId;
        Log events;
    };
    // Each row gives the map shown before the run, the action's map, and the events expected. M2.3
    // is G2's active map, which is why the G2 rows switch from it.
    const std::vector<Row> rows = {
        {"M2.3", "M2.1", {"MapSwitch M2.3 M2.1", "GameEdit"}},
        {"M2.1", "M2.3", {"MapSwitch M2.1 M2.3", "GameEdit"}},
        // The archive showed an older group: its own group comes back first, showing its
        // newest map, then the action's map.
        {"M1.2", "M2.1", {"GroupSwitch G1 G2", "MapSwitch M2.3 M2.1", "GameEdit"}},
        {"M1.2", "M2.3", {"GroupSwitch G1 G2", "GameEdit"}},
        {"M2.2", "M1.1", {"GroupSwitch G2 G1", "MapSwitch M1.3 M1.1", "GameEdit"}},
    };
    for (const auto& row : rows) {
        Show(row.shown);
        auto action = Make("A");
        action->mapId = row.mapId;
        Run(action);
        // The shown map and the action's map are streamed to tell failing rows apart.
        EXPECT_EQ(Events(), row.events) << row.shown << " " << row.mapId;
        EXPECT_EQ(ActiveMap()->Id(), row.mapId);
        // After each row, both the action's map and its group must be the active ones.
        EXPECT_EQ(game->ActiveMapGroup(), game->GroupByMapId(row.mapId));
    }
}

TEST_F(ActionMgrTest, UndoAndRedoFindTheirMapAfterTheArchiveShowedAnotherGroup)
{
    auto action = Make("A");
    action->mapId = "M2.2";
    Run(action);
    Events();
    Show("M1.1");
    Undo();
    // Undo and Redo each bring G2 back first and then its map M2.2, with the same events.
    EXPECT_EQ(Events(), (Log{"GroupSwitch G1 G2", "MapSwitch M2.3 M2.2", "GameEdit"}));
    Show("M1.3");
    Redo();
    EXPECT_EQ(Events(), (Log{"GroupSwitch G1 G2", "MapSwitch M2.3 M2.2", "GameEdit"}));
    EXPECT_EQ(ActiveMap()->Id(), "M2.2");
}

// Failures.

TEST_F(ActionMgrTest, ActionOnAMissingMapIsRefusedAndLeavesEverythingAsItWas)
{
    RunAll({"A", "B"});
    Undo();
    Events();
    auto action = Make("C");
    action->mapId = "GONE";
    // Error 91 is expected when the action's map is not found.
    EXPECT_EQ(ErrorOf([&] { Run(action); }), 91);
    EXPECT_EQ(Entries(), "A|B ");
    EXPECT_EQ(Events(), Log{});
    EXPECT_EQ(ActiveMap()->Id(), "M2.3");
    // No entry was dropped and no event was sent, and the counter is still 1, the count after the
    // Undo.
    EXPECT_EQ(game->Dirty(), 1);
}

TEST_F(ActionMgrTest, CallThatFailsBeforeChangingAnythingKeepsTheHistory)
{
    // (what fails, entries after it)
    struct Row {
        std::string step;
        std::string expected;
    };
    for (const auto& row :
         std::vector<Row>{{"execute", "A|B "}, {"undo", "A|B "}, {"redo", "A|B "}, {"merge", "A|B "}}) {
        History().Clear();
        auto first = Make("A", "k");
        auto second = Make("B");
        Run(first);
        Run(second);
        Undo();
        const int dirty = game->Dirty();
        if (row.step == "execute") {
            auto failing = Make("C");
            failing->failExecute = Failure::BeforeChange;
            EXPECT_EQ(ErrorOf([&] { Run(failing); }), 91);
        } else if (row.step == "merge") {
            auto failing = Make("C", "k");
            failing->failExecute = Failure::BeforeChange;
            EXPECT_EQ(ErrorOf([&] { Run(failing); }), 91);
            // The failing merge leaves A untaken.
            EXPECT_EQ(first->chainCount.Value(), 0);
        } else if (row.step == "undo") {
            first->failReverse = Failure::BeforeChange;
            EXPECT_EQ(ErrorOf([&] { Undo(); }), 91);
            first->failReverse = Failure::None;
        } else {
            second->failExecute = Failure::BeforeChange;
            EXPECT_EQ(ErrorOf([&] { Redo(); }), 91);
            second->failExecute = Failure::None;
        }
        EXPECT_EQ(Entries(), row.expected) << row.step;
        EXPECT_EQ(game->Dirty(), dirty) << row.step;
    }
}

TEST_F(ActionMgrTest, CallThatFailsHalfWayClearsTheHistoryAndKeepsTheChangesUnsaved)
{
    // A failure after a change gives error 5 and empties the history. The counter stays non-zero,
    // so the game still reads as changed.
    for (const std::string step : {"execute", "merge", "undo", "redo"}) {
        History().Clear();
        game->SetDirty(0);
        auto first = Make("A", "k");
        Run(first);
        if (step == "execute") {
            auto failing = Make("C");
            failing->failExecute = Failure::AfterChange;
            EXPECT_EQ(ErrorOf([&] { Run(failing); }), 5);
        } else if (step == "merge") {
            auto failing = Make("C", "k");
            failing->failExecute = Failure::AfterChange;
            EXPECT_EQ(ErrorOf([&] { Run(failing); }), 5);
        } else if (step == "undo") {
            first->failReverse = Failure::AfterChange;
            EXPECT_EQ(ErrorOf([&] { Undo(); }), 5); // took its change back: the count is 0
        } else {
            Undo();
            first->failExecute = Failure::AfterChange;
            EXPECT_EQ(ErrorOf([&] { Redo(); }), 5);
        }
        EXPECT_EQ(Entries(), "|") << step;
        EXPECT_NE(game->Dirty(), 0) << step;
    }
}

TEST_F(ActionMgrTest, CallFromInsideARunningActionIsRefused)
{
    RunAll({"A"});
    std::vector<int> errors;
    // The listener hears B's events while B is running, so every call it makes counts as nested.
    listener->OnEvent = [&](const std::string&) {
        errors.push_back(ErrorOf([&] { Run(Make("nested")); }));
        errors.push_back(ErrorOf([&] { Undo(); }));
        errors.push_back(ErrorOf([&] { Redo(); }));
        errors.push_back(ErrorOf([&] { History().Clear(); }));
    };
    RunAll({"B"});
    listener->OnEvent = nullptr;
    // All four nested calls give error 5. The nested action is never run, and B's entry is kept.
    EXPECT_EQ(errors, (std::vector<int>{5, 5, 5, 5}));
    EXPECT_EQ(Entries(), "A B|");
    EXPECT_EQ(*log, (Log{"do A", "do B"}));
    // The refusal ends with the call: the history works on.
    Undo();
    EXPECT_EQ(Entries(), "A|B ");
}

TEST_F(ActionMgrTest, ChangeCounterStopsAtTheLargestInt)
{
    game->SetDirty(std::numeric_limits<int>::max() - 1);
    RunAll({"A", "B"});
    // The counter starts at max - 1 and takes two changes, yet stops at max instead of wrapping.
    EXPECT_EQ(game->Dirty(), std::numeric_limits<int>::max());
    Undo();
    // One Undo lowers the saturated counter by one, to max - 1.
    EXPECT_EQ(game->Dirty(), std::numeric_limits<int>::max() - 1);
}
