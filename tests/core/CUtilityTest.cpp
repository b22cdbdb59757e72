/*
 * Tests the helpers of CUtility: ids, name checks, path splitting, file and folder tests,
 * directory listings, list search and sorting, resource writing, himetric conversion, a
 * clock-driven timestamp, temp files and program folders. Named and Keyed are minimal list items
 * for the search and sort calls. Names turns a listing into plain strings for comparison. Most
 * tests use a default CUtility. The timestamp test instead injects a ManualClock so that time
 * moves only when the test says.
 */
#include "core/CUtility.h"
#include "platform/Picture.h"
#include "support/ManualClock.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <regex>
#include <sys/stat.h>

namespace {

// Carries both a name and an id, so one list serves SearchById, SearchByName and SortByName.
class Named final : public IHasName, public IHasUniqueId {
public:
    Named(std::string name, std::string id) : name_(std::move(name)), id_(std::move(id)) {}
    std::string Name() const override { return name_; }
    std::string UniqueId() const override { return id_; }

private:
    std::string name_;
    std::string id_;
};

// An item with an id of its own, which its list keeps an index of.
class Keyed final : public IHasUniqueId {
public:
    explicit Keyed(std::string id) : id_(std::move(id)) {}
    const std::string& Id() const { return id_; }
    std::string UniqueId() const override { return id_; }

private:
    std::string id_;
};

// The listing's items are CString objects whose Value is the file name.
std::vector<std::string> Names(const CVector<CString>& list)
{
    std::vector<std::string> names;
    for (const auto& item : list) {
        names.push_back(item->Value);
    }
    return names;
}

} // namespace

TEST(CUtilityTest, GeneratedIdsAreThirtyTwoUpperCaseHexDigits)
{
    const CUtility utility;
    const std::string first = utility.GenerateId();
    const std::string second = utility.GenerateId();
    EXPECT_TRUE(std::regex_match(first, std::regex("[0-9A-F]{32}"))) << first;
    EXPECT_TRUE(std::regex_match(second, std::regex("[0-9A-F]{32}"))) << second;
    EXPECT_NE(first, second);
}

TEST(CUtilityTest, ValidNameRefusesTheTenReservedCharacters)
{
    const CUtility utility;
    EXPECT_TRUE(utility.ValidName("Map 12 of the West"));
    // An empty name is accepted. Among the ten refused characters, "&" is checked through "R&D".
    EXPECT_TRUE(utility.ValidName(""));
    for (const char* name : {"a\\b", "a/b", "a:b", "a*b", "a?b", "a\"b", "a<b", "a>b", "a|b", "R&D"}) {
        EXPECT_FALSE(utility.ValidName(name)) << name;
    }
}

TEST(CUtilityTest, ParsePathSplitsFolderNameAndExtension)
{
    struct Case {
        std::string path, folder, name, extension;
    };
    // The name and extension are split at the last dot, so "turn.one.qxf" gives "turn.one" and
    // "qxf". A trailing dot, as in "dir/name.", gives an empty extension and drops the dot.
    const std::vector<Case> cases = {
        {"/games/west/turn.one.qxf", "/games/west/", "turn.one", "qxf"},
        {"/games/west/", "/games/west/", "", ""},
        {"board", "", "board", ""},
        {".qxf", "", "", "qxf"},
        {"", "", "", ""},
        {"dir/name.", "dir/", "name", ""},
    };
    const CUtility utility;
    for (const auto& c : cases) {
        // The outputs start as "x", so each case shows that every field is assigned, even when the
        // result is empty.
        std::string folder = "x", name = "x", extension = "x";
        utility.ParsePath(c.path, folder, name, extension);
        EXPECT_EQ(folder, c.folder) << c.path;
        EXPECT_EQ(name, c.name) << c.path;
        EXPECT_EQ(extension, c.extension) << c.path;
    }
}

TEST(CUtilityTest, FileAndFolderTests)
{
    const TempDir folder;
    // A dot file still counts as a file.
    const std::string file = folder.WriteFile(".hidden", "x");
    const CUtility utility;
    EXPECT_TRUE(utility.FileExists(file));
    EXPECT_FALSE(utility.FileExists(folder.Path()));
    EXPECT_FALSE(utility.FileExists(""));
    EXPECT_FALSE(utility.FileExists(folder.Path() + "absent"));
    EXPECT_TRUE(utility.DirExists(folder.Path()));
    // DirExists accepts the folder with or without its trailing slash.
    EXPECT_TRUE(utility.DirExists(folder.Path().substr(0, folder.Path().size() - 1)));
    EXPECT_FALSE(utility.DirExists(file));
    EXPECT_FALSE(utility.DirExists(""));
}

TEST(CUtilityTest, BuildDirectoryCreatesEveryMissingLevel)
{
    const TempDir folder;
    const CUtility utility;
    // This expects the same results as the static CInstallModTask::BuildDirectory.
    EXPECT_FALSE(utility.BuildDirectory(folder.Path()));
    EXPECT_TRUE(utility.BuildDirectory(folder.Path() + "one/two"));
    EXPECT_TRUE(utility.DirExists(folder.Path() + "one/two"));
    EXPECT_FALSE(utility.BuildDirectory("missing-root-level/one"));
    EXPECT_FALSE(utility.BuildDirectory(""));
}

