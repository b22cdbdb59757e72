// The File menu with the real persistence manager, history and broadcaster over fake
// windows and modules: what each way through New Game and Open Game does, in order.
#include "MenuFixture.h"

#include "core/CClock.h"
#include "core/MMain.h"
#include "model/CGame.h"
#include "model/CMap.h"
#include "model/CMapGroup.h"
#include "model/CUnit.h"
#include "support/CLibraryHeapTest.h"
#include "support/LargeGameFile.h"
#include "support/ProcessStatus.h"
#include "ui/CFileMenu.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace {

using namespace std::chrono_literals;

// The fake message box logs "Message " followed by the text, and these constants are compared with
// whole entries of that call log.
const std::string kSavePrompt =
    "Message The current game has been modified.  Do you want to save the changes to this game?";
const std::string kNoModules = "Message You currently don't have any Zentavo Modules loaded on your system!";
// The Report entry for module B whose activation fails. It names the module by its caption,
// "Module B", and ends with the fake module's picture error and code.
const std::string kNotActivated =
    "Report CContextSwitch.SwitchTo: The module could not be loaded: 'Module B'. Its module file may be damaged: "
    "install the module again with Tools > Install Module..., or choose another module.\n\nWhat went wrong: Invalid "
    "picture: map.bmp (31037)";
// The text that follows "Message File '<path>'" in the cases. Text files, files of a module not
// installed and pipes all get this same message.
const std::string kNotAGame = " is either invalid or you do not have the corresponding Module installed.";
// The text that follows "Message '<path>" when a file of an installed module is refused because
// its packed game does not unpack to the length the file states.
const std::string kDamaged =
    "' cannot be opened. The file is damaged: its game does not unpack to the length it states.";
// The limit is 32767 maps in all. The large files hold 2 groups of 16384 maps, which is 32768
// maps, one more than the limit.
const std::string kTooManyMaps = "' cannot be opened. The game is too large: the program opens a game of at most 32767 "
                                 "maps in all, and this one holds at least 32768.";
// Game files of 2 groups of 16384 maps, one more than a game holds, of either module.
const std::string kTooManyMapsA = "too-many-maps-a.qxf";
// The B file is refused only after module B has been activated aside, so its case also checks that
// B is deactivated again and A stays current.
const std::string kTooManyMapsB = "too-many-maps-b.qxf";

// The two commands the table drives. The test chooses them through menu items 2 and 3.
enum class Command { NewGame, OpenGame };

// One row of the File menu table. The defaults describe module A current with an unmodified
// starting game and both modules installed; with no answers, files or module choice given, every
// prompt and dialog is cancelled.
struct FileCase {
    const char* name;
    Command command;
    // Module A is current with its starting game, which may have unsaved changes.
    bool gameOpen = true;
    bool modified = false;
    // Modules A and B are installed.
    bool installed = true;
    // These answers are copied into the fake message box's answer list, and each save prompt takes
    // the next one.
    std::vector<MessageBoxResult> promptAnswers{};
    // The files the file dialogs choose, by name in the test's folder, in order; none left
    // cancels the dialog.
    std::vector<std::string> chosenFiles{};
    // The New Game dialog's choice; "" cancels it.
    std::string chosenModule{};
    // A module whose activation fails, and one without a starting game.
    std::string failingModule{};
    std::string moduleWithoutGame{};
    // "{dir}" stands for the test's folder.
    CallLog expected;
    // The game is named by its name ("Start X" for a fresh starting game, "Saved X" for one read
    // from a file) and the module by its id; "none" means nothing is current.
    std::string gameAfter;
    std::string moduleAfter;
    // The game that was open is the current game still, the same object.
    bool gameStays = false;
};

// The steps of an activation of a module that is not current yet: nobody is told.
CallLog ActivationAside(const std::string& id)
{
    // A module that is not current yet is activated behind the progress window with no NewContext
    // event. It is announced only once its game exists, so a failure later on leaves the current
    // module untouched.
    return {"Progress Load", "Progress Show", "Activate " + id, "Progress Hide", "Progress Unload"};
}

