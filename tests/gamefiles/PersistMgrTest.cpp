// Game files through the persistence manager: the bytes written and read, the failures
// of untrusted files, the save prompt and the two file dialogs.
#include "PersistFixture.h"

#include "core/CConfiguration.h"
#include "core/CInputStream.h"
#include "core/COutputStream.h"
#include "core/CZlib.h"
#include "core/ModuleDefinitionValues.h"
#include "model/CArrow.h"
#include "model/CGame.h"
#include "model/CMap.h"
#include "model/CMapGroup.h"
#include "model/CMapLock.h"
#include "model/CUnit.h"
#include "model/IGameContext.h"
#include "model/RecordBytes.h"
#include "platform/files/FileSystem.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <functional>
#include <string>
#include <system_error>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Written into a header as one length byte and then its 11 bytes, which is the "\x0B" in the
// expected header bytes.
const std::string kModuleId = "qxm_test_v1";
// These ids are the ones spelled into GameRecord, and ExampleGame is built with the same ids, so
// saving it yields that record.
const std::string kGameId = "0123456789ABCDEF0123456789ABCDEF";
const std::string kGroupId = "FEDCBA9876543210FEDCBA9876543210";

// The game record of a game "G" with one group holding one empty map "M" (92 bytes).
RecordBytes GameRecord()
{
    // clang-format off
    return RecordBytes()
        .Hex("02 00").Small(kGameId).Small("G").Small("")
        .Hex("01 00").Small(kGroupId).Hex("01 00  00 00  01 00")
        .Hex("01 00").Small("M").Small("").Text("").Hex("00 00  00 00  00 00");
    // clang-format on
}

// The system's text for an error number, in the user's language as the program shows it.
std::string SystemText(int number)
{
    // Save failures append this text and a full stop, so the expected messages are built from the
    // same call instead of from fixed words.
    return std::generic_category().message(number);
}

// One zlib stream at level 9, made by zlib through the program's wrapper.
std::string Deflate(const RecordBytes& record)
{
    // The record is copied into an output stream of its own size because the wrapper compacts a
    // stream. The result is what the program writes, so hand-made files compare exactly with saved
    // ones.
    COutputStream source;
    source.Constructor(static_cast<std::int32_t>(record.Size()));
    for (const std::uint8_t byte : record.Bytes()) {
        source.WriteByte(byte);
    }
    const auto packed = CZlib().Compact(source);
    return std::string(packed->Bytes().begin(), packed->Bytes().end());
}

// A game file spelled out: signature, id, stored length, body and padding as given.
std::string GameFile(const std::string& id, std::int32_t length, const std::string& body, bool pad = true)
{
    // The id's size goes into a single byte, so only ids of up to 255 bytes are spelled as the
    // reader expects.
    std::string file = "QX01" + std::string(1, static_cast<char>(id.size())) + id;
    for (int i = 0; i < 4; ++i) {
        // The length is written low byte first: 92 becomes 5C 00 00 00. A length of -5 is cast to
        // 0xFFFFFFFB and written as FB FF FF FF.
        file += static_cast<char>((static_cast<std::uint32_t>(length) >> (8 * i)) & 0xFF);
    }
    file += body;
    if (pad) {
        // Pads with (4 - size % 4) % 4 zeros. A size of 97 gets 3 zeros and reaches 100; a size of
        // 96 gets none, because the outer % 4 turns a padding of 4 into 0.
        file.append((4 - file.size() % 4) % 4, '\0');
    }
    return file;
}

std::string GoodFile(const std::string& id = kModuleId)
{
    // The true length with its true stream: the file that each damaged row changes in one part.
    return GameFile(id, static_cast<std::int32_t>(GameRecord().Size()), Deflate(GameRecord()));
}

// The game of GameRecord, built in memory.
std::shared_ptr<CGame> ExampleGame()
{
    // The map is added before either SwitchTo, and the group is switched to its map before the
    // game is switched to the group. ActiveMapGroup()->ActiveMap() then reaches the map "M".
    auto game = std::make_shared<CGame>();
    game->Constructor(kGameId);
    game->SetName("G");
    auto group = std::make_shared<CMapGroup>();
    group->Constructor(kGroupId);
    auto map = std::make_shared<CMap>();
    map->Constructor("MAP", kGroupId);
    map->SetName("M");
    group->Maps().AddItem(map);
    game->MapGroups().AddItem(group);
    group->SwitchTo(map);
    game->SwitchTo(group);
    return game;
}

class PersistMgrTest : public testing::Test, public PersistFixture {
protected:
    // Each test starts with kModuleId current, so saves write that id and opens accept files that
    // carry it.
    PersistMgrTest() { MakeCurrent(kModuleId); }