TEST(CUtilityTest, DirListingSortsMatchingPlainFilesIgnoringCase)
{
    const TempDir folder;
    for (const char* name : {"beta.qxm", "Alpha.QXM", "alpha2.qxm", "gamma.txt", ".hidden.qxm"}) {
        folder.WriteFile(name, "x");
    }
    std::filesystem::create_directory(folder.Path() + "folder.qxm");
    const CUtility utility;
    // The match ignores case, so "Alpha.QXM" is listed. The hidden ".hidden.qxm" and the folder
    // "folder.qxm" are left out. Sorting without case puts "Alpha.QXM" before "alpha2.qxm" because
    // '.' (0x2E) sorts before '2' (0x32).
    EXPECT_EQ(Names(*utility.GetDirListing(folder.Path() + "*.qxm")),
              (std::vector<std::string>{"Alpha.QXM", "alpha2.qxm", "beta.qxm"}));
    // A missing folder still gives a list, only an empty one, so Count can be called on it.
    EXPECT_EQ(utility.GetDirListing(folder.Path() + "absent/*.qxm")->Count(), 0);
}

// Letter case is folded for the letters of Windows-1252 whatever the locale: "É" and "é"
// are one letter, and both sort after every ASCII letter.
TEST(CUtilityTest, DirListingFoldsTheCodePagesLettersInMatchAndOrder)
{
    const TempDir folder;
    for (const char* name : {"\xC3\xA9t\xC3\xA9.QXM", "Zulu.qxm", "\xC3\x89" "COLE.qxm", "\xC3\xA9t\xC3\xA9.txt"}) {
        folder.WriteFile(name, "x");
    }
    const CUtility utility;
    EXPECT_EQ(Names(*utility.GetDirListing(folder.Path() + "*.qxm")),
              (std::vector<std::string>{"Zulu.qxm", "\xC3\x89" "COLE.qxm", "\xC3\xA9t\xC3\xA9.QXM"}));
    // A pattern written in upper case matches the lower-case names, whatever their extension.
    EXPECT_EQ(Names(*utility.GetDirListing(folder.Path() + "\xC3\x89T\xC3\x89.*")),
              (std::vector<std::string>{"\xC3\xA9t\xC3\xA9.QXM", "\xC3\xA9t\xC3\xA9.txt"}));
}

TEST(CUtilityTest, DirListingOrdersNamesEqualButForCaseByTheirBytes)
{
    const TempDir folder;
    for (const char* name : {"game.qxm", "GAME.qxm", "Game.QXM", "gAme.qxm", "b.qxm"}) {
        folder.WriteFile(name, "x");
    }
    // Names that differ only in case fall back to byte order: 'A' (0x41) sorts before 'a' (0x61)
    // and 'G' before 'g'. That gives GAME, Game, gAme, game, all after b.qxm.
    EXPECT_EQ(Names(*CUtility().GetDirListing(folder.Path() + "*.qxm")),
              (std::vector<std::string>{"b.qxm", "GAME.qxm", "Game.QXM", "gAme.qxm", "game.qxm"}));
}

TEST(CUtilityTest, SearchesAndSortsByContract)
{
    CVector<Named> list;
    list.AddItem(std::make_shared<Named>("bravo", "ID2"));
    list.AddItem(std::make_shared<Named>("Charlie", "ID3"));
    list.AddItem(std::make_shared<Named>("alpha", "ID1"));
    const CUtility utility;
    // Search results are 1-based positions, or 0 when nothing matches. Ids and names are matched
    // with their letter case, while SortByName ignores case and puts Charlie last.
    EXPECT_EQ(utility.SearchById(list, "ID3"), 2);
    EXPECT_EQ(utility.SearchById(list, "id3"), 0);
    EXPECT_EQ(utility.SearchByName(list, "alpha"), 3);
    EXPECT_EQ(utility.SearchByName(list, "Alpha"), 0);
    utility.SortByName(list);
    EXPECT_EQ(list.Item(1)->Name(), "alpha");
    EXPECT_EQ(list.Item(2)->Name(), "bravo");
    EXPECT_EQ(list.Item(3)->Name(), "Charlie");

    list.AddItem(std::make_shared<Named>("\xC5\xA0ibenik", "ID4")); // Šibenik
    list.AddItem(std::make_shared<Named>("\xC3\x89pinal", "ID5"));  // Épinal
    list.AddItem(std::make_shared<Named>("\xC3\xA9" "cole", "ID6"));   // école
    utility.SortByName(list);
    EXPECT_EQ(list.Item(4)->Name(), "\xC3\xA9" "cole");
    EXPECT_EQ(list.Item(5)->Name(), "\xC3\x89pinal");
    EXPECT_EQ(list.Item(6)->Name(), "\xC5\xA0ibenik");
}

