// The Tools menu over the real root, file dialog wrapper and shutdown queue: its module
// commands follow the module and the game, and Install Module queues a checked copy of a
// module file that the shutdown puts in place.
#include "DefinitionText.h"
#include "MenuFixture.h"
#include "PackedFileBuilder.h"

#include "core/CProgramFolders.h"
#include "core/MMain.h"
#include "model/CGameEventMgr.h"
#include "model/ModelTestSupport.h"
#include "support/DefinitionFixture.h"
#include "ui/CToolsMenu.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// A packed module file with no members, written out by hand: the directory's length (4)
// and its zlib stream's length (12), then the stream of a member count of 0.
const std::string kEmptyModule("\x04\x00\x00\x00\x0c\x00\x00\x00\x78\xda\x63\x60\x60\x60\x00\x00\x00\x04\x00\x01", 20);

// Module files whose definition is refused: a header that is not valid, and a body with
// more attributes on a start tag than the reader allows.
std::string DefinitionModule(const std::string& from, const std::string& to)
{
    // The first occurrence of from is swapped for to, so from must occur in the text: if find
    // returns npos, replace throws std::out_of_range.
    std::string text = DefinitionText().Text();
    text.replace(text.find(from), from.size(), to);
    // The edited text becomes the only member, module.def, of a packed module file.
    return PackedFileBuilder::Module({{"module.def", text, true}});
}
// An url element placed before game_info breaks the order the definition's DTD expects, and the
// reader's message for it is quoted in a row below.
const std::string kBrokenHeaderModule = DefinitionModule("<game_info>", "<url/><game_info>");
// Raising the minimum program version to 9 makes the reader refuse the module as needing a newer
// program, except where a row shows it is never read.
const std::string kNewerModule = DefinitionModule("<min_qx_version>1.0<", "<min_qx_version>9<");
// A module whose definition's header ends at that byte of it.
std::string HeaderModule(std::size_t headerEnd)
{
    // The install rows use 65536 and 65537 to show that a header ending exactly at the 65536-byte
    // bound is accepted and one a byte past it is refused.
    return PackedFileBuilder::Module({{"module.def", WithHeaderEndingAt(DefinitionText().Text(), headerEnd), true}});
}
// Joins part count times, so a count of zero or less gives an empty string; kAttributesModule adds
// 15 ids to the one already on the tag.
std::string Repeated(const std::string& part, int count)
{
    std::string text;
    for (int i = 0; i < count; ++i) {
        text += part;
    }
    return text;
}
// A token with 17 attributes, its id 16 times.
const std::string kAttributesModule =
    DefinitionModule("token_type=\"Image\"", "token_type=\"Image\"" + Repeated(" token_id=\"\"", 15));

// Every file below the folder with its bytes ("name: bytes", the empty module as "module"),
// and every folder ending in "/", in name order; symbolic links left out.
std::vector<std::string> Tree(const std::string& folder)
{
    std::vector<std::string> entries;
    // With default options the iterator does not descend into directory symlinks, so the linked
    // folder's files are not listed a second time.
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        // Names are relative to folder, so the rows can give paths like modules/war.qxm without
        // the temporary program folder in front.
        const std::string name = fs::relative(entry.path(), folder).string();
        // is_symlink looks at the entry itself and is checked first, because is_directory follows
        // the link and would otherwise list it as a folder.
        if (entry.is_symlink()) {
            continue;
        }
        if (entry.is_directory()) {
            entries.push_back(name + "/");
        } else {
            // Known module bytes are swapped for a short label so the expected rows stay readable,
            // and any other file is listed with its full bytes, as the "old" installed files are.
            const std::string bytes = TempDir::ReadFile(entry.path().string());
            entries.push_back(name + ": " +
                              (bytes == kEmptyModule   ? "module"
                               : bytes == kNewerModule ? "newer module"
                                                       : bytes));
        }
    }
    // The iterator's order is unspecified, so sorting makes the list comparable. For example,
    // "cache/" sorts before "modules/", and "modules/" sorts before "modules/war.qxm: module".
    std::sort(entries.begin(), entries.end());
    return entries;
}

void Write(const std::string& path, const std::string& bytes)
{
    // Missing parent folders are made first, so a row can name files like downloads/war.qxm in a
    // fresh folder; a path whose parent is the folder itself, like "cache", becomes a plain file.
    fs::create_directories(fs::path(path).parent_path());
    // Binary mode writes the module bytes, zero bytes included, unchanged.
    std::ofstream(path, std::ios::binary) << bytes;
}