    // The example game as the current game, saved before at folder/file.ext.
    std::shared_ptr<CGame> CurrentGame(const std::string& folderPath, const std::string& file,
                                       const std::string& extension, int dirty = 3)
    {
        // Empty strings for folder, file and extension leave the game without a place, so a save
        // has to ask through the file dialog. The default dirty value of 3 marks the game as
        // modified.
        auto game = ExampleGame();
        game->SetDirectory(folderPath);
        game->SetFile(file);
        game->SetExtension(extension);
        game->SetDirty(dirty);
        GetApp()->SetGame(game);
        return game;
    }
    // Reads the folder that the persistence manager keeps under the key LastDir; it is empty while
    // nothing has been stored.
    std::string LastDir() const { return GetApp()->Config()->GetValue("CPersistMgr", "LastDir", ""); }
};

// Game files whose record may hold the example game and not one byte more.
class RecordLimitTest : public testing::Test, public PersistFixture {
protected:
    // The limit is the 92 bytes of GameRecord, so the example game just fits and renaming it "GG"
    // makes it 93.
    RecordLimitTest() : PersistFixture(static_cast<std::int32_t>(GameRecord().Size())) { MakeCurrent(kModuleId); }
};

} // namespace

TEST_F(RecordLimitTest, SaveRefusesAGameThatOpenWouldRefuseAndKeepsTheOldFile)
{
    const auto game = ExampleGame();
    const std::string path = MakeCurrentGame(game, "Turn 1");
    // The longest game that Open reads is saved.
    ASSERT_TRUE(Persist().SaveCurrentGame());
    ASSERT_NE(Persist().FileToGame(path), nullptr);
    const std::string saved = TempDir::ReadFile(path);

    game->SetName("GG"); // one byte more
    game->SetDirty(2);
    EXPECT_FALSE(Persist().SaveCurrentGame());
    // A refused save leaves the old bytes, no second file beside them, and the dirty value
    // unchanged, so the game still counts as unsaved.
    EXPECT_EQ(TempDir::ReadFile(path), saved);
    EXPECT_EQ(TempDir::Entries(folder.Path()), std::vector<std::string>{"Turn 1.qxf"});
    EXPECT_EQ(game->Dirty(), 2);
    ASSERT_EQ(messages->Shown().size(), 1u);
    // A game the format cannot hold is a limit the player meets, not a fault of the disk.
    EXPECT_EQ(messages->Shown()[0].text, "The game was not saved to '" + path +
                                             "': the game needs 93 bytes, more than a game file holds (92 bytes).");
    EXPECT_EQ(messages->Shown()[0].icon, MessageBoxIcon::Exclamation);

    // Open refuses the same length.
    folder.WriteFile("long.qxf", GameFile(kModuleId, 93, Deflate(GameRecord())));
    EXPECT_EQ(Persist().FileToGame(folder.Path() + "long.qxf"), nullptr);
    EXPECT_NE(Persist().FailureReason().find("it states a game of 93 bytes"), std::string::npos);
}

