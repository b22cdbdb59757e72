// Games of the built-in modules: each module's starting game from its stand-in, saved and
// opened again; an older game file with a three-letter id, a retired token id and units
// stored by index; damaged stand-ins that must leave nothing half done; and which files
// are taken for built-in modules.
#include "BuiltInClasses.h"
#include "BuiltInFixture.h"
#include "PackedFileBuilder.h"
#include "model/RecordBytes.h"

#include "core/CZlib.h"
#include "core/IContextMgr.h"
#include "core/IPersistMgr.h"
#include "core/MMain.h"
#include "model/CGame.h"
#include "model/CMap.h"
#include "model/CMapGroup.h"
#include "model/CUnit.h"
#include "model/IGameContext.h"
#include "model/IToken.h"
#include "modules/CImageListMgr.h"
#include "modules/CResFileMgr.h"
#include "platform/pictures/ImageList.h"
#include "platform/pictures/Picture.h"
#include "platform/runtime/RuntimeError.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <set>

namespace fs = std::filesystem;

namespace {

std::string Text(std::string_view text)
{
    return std::string(text);
}

std::shared_ptr<CMap> ActiveMap(const CGame& game)
{
    return game.ActiveMapGroup()->ActiveMap();
}

// Needs a current context, because the default caption is asked of GetApp()->Context(); call
// Switch first.
std::shared_ptr<CUnit> NewUnit(const std::string& id, const std::shared_ptr<IToken>& token, std::int32_t x)
{
    auto unit = std::make_shared<CUnit>();
    unit->Constructor(id, token);
    unit->SetX(x);
    // Y is twice X, so x = 10 gives y = 20.
    unit->SetY(2 * x);
    unit->SetData(token->DefaultData());
    unit->SetCaption(token->DefaultCaption(GetApp()->Context().get()));
    return unit;
}

class BuiltInGameFilesTest : public BuiltInFixture {
protected:
    // The stand-in's module file with members left out or given other bytes.
    std::string Damaged(const CBuiltInGameInfo& info, const std::set<std::string>& leftOut,
                        const std::map<std::string, std::string>& replaced) const
    {
        // Reads the module file from KORVEL_STANDIN_MODULES_DIR with the application's Zlib, so a
        // root must already be started.
        CResFileMgr standIn(Text(info.ModuleFile), Text(KORVEL_STANDIN_MODULES_DIR) + "/", GetApp()->Zlib());
        // Every member a module file holds: its definition, the two pictures, the starting game
        // and each token's non-empty picture names. The set drops names that several rows share.
        std::set<std::string> names{"module.def", Text(info.ModulePicture), Text(info.MapPicture), info.DefaultGame()};
        for (const CBuiltInTokenRow& row : info.Tokens) {
            for (const std::string_view member : {row.PalletFile, row.DragFile, row.UnitFile}) {
                if (!member.empty()) {
                    names.insert(Text(member));
                }
            }
        }
        std::vector<PackedFileBuilder::Member> members;
        for (const std::string& name : names) { // in ascending order, as the reader needs them
            if (leftOut.count(name) != 0) {
                continue;
            }
            const auto other = replaced.find(name);
            // A replaced member takes the given bytes; any other member is unpacked into the cache
            // folder and read back unchanged.
            members.push_back({name, other != replaced.end()
                                         ? other->second
                                         : TempDir::ReadFile(standIn.CacheDir() + standIn.UnpackFile(name))});
        }
        return PackedFileBuilder::Module(members);
    }

