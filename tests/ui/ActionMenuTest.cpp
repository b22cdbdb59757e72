// The Action menu over the real history and broadcaster: Undo and Redo name the entry
// they would take, and the module's commands follow the module, the game and the active
// map.
#include "MenuFixture.h"

#include "actions/CActionEditGame.h"
#include "actions/CActionMgr.h"
#include "core/MMain.h"
#include "model/CGame.h"
#include "model/CGameEventMgr.h"
#include "model/CMap.h"
#include "model/CMapGroup.h"
#include "ui/CActionMenu.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// Empty runs nothing; Done executes one rename; Undone executes it and then undoes it.
enum class History { Empty, Done, Undone };
// Which one to freeze: nothing, the active map group or the active map.
enum class Frozen { Nothing, Group, Map };

struct StateCase {
    const char* name;
    // "" for no module; else the id of a module with that many commands.
    std::string module;
    bool gameOpen = true;
    Frozen frozen = Frozen::Nothing;
    History history = History::Empty;
    // Undo, Redo, separator, first and second command.
    std::vector<std::string> shown;
};

// The rows show the rules: the separator and commands are hidden without a module, and only as
// many commands show as the module has; the commands are disabled without a game or when the
// active map or its group is frozen. Undo and Redo name the "Edit Game Properties" entry when
// there is one to take.
const std::vector<StateCase> kStateCases = {
    // clang-format off
    {"nothing current", "", false, Frozen::Nothing, History::Empty,
     {"Can't Undo (disabled)", "Can't Redo (disabled)", "hidden", "hidden", "hidden"}},
    {"module without commands", "none", true, Frozen::Nothing, History::Empty,
     {"Can't Undo (disabled)", "Can't Redo (disabled)", "hidden", "hidden", "hidden"}},
    {"module with one command, no game", "one", false, Frozen::Nothing, History::Empty,
     {"Can't Undo (disabled)", "Can't Redo (disabled)", "-", "Reset &Moved (disabled)", "hidden"}},
    {"module with two commands and a game", "two", true, Frozen::Nothing, History::Empty,
     {"Can't Undo (disabled)", "Can't Redo (disabled)", "-", "Reset &Moved", "Clear All Arro&ws"}},
    {"one action done", "two", true, Frozen::Nothing, History::Done,
     {"&Undo Edit Game Properties", "Can't Redo (disabled)", "-", "Reset &Moved", "Clear All Arro&ws"}},
    {"one action undone", "two", true, Frozen::Nothing, History::Undone,
     {"Can't Undo (disabled)", "&Redo Edit Game Properties", "-", "Reset &Moved", "Clear All Arro&ws"}},
    {"protected active map", "two", true, Frozen::Map, History::Done,
     {"&Undo Edit Game Properties", "Can't Redo (disabled)", "-", "Reset &Moved (disabled)",
      "Clear All Arro&ws (disabled)"}},
    {"frozen active group", "two", true, Frozen::Group, History::Undone,
     {"Can't Undo (disabled)", "&Redo Edit Game Properties", "-", "Reset &Moved (disabled)",
      "Clear All Arro&ws (disabled)"}},
    // clang-format on
};

// The menu's six items are: the top "&Action" item, Undo, Redo, a separator and two command slots.
class ActionMenuTest : public testing::Test, public MenuFixture {
protected:
    ActionMenuTest()
    {
        // The menu is registered with the event manager after its items are captioned, so it
        // receives the context and game notices.
        menu_->Constructor(*items_);
        GetApp()->EventMgr()->Register(menu_);
        AddModule("none");
        AddCommands(AddModule("one"), {"Reset &Moved"});
        AddCommands(AddModule("two"), {"Reset &Moved", "Clear All Arro&ws"});
    }

    // Each FakeTool writes its invocations to the fixture's log.
    void AddCommands(FakeModule& module, std::initializer_list<const char*> captions)
    {
        for (const char* caption : captions) {
            module.customActions->AddItem(std::make_shared<FakeTool>(caption, log));
        }
    }

    // Makes the module (or none) and its starting game (or none) current and says so, as
    // the File menu does.
    void Start(const std::string& module, bool gameOpen)
    {
        // The game and context are cleared first so each row starts from nothing, whatever earlier
        // rows made current.
        const auto app = GetApp();
        app->SetGame(nullptr);
        app->SetContext(nullptr);
        if (!module.empty()) {
            MakeCurrent(module, gameOpen);
        }
        // Both notices are sent, as the File menu does, so the menu refreshes its items.
        app->EventMgr()->NotifyOfNewContext(nullptr);
        app->EventMgr()->NotifyOfNewGame(nullptr);
        // The history is cleared so entries from earlier rows do not show; the log taken from
        // setup is discarded.
        app->ActionMgr()->Clear();
        TakeLog();
    }