// The Report text when a fake module has noStartingGame set; the module is named "Module <id>" and
// the code is 31038.
std::string NoStartingGame(const std::string& id)
{
    return "Report FakeModule.CreateDefaultGame: The starting game of the module cannot be read: 'Module " + id +
           "'. The module file has no game start.qxf. (31038)";
}

// Concatenates the call logs in the given order, so an expected sequence can be built from shared
// pieces such as ActivationAside.
CallLog Join(std::initializer_list<CallLog> parts)
{
    CallLog joined;
    for (const CallLog& part : parts) {
        joined.insert(joined.end(), part.begin(), part.end());
    }
    return joined;
}

// Each row is run from a freshly set state, so the rows do not depend on one another. For example,
// in "New Game of another module" B is activated aside and its game created first; only then is
// the old game closed, A announced gone and deactivated, and B and its game announced. The rows
// where B fails therefore keep A and its game.
const std::vector<FileCase> kFileCases = {
    // clang-format off
    {.name = "prompt cancelled", .command = Command::NewGame, .modified = true,
     .promptAnswers = {MessageBoxResult::Cancel},
     .expected = {kSavePrompt}, .gameAfter = "Start A", .moduleAfter = "A", .gameStays = true},
    {.name = "prompt answered Yes, file choice cancelled", .command = Command::OpenGame, .modified = true,
     .promptAnswers = {MessageBoxResult::Yes},
     .expected = {kSavePrompt, "Save dialog"}, .gameAfter = "Start A", .moduleAfter = "A", .gameStays = true},
    {.name = "prompt answered Yes and saved", .command = Command::NewGame, .modified = true,
     .promptAnswers = {MessageBoxResult::Yes}, .chosenFiles = {"kept.qxf"}, .chosenModule = "A",
     .expected = {kSavePrompt, "Save dialog", "Wait", "Default", "New Game dialog", "Wait", "CreateDefaultGame A",
                  "NewGame none", "NewGame Start A", "Default"},
     .gameAfter = "Start A", .moduleAfter = "A"},
    {.name = "prompt answered No, file choice cancelled", .command = Command::OpenGame, .modified = true,
     .promptAnswers = {MessageBoxResult::No},
     .expected = {kSavePrompt, "Open dialog"}, .gameAfter = "Start A", .moduleAfter = "A", .gameStays = true},
    {.name = "New Game, no module installed", .command = Command::NewGame, .gameOpen = false, .installed = false,
     .expected = {kNoModules}, .gameAfter = "none", .moduleAfter = "none"},
    {.name = "Open Game, no module installed", .command = Command::OpenGame, .gameOpen = false, .installed = false,
     .expected = {kNoModules}, .gameAfter = "none", .moduleAfter = "none"},
    {.name = "New Game cancelled with a game open", .command = Command::NewGame,
     .expected = {"New Game dialog"}, .gameAfter = "Start A", .moduleAfter = "A", .gameStays = true},
    {.name = "New Game cancelled with nothing open", .command = Command::NewGame, .gameOpen = false,
     .expected = {"New Game dialog"}, .gameAfter = "none", .moduleAfter = "none"},
    {.name = "New Game of the current module", .command = Command::NewGame, .chosenModule = "A",
     .expected = {"New Game dialog", "Wait", "CreateDefaultGame A", "NewGame none", "NewGame Start A", "Default"},
     .gameAfter = "Start A", .moduleAfter = "A"},
    {.name = "New Game of another module", .command = Command::NewGame, .chosenModule = "B",
     .expected = Join({{"New Game dialog", "Wait"}, ActivationAside("B"),
                       {"CreateDefaultGame B", "NewGame none", "NewContext none", "Deactivate A", "NewContext B",
                        "NewGame Start B", "Default"}}),
     .gameAfter = "Start B", .moduleAfter = "B"},
    {.name = "New Game with nothing open", .command = Command::NewGame, .gameOpen = false, .chosenModule = "B",
     .expected = Join({{"New Game dialog", "Wait"}, ActivationAside("B"),
                       {"CreateDefaultGame B", "NewContext B", "NewGame Start B", "Default"}}),
     .gameAfter = "Start B", .moduleAfter = "B"},
    {.name = "New Game of a module that fails to activate", .command = Command::NewGame, .chosenModule = "B",
     .failingModule = "B",
     .expected = Join({{"New Game dialog", "Wait"}, ActivationAside("B"), {"Default", kNotActivated}}),
     .gameAfter = "Start A", .moduleAfter = "A", .gameStays = true},
    {.name = "New Game of a module without a starting game", .command = Command::NewGame, .chosenModule = "A",
     .moduleWithoutGame = "A",
     .expected = {"New Game dialog", "Wait", "CreateDefaultGame A", "Default", NoStartingGame("A")},
     .gameAfter = "Start A", .moduleAfter = "A", .gameStays = true},
    {.name = "New Game of another module without a starting game, its changes unsaved", .command = Command::NewGame,
     .modified = true, .promptAnswers = {MessageBoxResult::No}, .chosenModule = "B", .moduleWithoutGame = "B",
     .expected = Join({{kSavePrompt, "New Game dialog", "Wait"}, ActivationAside("B"),
                       {"CreateDefaultGame B", "Deactivate B", "Default", NoStartingGame("B")}}),
     .gameAfter = "Start A", .moduleAfter = "A", .gameStays = true},
    {.name = "Open Game cancelled", .command = Command::OpenGame,
     .expected = {"Open dialog"}, .gameAfter = "Start A", .moduleAfter = "A", .gameStays = true},
    {.name = "Open Game cancelled with nothing open", .command = Command::OpenGame, .gameOpen = false,
     .expected = {"Open dialog"}, .gameAfter = "none", .moduleAfter = "none"},
    {.name = "Open Game of a text file", .command = Command::OpenGame, .chosenFiles = {"notes.txt"},
     .expected = {"Open dialog", "Message File '{dir}notes.txt'" + kNotAGame},
     .gameAfter = "Start A", .moduleAfter = "A", .gameStays = true},
    {.name = "Open Game of a module not installed", .command = Command::OpenGame, .chosenFiles = {"game-z.qxf"},
     .expected = {"Open dialog", "Message File '{dir}game-z.qxf'" + kNotAGame},
     .gameAfter = "Start A", .moduleAfter = "A", .gameStays = true},
    {.name = "Open Game of a pipe, which is never read", .command = Command::OpenGame, .gameOpen = false,
     .chosenFiles = {"pipe.qxf"},
     .expected = {"Open dialog", "Message File '{dir}pipe.qxf'" + kNotAGame},
     .gameAfter = "none", .moduleAfter = "none"},
    {.name = "Open Game of the current module", .command = Command::OpenGame, .chosenFiles = {"game-a.qxf"},
     .expected = {"Open dialog", "Wait", "NewGame none", "NewGame Saved A", "Default"},
     .gameAfter = "Saved A", .moduleAfter = "A"},
    {.name = "Open Game of another module", .command = Command::OpenGame, .chosenFiles = {"game-b.qxf"},
     .expected = Join({{"Open dialog", "Wait"}, ActivationAside("B"),
                       {"NewGame none", "NewContext none", "Deactivate A", "NewContext B", "NewGame Saved B",
                        "Default"}}),
     .gameAfter = "Saved B", .moduleAfter = "B"},
    {.name = "Open Game with nothing open", .command = Command::OpenGame, .gameOpen = false,
     .chosenFiles = {"game-b.qxf"},
     .expected = Join({{"Open dialog", "Wait"}, ActivationAside("B"), {"NewContext B", "NewGame Saved B", "Default"}}),
     .gameAfter = "Saved B", .moduleAfter = "B"},
    {.name = "Open Game whose load fails", .command = Command::OpenGame, .chosenFiles = {"damaged-b.qxf"},
     .expected = Join({{"Open dialog", "Wait"}, ActivationAside("B"),
                       {"Deactivate B", "Default", "Message '{dir}damaged-b.qxf" + kDamaged}}),
     .gameAfter = "Start A", .moduleAfter = "A", .gameStays = true},
    {.name = "Open Game of a module that fails to activate", .command = Command::OpenGame,
     .chosenFiles = {"game-b.qxf"}, .failingModule = "B",
     .expected = Join({{"Open dialog", "Wait"}, ActivationAside("B"), {"Default", kNotActivated}}),
     .gameAfter = "Start A", .moduleAfter = "A", .gameStays = true},
    {.name = "Open Game of a file of too many maps, the changes unsaved", .command = Command::OpenGame,
     .modified = true, .promptAnswers = {MessageBoxResult::No}, .chosenFiles = {kTooManyMapsA},
     .expected = {kSavePrompt, "Open dialog", "Wait", "Default", "Message '{dir}" + kTooManyMapsA + kTooManyMaps},
     .gameAfter = "Start A", .moduleAfter = "A", .gameStays = true},
    {.name = "Open Game of a file of too many maps of another module", .command = Command::OpenGame,
     .chosenFiles = {kTooManyMapsB},
     .expected = Join({{"Open dialog", "Wait"}, ActivationAside("B"),
                       {"Deactivate B", "Default", "Message '{dir}" + kTooManyMapsB + kTooManyMaps}}),
     .gameAfter = "Start A", .moduleAfter = "A", .gameStays = true},
    // clang-format on
};