// A game record counts each list in an Integer: a game at every such limit is saved, and one
// item more is refused under the limit's own words, not as a fault of the disk.
TEST_F(PersistMgrTest, SaveWritesEveryCountUpToWhatTheRecordHoldsAndRefusesOneMoreAsNoDiskError)
{
    struct Row {
        std::string name;
        // Adds that many items to the list of the example game.
        std::function<void(CGame&, int)> add;
        // The items the example game holds already.
        int held;
        std::string limit;
    };
    // Every row works on the active map of the active group, the map "M" of the example game.
    const auto map = [](CGame& game) { return game.ActiveMapGroup()->ActiveMap(); };
    // A group holds no more maps than the game, nor a game more groups than maps: the maps in
    // all are counted first.
    const std::string mapsInAll = "the program opens a game of at most 32767 maps in all, and this one holds 32768.";
    const std::vector<Row> rows = {
        {"units on one map",
         [&](CGame& game, int count) {
             // The one token MakeCurrent gave the module, at one-based position 1.
             const auto token = GetApp()->Context()->Tokens()->Item(1);
             for (int i = 0; i < count; ++i) {
                 auto unit = std::make_shared<CUnit>();
                 unit->Constructor("U" + std::to_string(i), token);
                 map(game)->Units()->AddItem(std::move(unit));
             }
         },
         0,
         "a game file stores at most 32767 units on one map, counting the two ends of each arrow, and the map 'M' "
         "holds 32768."},
        {"arrows on one map",
         [&](CGame& game, int count) {
             for (int i = 0; i < count; ++i) {
                 auto arrow = std::make_shared<CArrow>();
                 arrow->Constructor("A" + std::to_string(i));
                 map(game)->Arrows()->AddItem(std::move(arrow));
             }
         },
         0, "a game file stores at most 32767 arrows on one map, and the map 'M' holds 32768."},
        {"maps in one group",
         [](CGame& game, int count) {
             const auto group = game.ActiveMapGroup();
             for (int i = 0; i < count; ++i) {
                 auto added = std::make_shared<CMap>();
                 added->Constructor("MAP" + std::to_string(i), group->Id());
                 group->Maps().AddItem(std::move(added));
             }
         },
         1, mapsInAll},
        {"map groups",
         [](CGame& game, int count) {
             for (int i = 0; i < count; ++i) {
                 auto group = std::make_shared<CMapGroup>();
                 group->Constructor("GROUP" + std::to_string(i));
                 auto added = std::make_shared<CMap>();
                 added->Constructor("MAP" + std::to_string(i), group->Id());
                 group->Maps().AddItem(std::move(added));
                 game.MapGroups().AddItem(std::move(group));
             }
         },
         1, mapsInAll},
    };
    const std::string path = folder.Path() + "Turn 1.qxf";
    // Each row builds a fresh example game, so no row's count carries into the next.
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const auto game = CurrentGame(folder.Path(), "Turn 1", "qxf");
        // Brings the list to exactly 32767: units and arrows start at 0, and the example already
        // holds one map and one group. In the group row, the game then has 32767 groups and 32767
        // maps, and one more makes 32768 of each.
        row.add(*game, 32767 - row.held);
        ASSERT_TRUE(Persist().SaveCurrentGame());
        const std::string saved = TempDir::ReadFile(path);

        row.add(*game, 1);
        game->SetDirty(2);
        // Messages pile up across rows, so the count is taken here and exactly one new message is
        // expected.
        const std::size_t shown = messages->Shown().size();
        EXPECT_FALSE(Persist().SaveCurrentGame());
        EXPECT_EQ(TempDir::ReadFile(path), saved);
        std::vector<std::string> entries = TempDir::Entries(folder.Path());
        std::erase(entries, "cache"); // where the maps wait while they are not shown
        EXPECT_EQ(entries, std::vector<std::string>{"Turn 1.qxf"});
        EXPECT_EQ(game->Dirty(), 2);
        ASSERT_EQ(messages->Shown().size(), shown + 1);
        EXPECT_EQ(messages->Shown().back().text, "The game was not saved to '" + path + "': " + row.limit);
        EXPECT_EQ(messages->Shown().back().icon, MessageBoxIcon::Exclamation);
        // Drops the game before the next row. Every row saves to the same "Turn 1.qxf" and
        // overwrites the file the row before left.
        GetApp()->SetGame(nullptr);
    }
}

TEST_F(PersistMgrTest, SavedFileIsTheHeaderTheDeflatedRecordAndZeroPadding)
{
    const auto game = CurrentGame(folder.Path(), "Turn 1", "qxf");
    ASSERT_TRUE(Persist().SaveCurrentGame());
    const std::string written = TempDir::ReadFile(folder.Path() + "Turn 1.qxf");
    // 4 + 1 + 11 + 4 header bytes, then the stream, then zeros to a multiple of 4.
    const std::string expected = "QX01\x0Bqxm_test_v1" + std::string("\x5C\0\0\0", 4) + Deflate(GameRecord());
    // Only the prefix is compared exactly, because the padding length depends on the stream's
    // size.
    ASSERT_EQ(written.substr(0, expected.size()), expected);
    EXPECT_EQ(written.size() % 4, 0u);
    // The padding is always fewer than 4 bytes, and all of it is zeros, as the next check
    // requires.
    EXPECT_LT(written.size() - expected.size(), 4u);
    EXPECT_EQ(written.substr(expected.size()), std::string(written.size() - expected.size(), '\0'));
    // A successful save clears the dirty value, stores the folder as LastDir, and needs neither a
    // message nor a dialog, because the game already has a place.
    EXPECT_EQ(game->Dirty(), 0);
    EXPECT_EQ(LastDir(), folder.Path());
    EXPECT_TRUE(messages->Shown().empty());
    EXPECT_TRUE(files->Shown().empty());
}

