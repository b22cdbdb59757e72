// The cache folder and who owns its files: a start removes what killed or ended programs
// left there and nothing that a running program still uses, and the folder is used only
// when it is the user's own.
#include "core/CCacheClaim.h"
#include "core/CProgramFolders.h"
#include "platform/files/ClaimFile.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <span>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Names of the program's own making: generated ids with their ends.
std::string Id(char digit)
{
    return std::string(32, digit);
}
std::string MapFile(char digit)
{
    return Id(digit) + ".tmp";
}
std::string MemberFile(char digit)
{
    return "." + Id(digit) + ".tmp";
}
std::string ClaimName(char digit)
{
    return "." + Id(digit) + ".claim";
}

// The permission bits of what the path leads to.
unsigned ModeOf(const std::string& path)
{
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 ? info.st_mode & 07777 : 0;
}

// A program folder of the test's own, as KORVEL_HOME; no claim is the program's at the end.
class CacheClaimTest : public testing::Test {
protected:
    CacheClaimTest()
    {
        if (const char* home = std::getenv("KORVEL_HOME")) {
            previousHome_ = home;
        }
        ::setenv("KORVEL_HOME", home_.Path().c_str(), 1);
    }
    ~CacheClaimTest() override
    {
        CCacheClaim::Install(nullptr);
        ::setenv("KORVEL_HOME", previousHome_.c_str(), 1);
    }

    std::string Cache() const { return home_.Path() + "cache/"; }
    void Write(const std::string& name, const std::string& bytes = "state")
    {
        fs::create_directories(Cache());
        home_.WriteFile("cache/" + name, bytes);
    }
    // The cache folder's entries, folders with a trailing "/", in name order.
    std::vector<std::string> Entries() const
    {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(Cache())) {
            names.push_back(entry.path().filename().string() + (entry.is_directory() ? "/" : ""));
        }
        std::sort(names.begin(), names.end());
        return names;
    }
    // The claim files in the cache folder.
    std::vector<std::string> Claims() const
    {
        std::vector<std::string> claims;
        for (const std::string& name : Entries()) {
            if (name.ends_with(".claim")) {
                claims.push_back(name);
            }
        }
        return claims;
    }

    TempDir home_;
    TempDir elsewhere_;

private:
    std::string previousHome_;
};

} // namespace

TEST_F(CacheClaimTest, AStartRemovesWhatEndedProgramsLeftAndKeepsWhatRunningOnesUse)
{
    struct Row {
        const char* behaviour;
        bool otherProgramRuns;
        std::vector<std::string> left;
    };
    // Not the program's own: a text, other names ending in ".tmp", a folder and a link
    // named like its files; "link.tmp" points at a file elsewhere.
    const std::vector<std::string> others = {
        "0123456789abcdef0123456789abcdef.tmp", "QXfresh1", MapFile('F') + "/", MapFile('2'), "notes.txt", "short.tmp"};
    const Row rows[] = {
        // Only what the ended program listed is surely left over: a file no claim lists
        // could belong to a running program that does not list its files.
        {"another program runs", true, {ClaimName('E'), MemberFile('B'), MapFile('A'), MapFile('D')}},
        {"no other program runs", false, {}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.behaviour);
        fs::remove_all(Cache());
        Write(MapFile('A'));    // listed by the running program
        Write(MemberFile('B')); // listed by the running program
        Write(MapFile('C'));    // listed by an ended program
        Write(MemberFile('1')); // listed by an ended program
        Write(MapFile('D'));    // listed by nobody
        Write(ClaimName('9'), MapFile('C') + "\n" + MemberFile('1') + "\n/etc/passwd\n../notes.txt\n");
        Write("QXstale1"); // a write that never ended, two hours ago
        fs::last_write_time(Cache() + "QXstale1", fs::file_time_type::clock::now() - std::chrono::hours(2));
        Write("QXfresh1"); // a write going on
        Write("notes.txt");
        Write("short.tmp");
        Write("0123456789abcdef0123456789abcdef.tmp");
        fs::create_directory(Cache() + MapFile('F'));
        const std::string target = elsewhere_.WriteFile("target", "keep");
        fs::create_symlink(target, Cache() + MapFile('2'));

        auto running = CCacheClaim::Stake(Cache(), Id('E'));
        ASSERT_NE(running, nullptr);
        EXPECT_TRUE(running->Add(MapFile('A')));
        EXPECT_TRUE(running->Add(MemberFile('B')));
        if (!row.otherProgramRuns) {
            running.reset(); // ended: its claim is no longer held
        }

        CCacheClaim::RemoveUnclaimed(Cache());

        std::vector<std::string> expected = others;
        expected.insert(expected.end(), row.left.begin(), row.left.end());
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(Entries(), expected);
        EXPECT_EQ(TempDir::ReadFile(target), "keep");
    }
}

