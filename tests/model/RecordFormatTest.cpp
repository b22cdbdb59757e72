// The game, group, map, unit and arrow records against bytes written out by hand.
#include "ModelTestSupport.h"
#include "RecordBytes.h"
#include "TestContext.h"
#include "TestToken.h"

#include "core/CGameRecordWalk.h"
#include "core/COutputStream.h"
#include "core/CRecordTokens.h"
#include "platform/runtime/RuntimeError.h"

#include <gtest/gtest.h>

#include <regex>
#include <set>
#include <string>
#include <vector>

namespace {

// Ids of 32 characters each, so each takes 33 bytes in a record as a Small text: one length byte
// and then the characters.
const std::string kGameId = "0123456789ABCDEF0123456789ABCDEF";
const std::string kGroupId = "FEDCBA9876543210FEDCBA9876543210";
const std::string kArrowId = "A0A0A0A0B1B1B1B1C2C2C2C2D3D3D3D3";
const std::string kHandleId = "99999999888888887777777766666666";

// Keeps only the first Offset bytes of the stream's buffer, which are the bytes a save wrote. A
// comparison then never sees the rest of the buffer.
std::vector<std::uint8_t> Written(const COutputStream& stream)
{
    return {stream.Bytes().begin(), stream.Bytes().begin() + stream.Offset()};
}

// Ids that a record does not carry (maps, and units of a token without PersistId) are made anew on
// read. This checks only their form, 32 upper-case hexadecimal digits, since their value cannot be
// known.
bool IsGeneratedId(const std::string& id)
{
    return std::regex_match(id, std::regex("[0-9A-F]{32}"));
}

// Tokens: "INF" at 1 without PersistId, "ARW" at 2 with it.
std::shared_ptr<CVector<IToken>> ModuleTokens()
{
    auto tokens = std::make_shared<CVector<IToken>>();
    tokens->AddItem(std::make_shared<TestToken>("INF", 1));
    tokens->AddItem(std::make_shared<TestToken>("ARW", 2, true));
    return tokens;
}

// A unit of a token without PersistId at x 10, y 20, caption and data "3", not moved.
RecordBytes PlainUnitRecord()
{
    // 16 bytes in all: a 2-byte version, x and y as 4 bytes each, two Small texts of 2 bytes each
    // and a 2-byte moved mark. No id is written, because the token lacks PersistId.
    return RecordBytes().Hex("02 00  0A 00 00 00  14 00 00 00  01 33  01 33  00 00");
}

// An arrow from (10, 20) to (30, 40) in red.
RecordBytes ArrowRecord()
{
    // 2 version bytes, then 1 + 32 for the id, then five 4-byte values (head x, head y, tail x,
    // tail y, color), giving 2 + 33 + 20 = 55 bytes.
    return RecordBytes().Hex("01 00").Small(kArrowId).Hex("0A000000 14000000 1E000000 28000000 FF000000");
}

RecordBytes EmptyMapRecord(const std::string& name)
{
    // A map record of version 1: name, a Small text, a Text with a 2-byte length, then three
    // 2-byte fields, the last two being the unit and arrow counts. With name "M" it is 2 + 2 + 1 +
    // 2 + 6 = 13 bytes.
    return RecordBytes().Hex("01 00").Small(name).Small("").Text("").Hex("00 00  00 00  00 00");
}

// A map "M" with one "INF" unit and one arrow.
RecordBytes MapRecordWithUnitAndArrow()
{
    // clang-format off
    return RecordBytes()
        .Hex("01 00").Small("M").Small("").Text("").Hex("00 00")
        .Hex("01 00").Hex("01 00").Small("INF").Append(PlainUnitRecord())
        .Hex("01 00").Append(ArrowRecord());
    // clang-format on
}

// A version 2 game record named "G" of one group holding the map record.
RecordBytes GameRecord(const RecordBytes& mapRecord)
{
    // clang-format off
    return RecordBytes()
        .Hex("02 00").Small(kGameId).Small("G").Small("")
        .Hex("01 00").Small(kGroupId).Hex("01 00  00 00  01 00")
        .Append(mapRecord);
    // clang-format on
}

// A version 1 game record of the given number of empty maps named "M1", "M2", ...
RecordBytes OlderGameRecord(int mapCount)
{
    RecordBytes bytes;
    // A version 1 game has no group level: the map count follows the game's three texts directly,
    // and the map records follow it. This differs from GameRecord, where a group count and group
    // header come first.
    bytes.Hex("01 00").Small(kGameId).Small("Old").Small("").Int16(static_cast<std::int16_t>(mapCount));
    for (int i = 1; i <= mapCount; ++i) {
        bytes.Append(EmptyMapRecord("M" + std::to_string(i)));
    }
    return bytes;
}

class RecordFormatTest : public testing::Test {
protected:
    // A game of two groups of two maps, each swapped out after its units and arrows went
    // in: no units, a moved unit with a long note and a handle, texts outside the code page
    // (one cut short in the middle of a character) and the longest caption, and only arrows.
    std::shared_ptr<CGame> GameOfVariedMaps()
    {
        // What one map gets, listed in the order MakeGame lays out the maps: group 1's two maps,
        // then group 2's.
        struct Content {
            std::vector<std::shared_ptr<CUnit>> units;
            int arrows;
        };
        // Four entries, one for each map of MakeGame(2, 2). Index next walks them in the same
        // group-then-map order as the loops below.
        const std::vector<Content> contents = {
            {{}, 0},
            {{MakeUnit("U", tokens->Item(1), -1, 2, "\u20ac 5", std::string(300, 'd'), true),
              MakeUnit(kHandleId, tokens->Item(2), 3, 4, "", "TAIL")},
             1},
            {{MakeUnit("V", tokens->Item(1), 65536, -65536, "\u65e5\u672c", "\u00e9t\u00e9\xC3"),
              MakeUnit(std::string(300, 'h'), tokens->Item(2), 0, 0, std::string(255, 'c'), "HEAD", true)},
             3},
            {{}, 2},
        };
        // MakeGame leaves the last group active and each group on its last map, so the other maps
        // start out released.
        auto game = MakeGame(2, 2);
        int next = 0;
        for (const auto& group : game->MapGroups()) {
            for (const auto& map : group->Maps()) {
                // next is read before it is incremented, so it is 1 to 4 on the following lines.
                // The map names are therefore 100, 200, 300 and 400 bytes long, all but the first
                // beyond the 255 a Small length byte holds.
                const Content& content = contents[static_cast<std::size_t>(next++)];
                // 40000 exceeds the 32767 a saved map keeps of its text (see
                // SavedGameReadsBackWithStoredIdsKeptAndOthersNew), so every save here has to cut
                // it.
                map->SetText(std::string(40000, 't'));
                map->SetName(std::string(next * 100, '\xE9'));
                map->SetRemarks("\u20ac remarks");
                // Units and arrows go in under a lock. When the lock is released the map is
                // swapped out to a file in the cache folder, and Units() then returns null.
                map->AquireLock();
                for (const auto& unit : content.units) {
                    map->Units()->AddItem(unit);
                }
                for (int a = 0; a < content.arrows; ++a) {
                    // Arrow ids are 33 characters here, one more than kArrowId. The colors are
                    // 255, 510 and 1020 for a = 0, 1 and 2.
                    map->Arrows()->AddItem(MakeArrow(kArrowId + std::to_string(a), a, -a, 3 * a, 4, 255 << a));
                }
                map->ReleaseLock();
            }
        }
        return game;
    }