TEST_F(PersistMgrTest, GameOfABuiltInModuleStoresItsThreeLetterId)
{
    // Pairs the three-letter id with the module's full id before that module becomes current.
    moduleList->legacyIds["QXC"] = "qxm_chess_by_quenmark_v1";
    MakeCurrent("qxm_chess_by_quenmark_v1");
    CurrentGame(folder.Path(), "chess", "cmf");
    ASSERT_TRUE(Persist().SaveCurrentGame());
    const std::string path = folder.Path() + "chess.cmf";
    // The first eight bytes are the 4 signature bytes, the length byte 3 and "QXC". Reading the
    // header back gives the full id.
    EXPECT_EQ(TempDir::ReadFile(path).substr(0, 8), "QX01\x03QXC");
    EXPECT_EQ(Persist().ContextIdFromFile(path), "qxm_chess_by_quenmark_v1");
    EXPECT_NE(Persist().FileToGame(path), nullptr);
}

// The longest module id and token id that a module may have (255 bytes of the code page,
// each e acute one of them) come back whole: the game opens with its unit's token.
TEST_F(PersistMgrTest, KeysOfTheLongestAModuleHasSurviveSaveAndOpen)
{
    std::string uniqueId;
    std::string tokenId;
    // Each pass adds one two-byte e acute. The token id gets kMaxKeyBytes of them. The unique id
    // stops 7 short, so that the id ModuleId builds from it still passes CheckKey, as the asserts
    // below require.
    for (std::size_t i = 0; i < ModuleDefinitionValues::kMaxKeyBytes; ++i) {
        tokenId += "\xC3\xA9";
        uniqueId += i < ModuleDefinitionValues::kMaxKeyBytes - 7 ? "\xC3\xA9" : "";
    }
    const std::string moduleId = ModuleDefinitionValues::ModuleId(true, uniqueId, "1");
    ASSERT_FALSE(ModuleDefinitionValues::CheckKey("game_id", moduleId));
    ASSERT_FALSE(ModuleDefinitionValues::CheckKey("token_id", tokenId));
    MakeCurrent(moduleId, tokenId);
    const auto game = CurrentGame(folder.Path(), "long", "qxf");
    auto unit = std::make_shared<CUnit>();
    unit->Constructor("U", GetApp()->Context()->Tokens()->Item(1));
    game->ActiveMapGroup()->ActiveMap()->Units()->AddItem(unit);
    ASSERT_TRUE(Persist().SaveCurrentGame());

    const std::string path = folder.Path() + "long.qxf";
    EXPECT_EQ(Persist().ContextIdFromFile(path), moduleId);
    const auto opened = Persist().FileToGame(path);
    ASSERT_NE(opened, nullptr) << Persist().FailureReason();
    const auto map = opened->ActiveMapGroup()->ActiveMap();
    // The lock is held for the rest of the test and covers the reads of the map's units.
    const CMapLock lock(*map);
    ASSERT_EQ(map->Units()->Count(), 1);
    EXPECT_EQ(map->Units()->Item(1)->Token()->Id(), tokenId);
}

TEST_F(PersistMgrTest, FileWrittenByHandOpensKeepingItsPathAsChosen)
{
    // The upper-case extension is part of the test: the open must keep the name exactly as chosen.
    const std::string path = folder.WriteFile("Turn 12.QXF", GoodFile());
    EXPECT_EQ(Persist().ContextIdFromFile(path), kModuleId);
    ASSERT_TRUE(Persist().LoadGameFromFile(path));
    const auto game = GetApp()->Game();
    ASSERT_NE(game, nullptr);
    EXPECT_EQ(game->Id(), kGameId);
    EXPECT_EQ(game->Name(), "G");
    EXPECT_EQ(game->Directory(), folder.Path());
    EXPECT_EQ(game->File(), "Turn 12");
    EXPECT_EQ(game->Extension(), "QXF");
    EXPECT_EQ(game->ActiveMapGroup()->ActiveMap()->Name(), "M");
    // A successful open leaves no failure reason behind.
    EXPECT_EQ(Persist().FailureReason(), "");

    // Saved again, it goes back to the same file, letter case included.
    game->SetDirty(1);
    ASSERT_TRUE(Persist().SaveCurrentGame());
    // Only the one entry exists, so the save did not create a lower-case "Turn 12.qxf" beside it.
    EXPECT_EQ(TempDir::Entries(folder.Path()), std::vector<std::string>{"Turn 12.QXF"});
}

