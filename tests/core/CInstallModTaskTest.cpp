/*
 * Tests CInstallModTask, which moves a copy from cache/ into modules/ under a chosen name, inside
 * a fresh temporary folder. The fixture builds the app with a silent monitor before each test and
 * disposes of it afterwards. Task aims a task's source and install folders into that folder. Tree
 * and Contents read back the whole folder state, so each expectation covers stray files as well as
 * the installed module. One table drives Execute through replacement and failure cases, one test
 * queues tasks to run when the app is disposed, and one covers BuildDirectory.
 */
#include "core/CInstallModTask.h"
#include "core/MMain.h"
#include "support/SilentMonitor.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

class CInstallModTaskTest : public testing::Test {
protected:
    // Members are destroyed after the destructor body runs, so DisposeApp, and any task still
    // queued on the app, runs while the temporary folder still exists.
    CInstallModTaskTest() { CreateApp()->Constructor(monitor); }
    ~CInstallModTaskTest() override { DisposeApp(); }

    // A task that installs cache/<copy> into modules/ under the name.
    std::shared_ptr<CInstallModTask> Task(const std::string& copy, const std::string& name) const
    {
        auto task = std::make_shared<CInstallModTask>();
        task->SourceFile = copy;
        // Path() ends in a slash, so the folders here end in one and the file names are given
        // bare.
        task->SourcePath = folder.Path() + "cache/";
        task->InstallFile = name;
        task->InstallPath = folder.Path() + "modules/";
        return task;
    }

    // The bytes of the file below the test folder; nothing when there is no such file.
    std::optional<std::string> Contents(const std::string& name) const
    {
        // is_regular_file is false for a folder, so a folder standing at the module's name reads
        // as nothing rather than being read as a file.
        if (!fs::is_regular_file(folder.Path() + name)) {
            return std::nullopt;
        }
        return TempDir::ReadFile(folder.Path() + name);
    }

    // Every entry below the test folder, folders ending in "/", in name order.
    std::vector<std::string> Tree() const
    {
        std::vector<std::string> names;
        // The iteration order of recursive_directory_iterator is unspecified, which is why the
        // names are sorted below before they are compared.
        for (const auto& entry : fs::recursive_directory_iterator(folder.Path())) {
            // The trailing slash separates a folder from a file of the same name, for example
            // "modules/game.qxm/" in the row where a folder is in the way.
            names.push_back(fs::relative(entry.path(), folder.Path()).string() + (entry.is_directory() ? "/" : ""));
        }
        std::sort(names.begin(), names.end());
        return names;
    }

    SilentMonitor monitor;
    TempDir folder;
};

} // namespace