    // Declared first so it is constructed before the token list and module, and destroyed after
    // them. Every map swapped out during a test therefore writes into this test's own cache
    // folder.
    OwnProgramFolder folder;
    // Index 1 is "INF" and index 2 is "ARW". Tests pick the tokens by these indexes through
    // tokens->Item.
    std::shared_ptr<CVector<IToken>> tokens = ModuleTokens();
    // The module that reads resolve unit tokens against. Tests that need other tokens replace the
    // context with GetApp()->SetContext.
    CurrentModule module{tokens};
};

} // namespace

TEST_F(RecordFormatTest, UnitOfAPlainTokenIsSixteenBytesWithoutItsId)
{
    // A unit id of "U1" does not appear in the expected bytes, because a token without PersistId
    // writes no id.
    const auto unit = MakeUnit("U1", tokens->Item(1), 10, 20, "3", "3");
    COutputStream out;
    unit->SaveTo(out);
    EXPECT_EQ(Written(out), PlainUnitRecord().Bytes());

    // The unit read into is made with id "NEW". The record holds no id, so RestoreFrom has to
    // leave that id in place.
    auto read = MakeUnit("NEW", tokens->Item(1), 0, 0);
    auto in = PlainUnitRecord().Stream();
    read->RestoreFrom(in);
    EXPECT_EQ(read->Id(), "NEW");
    EXPECT_EQ(read->x(), 10);
    EXPECT_EQ(read->y(), 20);
    EXPECT_EQ(read->Caption(), "3");
    EXPECT_EQ(read->Data(), "3");
    EXPECT_FALSE(read->HasMoved());
}

TEST_F(RecordFormatTest, UnitOfPersistIdTokenCarriesItsIdAndNegativePlaces)
{
    // x = -5 is written as FB FF FF FF and y = 65536 as 00 00 01 00, both little-endian. A moved
    // unit's mark is FF FF. The id comes right after the version because the token has PersistId.
    const auto bytes = RecordBytes()
                           .Hex("02 00")
                           .Small(kHandleId)
                           .Hex("FB FF FF FF  00 00 01 00")
                           .Small("")
                           .Small("HEAD")
                           .Hex("FF FF");
    // The unit's own place and marks must produce exactly the bytes above, id included.
    auto unit = MakeUnit(kHandleId, tokens->Item(2), -5, 65536, "", "HEAD", true);
    COutputStream out;
    unit->SaveTo(out);
    EXPECT_EQ(Written(out), bytes.Bytes());

    // Read into a unit with another id; the stored id replaces it.
    auto read = MakeUnit("NEW", tokens->Item(2), 0, 0);
    auto in = bytes.Stream();
    read->RestoreFrom(in);
    EXPECT_EQ(read->Id(), kHandleId);
    EXPECT_EQ(read->x(), -5);
    EXPECT_EQ(read->y(), 65536);
    EXPECT_TRUE(read->HasMoved());
}

TEST_F(RecordFormatTest, UnitRecordOfVersionOneReadsWithTheMovedMarkCleared)
{
    auto unit = MakeUnit("U", tokens->Item(1), 0, 0, "", "", true);
    // Version 1 has no moved mark, so the record ends after the data text. Remaining() == 0 shows
    // the reader took no 2 extra bytes for a mark.
    auto in = RecordBytes().Hex("01 00  0A 00 00 00  14 00 00 00").Small("x5").Small("5").Stream();
    unit->RestoreFrom(in);
    EXPECT_FALSE(unit->HasMoved());
    EXPECT_EQ(unit->Caption(), "x5");
    EXPECT_EQ(in.Remaining(), 0);
}