// Replaces every occurrence of the placeholder. The search resumes after the inserted value, so a
// value that contains the placeholder is not scanned again. For example, "Message '{dir}x" with
// "/t/" gives "Message '/t/x".
std::string Replace(std::string text, const std::string& placeholder, const std::string& value)
{
    for (auto at = text.find(placeholder); at != std::string::npos; at = text.find(placeholder, at + value.size())) {
        text.replace(at, placeholder.size(), value);
    }
    return text;
}

// Adds the File menu handler to the MenuFixture's fake windows, modules, test folder and call log.
// The handler is bound to eight menu items.
class FileMenuTest : public testing::Test, public MenuFixture {
protected:
    // Installs modules A and B and writes every file the cases choose: saved games of both
    // modules, a text file, a file for a module that is not installed, a damaged B file, a pipe
    // and two files of too many maps.
    FileMenuTest()
    {
        menu_->Constructor(*items_);
        AddModule("A");
        AddModule("B");
        WriteGameFile("A", "Saved A", "game-a.qxf");
        WriteGameFile("B", "Saved B", "game-b.qxf");
        folder.WriteFile("notes.txt", "Turn 3: the bridge holds.\n");
        // The file used by the row for a module that is not installed.
        folder.WriteFile("game-z.qxf", std::string("QX01\x01Z\0\0\0\0", 10));
        // clang-format off
        folder.WriteFile("damaged-b.qxf", std::string("QX01\x01" "B\x40\0\0\0", 10) + "not a zlib stream");
        // clang-format on
        ::mkfifo((folder.Path() + "pipe.qxf").c_str(), 0600);
        // Two groups of 16384 maps make 32768 maps, one above the limit stated in kTooManyMaps.
        // The same layout is written once for each module.
        const LargeGameFile tooManyMaps{.groups = 2, .mapsPerGroup = 16384};
        EXPECT_TRUE(tooManyMaps.Write(folder.Path() + kTooManyMapsA, "A"));
        EXPECT_TRUE(tooManyMaps.Write(folder.Path() + kTooManyMapsB, "B"));
    }