    static void Rename(const std::string& name)
    {
        // A game edit that sets the name; it adds the entry that Undo and Redo name "Edit Game
        // Properties".
        auto action = std::make_shared<CActionEditGame>();
        action->Name = name;
        GetApp()->ActionMgr()->Execute(action);
    }

    std::vector<std::string> OpenMenu() const
    {
        // Opening the top item refreshes Undo and Redo before the rest are described.
        items_->Item(1)->Open();
        return Describe(*items_, {2, 3, 4, 5, 6});
    }

    MenuItem& Item(int position) const { return *items_->Item(position); }

    std::shared_ptr<CVector<MenuItem>> items_ = MakeItems(6);
    std::shared_ptr<CActionMenu> menu_ = std::make_shared<CActionMenu>();
};

TEST_F(ActionMenuTest, TheOpenMenuShowsTheHistoryAndTheModulesCommandsByState)
{
    // Every row restarts through Start, so the rows do not depend on each other.
    for (const StateCase& row : kStateCases) {
        SCOPED_TRACE(row.name);
        Start(row.module, row.gameOpen);
        if (row.history != History::Empty) {
            Rename("Renamed");
        }
        if (row.history == History::Undone) {
            GetApp()->ActionMgr()->Undo();
        }
        if (row.frozen == Frozen::Group) {
            GetApp()->Game()->ActiveMapGroup()->SetFrozen(true);
        } else if (row.frozen == Frozen::Map) {
            GetApp()->Game()->ActiveMapGroup()->ActiveMap()->SetFrozen(true);
        }
        EXPECT_EQ(OpenMenu(), row.shown);
    }
}

TEST_F(ActionMenuTest, TheConstructorCaptionsTheItemsAndHidesTheSeparator)
{
    // A menu that is not registered still captions its items when constructed, and it hides the
    // separator.
    auto items = MakeItems(6);
    CActionMenu().Constructor(*items);
    EXPECT_EQ(Describe(*items, {1, 2, 3, 4}),
              (std::vector<std::string>{"&Action", "Can't Undo", "Can't Redo", "hidden"}));
}

TEST_F(ActionMenuTest, TheCommandsFollowTheModuleAndTheGameWithoutTheMenuOpening)
{
    Start("two", false);
    EXPECT_EQ(Describe(*items_, {4, 5, 6}),
              (std::vector<std::string>{"-", "Reset &Moved (disabled)", "Clear All Arro&ws (disabled)"}));
    // No menu is opened here: the game notice alone enables the commands.
    GetApp()->SetGame(GetApp()->Context()->CreateDefaultGame());
    GetApp()->EventMgr()->NotifyOfNewGame(nullptr);
    EXPECT_EQ(Describe(*items_, {4, 5, 6}), (std::vector<std::string>{"-", "Reset &Moved", "Clear All Arro&ws"}));
    Start("one", true);
    EXPECT_EQ(Describe(*items_, {4, 5, 6}), (std::vector<std::string>{"-", "Reset &Moved", "hidden"}));
    Start("none", true);
    EXPECT_EQ(Describe(*items_, {4, 5, 6}), (std::vector<std::string>{"hidden", "hidden", "hidden"}));
}

TEST_F(ActionMenuTest, UndoAndRedoTakeTheEntryTheyName)
{
    Start("two", true);
    Rename("First");
    Rename("Second");
    OpenMenu();
    Choose(Item(2));
    EXPECT_EQ(GetApp()->Game()->Name(), "First");
    EXPECT_EQ(OpenMenu()[1], "&Redo Edit Game Properties");
    Choose(Item(3));
    EXPECT_EQ(GetApp()->Game()->Name(), "Second");
    EXPECT_EQ(GetApp()->ActionMgr()->UndoPos(), 2);
}

// Item 6 is the module's second command and item 5 its first; the log shows them run in the order
// chosen.
TEST_F(ActionMenuTest, AModuleCommandRunsTheModulesCommandAtItsPosition)
{
    Start("two", true);
    OpenMenu();
    Choose(Item(6));
    Choose(Item(5));
    EXPECT_EQ(TakeLog(), (CallLog{"Invoke Clear All Arro&ws", "Invoke Reset &Moved"}));
}

TEST_F(ActionMenuTest, ACommandOfAModuleThatHasGoneIsNotRun)
{
    Start("two", true);
    // The item still shows until the new-context event arrives.
    GetApp()->SetContext(nullptr);
    // With the module gone, choosing its command invokes no tool.
    Choose(Item(5));
    EXPECT_EQ(TakeLog(), CallLog{});
}

} // namespace