TEST_F(RecordFormatTest, TextIsStoredInWindows1252)
{
    const auto unit = MakeUnit("U", tokens->Item(1), 0, 0, "Caf\u00e9", "");
    COutputStream out;
    unit->SaveTo(out);
    const auto bytes = Written(out);
    // Bytes 10 to 14 come after 2 version bytes and 4 bytes each for x and y. The caption's length
    // byte is 4, not the 5 bytes "Café" takes in UTF-8, followed by one byte for é.
    EXPECT_EQ(std::vector<std::uint8_t>(bytes.begin() + 10, bytes.begin() + 15),
              (std::vector<std::uint8_t>{0x04, 'C', 'a', 'f', 0xE9}));
}

TEST_F(RecordFormatTest, ArrowRecordIsFiftyFiveBytes)
{
    const auto arrow = MakeArrow(kArrowId, 10, 20, 30, 40, 255);
    COutputStream out;
    arrow->SaveTo(out);
    EXPECT_EQ(Written(out), ArrowRecord().Bytes());
    // 2 + 33 + 20 = 55, as laid out in ArrowRecord.
    EXPECT_EQ(ArrowRecord().Size(), 55u);

    CArrow read;
    auto in = ArrowRecord().Stream();
    read.RestoreFrom(in);
    EXPECT_EQ(read.Id(), kArrowId);
    EXPECT_EQ(read.HeadX(), 10);
    EXPECT_EQ(read.HeadY(), 20);
    EXPECT_EQ(read.TailX(), 30);
    EXPECT_EQ(read.TailY(), 40);
    EXPECT_EQ(read.Color(), 255);
}

TEST_F(RecordFormatTest, GameOfOneGroupWithOneEmptyMapIsNinetyTwoBytes)
{
    const auto expected = GameRecord(EmptyMapRecord("M"));
    // 79 bytes of game and group header (2 + 33 + 2 + 1 + 2 + 33 + 6) plus the 13-byte empty map
    // record "M" gives 92.
    ASSERT_EQ(expected.Size(), 92u);

    CGame game;
    game.Constructor(kGameId);
    game.SetName("G");
    auto group = std::make_shared<CMapGroup>();
    group->Constructor(kGroupId);
    // The map's id "MAP" is absent from the expected bytes: a map record stores its name but no
    // id.
    group->Maps().AddItem(MakeMap("MAP", "M"));
    game.MapGroups().AddItem(group);
    // Switching the group to its map and the game to the group mirrors how MakeGame leaves a game.
    group->SwitchTo(group->Maps().Item(1));
    game.SwitchTo(group);
    COutputStream out;
    game.SaveTo(out);
    EXPECT_EQ(Written(out), expected.Bytes());
}

TEST_F(RecordFormatTest, GameRecordReadsIntoGroupsMapsUnitsAndArrows)
{
    CGame game;
    auto in = GameRecord(MapRecordWithUnitAndArrow()).Stream();
    game.RestoreFrom(in);

    EXPECT_EQ(game.Id(), kGameId);
    EXPECT_EQ(game.Name(), "G");
    // A game freshly read counts as unchanged.
    EXPECT_EQ(game.Dirty(), 0);
    ASSERT_EQ(game.MapGroups().Count(), 1);
    const auto group = game.MapGroups().Item(1);
    EXPECT_EQ(group->Id(), kGroupId);
    // The read leaves the last group active and that group's last map active. With only one of
    // each, both are item 1.
    EXPECT_EQ(game.ActiveMapGroup(), group);
    ASSERT_EQ(group->Maps().Count(), 1);
    const auto map = group->Maps().Item(1);
    EXPECT_EQ(group->ActiveMap(), map);
    // The active map is held locked after a read, so its units and arrows stay in memory.
    EXPECT_EQ(map->LockCount(), 1);
    // Map and unit ids are made anew. The arrow id, by contrast, is taken from the record.
    EXPECT_TRUE(IsGeneratedId(map->Id()));
    EXPECT_EQ(map->Name(), "M");
    ASSERT_EQ(map->Units()->Count(), 1);
    const auto unit = map->Units()->Item(1);
    EXPECT_TRUE(IsGeneratedId(unit->Id()));
    // The token is found through the stored index and id ("01 00", "INF") in the module's list.
    EXPECT_EQ(unit->Token(), tokens->Item(1));
    EXPECT_EQ(unit->x(), 10);
    EXPECT_EQ(unit->Data(), "3");
    ASSERT_EQ(map->Arrows()->Count(), 1);
    EXPECT_EQ(map->Arrows()->Item(1)->Id(), kArrowId);
    EXPECT_EQ(map->Arrows()->Item(1)->Color(), 255);
}