TEST(CUtilityTest, SearchByIdGivesTheFirstPositionInAListKeptById)
{
    CVector<Keyed> list;
    for (const char* id : {"ID1", "ID2", "ID3", "ID2"}) {
        list.AddItem(std::make_shared<Keyed>(id));
    }
    const CUtility utility;
    // ID2 sits at positions 2 and 4, and the first is given. Deleting position 2 leaves ID1, ID3,
    // ID2, so the remaining ID2 is found at 3.
    EXPECT_EQ(utility.SearchById(list, "ID2"), 2);
    EXPECT_EQ(utility.SearchById(list, "ID3"), 3);
    EXPECT_EQ(utility.SearchById(list, "id3"), 0);
    list.DeleteItem(2);
    EXPECT_EQ(utility.SearchById(list, "ID2"), 3);
}

TEST(CUtilityTest, ResourcesAreWrittenOneAfterTheOther)
{
    const TempDir folder;
    const CUtility utility;
    const std::string path = folder.Path() + "types.dtd";
    // Resource 501 is expected to hold text containing "<!ELEMENT". Writing it a second time must
    // give the same bytes, and resource 502 is expected to fail.
    ASSERT_TRUE(utility.ResDataToFile(path, 501, 1));
    const std::string one = TempDir::ReadFile(path);
    EXPECT_NE(one.find("<!ELEMENT"), std::string::npos);
    ASSERT_TRUE(utility.ResDataToFile(path, 501, 1));
    EXPECT_EQ(TempDir::ReadFile(path), one); // written from the start, not appended
    EXPECT_FALSE(utility.ResDataToFile(path, 502, 1));
}

TEST(CUtilityTest, HimetricLengthsComeBackAsTheScreenPixelsTheyWereMadeFrom)
{
    const CUtility utility;
    for (const int pixels : {0, 1, 24, 32, 40, 65, 488, 1000, 1600, 4096}) {
        // Each pixel length is turned into himetric and back, and must come back unchanged, from 0
        // up to 4096.
        EXPECT_EQ(utility.HimetricToPixels(Picture::PixelsToHimetric(pixels)), pixels) << pixels;
    }
}

TEST(CUtilityTest, TimestampKeepsCountingAcrossTheTickCounterWrap)
{
    auto clock = std::make_shared<ManualClock>();
    // The clock starts 500 ms short of 2^32 ms, which is 4294966796 ms, so the first timestamp is
    // 4294966.796 seconds.
    clock->Set(std::chrono::milliseconds((std::int64_t{1} << 32) - 500));
    CUtility utility(clock);
    const double start = utility.GetTimestamp();
    EXPECT_DOUBLE_EQ(start, 4294966.796);
    clock->Advance(std::chrono::milliseconds(300));
    EXPECT_DOUBLE_EQ(utility.GetTimestamp(), start + 0.3);
    // This 700 ms step crosses 2^32 ms. The timestamp still rises by exactly 1.0 in total, and
    // reading it again without advancing the clock gives the same value.
    clock->Advance(std::chrono::milliseconds(700)); // the 32-bit count wraps here
    EXPECT_DOUBLE_EQ(utility.GetTimestamp(), start + 1.0);
    EXPECT_DOUBLE_EQ(utility.GetTimestamp(), start + 1.0);
}

TEST(CUtilityTest, TempFilesAreNewPrivateFiles)
{
    const TempDir folder;
    const CUtility utility;
    const std::string inFolder = utility.CreateTempFile(folder.Path());
    const std::string inTemp = utility.CreateTempFile();
    for (const std::string& path : {inFolder, inTemp}) {
        ASSERT_FALSE(path.empty());
        EXPECT_EQ(std::filesystem::path(path).filename().string().substr(0, 2), "QX");
        // Masking st_mode with 0777 keeps only the permission bits, which must be owner read and
        // write alone.
        struct stat info {};
        ASSERT_EQ(::stat(path.c_str(), &info), 0);
        EXPECT_EQ(info.st_mode & 0777, 0600u);
        EXPECT_EQ(info.st_size, 0);
    }
    EXPECT_EQ(std::filesystem::path(inFolder).parent_path().string() + "/", folder.Path());
    // A folder that does not exist gives an empty path instead of a file.
    EXPECT_EQ(utility.CreateTempFile(folder.Path() + "absent"), "");
}

TEST(CUtilityTest, ProgramFolderFollowsTheEnvironment)
{
    const CUtility utility;
    const std::string home = std::getenv("KORVEL_HOME");
    // These are the same expectations as the CProgramFolders test, here reached through a CUtility
    // instance.
    EXPECT_EQ(utility.GetAppPath(), home + "/");
    EXPECT_EQ(utility.GetCacheDir(), home + "/cache/");
    EXPECT_EQ(utility.GetModuleDir(), home + "/modules/");
    EXPECT_EQ(utility.GetUserModuleDir(), home + "/usermods/");
}
