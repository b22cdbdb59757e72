// The game file on the command line: how the line is read, and what opening it does.
#include "UiFixture.h"

#include "core/IPersistMgr.h"
#include "core/MMain.h"
#include "model/CGame.h"
#include "model/CMap.h"
#include "model/CMapGroup.h"
#include "model/ModelTestSupport.h"
#include "support/TempDir.h"
#include "ui/CCommandLine.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <optional>

namespace {

class CommandLineTest : public UiFixture {
protected:
    // A game file of the module, written by the persistence manager itself.
    std::string SaveGameOf(const std::shared_ptr<IGameContext>& module, const std::string& name)
    {
        GetApp()->SetContext(module);
        GetApp()->SetGame(module->CreateDefaultGame());
        const std::string path = folder_.Path() + name;
        files_->paths.push_back(path);
        EXPECT_TRUE(GetApp()->PersistMgr()->SaveCurrentGameAs());
        GetApp()->SetGame(nullptr);
        GetApp()->SetContext(nullptr);
        log_.clear();
        return path;
    }

    TempDir folder_;
};

TEST_F(CommandLineTest, TheArgumentsMakeOneLineWithBlankHoldingOnesQuoted)
{
    struct Row {
        std::vector<std::string> arguments;
        std::string line;
    };
    const Row rows[] = {
        {{}, ""},
        {{"  "}, "\"  \""},
        {{"/games/turn.qxf"}, "/games/turn.qxf"},
        {{"/my games/turn.qxf"}, "\"/my games/turn.qxf\""},
        {{"/my", "games/turn.qxf"}, "/my games/turn.qxf"},
        {{"/my games/turn.qxf", "-x"}, "\"/my games/turn.qxf\" -x"},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(CCommandLine::Join(row.arguments), row.line);
    }
}

TEST_F(CommandLineTest, TheFileArgumentIsAnExistingRegularFile)
{
    const std::string spaced = folder_.WriteFile("my game.qxf", "x");
    const std::string plain = folder_.WriteFile("turn.qxf", "x");
    const std::string tiny = folder_.WriteFile("a", "x");
    const std::string fifo = folder_.Path() + "pipe.qxf";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    struct Row {
        std::string line;
        std::string path;
    };
    const Row rows[] = {
        {"", ""},
        {tiny.substr(tiny.size() - 4), ""},  // four characters or fewer
        {plain, plain},                      // unquoted
        {spaced, spaced},                    // unquoted with a blank, whole
        {"\"" + spaced + "\"", spaced},      // quoted
        {"\"" + spaced + "\" more", spaced}, // quoted, then more
        {"\"" + spaced, ""},                 // no closing quote
        {plain + " more words", plain},      // found by the second try
        {"\"" + plain + " more\" x", plain}, // the quoted text's start
        {folder_.Path() + "missing.qxf", ""},
        {folder_.Path(), ""}, // a folder
        {fifo, ""},           // not a regular file
    };
    for (const Row& row : rows) {
        EXPECT_EQ(CCommandLine::ParseFileArgument(row.line), row.path) << row.line;
    }
}

TEST_F(CommandLineTest, AGameFileOpensWithItsModuleActivatedBehindTheProgressWindow)
{
    AddModule("A");
    AddModule("B");
    const std::string path = SaveGameOf(moduleList_->Context(2), "my turn.qxf");

    CCommandLine::HandleCommandLine({path});

    EXPECT_EQ(GetApp()->Context(), moduleList_->Context(2));
    ASSERT_NE(GetApp()->Game(), nullptr);
    EXPECT_EQ(GetApp()->Game()->File(), "my turn");
    // The module becomes current once the game is read, as with File > Open Game. The main
    // window shows the game's active map on its tabs and says so, as the first to hear of the
    // new game.
    const std::string active = GetApp()->Game()->ActiveMapGroup()->ActiveMap()->Id();
    EXPECT_EQ(TakeLog(),
              (CallLog{"Wait", "Progress Load", "Progress Show", "Activate B", "Progress Hide", "Progress Unload",
                       "NewContext B", "MapSwitch  " + active, "NewGame Start B", "Default"}));
}

TEST_F(CommandLineTest, LinesThatOpenNothingSayNothing)
{
    AddModule("A");
    const std::string foreign = SaveGameOf(std::make_shared<FakeModule>("gone", log_), "foreign.qxf");
    const std::string notAGame = folder_.WriteFile("notes.qxf", "just some text, no signature");
    for (const std::vector<std::string>& arguments :
         {std::vector<std::string>{}, {"   "}, {foreign}, {notAGame}, {folder_.Path() + "missing.qxf"}}) {
        CCommandLine::HandleCommandLine(arguments);
        EXPECT_EQ(GetApp()->Context(), nullptr);
        EXPECT_EQ(GetApp()->Game(), nullptr);
    }
    // The foreign game's module is looked for behind the wait pointer; nothing else happens.
    EXPECT_EQ(TakeLog(), (CallLog{"Wait", "Default"}));
}

TEST_F(CommandLineTest, AGameThatFailsToLoadIsReportedAndLeavesTheProgramAsItStarted)
{
    AddModule("A");
    struct Row {
        const char* what;
        long length;                        // the file is cut to this length
        std::optional<std::int32_t> stated; // the game's length that the file states instead
        const char* reason;
    };
    const Row rows[] = {
        // The module id is there, the game record is not.
        {"cut after its header", 40, std::nullopt,
         "The file is damaged: its game does not unpack to the length it states."},
        // Two gigabytes stated: refused before anything is unpacked, and the program runs on.
        {"stating a game longer than any", -1, 0x7FFFFFF0,
         "The file is damaged: it states a game of 2147483632 bytes, more than any game holds."},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        const std::string path = SaveGameOf(moduleList_->Context(1), "turn.qxf");
        if (row.length >= 0) {
            ASSERT_EQ(::truncate(path.c_str(), row.length), 0);
        }
        if (row.stated) {
            std::string bytes = TempDir::ReadFile(path);
            const std::size_t at = 5 + static_cast<unsigned char>(bytes[4]);
            for (int i = 0; i < 4; ++i) {
                bytes[at + i] = static_cast<char>((static_cast<std::uint32_t>(*row.stated) >> (8 * i)) & 0xFF);
            }
            folder_.WriteFile("turn.qxf", bytes);
        }
        messages_->shown.clear();
        CCommandLine::HandleCommandLine({path});
        EXPECT_EQ(GetApp()->Context(), nullptr);
        EXPECT_EQ(GetApp()->Game(), nullptr);
        // The module activated for the file is let go unannounced, and the refusal told once
        // the wait pointer has gone, as File > Open Game tells it: the reason alone.
        EXPECT_EQ(TakeLog(),
                  (CallLog{"Wait", "Progress Load", "Progress Show", "Activate A", "Progress Hide", "Progress Unload",
                           "Deactivate A", "Default", "Message '" + path + "' cannot be opened. " + row.reason}));
        ASSERT_EQ(messages_->shown.size(), 1u);
        EXPECT_EQ(messages_->shown[0].icon, MessageBoxIcon::Exclamation);
    }
}

TEST_F(CommandLineTest, AModuleThatCannotBeActivatedIsReportedOnceAndLeavesNoModule)
{
    AddModule("A").failActivation = true;
    const std::string path = SaveGameOf(moduleList_->Context(1), "turn.qxf");
    CCommandLine::HandleCommandLine({path});
    EXPECT_EQ(GetApp()->Context(), nullptr);
    EXPECT_EQ(GetApp()->Game(), nullptr);
    EXPECT_EQ(TakeLog(),
              (CallLog{"Wait", "Progress Load", "Progress Show", "Activate A", "Progress Hide", "Progress Unload",
                       "Report CContextSwitch.SwitchTo: The module could not be loaded: 'Module A'. Its module file "
                       "may be damaged: install the module again with Tools > Install Module..., or choose another "
                       "module.\n\nWhat went wrong: Invalid picture: map.bmp (31037)",
                       "Default"}));
}

} // namespace