TEST_F(RecordFormatTest, SavedGameReadsBackWithStoredIdsKeptAndOthersNew)
{
    // Two groups of three maps, with ids "GAME", "G1", "G2" and "M1.1" to "M2.3". The game, group
    // and arrow ids survive a save; the map ids do not.
    auto game = MakeGame(2, 3);
    game->SetName("Campaign");
    game->SetRemarks("remarks");
    game->MapGroups().Item(1)->SetFrozen(true);
    const auto source = game->MapGroups().Item(2)->ActiveMap();
    // Group 2's active map gets the oversized text and remarks. On reading back they come out cut
    // to 32767 and 255.
    source->SetText(std::string(40000, 't'));
    source->SetFrozen(true);
    source->SetRemarks(std::string(300, 'r'));
    source->Units()->AddItem(MakeUnit("UNIT", tokens->Item(1), 1, 2, "cap", "7", true));
    source->Units()->AddItem(MakeUnit(kHandleId, tokens->Item(2), 3, 4, "", "HEAD"));
    source->Arrows()->AddItem(MakeArrow(kArrowId, 1, 2, 3, 4, 65280));
    COutputStream out;
    game->SaveTo(out);

    CGame read;
    CInputStream in;
    in.ConstructFrom(Written(out));
    read.RestoreFrom(in);
    // The whole record is consumed: the save wrote no trailing bytes, and the read ran short of
    // none.
    EXPECT_EQ(in.Remaining(), 0);

    EXPECT_EQ(read.Id(), "GAME");
    EXPECT_EQ(read.Remarks(), "remarks");
    ASSERT_EQ(read.MapGroups().Count(), 2);
    EXPECT_TRUE(read.MapGroups().Item(1)->Frozen());
    EXPECT_FALSE(read.MapGroups().Item(2)->Frozen());
    for (int g = 1; g <= 2; ++g) {
        const auto group = read.MapGroups().Item(g);
        EXPECT_EQ(group->Id(), "G" + std::to_string(g));
        ASSERT_EQ(group->Maps().Count(), 3);
        EXPECT_EQ(group->ActiveMap(), group->Maps().Item(3));
        for (int m = 1; m <= 3; ++m) {
            EXPECT_EQ(group->Maps().Item(m)->Name(), std::to_string(g) + "." + std::to_string(m));
            // Names survive because the map record stores them. Ids are new because it stores
            // none.
            EXPECT_NE(group->Maps().Item(m)->Id(), "M" + std::to_string(g) + "." + std::to_string(m));
        }
    }
    const auto map = read.MapGroups().Item(2)->ActiveMap();
    EXPECT_EQ(map->Text().size(), 32767u);
    EXPECT_EQ(map->Remarks().size(), 255u);
    EXPECT_TRUE(map->Frozen());
    ASSERT_EQ(map->Units()->Count(), 2);
    const auto plain = map->Units()->Item(1);
    EXPECT_NE(plain->Id(), "UNIT");
    EXPECT_EQ(plain->Caption(), "cap");
    // A version 2 unit keeps its moved mark, unlike version 1 (see
    // UnitRecordOfVersionOneReadsWithTheMovedMarkCleared).
    EXPECT_TRUE(plain->HasMoved());
    EXPECT_EQ(map->Units()->Item(2)->Id(), kHandleId);
    EXPECT_EQ(map->Units()->Item(2)->Token(), tokens->Item(2));
    EXPECT_EQ(map->Arrows()->Item(1)->Id(), kArrowId);
    EXPECT_EQ(map->Arrows()->Item(1)->Color(), 65280);
}

TEST_F(RecordFormatTest, MapsSwappedOutSinceTheLastSaveWriteTheSameBytes)
{
    auto game = MakeGame(2, 2);
    for (const auto& group : game->MapGroups()) {
        for (const auto& map : group->Maps()) {
            map->AquireLock();
            // Each map gets a unit of each kind and one arrow. Releasing the lock afterwards swaps
            // every map of the game out.
            map->Units()->AddItem(MakeUnit("U", tokens->Item(1), -1, 2, "\u20ac 5", std::string(300, 'd'), true));
            map->Units()->AddItem(MakeUnit(kHandleId, tokens->Item(2), 3, 4, "", "TAIL"));
            map->Arrows()->AddItem(MakeArrow(kArrowId, 1, 2, 3, 4, 5));
            map->ReleaseLock();
        }
    }
    COutputStream first;
    game->SaveTo(first);
    const auto swapped = game->MapGroups().Item(1)->Maps().Item(1);
    // After the first save the map is still swapped out and unlocked, so the second save must also
    // take its bytes from the cache file.
    ASSERT_TRUE(swapped->SwappedOut());
    ASSERT_EQ(swapped->LockCount(), 0);
    COutputStream second;
    game->SaveTo(second);
    EXPECT_EQ(Written(second), Written(first));
    // Copying a swapped-out map into a save does not lock it or load it back: Units() stays null.
    EXPECT_EQ(swapped->LockCount(), 0);
    EXPECT_EQ(swapped->Units(), nullptr);
}

TEST_F(RecordFormatTest, SwappedOutMapIsCopiedFromItsCacheFileAsTheRecordSpellsIt)
{
    const auto map = MakeMap("MAP", "M");
    map->AquireLock();
    map->Units()->AddItem(MakeUnit("U1", tokens->Item(1), 10, 20, "3", "3"));
    map->Arrows()->AddItem(MakeArrow(kArrowId, 10, 20, 30, 40, 255));
    map->ReleaseLock();
    // Null units confirm the map lives only in its cache file before the save.
    ASSERT_EQ(map->Units(), nullptr);

    COutputStream out;
    map->SaveTo(out);
    // The bytes copied from the cache file match the hand-spelled record. The map id "MAP" and
    // unit id "U1" are absent because neither kind of record stores them.
    EXPECT_EQ(Written(out), MapRecordWithUnitAndArrow().Bytes());
    EXPECT_EQ(map->LockCount(), 0);
}

// The maps of a game in use, each swapped out, are saved as the bytes that the same maps
// write while they are held in memory, whatever their texts and marks.
TEST_F(RecordFormatTest, SwappedOutMapsSaveTheBytesThatTheirUnitsWriteInMemory)
{
    // Every map has been released after filling, so all four start out swapped out.
    const auto game = GameOfVariedMaps();
    const auto swapped = game->MapGroups().Item(1)->Maps().Item(1);
    ASSERT_TRUE(swapped->SwappedOut());
    ASSERT_EQ(swapped->Units(), nullptr);
    COutputStream fromCacheFiles;
    game->SaveTo(fromCacheFiles);

    for (const auto& group : game->MapGroups()) {
        for (const auto& map : group->Maps()) {
            // Locking each map brings it back into memory, so the second save writes from the live
            // units and arrows instead of the cache files.
            map->AquireLock();
        }
    }
    COutputStream fromMemory;
    game->SaveTo(fromMemory);
    EXPECT_EQ(Written(fromCacheFiles), Written(fromMemory));
}