TEST_F(CacheClaimTest, TheProgramListsEachFileOnceBeforeItIsWrittenAndAStartKeepsItWhileItRuns)
{
    ASSERT_EQ(CCacheClaim::StakeForProgram(), "");
    ASSERT_EQ(Claims().size(), 1u);
    const std::string claim = Cache() + Claims()[0];
    EXPECT_EQ(ModeOf(claim), 0600u);

    const std::string units = "units";
    const auto bytes = std::as_bytes(std::span(units));
    ASSERT_TRUE(CProgramFolders::WriteCacheFile(Cache() + MapFile('A'), bytes));
    ASSERT_TRUE(CProgramFolders::WriteCacheFile(Cache() + MapFile('A'), bytes));
    ASSERT_TRUE(CProgramFolders::WriteCacheFile(Cache() + MemberFile('B'), bytes));
    // A file of another folder is none of the cache's.
    fs::create_directories(elsewhere_.Path() + "cache");
    ASSERT_TRUE(CProgramFolders::WriteCacheFile(elsewhere_.Path() + "cache/" + MapFile('C'), bytes));
    const ClaimFile::Contents listed = ClaimFile::Read(claim);
    EXPECT_TRUE(listed.Held);
    EXPECT_EQ(listed.Names, (std::vector<std::string>{MapFile('A'), MemberFile('B')}));

    // A second program starting in the same folder keeps the files of the first.
    CCacheClaim::RemoveUnclaimed(Cache());
    std::vector<std::string> kept = {Claims()[0], MemberFile('B'), MapFile('A')};
    std::sort(kept.begin(), kept.end());
    EXPECT_EQ(Entries(), kept);

    // Once the first has ended, however it ended, the next start removes them.
    CCacheClaim::Install(nullptr);
    EXPECT_FALSE(ClaimFile::Read(claim).Held);
    ASSERT_EQ(CCacheClaim::StakeForProgram(), "");
    ASSERT_EQ(Claims().size(), 1u);
    EXPECT_NE(Cache() + Claims()[0], claim);
    EXPECT_EQ(Entries(), Claims());
}

TEST_F(CacheClaimTest, ACleanEndRemovesWhatItsClaimListsAndTheClaimButNoOtherProgramsFiles)
{
    // Another program runs and owns a file of its own.
    Write(MapFile('E'));
    auto other = CCacheClaim::Stake(Cache(), Id('E'));
    ASSERT_NE(other, nullptr);
    ASSERT_TRUE(other->Add(MapFile('E')));

    ASSERT_EQ(CCacheClaim::StakeForProgram(), "");
    const std::string units = "units";
    ASSERT_TRUE(CProgramFolders::WriteCacheFile(Cache() + MapFile('A'), std::as_bytes(std::span(units))));
    ASSERT_TRUE(CProgramFolders::WriteCacheFile(Cache() + MemberFile('B'), std::as_bytes(std::span(units))));
    fs::remove(Cache() + MemberFile('B')); // removed by its owner before the end, as it should be
    // A folder put in the place of a file the program wrote goes as well.
    ASSERT_TRUE(CProgramFolders::WriteCacheFile(Cache() + MapFile('C'), std::as_bytes(std::span(units))));
    fs::remove(Cache() + MapFile('C'));
    fs::create_directories(Cache() + MapFile('C') + "/inside");

    CCacheClaim::EndForProgram();
    std::vector<std::string> left = {ClaimName('E'), MapFile('E')};
    std::sort(left.begin(), left.end());
    EXPECT_EQ(Entries(), left);
    // Nothing is listed any more, and a second end does nothing.
    EXPECT_TRUE(CCacheClaim::List(Cache() + MapFile('F')));
    CCacheClaim::EndForProgram();
    EXPECT_EQ(Entries(), left);
}