TEST_F(CInstallModTaskTest, TheCopyTakesTheModulesPlaceInOneStepOrNothingChanges)
{
    // Describes what modules/ holds before the task runs. With NoModuleFolder, modules/ itself is
    // absent.
    enum class Before { Nothing, OldModule, FolderInTheWay, NoModuleFolder };
    struct Row {
        const char* behaviour;
        bool cachedCopy;
        Before before;
        std::string installFile;
        // This is the whole tree of the temporary folder. No row keeps cache/0123.tmp, so the copy
        // is expected to be gone on success and on every failure alike.
        std::vector<std::string> treeAfter;
        // Holds the text of modules/game.qxm, or nullopt when no regular file is there.
        std::optional<std::string> moduleAfter;
    };
    const Row rows[] = {
        // clang-format off
        {"a new module is put in place", true, Before::Nothing, "game.qxm",
         {"cache/", "modules/", "modules/game.qxm"}, "new module"},
        {"an installed module is replaced", true, Before::OldModule, "game.qxm",
         {"cache/", "modules/", "modules/game.qxm"}, "new module"},
        {"a vanished copy leaves the old module", false, Before::OldModule, "game.qxm",
         {"cache/", "modules/", "modules/game.qxm"}, "old module"},
        {"a vanished copy creates nothing", false, Before::Nothing, "game.qxm",
         {"cache/", "modules/"}, std::nullopt},
        {"a failed replacement leaves what was there and drops the copy", true, Before::FolderInTheWay, "game.qxm",
         {"cache/", "modules/", "modules/game.qxm/", "modules/game.qxm/inside"}, std::nullopt},
        {"a name with a folder part writes nowhere", true, Before::Nothing, "../game.qxm",
         {"cache/", "modules/"}, std::nullopt},
        {"a missing module folder is made", true, Before::NoModuleFolder, "game.qxm",
         {"cache/", "modules/", "modules/game.qxm"}, "new module"},
        // clang-format on
    };
    // All rows share one folder and one app, so each row first rebuilds cache/ and modules/ from
    // nothing to start from a known state.
    for (const Row& row : rows) {
        SCOPED_TRACE(row.behaviour);
        fs::remove_all(folder.Path() + "cache");
        fs::remove_all(folder.Path() + "modules");
        fs::create_directory(folder.Path() + "cache");
        if (row.before != Before::NoModuleFolder) {
            fs::create_directory(folder.Path() + "modules");
        }
        if (row.cachedCopy) {
            folder.WriteFile("cache/0123.tmp", "new module");
        }
        if (row.before == Before::OldModule) {
            folder.WriteFile("modules/game.qxm", "old module");
        } else if (row.before == Before::FolderInTheWay) {
            fs::create_directory(folder.Path() + "modules/game.qxm");
            folder.WriteFile("modules/game.qxm/inside", "kept");
        }

        // Execute runs the task at once instead of queuing it on the app.
        Task("0123.tmp", row.installFile)->Execute();

        // Comparing the full tree catches writes outside modules/. For example, "../game.qxm"
        // would have appeared as a top-level "game.qxm".
        EXPECT_EQ(Tree(), row.treeAfter);
        EXPECT_EQ(Contents("modules/game.qxm"), row.moduleAfter);
        // The folder that blocked the install must keep its contents untouched.
        if (row.before == Before::FolderInTheWay) {
            EXPECT_EQ(Contents("modules/game.qxm/inside"), "kept");
        }
    }
}

// FIRST and SECOND both target game.qxm. Finding "second choice" at the end shows the queued tasks
// run in the order they were queued, with the later one overwriting the earlier.
TEST_F(CInstallModTaskTest, InstallationsQueuedOnTheRootRunAtShutdownInTheOrderChosen)
{
    fs::create_directory(folder.Path() + "cache");
    fs::create_directory(folder.Path() + "modules");
    folder.WriteFile("cache/FIRST.tmp", "first choice");
    folder.WriteFile("cache/SECOND.tmp", "second choice");
    folder.WriteFile("cache/OTHER.tmp", "other module");
    GetApp()->ExecuteOnShutdown(Task("FIRST.tmp", "game.qxm"));
    GetApp()->ExecuteOnShutdown(Task("OTHER.tmp", "other.qxm"));
    GetApp()->ExecuteOnShutdown(Task("SECOND.tmp", "game.qxm"));
    // Before disposal the tree is unchanged, so queuing a task does not run it.
    EXPECT_EQ(Tree(), (std::vector<std::string>{"cache/", "cache/FIRST.tmp", "cache/OTHER.tmp", "cache/SECOND.tmp",
                                                "modules/"}));

    // Disposing of the app runs the three queued tasks.
    DisposeApp();

    EXPECT_EQ(Tree(), (std::vector<std::string>{"cache/", "modules/", "modules/game.qxm", "modules/other.qxm"}));
    EXPECT_EQ(Contents("modules/game.qxm"), "second choice");
    EXPECT_EQ(Contents("modules/other.qxm"), "other module");
}

TEST(CInstallModTaskBuildDirectoryTest, BuildDirectoryCreatesEveryMissingLevel)
{
    const TempDir folder;
    // The expected result is false for a folder that already exists, and true once both missing
    // levels, one and two, are made.
    EXPECT_FALSE(CInstallModTask::BuildDirectory(folder.Path()));
    EXPECT_TRUE(CInstallModTask::BuildDirectory(folder.Path() + "one/two"));
    EXPECT_TRUE(std::filesystem::is_directory(folder.Path() + "one/two"));
    // A relative path whose first level is missing, and an empty path, are both expected to fail.
    EXPECT_FALSE(CInstallModTask::BuildDirectory("missing-root-level/one"));
    EXPECT_FALSE(CInstallModTask::BuildDirectory(""));
}