// The length of a game record is found without writing it or reading a cache file, for
// maps swapped out, locked and fresh from a record alike, texts cut and converted included.
TEST_F(RecordFormatTest, RecordLengthIsWhatTheSaveWritesWithoutWritingIt)
{
    const auto game = GameOfVariedMaps();
    // The name holds a character that is one byte in the stored code page but three in UTF-8, plus
    // 300 more bytes. RecordLength therefore has to account for both the conversion and the cut to
    // 255.
    game->SetName("\u20ac" + std::string(300, 'n'));
    game->SetRemarks("\u65e5");
    ASSERT_TRUE(game->MapGroups().Item(1)->Maps().Item(1)->SwappedOut());
    // Computed before the save, so the save cannot have produced or warmed anything the length
    // relies on.
    const std::int64_t length = game->RecordLength();
    COutputStream out;
    game->SaveTo(out);
    EXPECT_EQ(length, out.Offset());

    CGame read;
    CInputStream in;
    in.ConstructFrom(Written(out));
    read.RestoreFrom(in);
    // Only the active map of the read game is locked; this map was read straight from the record
    // and never locked. RecordLength must also handle a map in that state.
    ASSERT_EQ(read.MapGroups().Item(1)->Maps().Item(1)->LockCount(), 0); // fresh, never locked
    EXPECT_EQ(read.RecordLength(), out.Offset());
}

// The walk an open, the module reader and the compiler make before a game is built counts a
// record as the game read from it counts itself, so that an edit and an open ask the same
// limits of the same game.
TEST_F(RecordFormatTest, WalkOfARecordCountsWhatTheGameReadFromItTakes)
{
    COutputStream out;
    GameOfVariedMaps()->SaveTo(out);
    // Two cases: a version 2 record, and a version 1 record of 250 maps, which a read splits into
    // groups of 99, 100 and 51.
    const std::vector<std::pair<const char*, std::vector<std::uint8_t>>> records = {
        {"a saved game of varied maps, each group's first in its cache file", Written(out)},
        {"an older record read into three groups", OlderGameRecord(250).Bytes()},
    };
    // The same two tokens as ModuleTokens, named with their PersistId flag: "INF" without it,
    // "ARW" with it.
    const CRecordTokens table({{"INF", false}, {"ARW", true}});
    for (const auto& [what, bytes] : records) {
        SCOPED_TRACE(what);
        CInputStream in;
        in.ConstructFrom(bytes);
        const auto walked = CGameRecordWalk::Walk(in, table, "RecordFormatTest");
        // The walk leaves the stream at offset 0. That lets the same stream be passed on to
        // RestoreFrom below.
        EXPECT_EQ(in.Offset(), 0);
        EXPECT_FALSE(walked.unknownToken);
        // The walk measures the record as its own byte count, including for the older record.
        EXPECT_EQ(walked.size.recordBytes, static_cast<std::int64_t>(bytes.size()));
        CGame read;
        read.RestoreFrom(in);
        // An older record is written anew as groups: its length is the walk's own.
        const CGameSize size = read.Size();
        // Groups, maps and open bytes must match what the built game reports. The record length is
        // taken from the walk because an older record is written anew as version 2 and would not
        // measure the same.
        EXPECT_EQ(walked.size, (CGameSize{size.groups, size.maps, walked.size.recordBytes, size.openBytes}))
            << "walked " << walked.size.groups << " groups, " << walked.size.maps << " maps, " << walked.size.openBytes
            << " open bytes; read " << size.groups << ", " << size.maps << ", " << size.openBytes;
    }
}

namespace {

// One row: the token index and id a unit record stores, the module's token ids in order (given
// indexes 1, 2, ...), and the index of the token expected to be found.
struct TokenCase {
    std::int16_t storedIndex;
    std::string storedId;
    std::vector<std::string> moduleTokens;
    std::int16_t expectedIndex; // 0: the game cannot be read
};

} // namespace

TEST_F(RecordFormatTest, UnitTokenIsFoundByIndexThenIdThenRetiredId)
{
    const std::vector<TokenCase> cases = {
        {2, "B", {"A", "B"}, 2},                  // index and id agree
        {2, "B", {"B", "B"}, 2},                  // the index wins over the first with the id
        {5, "X", {"A", "X", "C", "D", "Y"}, 2},   // another token at the index: by id
        {0, "B", {"A", "B"}, 2},                  // index 0
        {9, "B", {"A", "B"}, 2},                  // index beyond the list
        {-3, "B", {"A", "B"}, 2},                 // negative index
        {1, "b", {"A", "B"}, 0},                  // ids compare with case
        {1, "X", {"A", "B"}, 0},                  // no such token
        {1, "CHBBD", {"A", "NEINF"}, 2},          // the retired id reads as "NEINF"
        {3, "CHBBD", {"A", "CHBBD", "NEINF"}, 2}, // a module that still has it keeps it
        {1, "CHBBD", {"A", "B"}, 0},              // and without "NEINF" the load fails
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.storedId + " at " + std::to_string(row.storedIndex));
        auto list = std::make_shared<CVector<IToken>>();
        // Indexes start at 1: the first id in moduleTokens becomes token 1.
        std::int16_t index = 0;
        for (const auto& id : row.moduleTokens) {
            list->AddItem(std::make_shared<TestToken>(id, ++index));
        }
        // clang-format off
        const auto map = RecordBytes()
                             .Hex("01 00").Small("M").Small("").Text("").Hex("00 00  01 00")
                             .Int16(row.storedIndex).Small(row.storedId).Append(PlainUnitRecord())
                             .Hex("00 00");
        // clang-format on
        GetApp()->SetContext(std::make_shared<TestContext>(list));
        CGame game;
        auto in = GameRecord(map).Stream();
        // A token that cannot be resolved makes the whole read fail, and no group remains in the
        // game.
        if (row.expectedIndex == 0) {
            EXPECT_THROW(game.RestoreFrom(in), RuntimeError);
            EXPECT_EQ(game.MapGroups().Count(), 0);
        } else {
            game.RestoreFrom(in);
            const auto unit = game.ActiveMapGroup()->ActiveMap()->Units()->Item(1);
            // The expected token is compared by identity with the module's list entry, not by id.
            // This is what tells apart the case of two "B" tokens.
            EXPECT_EQ(unit->Token(), list->Item(row.expectedIndex));
        }
    }
}