TEST_F(PersistMgrTest, DamagedOrForeignFilesFailTheOpenAndLeaveTheCurrentGame)
{
    struct Row {
        const char* what;
        std::string bytes;
        const char* reason;
    };
    const std::string body = Deflate(GameRecord());
    const auto length = static_cast<std::int32_t>(GameRecord().Size());
    RecordBytes bad;
    bad.Hex("09 00").Small(kGameId); // a game record version no reader knows
    RecordBytes trailed = GameRecord();
    // The hex text holds 2000 zero digits, which are 1000 zero bytes, and trailedLength counts
    // them, so the stream unpacks whole and the reader finds bytes left after the game.
    trailed.Hex(std::string(2 * 1000, '0')); // a whole game, then 1000 zero bytes
    const auto trailedLength = static_cast<std::int32_t>(trailed.Size());
    // Each reason is a part of the message that must appear in FailureReason. 100 << 20
    // (104857600) passes the size limit and fails at unpacking, because the body gives 92 bytes.
    // 300 << 20 (314572800) is refused by its stated size alone.
    const std::vector<Row> rows = {
        {"empty", "", "not a game file"},
        {"three bytes", "QX0", "not a game file"},
        {"another signature", "QX02" + GoodFile().substr(4), "not a game file"},
        {"another module", GoodFile("qxm_other_v1"), "module 'qxm_other_v1'"},
        {"the longest length", GameFile(kModuleId, 0x7FFFFFFF, body), "more than any game holds"},
        {"a length beyond what the body can unpack to", GameFile(kModuleId, 100 << 20, body), "unpack"},
        // 300 KB could unpack to 300 MB: the length is refused before anything is unpacked.
        {"a length beyond any game", GameFile(kModuleId, 300 << 20, std::string(300 << 10, 'x')),
         "states a game of 314572800 bytes, more than any game holds"},
        {"a negative length", GameFile(kModuleId, -5, body), "unpack"},
        {"a length one short", GameFile(kModuleId, length - 1, body), "unpack"},
        {"a length one long", GameFile(kModuleId, length + 1, body), "unpack"},
        {"a cut body", GameFile(kModuleId, length, body.substr(0, body.size() / 2), false), "unpack"},
        {"a body that is no zlib stream", GameFile(kModuleId, length, std::string(40, 'x')), "unpack"},
        {"a record the readers refuse", GameFile(kModuleId, static_cast<std::int32_t>(bad.Size()), Deflate(bad)),
         "damaged"},
        {"a game followed by bytes that belong to none", GameFile(kModuleId, trailedLength, Deflate(trailed)),
         "The file is damaged: 1000 bytes follow the end of its game."},
    };
    // A current game is set first, so each row can check that a failed open leaves it in place.
    const auto current = CurrentGame(folder.Path(), "current", "qxf");
    for (const Row& row : rows) {
        // Every row overwrites the same bad.qxf, and both ways of opening are tried on it.
        const std::string path = folder.WriteFile("bad.qxf", row.bytes);
        EXPECT_EQ(Persist().FileToGame(path), nullptr) << row.what;
        EXPECT_FALSE(Persist().LoadGameFromFile(path)) << row.what;
        // The reason checked is the one left by LoadGameFromFile, the last call made.
        EXPECT_NE(Persist().FailureReason().find(row.reason), std::string::npos)
            << row.what << ": " << Persist().FailureReason();
        EXPECT_EQ(GetApp()->Game(), current) << row.what;
    }
    EXPECT_FALSE(Persist().LoadGameFromFile(folder.Path() + "missing.qxf"));
    EXPECT_NE(Persist().FailureReason().find("cannot be read"), std::string::npos);
    // With no module current, even a good file does not load, and the current game stays.
    GetApp()->SetContext(nullptr);
    EXPECT_FALSE(Persist().LoadGameFromFile(folder.WriteFile("good.qxf", GoodFile())));
    EXPECT_EQ(GetApp()->Game(), current);
}

TEST_F(PersistMgrTest, OpenAcceptsAnIdDifferingOnlyInCaseAndIgnoresThePadding)
{
    // The id in the file differs from the current module's id only in letter case.
    EXPECT_NE(Persist().FileToGame(folder.WriteFile("upper.qxf", GoodFile("QXM_TEST_V1"))), nullptr);
    const std::string unpadded =
        GameFile(kModuleId, static_cast<std::int32_t>(GameRecord().Size()), Deflate(GameRecord()), false);
    EXPECT_NE(Persist().FileToGame(folder.WriteFile("unpadded.qxf", unpadded)), nullptr);
}

TEST_F(PersistMgrTest, ContextIdOfAFileTooShortOrMissingIsEmpty)
{
    EXPECT_EQ(Persist().ContextIdFromFile(folder.WriteFile("three.qxf", "QX0")), "");
    EXPECT_EQ(Persist().ContextIdFromFile(folder.WriteFile("empty.qxf", "")), "");
    EXPECT_EQ(Persist().ContextIdFromFile(folder.Path() + "missing.qxf"), "");
    // A header alone, with no length or body, is enough to give the id.
    EXPECT_EQ(Persist().ContextIdFromFile(folder.WriteFile("header.qxf", "QX01\x05qxm_a")), "qxm_a");
}