    // Renames the module's starting game before saving it, so the cases can tell a game that was
    // read ("Saved A") from a fresh one ("Start A"). Game and module are then cleared, so the
    // fixture starts with nothing current.
    void WriteGameFile(const std::string& module, const std::string& name, const std::string& file)
    {
        MakeCurrent(module);
        GetApp()->Game()->SetName(name);
        SaveCurrentGameTo(folder.Path() + file);
        GetApp()->SetGame(nullptr);
        GetApp()->SetContext(nullptr);
    }

    // Positions are 1-based. Item 1 is the File menu itself; 2 is New Game, 3 Open Game, 5 Save
    // Game, 6 Save Game As and 8 Exit, with separators at 4 and 7.
    MenuItem& Item(int position) const { return *items_->Item(position); }

    std::shared_ptr<CVector<MenuItem>> items_ = MakeItems(8);
    // The handler is held by a shared pointer so that one test can reset it and check that its
    // commands go with it.
    std::shared_ptr<CFileMenu> menu_ = std::make_shared<CFileMenu>();
};

using FileMenuHeapTest = CLibraryHeapTest<FileMenuTest>;

TEST_F(FileMenuTest, NewAndOpenGameLeaveTheGameAndModuleOfEachOutcomeInOrder)
{
    for (const FileCase& row : kFileCases) {
        SCOPED_TRACE(row.name);
        GetApp()->SetGame(nullptr);
        GetApp()->SetContext(nullptr);
        for (const auto& module : moduleList->modules) {
            // Each row sets every module's failure flag afresh, so a flag from an earlier row
            // cannot carry over.
            module->failActivation = module->Id() == row.failingModule;
            // noStartingGame is cleared before module A is made current and set only afterwards. A
            // row's module without a starting game can still be opened as current, and only the
            // menu's own New Game meets the missing game.
            module->noStartingGame = false;
        }
        if (row.gameOpen) {
            MakeCurrent("A");
            // A nonzero dirty count is what brings up the save prompt; only the modified rows
            // expect kSavePrompt.
            GetApp()->Game()->SetDirty(row.modified ? 1 : 0);
        }
        for (const auto& module : moduleList->modules) {
            module->noStartingGame = module->Id() == row.moduleWithoutGame;
        }
        // Kept so that the modules cleared for the rows with nothing installed can be put back at
        // the end of the row.
        const auto installed = moduleList->modules;
        if (!row.installed) {
            moduleList->modules.clear();
        }
        // A weak pointer, so the test itself does not keep the old game alive; the check that it
        // has expired then shows that nothing else holds it.
        std::weak_ptr<CGame> openGame = GetApp()->Game();
        messages->answers.assign(row.promptAnswers.begin(), row.promptAnswers.end());
        files->paths.clear();
        for (const std::string& file : row.chosenFiles) {
            files->paths.push_back(folder.Path() + file);
        }
        newGameDlg->answer = row.chosenModule;
        // Throws away the log entries made while the row was being set up.
        TakeLog();

        Choose(Item(row.command == Command::NewGame ? 2 : 3));

        CallLog expected;
        for (const std::string& step : row.expected) {
            expected.push_back(Replace(step, "{dir}", folder.Path()));
        }
        EXPECT_EQ(TakeLog(), expected);
        const auto game = GetApp()->Game();
        EXPECT_EQ(game ? game->Name() : "none", row.gameAfter);
        const auto context = GetApp()->Context();
        EXPECT_EQ(context ? context->Id() : "none", row.moduleAfter);
        // The row says whether the game is the same object, not only the same name. A new "Start
        // A" game has the same name as the old one but is not the same object.
        EXPECT_EQ(game && game == openGame.lock(), row.gameStays);
        // A game that stays keeps its unsaved changes, whatever the prompt was answered.
        if (game && game == openGame.lock()) {
            EXPECT_EQ(game->Dirty(), row.modified ? 1 : 0);
        }
        // A closed game is taken apart at once (it has one map group), and nothing else
        // holds it.
        if (row.gameOpen && game != openGame.lock()) {
            EXPECT_TRUE(openGame.expired());
        }
        // Puts the installed modules back for the next row.
        moduleList->modules = installed;
    }
}