// The fixture for the tool-item test builds its menu over six items and registers it for events,
// so the game and context notifications in Start reach it.
class ToolsMenuTest : public testing::Test, public MenuFixture {
protected:
    ToolsMenuTest()
    {
        menu_->Constructor(*items_);
        GetApp()->EventMgr()->Register(menu_);
    }

    // Makes the module (or none) and its starting game (or none) current and says so.
    void Start(const std::string& module, bool gameOpen)
    {
        // The game and context are cleared before the module is made current, so a row with an
        // empty module leaves nothing current.
        const auto app = GetApp();
        app->SetGame(nullptr);
        app->SetContext(nullptr);
        if (!module.empty()) {
            MakeCurrent(module, gameOpen);
        }
        // Both notifications go out for every row, so the menu rereads the new state. TakeLog then
        // drops what they logged, so each row checks only its own calls.
        app->EventMgr()->NotifyOfNewContext(nullptr);
        app->EventMgr()->NotifyOfNewGame(nullptr);
        TakeLog();
    }

    // Item 1 is the one opened, item 2 is Install Module, item 3 is the separator and items 4 to 6
    // hold three tools. A module with four tools therefore shows only its first three.
    std::shared_ptr<CVector<MenuItem>> items_ = MakeItems(6);
    std::shared_ptr<CToolsMenu> menu_ = std::make_shared<CToolsMenu>();
};

} // namespace

TEST_F(ToolsMenuTest, TheModulesToolsShowWhileItIsCurrentAndRunOnlyWithAGame)
{
    // A module with no tools, made current by name in the second row.
    AddModule("none");
    // Each FakeTool writes to the fixture's log, which the Choose check below reads.
    const auto addTools = [this](FakeModule& module, std::initializer_list<const char*> captions) {
        for (const char* caption : captions) {
            module.customTools->AddItem(std::make_shared<FakeTool>(caption, log));
        }
    };
    addTools(AddModule("two"), {"Tool &A", "Tool &B"});
    addTools(AddModule("four"), {"&1", "&2", "&3", "&4"});
    struct Row {
        const char* behaviour;
        std::string module;
        bool gameOpen;
        // Install Module, the separator and the three tool items.
        std::vector<std::string> shown;
    };
    // Rows run in order over the same menu, so the last row shows the tool items hidden again
    // after a module with tools was current.
    const Row rows[] = {
        // clang-format off
        {"no module", "", false, {"&Install Module...", "hidden", "hidden", "hidden", "hidden"}},
        {"a module without tools", "none", true, {"&Install Module...", "hidden", "hidden", "hidden", "hidden"}},
        {"tools without a game", "two", false,
         {"&Install Module...", "-", "Tool &A (disabled)", "Tool &B (disabled)", "hidden"}},
        {"tools with a game", "two", true, {"&Install Module...", "-", "Tool &A", "Tool &B", "hidden"}},
        {"more tools than items", "four", true, {"&Install Module...", "-", "&1", "&2", "&3"}},
        {"the module goes", "", false, {"&Install Module...", "hidden", "hidden", "hidden", "hidden"}},
        // clang-format on
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.behaviour);
        Start(row.module, row.gameOpen);
        // Each row is described after item 1 is opened, as a player opens the Tools menu.
        items_->Item(1)->Open();
        EXPECT_EQ(Describe(*items_, {2, 3, 4, 5, 6}), row.shown);
    }

    Start("two", true);
    // With module two and a game open, item 5 is the second tool item, so choosing it runs Tool
    // &B.
    Choose(*items_->Item(5));
    EXPECT_EQ(TakeLog(), std::vector<std::string>{"Invoke Tool &B"});
    GetApp()->SetGame(nullptr);
    // Only the game notification is sent, without opening the menu again, and that alone disables
    // the tool items.
    GetApp()->EventMgr()->NotifyOfNewGame(nullptr);
    EXPECT_EQ(Describe(*items_, {4, 5}), (std::vector<std::string>{"Tool &A (disabled)", "Tool &B (disabled)"}));
}