TEST_F(PersistMgrTest, FailedSaveLeavesTheOldFileByteForByteAndNoTemporaryFile)
{
    const std::string old = "the previous game file";
    folder.WriteFile("Turn 1.qxf", old);
    const auto game = CurrentGame(folder.Path(), "Turn 1", "qxf");
    GetApp()->SetContext(nullptr); // the game cannot be written without its module
    EXPECT_FALSE(Persist().SaveCurrentGame());
    EXPECT_EQ(TempDir::ReadFile(folder.Path() + "Turn 1.qxf"), old);
    EXPECT_EQ(TempDir::Entries(folder.Path()), std::vector<std::string>{"Turn 1.qxf"});
    // The dirty value 3 from CurrentGame survives the failed save.
    EXPECT_EQ(game->Dirty(), 3);
    ASSERT_EQ(messages->Shown().size(), 1u);
    // A failure to write is a disk error with a critical icon, unlike a limit, which is shown with
    // the exclamation icon.
    EXPECT_EQ(messages->Shown()[0].text, "Disk write error!\n\nThe game could not be saved to '" + folder.Path() +
                                             "Turn 1.qxf': Object variable not set: no game module is current.");
    EXPECT_EQ(messages->Shown()[0].title, "Zentavo");
    EXPECT_EQ(messages->Shown()[0].icon, MessageBoxIcon::Critical);

    // A target that cannot be replaced fails the same way, with the system's reason.
    MakeCurrent(kModuleId);
    // A folder in the place of the target file makes it impossible to replace, and the system
    // reports EISDIR.
    fs::create_directory(folder.Path() + "Folder.qxf");
    game->SetFile("Folder");
    EXPECT_FALSE(Persist().SaveCurrentGame());
    // No temporary file is left beside the folder or the old file.
    EXPECT_EQ(TempDir::Entries(folder.Path()), (std::vector<std::string>{"Folder.qxf", "Turn 1.qxf"}));
    ASSERT_EQ(messages->Shown().size(), 2u);
    EXPECT_EQ(messages->Shown()[1].text, "Disk write error!\n\nThe game could not be saved to '" + folder.Path() +
                                             "Folder.qxf': " + SystemText(EISDIR) + ".");
    EXPECT_EQ(game->Dirty(), 3);

    // A folder that does not exist is not created: the save fails with ENOENT.
    game->SetDirectory(folder.Path() + "gone/");
    EXPECT_FALSE(Persist().SaveCurrentGame());
    ASSERT_EQ(messages->Shown().size(), 3u);
    EXPECT_EQ(messages->Shown()[2].text, "Disk write error!\n\nThe game could not be saved to '" + folder.Path() +
                                             "gone/Folder.qxf': " + SystemText(ENOENT) + ".");
}

TEST_F(PersistMgrTest, NewFileGetsTheUsualModeAndAReadOnlyTargetIsReplacedWritable)
{
    // With umask 027 a new file gets 0666 & ~027 = 0640: read and write for the owner, read for
    // the group. The umask is set back before the assert, so a failure cannot leave it changed.
    const mode_t previous = ::umask(027);
    CurrentGame(folder.Path(), "new", "qxf");
    const bool saved = Persist().SaveCurrentGame();
    ::umask(previous);
    ASSERT_TRUE(saved);
    EXPECT_EQ(fs::status(folder.Path() + "new.qxf").permissions(),
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);

    const std::string readOnly = folder.WriteFile("locked.qxf", "old");
    // The target is left readable only; the save still replaces it, and the new file is writable
    // by its owner.
    fs::permissions(readOnly, fs::perms::owner_read);
    CurrentGame(folder.Path(), "locked", "qxf");
    ASSERT_TRUE(Persist().SaveCurrentGame());
    EXPECT_EQ(TempDir::ReadFile(readOnly).substr(0, 4), "QX01");
    EXPECT_NE(fs::status(readOnly).permissions() & fs::perms::owner_write, fs::perms::none);
}

