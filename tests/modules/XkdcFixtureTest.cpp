// Module files made by the built compiler from small definitions, read back as the main
// program reads them: the packed reader, the definition reader and the pictures.
#include "DefinitionText.h"
#include "XkdcCompile.h"
#include "support/TestPictures.h"

#include "core/CZlib.h"
#include "modules/CModuleDefinition.h"
#include "modules/CResFileMgr.h"
#include "support/GameFileBytes.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

// Each test gets its own temporary folder, where it writes the sources, compiles them and opens
// the module file that comes out.
class XkdcFixtureTest : public testing::Test {
protected:
    std::unique_ptr<CResFileMgr> OpenModule(const std::string& file)
    {
        // Opens the named module file in the test folder with a new CZlib. The names UnpackFile
        // returns are read relative to the manager's CacheDir.
        return std::make_unique<CResFileMgr>(file, folder_.Path(), std::make_shared<CZlib>());
    }

    TempDir folder_;
};

} // namespace

TEST_F(XkdcFixtureTest, AnInstalledModuleReadsBackWhole)
{
    folder_.WriteFile("Pics/Board.BMP", TestPictures::Bytes("BMP", 120, 90));
    folder_.WriteFile("pics/new.jpg", TestPictures::Bytes("JPEG", 64, 48));
    folder_.WriteFile("pics/inf.bmp", TestPictures::Bytes("BMP", 40, 36));
    folder_.WriteFile("pics/arrow.bmp", TestPictures::Bytes("BMP", 8, 8));
    // Two units, of inf and inf2. The same bytes are compared whole with the unpacked initial game
    // at the end.
    const std::string setup = GameFileBytes::Of("qxm_FIXTURE_v1", {"inf", "inf2"});
    folder_.WriteFile("start.qxf", setup);
    DefinitionText definition;
    definition.Installed = true;
    definition.NewGameImage = "pics/new.jpg";
    definition.UniqueId = "FIXTURE";
    // The spaces around the name and its letter case must not stop the board being found. The
    // checks below read it back at 120 x 90.
    definition.BoardImage = " Pics/Board.BMP ";
    definition.InitialSetup = "start.qxf";
    // Given here as #102030 and read back as 0x302010, with the red byte lowest.
    definition.LabelColors = "<label_back_html_color>#102030</label_back_html_color>";
    // Three tokens in two categories. arr is token 3 in category 2, and its #FF0000 line colour
    // reads back as the custom data 255.
    definition.Tabs =
        DefinitionText::Category("Army", DefinitionText::Token("inf", "Quantity", "", "2.5", "pics/inf.bmp") +
                                             DefinitionText::Token("inf2", "Image", "", "3.5", "pics\\INF.bmp")) +
        DefinitionText::Category(
            "Marks",
            DefinitionText::Token("arr", "Arrow", "<line_html_color>#FF0000</line_html_color>", "0", "pics/arrow.bmp"));
    folder_.WriteFile("game.xml", definition.Text());
    // The output takes the definition's base name: game.xml gives game.qxm.
    ASSERT_TRUE(CompileModule(folder_.Path(), "game.xml"));

    const auto module = OpenModule("game.qxm");
    const std::string stored = module->UnpackFile("module.def");
    ASSERT_NE(stored, "");
    CModuleDefinition reader;
    // The header alone gives the id and whether the module is installed. The body is loaded after
    // it and gives the colours and tokens.
    ASSERT_TRUE(reader.LoadHeader(module->CacheDir() + stored));
    EXPECT_EQ(reader.Id(), "qxm_FIXTURE_v1");
    EXPECT_TRUE(reader.IsQxm());
    ASSERT_TRUE(reader.LoadBody());
    EXPECT_EQ(reader.LabelBackColor(), 0x302010);
    ASSERT_EQ(reader.TokenCount(), 3);
    // 2.5 reads back as 2 and 3.5 as 4, so halves go to the even number.
    EXPECT_EQ(reader.TokenRegionLeft(1), 2);
    EXPECT_EQ(reader.TokenRegionLeft(2), 4);
    EXPECT_EQ(reader.TokenCustomData(3), "255");
    EXPECT_EQ(reader.TokenCategoryNum(3), 2);

    // Every name the definition gives finds its member, as the author wrote it: inf2's
    // picture is inf's under another separator and letter case.
    const auto board = module->UnpackImage(reader.MapFile());
    EXPECT_EQ(board->Width(), 120);
    EXPECT_EQ(board->Height(), 90);
    EXPECT_EQ(module->UnpackImage(reader.GameIconFile())->Width(), 64);
    // Token numbers start at 1.
    for (std::int16_t t = 1; t <= reader.TokenCount(); ++t) {
        EXPECT_NE(module->UnpackImage(reader.TokenUnitFile(t)), nullptr) << t;
    }
    // The initial game must come back byte for byte as it was written.
    EXPECT_EQ(TempDir::ReadFile(module->CacheDir() + module->UnpackFile(reader.InitialGameFile())), setup);
}

