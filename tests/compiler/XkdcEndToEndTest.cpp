// The built xkdc program compiles small module folders; an independent reader checks the
// packed file it leaves.
#include "PackedModuleReader.h"
#include "XkdcProcess.h"
#include "support/DefinitionFixture.h"
#include "support/GameFileBytes.h"
#include "support/TempDir.h"
#include "support/TestPictures.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <random>

namespace fs = std::filesystem;

namespace {

// A 16 x 16 24-bit bitmap of one colour: header by hand, pixels that compress well.
std::string Bitmap(char blue, char green, char red)
{
    const std::string header = std::string("BM") + std::string("\x36\x03\x00\x00", 4) + std::string(4, '\0') +
                               std::string("\x36\x00\x00\x00", 4) + std::string("\x28\x00\x00\x00", 4) +
                               std::string("\x10\x00\x00\x00\x10\x00\x00\x00", 8) + std::string("\x01\x00\x18\x00", 4) +
                               std::string(24, '\0');
    std::string pixels;
    for (int i = 0; i < 16 * 16; ++i) {
        pixels += {blue, green, red};
    }
    return header + pixels;
}

// A whole GIF followed by bytes that zlib cannot make smaller, to the length: the picture
// ends before them, and the file is stored as it is.
std::string Noise(std::size_t length)
{
    std::mt19937 generator(7);
    std::string bytes = TestPictures::Bytes("GIF", 8, 8);
    while (bytes.size() < length) {
        bytes += static_cast<char>(generator() & 0xFF);
    }
    return bytes;
}

std::vector<std::string> FilesIn(const std::string& folder)
{
    std::vector<std::string> names;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        if (entry.is_regular_file()) {
            names.push_back(fs::relative(entry.path(), folder).string());
        }
    }
    std::sort(names.begin(), names.end());
    return names;
}

std::vector<std::string> NamesOf(const PackedModule& module)
{
    std::vector<std::string> names;
    for (const PackedMember& member : module.members) {
        names.push_back(member.name);
    }
    return names;
}

// The rules every packed file keeps: ascending unique names, offsets back to back from 1,
// nothing after the last member.
void ExpectWellFormedLayout(const PackedModule& module, std::size_t fileLength)
{
    std::int64_t nextOffset = 1;
    std::int64_t storedTotal = 0;
    for (std::size_t i = 0; i < module.members.size(); ++i) {
        const PackedMember& member = module.members[i];
        if (i > 0) {
            EXPECT_LT(module.members[i - 1].name, member.name) << "names ascend by character code";
        }
        EXPECT_EQ(member.offset, nextOffset) << member.name;
        EXPECT_GT(member.unpackedSize, 0) << member.name;
        EXPECT_LE(member.storedSize, member.unpackedSize) << member.name;
        nextOffset += member.storedSize;
        storedTotal += member.storedSize;
    }
    EXPECT_EQ(static_cast<std::int64_t>(module.dataArea.size()), storedTotal);
    EXPECT_EQ(fileLength, 8 + static_cast<std::size_t>(module.packedDirectoryLength) + module.dataArea.size());
}

class XkdcEndToEnd : public testing::Test {
protected:
    TempDir root_;
    TempDir temp_;
};