TEST_F(PersistMgrTest, SavingThroughALinkKeepsTheLinkAndWritesTheGameWhereItLeads)
{
    fs::create_directory(folder.Path() + "archive");
    const std::string real = folder.WriteFile("archive/Turn 1.qxf", "the previous game file");
    // The link target is relative and resolves from the link's own folder to archive/Turn 1.qxf.
    fs::create_symlink("archive/Turn 1.qxf", folder.Path() + "current.qxf");
    CurrentGame(folder.Path(), "current", "qxf");
    ASSERT_TRUE(Persist().SaveCurrentGame());
    EXPECT_TRUE(fs::is_symlink(folder.Path() + "current.qxf"));
    EXPECT_EQ(fs::read_symlink(folder.Path() + "current.qxf"), "archive/Turn 1.qxf");
    EXPECT_EQ(TempDir::ReadFile(real).substr(0, 16), "QX01\x0Bqxm_test_v1");
    // The archive folder holds only the game, so no temporary file was left where the link leads.
    EXPECT_EQ(TempDir::Entries(folder.Path() + "archive"), std::vector<std::string>{"Turn 1.qxf"});
    // What was saved opens again through the link.
    const auto reopened = Persist().FileToGame(folder.Path() + "current.qxf");
    ASSERT_NE(reopened, nullptr);
    EXPECT_EQ(reopened->Name(), "G");
}

TEST_F(PersistMgrTest, SaveAsksForAFileWhenTheGameHasNoFolderAndKeepsTheChoice)
{
    const auto game = CurrentGame("", "", "");
    game->SetName("Campaign");
    GetApp()->Config()->SetValue("CPersistMgr", "LastDir", folder.Path());
    // The answer is a path with an extension in mixed case and filter index 1. The game then takes
    // "Mine" and "QxF" exactly as given.
    files->QueueAnswer(FileDialogAnswer{folder.Path() + "Mine.QxF", 1});
    ASSERT_TRUE(Persist().SaveCurrentGame());
    ASSERT_EQ(files->Shown().size(), 1u);
    const FileDialogRequest& asked = files->Shown()[0];
    EXPECT_EQ(asked.kind, FileDialogRequest::Kind::Save);
    // The filter is built from the module's file caption and its extension. The suggested name is
    // the game's name, and the dialog starts in LastDir.
    EXPECT_EQ(asked.filter, "Zentavo Game Files  (*.qxf)|*.qxf");
    EXPECT_EQ(asked.defaultExtension, "qxf");
    EXPECT_EQ(asked.fileName, "Campaign");
    EXPECT_EQ(asked.initialDir, folder.Path());
    EXPECT_EQ(game->File(), "Mine");
    EXPECT_EQ(game->Extension(), "QxF");
    EXPECT_EQ(game->Directory(), folder.Path());
    EXPECT_EQ(TempDir::Entries(folder.Path()), std::vector<std::string>{"Mine.QxF"});

    // A file but no folder asks too, offering the file's name and extension.
    game->SetDirectory("");
    game->SetExtension("kmf");
    // A nullopt answer cancels the dialog. The save then fails quietly: no message, and the dirty
    // value is unchanged.
    files->QueueAnswer(std::nullopt);
    game->SetDirty(2);
    EXPECT_FALSE(Persist().SaveCurrentGame());
    EXPECT_EQ(files->Shown().back().fileName, "Mine");
    EXPECT_EQ(files->Shown().back().defaultExtension, "kmf");
    EXPECT_EQ(game->Dirty(), 2);
    EXPECT_TRUE(messages->Shown().empty());

    // Save As always asks, starting in the game's own folder.
    game->SetDirectory(folder.Path());
    files->QueueAnswer(std::nullopt);
    // Save As asks even though the game now has a folder, which makes three dialogs in all.
    EXPECT_FALSE(Persist().SaveCurrentGameAs());
    EXPECT_EQ(files->Shown().size(), 3u);
}