namespace {

// An older record's map count, and the group sizes a read must split those maps into.
struct SplitCase {
    int mapsInRecord;
    std::vector<int> mapsPerGroup;
};

// head, then value repeated times, then tail. For example Repeat({99}, 100, 9, {51}) is 99, nine
// 100s and 51, which sum to 1050.
std::vector<int> Repeat(std::vector<int> head, int value, int times, std::vector<int> tail)
{
    head.insert(head.end(), static_cast<std::size_t>(times), value);
    head.insert(head.end(), tail.begin(), tail.end());
    return head;
}

// The names of the game's maps, group after group.
std::vector<std::string> MapNames(const CGame& game)
{
    std::vector<std::string> names;
    for (const auto& group : game.MapGroups()) {
        for (const auto& map : group->Maps()) {
            names.push_back(map->Name());
        }
    }
    return names;
}

// "M1" to "M<count>", as OlderGameRecord names its maps.
std::vector<std::string> NamesUpTo(int count)
{
    std::vector<std::string> names;
    for (int i = 1; i <= count; ++i) {
        names.push_back("M" + std::to_string(i));
    }
    return names;
}

} // namespace

TEST_F(RecordFormatTest, OlderRecordSplitsIntoFrozenGroupsKeepingEveryMap)
{
    // The first group takes 99 maps and each later group 100, until 150 or fewer remain, which
    // form the last group. So 249 gives 99 and 150, and 250 gives 99, 100 and 51. A record of up
    // to 149 maps stays a single group.
    const std::vector<SplitCase> cases = {
        {1, {1}},
        {99, {99}},
        {149, {149}},
        {150, {99, 51}},
        {249, {99, 150}},
        {250, {99, 100, 51}},
        {1050, Repeat({99}, 100, 9, {51})},
        {1051, Repeat({99}, 100, 9, {52})},
        {1150, Repeat({99}, 100, 10, {51})},
        {1151, Repeat({99}, 100, 10, {52})},
        {32767, Repeat({99}, 100, 326, {68})}, // the most an Integer counts
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.mapsInRecord);
        CGame game;
        auto in = OlderGameRecord(row.mapsInRecord).Stream();
        game.RestoreFrom(in);
        EXPECT_EQ(in.Remaining(), 0);
        EXPECT_EQ(game.Id(), kGameId);
        EXPECT_EQ(game.Name(), "Old");

        std::vector<int> sizes;
        std::set<std::string> mapIds;
        for (const auto& group : game.MapGroups()) {
            sizes.push_back(group->Maps().Count());
            // Only the last group is left unfrozen, and only it gets an active map.
            const bool last = group == game.MapGroups().Item(game.MapGroups().Count());
            EXPECT_EQ(group->Frozen(), !last);
            EXPECT_EQ(group->ActiveMap() != nullptr, last);
            for (const auto& map : group->Maps()) {
                // Each map is tied to the id of the group it landed in.
                EXPECT_EQ(map->GroupId(), group->Id());
                mapIds.insert(map->Id());
            }
        }
        EXPECT_EQ(sizes, row.mapsPerGroup);
        EXPECT_EQ(MapNames(game), NamesUpTo(row.mapsInRecord));
        // Map ids made anew on read must all differ, even across 32767 maps.
        EXPECT_EQ(mapIds.size(), static_cast<std::size_t>(row.mapsInRecord));
        const auto active = game.ActiveMapGroup();
        ASSERT_EQ(active, game.MapGroups().Item(game.MapGroups().Count()));
        EXPECT_EQ(active->ActiveMap(), active->Maps().Item(active->Maps().Count()));
        EXPECT_EQ(active->ActiveMap()->Name(), "M" + std::to_string(row.mapsInRecord));
        // As with a version 2 read, the active map is held locked.
        EXPECT_EQ(active->ActiveMap()->LockCount(), 1);
    }
}