// Measures the process's resident memory in KiB from its VmRSS line. Memory counts as given back
// once it falls below the halfway point between the sizes without and with the units.
TEST_F(FileMenuHeapTest, AClosedGamesMemoryStaysForTheNextGameAndGoesBackOnceIdle)
{
    MakeCurrent("A");
    const long withoutUnits = StatusKiB("VmRSS:");
    {
        // Some 35 MB of units, less than the heap keeps free by itself.
        const auto units = GetApp()->Game()->ActiveMapGroup()->ActiveMap()->Units();
        // 160000 units with 32-character ids padded with zeros; for example, u = 42 gives 30 zeros
        // followed by "42".
        for (int u = 0; u < 160000; ++u) {
            const std::string number = std::to_string(u);
            auto unit = std::make_shared<CUnit>();
            unit->Constructor(std::string(32 - number.size(), '0') + number, nullptr);
            units->AddItem(std::move(unit));
        }
    }
    const long withUnits = StatusKiB("VmRSS:");
    // withUnits - half is the midpoint between the two measurements.
    const long half = (withUnits - withoutUnits) / 2;

    files->paths.push_back(folder.Path() + "game-a.qxf");
    Choose(Item(3)); // Open Game of another game, which closes this one
    ASSERT_EQ(GetApp()->Game()->Name(), "Saved A");
    const auto clock = GetApp()->Clock();
    // After nine seconds of fake time the clock's timer has run, yet the memory must still be
    // held, because the program has not been idle long enough.
    rootTime->Advance(9s);
    clock->HandleTimer();
    EXPECT_GT(StatusKiB("VmRSS:"), withUnits - half) << "the memory went back before the program was idle";

    // Another second passes, then the timer is driven in 100 ms steps of fake time until the clock
    // has no pending work. Real time is capped at 60 s so that a hang fails the test.
    rootTime->Advance(1s);
    const auto deadline = std::chrono::steady_clock::now() + 60s;
    while (clock->PendingCount() > 0 && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(1ms);
        rootTime->Advance(100ms);
        clock->HandleTimer();
    }
    ASSERT_EQ(clock->PendingCount(), 0) << "the release of the memory never starts";
    // Its thread gives the memory back, taking what time it takes.
    while (StatusKiB("VmRSS:") >= withUnits - half && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(1ms);
    }
    EXPECT_LT(StatusKiB("VmRSS:"), withUnits - half) << "the closed game's memory stays with the process";
}