TEST_F(PersistMgrTest, UnsavedChangesPromptAnswersDecideWhetherTheGameMayGo)
{
    struct Row {
        int dirty;
        std::vector<MessageBoxResult> answers; // the prompt's
        bool saveChosen;                       // the Save dialog answers with a file, else cancels
        bool mayGo;
        bool asked;
        int dirtyAfter;
    };
    // Dirty 0 lets the game go without asking; -1 counts as modified and is asked about. After
    // Yes, the result follows the Save dialog, because these games have no folder: choosing a file
    // saves and clears the dirty value, and cancelling keeps the game.
    const std::vector<Row> rows = {
        {0, {}, false, true, false, 0},
        {2, {MessageBoxResult::Cancel}, false, false, true, 2},
        {2, {MessageBoxResult::No}, false, true, true, 2},
        {-1, {MessageBoxResult::No}, false, true, true, -1},
        {2, {MessageBoxResult::Yes}, true, true, true, 0},
        {2, {MessageBoxResult::Yes}, false, false, true, 2},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.dirty);
        const auto game = CurrentGame("", "", "", row.dirty);
        for (const MessageBoxResult answer : row.answers) {
            messages->QueueAnswer(answer);
        }
        if (row.saveChosen) {
            files->QueueAnswer(FileDialogAnswer{folder.Path() + "saved.qxf", 1});
        }
        const std::size_t shownBefore = messages->Shown().size();
        EXPECT_EQ(Persist().AbandonCurrentGame(), row.mayGo);
        EXPECT_EQ(messages->Shown().size() - shownBefore, row.asked ? 1u : 0u);
        if (row.asked) {
            const MessageBoxRequest& prompt = messages->Shown().back();
            EXPECT_EQ(prompt.text,
                      "The current game has been modified.  Do you want to save the changes to this game?");
            EXPECT_EQ(prompt.icon, MessageBoxIcon::Question);
            EXPECT_EQ(prompt.buttons, MessageBoxButtons::YesNoCancel);
            EXPECT_EQ(prompt.defaultButton, 1);
        }
        EXPECT_EQ(game->Dirty(), row.dirtyAfter);
    }
    // With no current game, abandoning needs no prompt, and saving succeeds with nothing to write.
    GetApp()->SetGame(nullptr);
    EXPECT_TRUE(Persist().AbandonCurrentGame());
    EXPECT_TRUE(Persist().SaveCurrentGame());
}

TEST_F(PersistMgrTest, OpenFilterListsEachLegacyExtensionOnceAfterTheGameFiles)
{
    struct Row {
        std::vector<ListedModule::Facts> modules;
        std::string filter;
    };
    // With no modules the filter still lists qxf and wbf. Modules using those extensions, or
    // marked user-defined, add no entry. Each other extension appears once in the legacy list,
    // letter case ignored, and the first module with that extension gives its own entry the
    // caption.
    const std::vector<Row> rows = {
        {{}, "Zentavo Map Files (*.qxf, *.wbf)|*.qxf;*.wbf"},
        {{{"qxm_a", "qxf"}, {"xkd_b", "wbf", "Custom Zentavo Map Files", true}},
         "Zentavo Map Files (*.qxf, *.wbf)|*.qxf;*.wbf"},
        {{{"qxm_vh", "vhf", "Vornholt Files"},
          {"qxm_a", "qxf"},
          {"qxm_vhe", "VHF", "Vornholt Europe Files"},
          {"qxm_k", "kmf", "Kessmire Files"},
          {"xkd_b", "wbf", "Custom Zentavo Map Files", true}},
         "Zentavo Map Files (*.qxf, *.wbf)|*.qxf;*.wbf|Legacy Zentavo Map Files|*.vhf;*.kmf"
         "|Vornholt Files  (*.vhf)|*.vhf|Kessmire Files  (*.kmf)|*.kmf"},
    };
    // LastDir names a folder that does not exist, so the dialog starts in the current directory.
    GetApp()->Config()->SetValue("CPersistMgr", "LastDir", folder.Path() + "gone/");
    for (const Row& row : rows) {
        moduleList->modules.clear();
        for (const auto& facts : row.modules) {
            moduleList->modules.push_back(std::make_shared<ListedModule>(facts));
        }
        // No answer is queued, so the dialog gives nothing and the selection is the empty string.
        EXPECT_EQ(Persist().SelectFileToOpen(), "");
        const FileDialogRequest& asked = files->Shown().back();
        EXPECT_EQ(asked.kind, FileDialogRequest::Kind::Open);
        EXPECT_EQ(asked.filter, row.filter);
        EXPECT_EQ(asked.filterIndex, 1);
        EXPECT_EQ(asked.fileName, "");
        EXPECT_EQ(asked.initialDir, FileSystem::CurrentDir());
    }
}

TEST_F(PersistMgrTest, OpenDialogGivesThePathAsChosenAndRemembersItsFolder)
{
    GetApp()->Config()->SetValue("CPersistMgr", "LastDir", folder.Path());
    files->QueueAnswer(FileDialogAnswer{folder.Path() + "Sub/Turn 12.QXF", 1});
    // The path comes back as chosen, letter case included.
    EXPECT_EQ(Persist().SelectFileToOpen(), folder.Path() + "Sub/Turn 12.QXF");
    EXPECT_EQ(files->Shown().back().initialDir, folder.Path());
    // LastDir becomes the chosen file's folder with a trailing slash, even though that folder does
    // not exist.
    EXPECT_EQ(LastDir(), folder.Path() + "Sub/");
}