TEST_F(XkdcEndToEnd, InstalledModuleHoldsEveryNamedFileOnceInNameOrder)
{
    const std::string board = Bitmap('\x20', '\x80', '\x20');
    const std::string palette = Bitmap('\xFF', '\x00', '\x00');
    const std::string unit = Noise(300);
    const std::string newGame = Bitmap('\x00', '\x00', '\xFF');
    const std::string setup = GameFileBytes::Of("qxm_test_v1", {"T1", "T2"});
    root_.WriteFile("mod/Pics/Board.BMP", board);
    root_.WriteFile("mod/pics/palette.bmp", palette);
    root_.WriteFile("mod/pics/unit.gif", unit);
    root_.WriteFile("mod/new.bmp", newGame);
    root_.WriteFile("mod/start.qxf", setup);

    DefinitionFixture definition;
    definition.title = "Test \xC3\xA9 \xCE\xA9"; // e acute is in Windows-1252, Omega is not
    definition.newGameImage = "new.bmp";
    definition.boardImage = " Pics\\Board.BMP ";
    definition.tokens = {{"T1", "pics/palette.bmp", "pics/unit.gif", "pics/unit.gif"},
                         {"T2", "pics/palette.bmp", "pics\\unit.gif", "pics/unit.gif", "Quantity"}};
    definition.initialSetup = "start.qxf";
    root_.WriteFile("mod/game.xml", definition.Text());

    // Run from the folder above: every path is taken relative to the definition.
    const XkdcResult result = RunXkdc({"mod/game.xml"}, root_.Path(), temp_.Path());

    EXPECT_EQ(result.exitStatus, 0);
    EXPECT_EQ(result.standardOutput, "'game.qxm' was successfully created.\n");
    EXPECT_EQ(result.standardError, "");
    const std::string file = TempDir::ReadFile(root_.Path() + "mod/game.qxm");
    const PackedModule module = PackedModule::Read(file);
    // pics/unit.gif and pics\unit.gif are one file and one member, under the spelling
    // met first.
    EXPECT_EQ(NamesOf(module), (std::vector<std::string>{"module.def", "new.bmp", "pics/palette.bmp", "pics/unit.gif",
                                                         "pics\\board.bmp", "start.qxf"}));
    ExpectWellFormedLayout(module, file.size());

    const std::vector<std::pair<std::string, std::string>> sources = {{"new.bmp", newGame},
                                                                      {"pics/palette.bmp", palette},
                                                                      {"pics/unit.gif", unit},
                                                                      {"pics\\board.bmp", board},
                                                                      {"start.qxf", setup}};
    for (const auto& [name, bytes] : sources) {
        const PackedMember* member = module.Find(name);
        ASSERT_NE(member, nullptr) << name;
        EXPECT_EQ(member->unpackedSize, static_cast<std::int32_t>(bytes.size())) << name;
        EXPECT_EQ(module.Unpacked(*member), bytes) << name;
    }
    // Pictures that compress are stored compressed; noise and tiny files are stored raw.
    EXPECT_LT(module.Find("pics\\board.bmp")->storedSize, module.Find("pics\\board.bmp")->unpackedSize);
    EXPECT_LT(module.Find("pics/palette.bmp")->storedSize, module.Find("pics/palette.bmp")->unpackedSize);
    EXPECT_EQ(module.Stored(*module.Find("pics/unit.gif")), unit);
    EXPECT_EQ(module.Stored(*module.Find("start.qxf")), setup);

    // The stored definition is the root element in Windows-1252, other characters as
    // character references.
    std::string expectedDefinition = definition.Text();
    expectedDefinition.pop_back(); // the line end after the root element is not part of it
    expectedDefinition.replace(expectedDefinition.find("\xC3\xA9 \xCE\xA9"), 5, "\xE9 &#937;");
    EXPECT_EQ(module.Unpacked(*module.Find("module.def")), expectedDefinition);

    // Nothing is left behind but the module file.
    EXPECT_EQ(FilesIn(root_.Path() + "mod"),
              (std::vector<std::string>{"Pics/Board.BMP", "game.qxm", "game.xml", "new.bmp", "pics/palette.bmp",
                                        "pics/unit.gif", "start.qxf"}));
    EXPECT_TRUE(FilesIn(temp_.Path()).empty());
}

TEST_F(XkdcEndToEnd, NamesWrittenOnWindowsFindTheirFilesAndMergeUnderTheSpellingMetFirst)
{
    // On disk one spelling each; the definition writes other letter cases and separators,
    // at the folder level as at the file name, and names each file again far from where
    // it first did.
    // Each file a picture of its own.
    const std::string shared = TestPictures::Bytes("BMP", 10, 10);
    const std::string aDotB = TestPictures::Bytes("GIF", 11, 11);
    const std::string aUnderscoreB = TestPictures::Bytes("GIF", 12, 12);
    const std::string ab = TestPictures::Bytes("GIF", 13, 13);
    const std::string summer = TestPictures::Bytes("GIF", 14, 14);
    root_.WriteFile("mod/Art/Shared.BMP", shared);
    root_.WriteFile("mod/Art/a.b.gif", aDotB);
    root_.WriteFile("mod/Art/a_b.gif", aUnderscoreB);
    root_.WriteFile("mod/ab.gif", ab);
    root_.WriteFile("mod/\xC3\xA9t\xC3\xA9.gif", summer); // ete, accented
    DefinitionFixture definition;
    definition.boardImage = "Art\\Shared.BMP";
    definition.tokens = {{"T1", "art/a_b.gif", "ab.gif", "\xC3\x89T\xC3\x89.GIF"},
                         {"T2", "AB.GIF", "Art/A.B.gif", "art/a_b.gif"},
                         {"T3", "ART/SHARED.bmp", "\xC3\x89t\xC3\xA9.gif", "art\\a.b.gif"}};
    root_.WriteFile("mod/game.xml", definition.Text());

    const XkdcResult result = RunXkdc({"game.xml"}, root_.Path() + "mod", temp_.Path());

    ASSERT_EQ(result.exitStatus, 0) << result.standardError;
    const std::string file = TempDir::ReadFile(root_.Path() + "mod/game.xkd");
    const PackedModule module = PackedModule::Read(file);
    // Character codes: "." < "/" < backslash < "_" < "m" < the accented letter.
    EXPECT_EQ(NamesOf(module), (std::vector<std::string>{"ab.gif", "art/a.b.gif", "art/a_b.gif", "art\\shared.bmp",
                                                         "module.def", "\xE9t\xE9.gif"}));
    ExpectWellFormedLayout(module, file.size());
    const std::vector<std::pair<std::string, std::string>> sources = {{"ab.gif", ab},
                                                                      {"art/a.b.gif", aDotB},
                                                                      {"art/a_b.gif", aUnderscoreB},
                                                                      {"art\\shared.bmp", shared},
                                                                      {"\xE9t\xE9.gif", summer}};
    for (const auto& [name, bytes] : sources) {
        const PackedMember* member = module.Find(name);
        ASSERT_NE(member, nullptr) << name;
        EXPECT_EQ(module.Unpacked(*member), bytes) << name;
    }
}