TEST_F(XkdcFixtureTest, AUserModuleWithoutAnInitialGame)
{
    folder_.WriteFile("board.bmp", TestPictures::Bytes("BMP", 30, 20));
    folder_.WriteFile("token.bmp", TestPictures::Bytes("BMP", 10, 10));
    DefinitionText definition;
    folder_.WriteFile("mine.XML", definition.Text());
    // Without Installed, the compiler writes mine.xkd from mine.XML, and the id takes the xkd_
    // form.
    ASSERT_TRUE(CompileModule(folder_.Path(), "mine.XML"));

    const auto module = OpenModule("mine.xkd");
    CModuleDefinition reader;
    ASSERT_TRUE(reader.LoadHeader(module->CacheDir() + module->UnpackFile("module.def")));
    EXPECT_EQ(reader.Id(), "xkd_TEST_v1");
    EXPECT_FALSE(reader.IsQxm());
    ASSERT_TRUE(reader.LoadBody());
    // With no initial game, the reader gives an empty name rather than failing.
    EXPECT_EQ(reader.InitialGameFile(), "");
    // The pallet picture is the 10 x 10 token.bmp.
    EXPECT_EQ(module->UnpackImage(reader.TokenPalletFile(1))->Height(), 10);
}

// Keys as long as a game file keeps them, each character of the code page one byte of it
// however many UTF-8 takes, pack and read back whole.
TEST_F(XkdcFixtureTest, KeysOfTheLengthAGameFileKeepsPackWhole)
{
    folder_.WriteFile("board.bmp", TestPictures::Bytes("BMP", 30, 20));
    folder_.WriteFile("token.bmp", TestPictures::Bytes("BMP", 10, 10));
    std::string tokenId;
    std::string uniqueId;
    // 255 two-byte characters: the token id is 510 bytes of UTF-8 but 255 characters. The unique
    // id keeps 248 of them, so with xkd_ and _v1 around it the module id is 4 + 248 + 3 = 255
    // characters.
    for (int i = 0; i < 255; ++i) {
        tokenId += "\xC3\xA9"; // e acute
        uniqueId += i < 255 - 7 ? "\xC3\xA9" : "";
    }
    DefinitionText definition;
    definition.UniqueId = uniqueId;
    definition.Tabs = DefinitionText::Category("Units", DefinitionText::Token(tokenId, "Image"));
    folder_.WriteFile("long.xml", definition.Text());
    ASSERT_TRUE(CompileModule(folder_.Path(), "long.xml"));

    const auto module = OpenModule("long.xkd");
    CModuleDefinition reader;
    // FailureReason tells why the reader refused, if it did.
    ASSERT_TRUE(reader.LoadHeader(module->CacheDir() + module->UnpackFile("module.def"))) << reader.FailureReason();
    EXPECT_EQ(reader.Id(), "xkd_" + uniqueId + "_v1");
    ASSERT_TRUE(reader.LoadBody()) << reader.FailureReason();
    EXPECT_EQ(reader.TokenId(1), tokenId);
}