    // Starts the root over stand-ins already installed, with the damaged file of the
    // module installed in its place.
    std::shared_ptr<IGameContext> StartWithDamaged(const CBuiltInGameInfo& info, const std::set<std::string>& leftOut,
                                                   const std::map<std::string, std::string>& replaced = {})
    {
        Start(); // a root for the utilities that read the stand-in
        const std::string bytes = Damaged(info, leftOut, replaced);
        // The first root is disposed before the file is overwritten, so only the second Start
        // loads the damaged file.
        DisposeApp();
        home_.WriteFile("modules/" + Text(info.ModuleFile), bytes);
        Start();
        // Null, with a recorded failure, when the damaged file left no module of that id.
        return Module(info);
    }
};

TEST_F(BuiltInGameFilesTest, EachModulesStartingGameIsSavedAndOpenedAgainWithItsTokens)
{
    // All seven are installed before Start, because the root loads only the module files it finds
    // in the modules folder.
    for (const BuiltInClass& builtIn : kBuiltInClasses) {
        InstallStandIn(builtIn.Info());
    }
    Start();
    for (const BuiltInClass& builtIn : kBuiltInClasses) {
        SCOPED_TRACE(builtIn.Name);
        const CBuiltInGameInfo& info = builtIn.Info();
        const auto module = Module(info);
        Switch(module);
        const auto game = module->CreateDefaultGame();
        ASSERT_TRUE(game);
        // A fresh starting game has its active map named Initial_Setup, with no units on it.
        EXPECT_EQ(ActiveMap(*game)->Name(), "Initial_Setup");
        EXPECT_EQ(ActiveMap(*game)->Units()->Count(), 0);

        // A piece of the first token and the last, an arrow whose units keep their ids.
        const auto tokens = module->Tokens();
        // Token and unit lists count from 1, so Item(1) is the first token and Item(Count()) is
        // the last.
        ActiveMap(*game)->Units()->AddItem(NewUnit("FIRST", tokens->Item(1), 10));
        ActiveMap(*game)->Units()->AddItem(
            NewUnit("0123456789ABCDEF0123456789ABCDEF", tokens->Item(tokens->Count()), 20));
        game->SetDirectory(home_.Path());
        game->SetFile("saved");
        game->SetExtension(module->FileExtension());
        // SaveCurrentGame saves the application's game, so the game is made current first.
        GetApp()->SetGame(game);
        ASSERT_TRUE(GetApp()->PersistMgr()->SaveCurrentGame());

        const std::string path = home_.Path() + "saved." + Text(info.FileExtension);
        // Compares eight bytes: the four of QX01, the 0x03 byte and OldId. It can hold only when
        // OldId has three characters.
        EXPECT_EQ(TempDir::ReadFile(path).substr(0, 8), "QX01\x03" + Text(info.OldId));
        EXPECT_EQ(GetApp()->PersistMgr()->ContextIdFromFile(path), info.Id);
        const auto opened = GetApp()->PersistMgr()->FileToGame(path);
        ASSERT_TRUE(opened) << GetApp()->PersistMgr()->FailureReason();
        const auto units = ActiveMap(*opened)->Units();
        ASSERT_EQ(units->Count(), 2);
        // Equal pointers show that opening the file attaches units to the loaded module's own
        // token objects.
        EXPECT_EQ(units->Item(1)->Token(), tokens->Item(1));
        EXPECT_EQ(units->Item(1)->x(), 10);
        EXPECT_EQ(units->Item(2)->Token(), tokens->Item(tokens->Count()));
        EXPECT_EQ(units->Item(2)->Id(), "0123456789ABCDEF0123456789ABCDEF");

        // Clears the game, deactivates the module and clears the context, so the next class starts
        // with no current module.
        GetApp()->SetGame(nullptr);
        module->Deactivate();
        GetApp()->SetContext(nullptr);
    }
}

TEST_F(BuiltInGameFilesTest, AnOlderKessmireFileOpensWithTheRightTokens)
{
    InstallStandIn(CKessmireGame::Info());
    Start();
    // The module is activated so its tokens are loaded before the file is opened.
    Switch(Module(CKessmireGame::Info()));
    // A game record of the first version, one flat list of maps, whose map holds a unit
    // stored under the retired id "CHBBD", one whose index and id agree, and one whose
    // index names another token.
    const auto unit = RecordBytes().Hex("02 00  0A 00 00 00  14 00 00 00  01 33  01 33  00 00");
    // clang-format off
    const auto record = RecordBytes()
                            .Hex("01 00").Small("0123456789ABCDEF0123456789ABCDEF").Small("Old").Small("").Hex("01 00")
                            .Hex("01 00").Small("M").Small("").Text("").Hex("00 00  03 00")
                            .Int16(60).Small("CHBBD").Append(unit)
                            .Int16(2).Small("SUINF").Append(unit)
                            .Int16(1).Small("USBB").Append(unit)
                            .Hex("00 00");
    // clang-format on
    const std::string body(record.Bytes().begin(), record.Bytes().end());
    std::string file = "QX01" + std::string("\x03KSM") +
                       PackedFileBuilder::Long(static_cast<std::int32_t>(body.size())) +
                       PackedFileBuilder::Deflate(body);
    // Pads with zero bytes to a multiple of four; for example a 37-byte file becomes (37 + 3) / 4
    // * 4 = 40 bytes.
    file.resize((file.size() + 3) / 4 * 4, '\0');
    const std::string path = home_.WriteFile("old.kwm", file);

    // The old three-letter id in the header is translated to the module's internal id.
    EXPECT_EQ(GetApp()->PersistMgr()->ContextIdFromFile(path), "qxm_kessmire_by_brenford_v4");
    const auto game = GetApp()->PersistMgr()->FileToGame(path);
    ASSERT_TRUE(game) << GetApp()->PersistMgr()->FailureReason();
    const auto units = ActiveMap(*game)->Units();
    ASSERT_EQ(units->Count(), 3);
    // The first unit is stored with index 60 under CHBBD and comes back as NEINF at index 53. The
    // second keeps SUINF at 2. The third is stored with index 1 under USBB and comes back as USBB
    // at 51, so the id decides over the stored index.
    const std::vector<std::pair<std::string, int>> expected{{"NEINF", 53}, {"SUINF", 2}, {"USBB", 51}};
    for (int i = 1; i <= 3; ++i) {
        EXPECT_EQ(units->Item(i)->Token()->Id(), expected[static_cast<std::size_t>(i - 1)].first);
        EXPECT_EQ(units->Item(i)->Token()->Index(), expected[static_cast<std::size_t>(i - 1)].second);
    }
}

TEST_F(BuiltInGameFilesTest, AFailedActivationLendsNothingAndLeavesTheModuleInactive)
{
    const CBuiltInGameInfo& info = CChessGame::Info();
    const CBuiltInTokenRow& last = info.Tokens.back();
    const struct {
        const char* name;
        std::set<std::string> leftOut;
        std::map<std::string, std::string> replaced;
    } cases[] = {
        {"map picture missing", {Text(info.MapPicture)}, {}},
        {"last token's drag picture missing", {Text(last.DragFile)}, {}},
        {"an end-point picture that is no picture", {}, {{Text(last.UnitFile), "not a picture"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto module = StartWithDamaged(info, c.leftOut, c.replaced);
        ASSERT_TRUE(module);
        // Each damage makes activation throw, and the asserts below check that none of the
        // module's lists survived.
        EXPECT_THROW(Switch(module), RuntimeError);
        EXPECT_EQ(module->Tokens(), nullptr);
        EXPECT_EQ(module->MapPicture(), nullptr);
        EXPECT_EQ(module->PalletImgLst(), nullptr);
        EXPECT_EQ(module->CustomActions(), nullptr);
        // Every list went back: the pool lends its first index again.
        const auto lent = GetApp()->ImageListMgr()->GetImageList();
        EXPECT_EQ(lent->Index(), 1);
        GetApp()->ImageListMgr()->ReleaseImageList(lent);
        // Each case disposes its root, so the next StartWithDamaged writes and loads a fresh file.
        GetApp()->SetContext(nullptr);
        DisposeApp();
    }
}

TEST_F(BuiltInGameFilesTest, AStartingGameOfAnotherModuleOrNoneGivesNoGame)
{
    const CBuiltInGameInfo& chess = CChessGame::Info();
    // No root is started yet, so this reader gets its own CZlib rather than the application's.
    CResFileMgr tessaro(Text(CTessaroGame::Info().ModuleFile), Text(KORVEL_STANDIN_MODULES_DIR) + "/",
                        std::make_shared<CZlib>());
    const std::string otherGame =
        TempDir::ReadFile(tessaro.CacheDir() + tessaro.UnpackFile(CTessaroGame::Info().DefaultGame()));
    const struct {
        const char* name;
        std::set<std::string> leftOut;
        std::map<std::string, std::string> replaced;
    } cases[] = {
        {"no starting game", {chess.DefaultGame()}, {}},
        {"TESSARO's starting game", {}, {{chess.DefaultGame(), otherGame}}},
        {"no game file at all", {}, {{chess.DefaultGame(), "QX02 not a game"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto module = StartWithDamaged(chess, c.leftOut, c.replaced);
        // Activation still succeeds, because only the starting game member is altered.
        Switch(module);
        // All three cases throw: a missing member, a game recorded for another module, and bytes
        // that are no game file.
        EXPECT_THROW(module->CreateDefaultGame(), RuntimeError);
        module->Deactivate();
        GetApp()->SetContext(nullptr);
        DisposeApp();
    }
}

TEST_F(BuiltInGameFilesTest, AModulePictureThatCannotBeReadIsEmptyAndTheModuleStillListed)
{
    const CBuiltInGameInfo& chess = CChessGame::Info();
    const auto module = StartWithDamaged(chess, {}, {{Text(chess.ModulePicture), "not a picture"}});
    ASSERT_TRUE(module);
    const auto picture = module->Picture();
    // An unreadable module picture still gives a picture object, only with width 0.
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->Width(), 0);
    // Asking again returns the same object, so the picture is kept after the first read.
    EXPECT_EQ(module->Picture(), picture);
    Switch(module);
    // The module picture does not block activation; the chess module still loads its 13 tokens.
    EXPECT_EQ(module->Tokens()->Count(), 13);
}

TEST_F(BuiltInGameFilesTest, BuiltInFilesAreKnownInAnyLetterCaseButNeverAmongUserModules)
{
    // An upper-case file name in modules is still taken for the VHE module.
    Install(StandIn(CVheGame::Info()), "modules", "VHEV1.QXM");
    Install(StandIn(CTessaroGame::Info()), "usermods", "tsxv1.qxm");
    Install(StandIn(CTessaroGame::Info()), "usermods", "tsxv1.xkd");
    Start();
    const auto modules = GetApp()->ContextMgr();
    // Only the one file in modules is loaded; the two Tessaro copies in usermods are not.
    ASSERT_EQ(modules->ContextCount(), 1);
    EXPECT_EQ(modules->Context(1)->Caption(), "Vornholt Europe");
    EXPECT_EQ(modules->Context(1)->FileExtension(), "vxe");
    // The id translation holds even though no Tessaro module is loaded.
    EXPECT_EQ(modules->TranslateExternalId("TSX"), "qxm_tessaro_by_kolt_v1");
    EXPECT_EQ(modules->TranslateInternalId("qxm_vornholt_europe_for_vhemc_v1"), "VHE");
}

} // namespace