// An older record of more maps than Add Map reaches keeps them all through a save: the
// record written is read again as the same groups of the same maps.
TEST_F(RecordFormatTest, OlderRecordOfMoreMapsThanAGameGrowsToKeepsThemThroughASave)
{
    // 1051 splits into 11 groups and 1150 into 12, as the table of
    // OlderRecordSplitsIntoFrozenGroupsKeepingEveryMap gives.
    for (const int maps : {1051, 1150}) {
        SCOPED_TRACE(maps);
        CGame older;
        auto in = OlderGameRecord(maps).Stream();
        older.RestoreFrom(in);
        COutputStream out;
        out.Constructor(0);
        older.SaveTo(out);
        CInputStream written;
        // Only the first Offset bytes are the written record.
        written.ConstructFrom(out.Bytes().first(static_cast<std::size_t>(out.Offset())));
        CGame reopened;
        reopened.RestoreFrom(written);
        EXPECT_EQ(MapNames(reopened), NamesUpTo(maps));
        ASSERT_EQ(reopened.MapGroups().Count(), older.MapGroups().Count());
        for (int i = 1; i <= older.MapGroups().Count(); ++i) {
            // Group ids and frozen marks are stored in a version 2 record, so the reopened game
            // has to reproduce the split exactly.
            EXPECT_EQ(reopened.MapGroups().Item(i)->Id(), older.MapGroups().Item(i)->Id());
            EXPECT_EQ(reopened.MapGroups().Item(i)->Frozen(), older.MapGroups().Item(i)->Frozen());
        }
    }
}

// Every count of the record at the most that its Integer holds: the record reads whole and
// writes back byte for byte.
TEST_F(RecordFormatTest, CountsAtTheMostAnIntegerHoldsReadAndWriteBackByteForByte)
{
    constexpr std::int16_t kMost = 32767;
    // A version 1 map named "M" with the given numbers of plain "INF" units and arrows, each unit
    // preceded by token index 1 and id "INF".
    const auto map = [](std::int16_t units, std::int16_t arrows) {
        RecordBytes bytes;
        bytes.Hex("01 00").Small("M").Small("").Text("").Hex("00 00").Int16(units);
        for (int i = 0; i < units; ++i) {
            bytes.Hex("01 00").Small("INF").Append(PlainUnitRecord());
        }
        bytes.Int16(arrows);
        for (int i = 0; i < arrows; ++i) {
            bytes.Append(ArrowRecord());
        }
        return bytes;
    };
    const auto game = [](std::int16_t groups, std::int16_t mapsEach, const RecordBytes& mapRecord) {
        RecordBytes bytes;
        bytes.Hex("02 00").Small(kGameId).Small("G").Small("").Int16(groups);
        for (int g = 0; g < groups; ++g) {
            // Every group except the last carries FF FF in the field where the last group, like
            // GameRecord, carries 00 00. A save has to write each group's mark back exactly as
            // read.
            bytes.Small("G" + std::to_string(g)).Hex("01 00").Hex(g + 1 < groups ? "FF FF" : "00 00").Int16(mapsEach);
            for (int m = 0; m < mapsEach; ++m) {
                bytes.Append(mapRecord);
            }
        }
        return bytes;
    };
    struct Row {
        const char* what;
        RecordBytes bytes;
        // The expected group count of the game, map count of its last group, and unit and arrow
        // counts of that group's last map.
        int groups, maps, units, arrows; // of the game, its last group and that group's last map
    };
    const std::vector<Row> rows = {
        {"units in one map", game(1, 1, map(kMost, 0)), 1, 1, kMost, 0},
        {"arrows in one map", game(1, 1, map(0, kMost)), 1, 1, 0, kMost},
        {"maps in one group", game(1, kMost, map(0, 0)), 1, kMost, 0, 0},
        {"map groups", game(kMost, 1, map(1, 1)), kMost, 1, 1, 1},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        CGame read;
        auto in = row.bytes.Stream();
        // A failed read is reported with its source and description, and the loop continues to the
        // next row, so one failing row does not end the test.
        try {
            read.RestoreFrom(in);
        } catch (const RuntimeError& error) {
            ADD_FAILURE() << error.Source() << ": " << error.Description();
            continue;
        }
        EXPECT_EQ(in.Remaining(), 0);
        ASSERT_EQ(read.MapGroups().Count(), row.groups);
        const auto group = read.MapGroups().Item(row.groups);
        ASSERT_EQ(group->Maps().Count(), row.maps);
        const auto active = group->ActiveMap();
        ASSERT_EQ(active, group->Maps().Item(row.maps));
        EXPECT_EQ(active->Units()->Count(), row.units);
        EXPECT_EQ(active->Arrows()->Count(), row.arrows);

        COutputStream out;
        read.SaveTo(out);
        // EXPECT_TRUE on == makes gtest report a mismatch without printing the contents of vectors
        // that can hold megabytes.
        EXPECT_TRUE(Written(out) == row.bytes.Bytes());
    }
}

namespace {

struct MalformedCase {
    const char* what;
    RecordBytes bytes;
};

} // namespace