TEST_F(XkdcEndToEnd, MembersSmallAndOverAMegabyteFollowOneAnotherWhole)
{
    // In name order: small, one larger than a megabyte, two that pass a megabyte together,
    // small again. Noise is stored as it is.
    const std::vector<std::pair<std::string, std::string>> sources = {{"a.gif", Noise(100)},
                                                                      {"b.gif", Noise(1536 * 1024)},
                                                                      {"c.gif", Noise(700 * 1024)},
                                                                      {"d.gif", Noise(701 * 1024)},
                                                                      {"e.gif", Noise(50)}};
    for (const auto& [name, bytes] : sources) {
        root_.WriteFile("mod/" + name, bytes);
    }
    DefinitionFixture definition;
    definition.boardImage = "a.gif";
    definition.tokens = {{"T1", "b.gif", "c.gif", "d.gif"}, {"T2", "e.gif", "e.gif", "e.gif"}};
    root_.WriteFile("mod/game.xml", definition.Text());

    const XkdcResult result = RunXkdc({"game.xml"}, root_.Path() + "mod", temp_.Path());

    ASSERT_EQ(result.exitStatus, 0) << result.standardError;
    const std::string file = TempDir::ReadFile(root_.Path() + "mod/game.xkd");
    const PackedModule module = PackedModule::Read(file);
    EXPECT_EQ(NamesOf(module), (std::vector<std::string>{"a.gif", "b.gif", "c.gif", "d.gif", "e.gif", "module.def"}));
    ExpectWellFormedLayout(module, file.size());
    for (const auto& [name, bytes] : sources) {
        const PackedMember* member = module.Find(name);
        ASSERT_NE(member, nullptr) << name;
        EXPECT_EQ(module.Stored(*member), bytes) << name;
    }
}

TEST_F(XkdcEndToEnd, UserModuleReplacesThePreviousFileAndTakesAPathWithBlanks)
{
    const std::string board = Bitmap('\x10', '\x10', '\x10');
    const std::string unit = Noise(64);
    root_.WriteFile("My Mods/board.bmp", board);
    root_.WriteFile("My Mods/unit.gif", unit);
    root_.WriteFile("My Mods/Game.XML", DefinitionFixture{}.Text());
    root_.WriteFile("My Mods/Game.xkd", "an older build");

    for (const std::string& argument : {std::string("My Mods/Game.XML"), std::string("\"My Mods/Game.XML\"")}) {
        const XkdcResult result = RunXkdc({argument, "ignored"}, root_.Path(), temp_.Path());
        EXPECT_EQ(result.exitStatus, 0) << argument;
        EXPECT_EQ(result.standardOutput, "'Game.xkd' was successfully created.\n") << argument;

        const std::string file = TempDir::ReadFile(root_.Path() + "My Mods/Game.xkd");
        const PackedModule module = PackedModule::Read(file);
        EXPECT_EQ(NamesOf(module), (std::vector<std::string>{"board.bmp", "module.def", "unit.gif"}));
        ExpectWellFormedLayout(module, file.size());
        EXPECT_EQ(module.Unpacked(*module.Find("board.bmp")), board);
        EXPECT_EQ(module.Unpacked(*module.Find("unit.gif")), unit);
    }
    EXPECT_EQ(FilesIn(root_.Path() + "My Mods"),
              (std::vector<std::string>{"Game.XML", "Game.xkd", "board.bmp", "unit.gif"}));
}

} // namespace

// The largest sides a module may declare pack (one past them is refused, see the failures):
// the palette's bound, which modules packed before were given and which the palette shows
// scaled within its room, and the unit pictures' larger one.
TEST_F(XkdcEndToEnd, PictureSidesAtTheirBoundsPack)
{
    root_.WriteFile("mod/board.bmp", Bitmap('\x20', '\x80', '\x20'));
    root_.WriteFile("mod/unit.gif", Bitmap('\xFF', '\x00', '\x00'));
    std::string text = DefinitionFixture{}.Text();
    for (const auto& [element, side] : {std::pair{"pallet_img_width", "512"}, std::pair{"pallet_img_height", "512"},
                                        std::pair{"map_image_width", "2048"}, std::pair{"map_image_height", "2048"}}) {
        const std::string open = std::string("<") + element + ">";
        const std::size_t start = text.find(open) + open.size();
        text.replace(start, text.find(std::string("</") + element + ">") - start, side);
    }
    root_.WriteFile("mod/game.xml", text);

    const XkdcResult result = RunXkdc({"game.xml"}, root_.Path() + "mod", temp_.Path());

    EXPECT_EQ(result.exitStatus, 0) << result.standardError;
    EXPECT_EQ(result.standardOutput, "'game.xkd' was successfully created.\n");
}
