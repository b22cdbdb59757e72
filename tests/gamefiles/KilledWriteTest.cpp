// A write killed midway leaves nothing behind: a save, a module installation and a compile by
// the built xkdc are each stopped and killed (SIGKILL) right after every call that makes,
// writes, flushes, links, renames or closes a file in the folders they write into, one kill
// point after the other until the write ends before the next (support/KillPoint.cpp,
// preloaded into this process and into xkdc). After each kill the target is the old file or
// the new one whole, and no other file is there.
#include "PersistFixture.h"

#include "core/CInstallModTask.h"
#include "model/CGame.h"
#include "model/CMap.h"
#include "model/CMapGroup.h"
#include "support/DefinitionFixture.h"
#include "support/TestPictures.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <iostream>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// A folder as the system names it, with its trailing "/", as the kill points compare it.
std::string Real(const std::string& folder)
{
    return fs::canonical(folder).string() + "/";
}

// Runs the write in a child process whose kill point is armed at the given watched call (0:
// none). The call's name when the child stopped there and was killed; nothing when it ended
// first, the write done.
std::optional<std::string> RunKilledAt(long at, const std::vector<std::string>& folders,
                                       const std::function<bool()>& write)
{
    int report[2];
    if (::pipe2(report, O_CLOEXEC) != 0) {
        ADD_FAILURE() << "no pipe";
        return std::nullopt;
    }
    std::string watched;
    for (const std::string& folder : folders) {
        watched += (watched.empty() ? "" : ":") + Real(folder);
    }
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(report[0]);
        ::fcntl(report[1], F_SETFD, 0); // heard by a program the child becomes, too
        ::setenv("KORVEL_KILL_FOLDERS", watched.c_str(), 1);
        ::setenv("KORVEL_KILL_REPORT", std::to_string(report[1]).c_str(), 1);
        ::setenv("KORVEL_KILL_AT", std::to_string(at).c_str(), 1);
        bool written = false;
        try {
            written = write();
        } catch (...) {
        }
        ::_exit(written ? 0 : 1);
    }
    ::close(report[1]);
    std::string call;
    char next = 0;
    while (::read(report[0], &next, 1) == 1 && next != '\n') {
        call += next;
    }
    ::close(report[0]);
    if (!call.empty()) {
        ::kill(child, SIGKILL);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    if (call.empty()) {
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the write itself failed";
        return std::nullopt;
    }
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
    return call;
}

std::set<std::string> NamesIn(const std::string& folder)
{
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) {
        names.insert(entry.path().filename().string());
    }
    return names;
}

// What the kills of one write left.
struct KillTally {
    int points = 0;
    int filesLeft = 0;       // besides the target, after a kill at any other point
    int filesLeftAtLink = 0; // after a kill between the link of the new file and its rename
};

// One write killed at each of its points in turn. `prepare` puts the folders back as they
// were before the write; `target` is the file the write replaces, which must hold the old
// or the new bytes; the folders must hold nothing else but `kept`.
struct KilledWrite {
    std::vector<std::string> folders;
    std::function<void()> prepare;
    std::function<bool()> write; // runs in a child process; true when it has written
    std::string target;
    std::string oldBytes;
    std::string newBytes;
    std::set<std::string> kept; // full paths

    KillTally Run() const
    {
        KillTally tally;
        const std::string replaced =
            Real(fs::path(target).parent_path().string()) + fs::path(target).filename().string();
        for (long at = 1;; ++at) {
            prepare();
            const auto call = RunKilledAt(at, folders, write);
            if (!call || testing::Test::HasFatalFailure()) {
                break;
            }
            ++tally.points;
            const std::string found = TempDir::ReadFile(target);
            EXPECT_TRUE(found == oldBytes || found == newBytes) << "killed after " << *call << " (" << at << ")";
            std::vector<std::string> left;
            for (const std::string& folder : folders) {
                for (const std::string& name : NamesIn(folder)) {
                    const std::string path = Real(folder) + name;
                    if (path != replaced && !kept.contains(path)) {
                        left.push_back(path);
                    }
                }
            }
            // Between the link and the rename the new file has a name: the system has no
            // call that links a file over another.
            const int count = static_cast<int>(left.size());
            (*call == "linkat" ? tally.filesLeftAtLink : tally.filesLeft) += count;
            EXPECT_LE(count, *call == "linkat" ? 1 : 0)
                << "killed after " << *call << " (" << at << "): " << testing::PrintToString(left);
            for (const std::string& path : left) {
                fs::remove(path); // so that the next kill point starts clean
            }
        }
        EXPECT_EQ(TempDir::ReadFile(target), newBytes) << "the write, not killed";
        return tally;
    }
};

// The first of the folders whose file system cannot make a file without a name, where a
// killed write leaves its temporary file as it always did; "" when they all can.
std::string FolderWithoutUnnamedFiles(const std::vector<std::string>& folders)
{
    for (const std::string& folder : folders) {
        const int probe = ::open(folder.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
        if (probe < 0) {
            return folder;
        }
        ::close(probe);
    }
    return "";
}

void Print(const std::string& what, const KillTally& tally)
{
    std::cout << "[  killed  ] " << what << ": " << tally.points << " kill points, " << tally.filesLeft
              << " files left, " << tally.filesLeftAtLink << " at the link before the rename\n";
}

class KilledWriteTest : public testing::Test, public PersistFixture {
protected:
    void SetUp() override
    {
        // The kill points come from the preloaded library; without it nothing would be killed.
        const char* preload = std::getenv("LD_PRELOAD");
        ASSERT_TRUE(preload != nullptr && std::string(preload).find("korvel_killpoint") != std::string::npos)
            << "run through CTest, which preloads the kill-point library";
    }
};

} // namespace