TEST_F(RecordFormatTest, MalformedRecordFailsWholeAndLeavesNothingBehind)
{
    // A map with one unit and one arrow whose unit version, token id and arrow version can each be
    // set wrong. The arrow's version goes right before its id.
    const auto map = [](const char* unitVersion, const char* tokenId, const char* arrowVersion) {
        // clang-format off
        return RecordBytes()
            .Hex("01 00").Small("M").Small("").Text("").Hex("00 00  01 00")
            .Hex("01 00").Small(tokenId).Hex(unitVersion).Hex("0A000000 14000000").Small("3").Small("3").Hex("00 00")
            .Hex("01 00").Hex(arrowVersion).Small(kArrowId).Hex("0A000000 14000000 1E000000 28000000 FF000000");
        // clang-format on
    };
    // A version 2 game of one group header whose game version, group count, group version and map
    // count can each be set wrong. The group's other field is fixed at 00 00.
    const auto game = [](const char* version, const char* groupCount, const char* groupVersion, const char* mapCount,
                         const RecordBytes& mapRecord) {
        // clang-format off
        return RecordBytes()
            .Hex(version).Small(kGameId).Small("G").Small("")
            .Hex(groupCount).Small(kGroupId).Hex(groupVersion).Hex("00 00").Hex(mapCount)
            .Append(mapRecord);
        // clang-format on
    };
    // Every part valid. The game built from it at the end reads fine, so each case below fails on
    // its one changed part.
    const auto good = map("02 00", "INF", "01 00");
    const std::vector<MalformedCase> cases = {
        {"no bytes at all", RecordBytes()},
        {"game version 3", game("03 00", "01 00", "01 00", "01 00", good)},
        {"game version 0", game("00 00", "01 00", "01 00", "01 00", good)},
        {"no group", game("02 00", "00 00", "01 00", "01 00", good)},
        {"negative group count", game("02 00", "FF FF", "01 00", "01 00", good)},
        {"more groups than bytes", game("02 00", "FF 7F", "01 00", "01 00", good)},
        {"group version 2", game("02 00", "01 00", "02 00", "01 00", good)},
        {"group without maps", game("02 00", "01 00", "01 00", "00 00", good)},
        {"more maps than bytes", game("02 00", "01 00", "01 00", "FF 7F", good)},
        {"map version 2", game("02 00", "01 00", "01 00", "01 00",
                               RecordBytes().Hex("02 00").Small("M").Small("").Text("").Hex("00 00  00 00  00 00"))},
        {"unit version 3", game("02 00", "01 00", "01 00", "01 00", map("03 00", "INF", "01 00"))},
        {"unit version 0", game("02 00", "01 00", "01 00", "01 00", map("00 00", "INF", "01 00"))},
        {"arrow version 2", game("02 00", "01 00", "01 00", "01 00", map("02 00", "INF", "02 00"))},
        {"unknown token", game("02 00", "01 00", "01 00", "01 00", map("02 00", "NOPE", "01 00"))},
        {"more units than bytes",
         game("02 00", "01 00", "01 00", "01 00",
              RecordBytes().Hex("01 00").Small("M").Small("").Text("").Hex("00 00  FF 7F  00 00"))},
        {"negative text length",
         game("02 00", "01 00", "01 00", "01 00",
              RecordBytes().Hex("01 00").Small("M").Small("").Hex("FF FF").Hex("00 00  00 00  00 00"))},
        {"text longer than the record",
         game("02 00", "01 00", "01 00", "01 00",
              RecordBytes().Hex("01 00").Small("M").Small("").Hex("00 10").Hex("00 00  00 00  00 00"))},
        {"older record without maps", OlderGameRecord(0)},
        {"older record of 100 maps that drops them all",
         RecordBytes().Hex("01 00").Small(kGameId).Small("").Small("").Int16(1100)},
        {"good record followed by a cut one", game("02 00", "02 00", "01 00", "01 00", good)},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.what);
        CGame read;
        auto in = row.bytes.Stream();
        // A failed read leaves the game as if new: no id, no groups, no active group.
        EXPECT_THROW(read.RestoreFrom(in), RuntimeError);
        EXPECT_EQ(read.Id(), "");
        EXPECT_EQ(read.MapGroups().Count(), 0);
        EXPECT_EQ(read.ActiveMapGroup(), nullptr);
    }
    // No map from a failed read is left swapped out in the cache folder.
    EXPECT_EQ(folder.CacheFileCount(), 0);

    // The same bytes with the good parts in place read fine.
    CGame read;
    auto in = game("02 00", "01 00", "01 00", "01 00", good).Stream();
    EXPECT_NO_THROW(read.RestoreFrom(in));
}

TEST_F(RecordFormatTest, GameIsReadOnlyWhileAModuleIsCurrent)
{
    // With no context set there is no current module, and the read fails with error number 91 from
    // CGame.RestoreFrom.
    GetApp()->SetContext(nullptr);
    CGame game;
    auto in = GameRecord(MapRecordWithUnitAndArrow()).Stream();
    try {
        game.RestoreFrom(in);
        FAIL() << "the record was read";
    } catch (const RuntimeError& error) {
        EXPECT_EQ(error.Number(), 91);
        EXPECT_EQ(error.Source(), "CGame.RestoreFrom");
    }
    EXPECT_EQ(game.MapGroups().Count(), 0);
    // It fails before taking a single byte from the stream.
    EXPECT_EQ(in.Offset(), 0);
}

TEST_F(RecordFormatTest, EveryCutOfAGoodRecordFails)
{
    const auto whole = GameRecord(MapRecordWithUnitAndArrow()).Bytes();
    // Each length from 0 up to one byte short of the whole record is tried. Every such prefix must
    // fail and must leave no group and no cache file.
    for (std::size_t length = 0; length < whole.size(); ++length) {
        SCOPED_TRACE(length);
        CInputStream in;
        in.ConstructFrom(std::vector<std::uint8_t>(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(length)));
        CGame game;
        EXPECT_THROW(game.RestoreFrom(in), RuntimeError);
        EXPECT_EQ(game.MapGroups().Count(), 0);
    }
    EXPECT_EQ(folder.CacheFileCount(), 0);
}

TEST_F(RecordFormatTest, FailedReadIsRuntimeErrorInvalidFileFormat)
{
    CGame game;
    // A group of one map whose map record declares version 7.
    auto in = GameRecord(RecordBytes().Hex("07 00").Small("M").Small("").Text("").Hex("00 00  00 00  00 00")).Stream();
    try {
        game.RestoreFrom(in);
        FAIL() << "the record was read";
    } catch (const RuntimeError& error) {
        // Error 321 from CGame.RestoreFrom, with a description naming the map record version that
        // was found.
        EXPECT_EQ(error.Number(), 321);
        EXPECT_EQ(error.Source(), "CGame.RestoreFrom");
        EXPECT_EQ(error.Description(), "Invalid file format: unknown map record version 7");
    }
}