// A file of an installed module that is refused for a reason is no invalid file: its
// message is that reason alone.
TEST_F(FileMenuTest, AFileRefusedForAReasonSaysThatReasonAlone)
{
    MakeCurrent("A");
    // Both files belong to installed module B. Each is refused with one OK message that holds only
    // its reason, not the text for invalid files.
    for (const std::string& file : {std::string("damaged-b.qxf"), kTooManyMapsB}) {
        SCOPED_TRACE(file);
        messages->shown.clear();
        files->paths.push_back(folder.Path() + file);
        Choose(Item(3));
        ASSERT_EQ(messages->shown.size(), 1u);
        const MessageBoxRequest& shown = messages->shown[0];
        EXPECT_EQ(shown.text, "'" + folder.Path() + file + (file == kTooManyMapsB ? kTooManyMaps : kDamaged));
        EXPECT_EQ(shown.title, "Zentavo");
        EXPECT_EQ(shown.icon, MessageBoxIcon::Exclamation);
        EXPECT_EQ(shown.buttons, MessageBoxButtons::Ok);
    }
}

TEST_F(FileMenuTest, TheMessagesAreTitledWithTheProgramAndCarryTheirIcons)
{
    // With no modules installed, New Game gives kNoModules with the Information icon. After A is
    // installed, opening notes.txt gives the invalid-file message with the Exclamation icon.
    moduleList->modules.clear();
    Choose(Item(2));
    files->paths.push_back(folder.Path() + "notes.txt");
    AddModule("A");
    Choose(Item(3));
    ASSERT_EQ(messages->shown.size(), 2u);
    EXPECT_EQ(messages->shown[0].icon, MessageBoxIcon::Information);
    EXPECT_EQ(messages->shown[1].icon, MessageBoxIcon::Exclamation);
    for (const MessageBoxRequest& shown : messages->shown) {
        EXPECT_EQ(shown.title, "Zentavo");
        EXPECT_EQ(shown.buttons, MessageBoxButtons::Ok);
    }
}