TEST_F(CacheClaimTest, AStartUsesTheCacheFolderOnlyWhenItIsTheUsersOwn)
{
    struct Row {
        const char* behaviour;
        // Puts something where the cache folder goes.
        std::function<void(const std::string& cache, const std::string& elsewhere)> arrange;
        // The start's refusal; "" when it stakes its claim.
        std::string refusal;
        unsigned mode; // of what the cache folder's path leads to afterwards
        bool needsRoot = false;
    };
    const std::string folder = "The cache folder '" + Cache() + "'";
    const std::string own = " Zentavo keeps the state of your games there and writes only into a folder of your own: ";
    const Row rows[] = {
        {"missing: made", [](const std::string&, const std::string&) {}, "", 0700},
        {"open to all: made private",
         [](const std::string& cache, const std::string&) {
             fs::create_directories(cache);
             ::chmod(cache.c_str(), 0777);
         },
         "", 0700},
        {"a link: refused, nothing written where it points",
         [](const std::string& cache, const std::string& elsewhere) {
             ::chmod(elsewhere.c_str(), 0777);
             fs::create_directory_symlink(elsewhere, cache.substr(0, cache.size() - 1));
         },
         folder + " is a symbolic link." + own + "remove the link and start Zentavo again.", 0777},
        {"a file: refused",
         [](const std::string& cache, const std::string&) {
             std::ofstream(cache.substr(0, cache.size() - 1)) << "x";
             ::chmod(cache.substr(0, cache.size() - 1).c_str(), 0644);
         },
         folder + " is not a folder." + own + "remove what stands there and start Zentavo again.", 0644},
        {"another user's: refused, left as it is",
         [](const std::string& cache, const std::string&) {
             fs::create_directories(cache);
             ::chmod(cache.c_str(), 0777);
             ASSERT_EQ(::chown(cache.c_str(), 4242, 4242), 0);
         },
         folder + " belongs to another user." + own + "remove the folder and start Zentavo again.", 0777, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.behaviour);
        if (row.needsRoot && ::geteuid() != 0) {
            continue; // only root can give a folder to another user
        }
        fs::remove_all(home_.Path() + "cache");
        fs::remove_all(elsewhere_.Path());
        fs::create_directories(elsewhere_.Path());
        row.arrange(Cache(), elsewhere_.Path());

        EXPECT_EQ(CCacheClaim::StakeForProgram(), row.refusal);
        EXPECT_EQ(ModeOf(home_.Path() + "cache"), row.mode);
        EXPECT_TRUE(fs::is_empty(elsewhere_.Path()));
        if (row.refusal.empty()) {
            EXPECT_EQ(Claims().size(), 1u);
        }
        // Nothing is written through what was refused, by the start or a later write.
        const bool written = CProgramFolders::WriteCacheFile(Cache() + MapFile('A'), std::as_bytes(std::span("x", 1)));
        EXPECT_EQ(written, row.refusal.empty());
        EXPECT_TRUE(fs::is_empty(elsewhere_.Path()));
        CCacheClaim::Install(nullptr);
    }
}
