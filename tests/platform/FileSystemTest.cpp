#include "platform/FileSystem.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sys/stat.h>

namespace {

std::span<const std::byte> BytesOf(const std::string& text)
{
    return std::as_bytes(std::span(text.data(), text.size()));
}

std::vector<std::string> Entries(const std::string& folder)
{
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

} // namespace

TEST(FileSystemTest, ReplaceFileSwapsInTheWholeNewContentKeepingPermissions)
{
    const TempDir folder;
    const std::string target = folder.WriteFile("game.qxf", "old contents");
    ::chmod(target.c_str(), 0640);
    ASSERT_TRUE(FileSystem::ReplaceFile(target, BytesOf("new")));
    EXPECT_EQ(TempDir::ReadFile(target), "new");
    struct stat info {};
    ::stat(target.c_str(), &info);
    EXPECT_EQ(info.st_mode & 0777, 0640u);
    EXPECT_EQ(Entries(folder.Path()), std::vector<std::string>{"game.qxf"});

    const std::string fresh = folder.Path() + "fresh.qxf";
    ASSERT_TRUE(FileSystem::ReplaceFile(fresh, BytesOf("first")));
    EXPECT_EQ(TempDir::ReadFile(fresh), "first");
}

TEST(FileSystemTest, AFailedReplaceLeavesTheOldFileAndNoTemporaryFile)
{
    const TempDir folder;
    // A folder cannot be replaced by a file: the rename fails after the data was written.
    std::filesystem::create_directory(folder.Path() + "taken");
    folder.WriteFile("taken/inside", "keep");
    EXPECT_FALSE(FileSystem::ReplaceFile(folder.Path() + "taken", BytesOf("new")));
    EXPECT_EQ(TempDir::ReadFile(folder.Path() + "taken/inside"), "keep");
    EXPECT_EQ(Entries(folder.Path()), std::vector<std::string>{"taken"});

    EXPECT_FALSE(FileSystem::ReplaceFile(folder.Path() + "absent/game.qxf", BytesOf("new")));
}

TEST(FileSystemTest, CreateDirectoriesSetsTheModeOfTheNewFolder)
{
    const TempDir folder;
    const std::string cache = folder.Path() + "app/cache";
    ASSERT_TRUE(FileSystem::CreateDirectories(cache, 0700));
    struct stat info {};
    ::stat(cache.c_str(), &info);
    EXPECT_EQ(info.st_mode & 0777, 0700u);
    EXPECT_TRUE(FileSystem::CreateDirectories(cache, 0700));
}