TEST(ToolsMenuInstallTest, OnlyAReadableModuleIsQueuedAndShutdownPutsItInItsFolder)
{
    // The message logged once a copy has been queued; rows that queue nothing leave it out.
    const std::string restart = "Message You must restart Zentavo for these settings to take effect.";
    struct Row {
        const char* behaviour;
        // Files of the program folder before the command: (path, bytes).
        std::vector<std::pair<std::string, std::string>> before;
        // The file chosen, below the program folder; nothing cancels the dialog.
        std::optional<std::string> chosen;
        // The answer to the replace question, when it is asked.
        MessageBoxResult replace;
        std::vector<std::string> log;
        // The program folder after shutdown, "downloads/" left out.
        std::vector<std::string> after;
    };
    // A file already in place, whether reached directly, through .. or through the link, gets no
    // question and no restart. An upper-case extension is stored in lower case, as War.QXM becomes
    // War.qxm. A file with another extension is refused before any cache folder is made.
    const Row rows[] = {
        // clang-format off
        {"cancel", {{"downloads/war.qxm", kEmptyModule}}, std::nullopt, MessageBoxResult::Yes, {"Open dialog"}, {}},
        {"from another folder", {{"downloads/war.qxm", kEmptyModule}}, "downloads/war.qxm", MessageBoxResult::Yes,
         {"Open dialog", restart}, {"cache/", "modules/", "modules/war.qxm: module"}},
        {"an upper-case extension is installed in lower case", {{"downloads/War.QXM", kEmptyModule}},
         "downloads/War.QXM", MessageBoxResult::Yes, {"Open dialog", restart},
         {"cache/", "modules/", "modules/War.qxm: module"}},
        {"a user module goes into usermods", {{"downloads/mine.Xkd", kEmptyModule}}, "downloads/mine.Xkd",
         MessageBoxResult::Yes, {"Open dialog", restart}, {"cache/", "usermods/", "usermods/mine.xkd: module"}},
        {"already in place", {{"modules/war.qxm", kEmptyModule}}, "modules/war.qxm", MessageBoxResult::Yes,
         {"Open dialog"}, {"modules/", "modules/war.qxm: module"}},
        {"already in place, reached through ..", {{"modules/war.qxm", kEmptyModule}}, "cache/../modules/war.qxm",
         MessageBoxResult::Yes, {"Open dialog"}, {"modules/", "modules/war.qxm: module"}},
        {"already in place, reached through a symbolic link", {{"modules/war.qxm", kEmptyModule}},
         "linked/war.qxm", MessageBoxResult::Yes, {"Open dialog"}, {"modules/", "modules/war.qxm: module"}},
        {"a missing file", {}, "downloads/war.qxm", MessageBoxResult::Yes, {"Open dialog"}, {}},
        {"an installed module kept on No", {{"downloads/war.qxm", kEmptyModule}, {"modules/war.qxm", "old"}},
         "downloads/war.qxm", MessageBoxResult::No, {"Open dialog", "Message war.qxm already exists."},
         {"cache/", "modules/", "modules/war.qxm: old"}},
        {"an installed module replaced on Yes", {{"downloads/war.qxm", kEmptyModule}, {"modules/war.qxm", "old"}},
         "downloads/war.qxm", MessageBoxResult::Yes, {"Open dialog", "Message war.qxm already exists.", restart},
         {"cache/", "modules/", "modules/war.qxm: module"}},
        // Modules are found whatever the case of their names: the file goes over the one installed.
        {"an installed module of another letter case replaced under its name on Yes",
         {{"downloads/KSMV4.QXM", kEmptyModule}, {"modules/ksmv4.qxm", "old"}}, "downloads/KSMV4.QXM",
         MessageBoxResult::Yes, {"Open dialog", "Message ksmv4.qxm already exists.", restart},
         {"cache/", "modules/", "modules/ksmv4.qxm: module"}},
        {"an installed module of another letter case kept on No",
         {{"downloads/KSMV4.QXM", kEmptyModule}, {"modules/ksmv4.qxm", "old"}}, "downloads/KSMV4.QXM",
         MessageBoxResult::No, {"Open dialog", "Message ksmv4.qxm already exists."},
         {"cache/", "modules/", "modules/ksmv4.qxm: old"}},
        {"a copy that cannot be made", {{"downloads/war.qxm", kEmptyModule}, {"cache", "a file in the way"}},
         "downloads/war.qxm", MessageBoxResult::Yes, {"Open dialog"}, {"cache: a file in the way"}},
        {"another extension", {{"downloads/war.zip", kEmptyModule}}, "downloads/war.zip", MessageBoxResult::Yes,
         {"Open dialog",
          "Message 'war.zip' is not a game module: only files ending in .qxm or .xkd can be installed."},
         {}},
        {"not a module file", {{"downloads/war.qxm", "QX01 a game, not a module"}}, "downloads/war.qxm",
         MessageBoxResult::Yes, {"Open dialog", "Message 'war.qxm' cannot be read as a Zentavo module file."},
         {"cache/"}},
        {"a definition whose header cannot be read", {{"downloads/war.qxm", kBrokenHeaderModule}}, "downloads/war.qxm",
         MessageBoxResult::Yes, {"Open dialog", "Message 'war.qxm' cannot be read as a Zentavo module file: "
                                 "Invalid file format: Element module_def content does not follow the DTD, "
                                 "expecting (game_info , game_info_ex? , game_id , board_settings , image_settings , "
                                 "tabs , initial_setup_wbf), got (url ...)."},
         {"cache/"}},
        {"a module that needs a newer program", {{"downloads/war.qxm", kNewerModule}}, "downloads/war.qxm",
         MessageBoxResult::Yes, {"Open dialog", "Message 'war.qxm' cannot be read as a Zentavo module file: "
                                 "the module needs a newer program (min_qx_version)."},
         {"cache/"}},
        // The program never reads the definition of a built-in module's file: only its directory counts.
        {"a built-in module's file, whatever its definition", {{"downloads/VHEV1.QXM", kNewerModule}},
         "downloads/VHEV1.QXM", MessageBoxResult::Yes, {"Open dialog", restart},
         {"cache/", "modules/", "modules/VHEV1.qxm: newer module"}},
        {"a user module of a built-in module's name", {{"downloads/vhev1.xkd", kNewerModule}}, "downloads/vhev1.xkd",
         MessageBoxResult::Yes, {"Open dialog", "Message 'vhev1.xkd' cannot be read as a Zentavo module file: "
                                 "the module needs a newer program (min_qx_version)."},
         {"cache/"}},
        {"a built-in module's file that is no module file", {{"downloads/vhev1.qxm", "QX01 a game, not a module"}},
         "downloads/vhev1.qxm", MessageBoxResult::Yes,
         {"Open dialog", "Message 'vhev1.qxm' cannot be read as a Zentavo module file."}, {"cache/"}},
        {"a header that ends at the 65536th byte", {{"downloads/war.qxm", HeaderModule(65536)}}, "downloads/war.qxm",
         MessageBoxResult::Yes, {"Open dialog", restart},
         {"cache/", "modules/", "modules/war.qxm: " + HeaderModule(65536)}},
        {"a header that ends a byte later", {{"downloads/war.qxm", HeaderModule(65537)}}, "downloads/war.qxm",
         MessageBoxResult::Yes, {"Open dialog", "Message 'war.qxm' cannot be read as a Zentavo module file: "
                                 "Invalid file format: the header (up to game_id) does not end within the first "
                                 "65536 bytes of module.def in {home}downloads/war.qxm."},
         {"cache/"}},
        {"a definition beyond the reader's limits", {{"downloads/war.qxm", kAttributesModule}}, "downloads/war.qxm",
         MessageBoxResult::Yes, {"Open dialog", "Message 'war.qxm' cannot be read as a Zentavo module file: "
                                 "Invalid file format: A start tag has more than 16 attributes."},
         {"cache/"}},
        // clang-format on
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.behaviour);
        // Every row gets a new program folder, scene and menu inside the loop, so no row sees
        // another's files, queued answers or copies.
        const OwnProgramFolder program;
        MenuFixture scene;
        const std::string home = CProgramFolders::GetAppPath();
        for (const auto& [path, bytes] : row.before) {
            Write(home + path, bytes);
        }
        // The link is made for every row, but only the symbolic-link row chooses through it; Tree
        // leaves it out, so it never shows in the after lists.
        fs::create_directory_symlink(home + "modules", home + "linked"); // for one row
        if (row.chosen) {
            // With no path queued, the file dialog is cancelled, which the cancel row relies on.
            scene.files->paths.push_back(home + *row.chosen);
        }
        // An answer is queued for every row, but only rows with a module already installed under
        // that name ask the question.
        scene.messages->answers.push_back(row.replace);
        auto items = MenuFixture::MakeItems(6);
        CToolsMenu menu;
        menu.Constructor(*items);

        // Item 2 is Install Module.
        MenuFixture::Choose(*items->Item(2));
        std::vector<std::string> log = row.log;
        for (std::string& line : log) {
            // The first {home} becomes the program folder, because the header-size message names
            // the module file by its full path.
            if (const std::size_t at = line.find("{home}"); at != std::string::npos) {
                line.replace(at, std::string("{home}").size(), home);
            }
        }
        EXPECT_EQ(scene.TakeLog(), log);
        // The after lists are read only after DisposeApp, the shutdown that puts the queued copy
        // in its modules or usermods folder.
        DisposeApp();

        // The downloads are removed so that the after lists hold only what the command and the
        // shutdown left. The "cache/" folder of most rows comes from the copy the command makes,
        // and a file named cache in its way stops the install.
        fs::remove_all(home + "downloads");
        EXPECT_EQ(Tree(home), row.after);
    }
}