TEST_F(FileMenuTest, SavingIsOfferedOnlyWhileAGameIsOpen)
{
    // Opening the File menu refreshes which items are enabled; Describe marks disabled items with
    // "(disabled)".
    Item(1).Open();
    EXPECT_EQ(Describe(*items_, {2, 3, 5, 6, 8}),
              (std::vector<std::string>{"&New Game", "&Open Game...", "&Save Game (disabled)",
                                        "Save Game &As... (disabled)", "E&xit"}));
    MakeCurrent("A");
    Item(1).Open();
    EXPECT_EQ(Describe(*items_, {2, 3, 5, 6, 8}),
              (std::vector<std::string>{"&New Game", "&Open Game...", "&Save Game", "Save Game &As...", "E&xit"}));
}

TEST_F(FileMenuTest, CaptionsAndVisibilityComeFromTheHandler)
{
    // The items start hidden, so their captions and visibility afterwards can only come from the
    // handler's Constructor.
    auto items = MakeItems(8);
    for (const auto& item : *items) {
        item->SetVisible(false);
    }
    CFileMenu().Constructor(*items);
    EXPECT_EQ(Describe(*items, {1, 2, 3, 4, 5, 6, 7, 8}),
              (std::vector<std::string>{"&File", "&New Game", "&Open Game...", "-", "&Save Game", "Save Game &As...",
                                        "-", "E&xit"}));
}

// The write shows the wait pointer, a large game's taking seconds; a failure is told once the
// pointer is back.
TEST_F(FileMenuTest, SaveGameSavesToTheGamesFileAndSaveAsAsksForOne)
{
    // The first Save Game has no file for the game yet, so it asks for one. The second writes to
    // that file without a dialog and clears the dirty count of 3.
    MakeCurrent("A");
    files->paths.push_back(folder.Path() + "first.qxf");
    Choose(Item(5));
    EXPECT_EQ(TakeLog(), (CallLog{"Save dialog", "Wait", "Default"}));
    GetApp()->Game()->SetDirty(3);
    Choose(Item(5));
    EXPECT_EQ(TakeLog(), (CallLog{"Wait", "Default"}));
    EXPECT_EQ(GetApp()->Game()->Dirty(), 0);
    files->paths.push_back(folder.Path() + "second.qxf");
    // Save Game As always asks, and the game then takes the chosen file's name without its
    // extension ("second").
    Choose(Item(6));
    EXPECT_EQ(TakeLog(), (CallLog{"Save dialog", "Wait", "Default"}));
    EXPECT_EQ(GetApp()->Game()->File(), "second");
    files->paths.push_back(folder.Path() + "no folder/third.qxf");
    // A path inside a folder that does not exist fails the write. "Disk write error!" is shown
    // only after the pointer is back to Default.
    Choose(Item(6));
    EXPECT_EQ(TakeLog(), (CallLog{"Save dialog", "Wait", "Default", "Message Disk write error!"}));
}

TEST_F(FileMenuTest, ExitClosesTheMainWindowAsItsCloseBoxDoes)
{
    MakeCurrent("A");
    // Exit only unloads the main window, as its close box does, and the game is still current
    // afterwards.
    Choose(Item(8));
    EXPECT_EQ(TakeLog(), CallLog{"Main Unload"});
    EXPECT_NE(GetApp()->Game(), nullptr);
}

TEST_F(FileMenuTest, AHandlerThatGoesTakesItsCommandsOffTheItems)
{
    // Once the handler is destroyed, choosing New Game runs nothing and logs nothing.
    menu_.reset();
    Choose(Item(2));
    EXPECT_EQ(TakeLog(), CallLog{});
}

} // namespace