TEST_F(KilledWriteTest, ASaveKilledAtAnyPointLeavesTheOldGameOrTheNewOneAndNothingElse)
{
    MakeCurrent("qxm_test_v1");
    fs::create_directory(folder.Path() + "games");
    const std::string games = folder.Path() + "games/";
    auto game = std::make_shared<CGame>();
    game->Constructor(std::string(32, 'A'));
    game->SetName("Campaign");
    auto group = std::make_shared<CMapGroup>();
    group->Constructor(std::string(32, 'B'));
    auto map = std::make_shared<CMap>();
    map->Constructor("MAP", group->Id());
    map->SetName("Turn 1");
    group->Maps().AddItem(map);
    game->MapGroups().AddItem(group);
    group->SwitchTo(map);
    game->SwitchTo(group);
    game->SetDirectory(games);
    game->SetFile("Campaign");
    game->SetExtension("qxf");
    GetApp()->SetGame(game);

    KilledWrite save;
    save.folders = {games};
    save.target = games + "Campaign.qxf";
    save.oldBytes = "the game as it was saved before";
    save.prepare = [&] { folder.WriteFile("games/Campaign.qxf", save.oldBytes); };
    save.write = [&] { return Persist().SaveCurrentGame(); };
    save.prepare();
    ASSERT_FALSE(RunKilledAt(0, save.folders, save.write));
    save.newBytes = TempDir::ReadFile(save.target);
    ASSERT_NE(save.newBytes, save.oldBytes);

    if (const std::string lacking = FolderWithoutUnnamedFiles(save.folders); !lacking.empty()) {
        GTEST_SKIP() << lacking << " cannot hold files without a name";
    }
    const KillTally tally = save.Run();
    Print("save", tally);
    EXPECT_GE(tally.points, 5);
    EXPECT_EQ(tally.filesLeft, 0);
}

TEST_F(KilledWriteTest, AnInstallationKilledAtAnyPointLeavesTheOldModuleOrTheNewOneAndNothingElse)
{
    const std::string modules = folder.Path() + "modules/";
    const std::string cache = folder.Path() + "cache/";
    fs::create_directories(modules);
    fs::create_directories(cache);
    KilledWrite install;
    install.folders = {modules};
    install.target = modules + "game.qxm";
    install.oldBytes = "the module installed before";
    install.newBytes = "the module chosen to be installed";
    install.prepare = [&] {
        folder.WriteFile("modules/game.qxm", install.oldBytes);
        folder.WriteFile("cache/" + std::string(32, 'C') + ".tmp", install.newBytes);
    };
    install.write = [&] {
        CInstallModTask task;
        task.SourceFile = std::string(32, 'C') + ".tmp";
        task.SourcePath = cache;
        task.InstallFile = "game.qxm";
        task.InstallPath = modules;
        task.Execute();
        return true;
    };

    if (const std::string lacking = FolderWithoutUnnamedFiles(install.folders); !lacking.empty()) {
        GTEST_SKIP() << lacking << " cannot hold files without a name";
    }
    const KillTally tally = install.Run();
    Print("install", tally);
    EXPECT_GE(tally.points, 5);
    EXPECT_EQ(tally.filesLeft, 0);
}

TEST_F(KilledWriteTest, ACompileKilledAtAnyPointLeavesTheOldModuleOrTheNewOneAndNothingElse)
{
    const TempDir source;
    const TempDir temp;
    source.WriteFile("board.bmp", TestPictures::Bytes("BMP", 40, 30));
    source.WriteFile("unit.gif", TestPictures::Bytes("GIF", 32, 32));
    const std::string definition = source.WriteFile("game.xml", DefinitionFixture().Text());
    KilledWrite build;
    build.folders = {source.Path(), temp.Path()};
    build.target = source.Path() + "game.xkd";
    build.oldBytes = "the module compiled before";
    build.kept = {Real(source.Path()) + "board.bmp", Real(source.Path()) + "unit.gif",
                  Real(source.Path()) + "game.xml"};
    build.prepare = [&] { source.WriteFile("game.xkd", build.oldBytes); };
    // The child becomes xkdc, the kill point preloaded into it too.
    build.write = [&] {
        ::setenv("TMPDIR", temp.Path().c_str(), 1);
        const int quiet = ::open("/dev/null", O_WRONLY);
        ::dup2(quiet, STDOUT_FILENO);
        ::dup2(quiet, STDERR_FILENO);
        ::execl(XKDC_PATH, XKDC_PATH, definition.c_str(), static_cast<char*>(nullptr));
        return false;
    };
    build.prepare();
    ASSERT_FALSE(RunKilledAt(0, build.folders, build.write));
    build.newBytes = TempDir::ReadFile(build.target);
    ASSERT_NE(build.newBytes, build.oldBytes);

    if (const std::string lacking = FolderWithoutUnnamedFiles(build.folders); !lacking.empty()) {
        GTEST_SKIP() << lacking << " cannot hold files without a name";
    }
    const KillTally tally = build.Run();
    Print("compile", tally);
    EXPECT_GE(tally.points, 10);
    EXPECT_EQ(tally.filesLeft, 0);
}
